/*
 * Drives the login form against a platform that answers over several frames. Each test types and
 * taps through the UI driver, steps frames until the answer has arrived, then compares three views
 * of the result: the form's own state, what the fake controller heard, and what the platform
 * recorded. The fixture has the account, the controller and the shown form ready before a test
 * body starts.
 */
#include <gtest/gtest.h>

#include "engine/io/ProtectedStore.h"
#include "engine/testing/UiDriver.h"
#include "engine/ui/InputField.h"
#include "LoginScreens.h"
#include "PlatformFixture.h"

namespace {

using platformtest::FakeLoginController;

class UiLoginNetTest : public platformtest::PlatformFixture {
protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        AddAna();
        controller = FakeLoginController::Install();
        form = platformtest::MakeLoginForm(canvasObject);
        form->Show();
        StepFrames(1);
    }
    // An ASSERT_ in a helper returns from the helper only: a failed Type marks the test as failed,
    // but the calling test still runs on.
    void TypeLogin(const std::string& email, const std::string& password) {
        ASSERT_TRUE(Ui().Type(std::string(FORM) + "Login/Email", email));
        ASSERT_TRUE(Ui().Type(std::string(FORM) + "Login/Password", password));
    }
    static constexpr const char* FORM = "Canvas/LoginPopUp/Frame/";
    engine::Ref<FakeLoginController> controller;
    engine::Ref<UiLogin> form;
};

TEST_F(UiLoginNetTest, ARefusedLoginKeepsTheControlsOffUntilItsAnswerThenShowsItsText) {
    TypeLogin("ana@example.com", "wrong12");
    ASSERT_TRUE(Ui().ClickButton("Log in"));
    // No frame has been stepped yet, so these checks show that the tap itself switches the
    // controls off.
    EXPECT_TRUE(form->IsWaitingForLogin());
    EXPECT_FALSE(form->email->interactable);
    EXPECT_FALSE(form->password->interactable);
    EXPECT_FALSE(Ui().IsShown(std::string(FORM) + "Login/LoginButton"));
    form->Login();   // a second tap while the first runs sends nothing
    ASSERT_TRUE(FramesUntil([&] { return !form->IsWaitingForLogin(); }));
    // Counted at the platform and not at the form: had the second Login() been sent, there would
    // be 2 records.
    EXPECT_EQ(platform->Records().size(), 1u);
    EXPECT_EQ(Ui().Text(std::string(FORM) + "Login/ErrorMessage"), "Wrong email or password");
    EXPECT_TRUE(form->email->interactable);
    EXPECT_TRUE(Ui().IsShown(std::string(FORM) + "Login/LoginButton"));
    // The error text stays for about two seconds, and 2.1 s takes the clock just past that.
    Step(2.1);
    EXPECT_EQ(Ui().Text(std::string(FORM) + "Login/ErrorMessage"), "");
    EXPECT_TRUE(controller->heard.empty());
}

TEST_F(UiLoginNetTest, ASuccessfulLoginHidesTheFormAndReachesTheControllerOnce) {
    TypeLogin("ana@example.com", "secret1");
    ASSERT_TRUE(Ui().ClickButton("Log in"));
    ASSERT_TRUE(FramesUntil([&] { return !form->IsWaitingForLogin(); }));
    EXPECT_FALSE(form->GetGameObject().ActiveSelf());
    ASSERT_EQ(controller->heard.size(), 1u);
    // The entry holds the unique id first and the token second; the token must be the one the
    // platform keeps for this account.
    EXPECT_EQ(controller->heard[0][0], "KV-ANA");
    EXPECT_EQ(controller->heard[0][1], platform->FindAccount("ana@example.com").token);
    EXPECT_TRUE(controller->authenticated.empty());   // no second pass through AuthenticateUser
    EXPECT_EQ(GetEngine().GetProtectedStore().GetString(PlatformScript::STORED_EMAIL_KEY), "ana@example.com");
}

TEST_F(UiLoginNetTest, AValidRegistrationSwitchesToAnEmptyLoginPageAtOnce) {
    ASSERT_TRUE(Ui().ClickButton("Register"));
    ASSERT_TRUE(Ui().Type(std::string(FORM) + "Register/Name", "Bo Li"));
    ASSERT_TRUE(Ui().Type(std::string(FORM) + "Register/Email", "bo@example.com"));
    ASSERT_TRUE(Ui().Type(std::string(FORM) + "Register/Password", "secret2"));
    ASSERT_TRUE(Ui().Type(std::string(FORM) + "Register/ConfirmPassword", "secret2"));
    ASSERT_TRUE(Ui().Click(std::string(FORM) + "Register/RegisterButton"));
    // Checked before any frame runs: the page changes on the tap, without waiting for the
    // platform's answer.
    EXPECT_TRUE(Ui().IsShown(std::string(FORM) + "Login"));
    EXPECT_FALSE(Ui().IsShown(std::string(FORM) + "Register"));
    EXPECT_EQ(form->email->text, "");
    // FindAccount gives an account with an empty email until the registration has arrived, which
    // makes the email a usable end condition.
    ASSERT_TRUE(FramesUntil([&] { return !platform->FindAccount("bo@example.com").email.empty(); }));
    // Two more frames give a late answer the chance to act, so the next checks show that
    // registering does not also log the user in.
    StepFrames(2);
    EXPECT_TRUE(controller->heard.empty());
    EXPECT_TRUE(form->GetGameObject().ActiveSelf());
}

} // namespace
