/*
 * Exercises the login form and the login-mode popup where no platform answer is needed: opening,
 * page switches, local input checks, guest play and the native sign-in. Taps go through the UI
 * driver, and results are read from the widgets, the fake controller and the engine's service call
 * log. Time is stepped by hand, so messages and closing popups can be checked on both sides of
 * their delay. A derived fixture starts the engine with a different mirror address to make a login
 * fail inside the tap.
 */
#include <gtest/gtest.h>

#include "data/UserDataManager.h"
#include "engine/device/OutsideServices.h"
#include "engine/testing/TempFolder.h"
#include "engine/testing/UiDriver.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "LoginScreens.h"

namespace {

using platformtest::FakeLoginController;

class UiLoginTest : public platformtest::ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        controller = FakeLoginController::Install();
    }
    // Kept out of SetUp so that a test can prepare user data first; the form takes over the last
    // email as it opens.
    engine::Ref<UiLogin> OpenForm() {
        engine::Ref<UiLogin> form = platformtest::MakeLoginForm(canvasObject);
        form->Show();
        StepFrames(1);
        return form;
    }
    engine::ServiceCallLog& Calls() { return GetEngine().GetSystem<engine::OutsideServices>()->Calls(); }
    static constexpr const char* FORM = "Canvas/LoginPopUp/Frame/";

    engine::Ref<FakeLoginController> controller;
};

TEST_F(UiLoginTest, TheFormOpensWithTheLastEmailAndMaskedPasswords) {
    UserDataManager::Instance()->userData.lastEmail = "ana@example.com";
    engine::Ref<UiLogin> form = OpenForm();
    EXPECT_EQ(form->email->text, "ana@example.com");
    EXPECT_TRUE(Ui().IsShown(std::string(FORM) + "Login"));
    EXPECT_FALSE(Ui().IsShown(std::string(FORM) + "Register"));
    EXPECT_FALSE(Ui().IsShown(std::string(FORM) + "Login/SteamLogin"));
    // Guest sits beside the pages under Frame, not inside Login, so it has its own path here.
    EXPECT_TRUE(Ui().IsShown(std::string(FORM) + "Guest"));
    for (auto field : {form->password, form->passwordRegister, form->confirmPasswordRegister,
                       form->oldPasswordChangePassword, form->newPasswordChangePassword,
                       form->confirmPasswordChangePassword}) {
        EXPECT_EQ(field->contentType, engine::InputField::ContentType::PASSWORD);
    }
    ASSERT_TRUE(Ui().Type(std::string(FORM) + "Login/Password", "secret1"));
    // The mask has one star for each character: "secret1" has seven, so seven stars.
    EXPECT_EQ(form->password->DisplayText(), "*******");
}

TEST_F(UiLoginTest, AFormWithoutALastEmailStartsEmpty) {
    engine::Ref<UiLogin> form = OpenForm();
    EXPECT_EQ(form->email->text, "");
}

TEST_F(UiLoginTest, ACheckMessageShowsAtOnceKeepsTheControlsAndClearsAfterTwoSeconds) {
    engine::Ref<UiLogin> form = OpenForm();
    // The upper-case address is turned down by the form's own check, so nothing is sent and the
    // form never starts waiting.
    ASSERT_TRUE(Ui().Type(std::string(FORM) + "Login/Email", "ANA@EXAMPLE.COM"));
    ASSERT_TRUE(Ui().Type(std::string(FORM) + "Login/Password", "secret1"));
    ASSERT_TRUE(Ui().ClickButton("Log in"));
    EXPECT_EQ(Ui().Text(std::string(FORM) + "Login/ErrorMessage"), PlatformScript::EMAIL_INVALID);
    EXPECT_TRUE(form->email->interactable);
    EXPECT_TRUE(Ui().IsShown(std::string(FORM) + "Login/LoginButton"));
    EXPECT_FALSE(form->IsWaitingForLogin());
    // 1.8 s is just short of the two seconds and the text must still stand; the 0.3 s below brings
    // the total to 2.1 s and it must be gone.
    Step(1.8);
    EXPECT_EQ(Ui().Text(std::string(FORM) + "Login/ErrorMessage"), PlatformScript::EMAIL_INVALID);
    Step(0.3);
    EXPECT_EQ(Ui().Text(std::string(FORM) + "Login/ErrorMessage"), "");
}

TEST_F(UiLoginTest, PageSwitchesShowOnePageEmptyItAndPlayItsState) {
    engine::Ref<UiLogin> form = OpenForm();
    struct Case {
        const char* button;
        const char* page;
        const char* state;
        const char* field;
    };
    // The order of the rows matters: each tap starts from the page the row before has opened, and
    // "Back" needs a page to come back from.
    const Case cases[] = {
        {"Register", "Register", UiLogin::STATE_REGISTER, "Register/Email"},
        {"Back", "Login", UiLogin::STATE_LOGIN, "Login/Email"},
        {"Forgot password", "ForgetPassword", UiLogin::STATE_FORGET, "ForgetPassword/Email"},
        {"Back", "Login", UiLogin::STATE_LOGIN, "Login/Email"},
        {"Change password", "ChangePassword", UiLogin::STATE_CHANGE_PASSWORD, "ChangePassword/Email"},
    };
    const char* pages[] = {"Login", "Register", "ForgetPassword", "ChangePassword"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        ASSERT_TRUE(Ui().ClickButton(c.button));
        // Checks the four pages on every switch, so a page that stays open behind the new one is
        // caught too.
        for (const char* p : pages) EXPECT_EQ(Ui().IsShown(std::string(FORM) + p), std::string(p) == c.page) << p;
        EXPECT_EQ(form->anim->CurrentState(), c.state);
        // The second row types into Login/Email and the fourth comes back to that field, so there
        // an old text would be seen if the switch did not empty it.
        EXPECT_EQ(Ui().Find(std::string(FORM) + c.field)->GetComponent<engine::InputField>()->text, "");
        // Leave text behind for the next switch to empty.
        ASSERT_TRUE(Ui().Type(std::string(FORM) + c.field, "left@behind.com"));
    }
}

TEST_F(UiLoginTest, GuestPlayFromEitherPopupHandsTheGuestIdToTheController) {
    engine::Ref<UiLogin> form = OpenForm();
    ASSERT_TRUE(Ui().ClickButton("Play as guest"));
    ASSERT_EQ(controller->authenticated.size(), 1u);
    // The id is generated again here and must come out the same, so a guest keeps one id across
    // calls; the popup below relies on this as well.
    EXPECT_EQ(controller->authenticated[0].uniqueId, UserDataManager::GenerateGuestUniqueID());
    EXPECT_TRUE(controller->authenticated[0].uniqueId.ends_with("-GA"));
    EXPECT_EQ(controller->authenticated[0].token, "");
    EXPECT_EQ(controller->authenticated[0].email, "");
    EXPECT_FALSE(form->GetGameObject().ActiveSelf());

    engine::Ref<UISelectLoginMode> chooser =
        platformtest::MakeScreen<UISelectLoginMode>("Vexmar/Prefabs/UI/SelectLoginMode", canvasObject);
    chooser->Show();
    Step(0.5);
    ASSERT_TRUE(Ui().ClickButton("Play as guest"));
    // The controller has the guest before any further time passes, while the popup itself may take
    // up to the 0.3 s below to go away.
    ASSERT_EQ(controller->authenticated.size(), 2u);
    EXPECT_EQ(controller->authenticated[1].uniqueId, controller->authenticated[0].uniqueId);
    Step(0.3);
    EXPECT_FALSE(chooser->GetGameObject().ActiveSelf());
    EXPECT_EQ(Calls().Count("PlatformSingleton", "ShowLogin"), 0u);
}

TEST_F(UiLoginTest, TheAccountChoiceClosesThenOpensTheNativeSignInAndReportsIt) {
    engine::Ref<UISelectLoginMode> chooser =
        platformtest::MakeScreen<UISelectLoginMode>("Vexmar/Prefabs/UI/SelectLoginMode", canvasObject);
    chooser->Show();
    EXPECT_FALSE(Ui().IsShown("Canvas/SelectLoginMode/Frame/Steam"));
    Step(0.5);
    ASSERT_TRUE(Ui().ClickButton("Use my account"));
    // The tap only starts the closing. Popup still active and no ShowLogin now, popup hidden and
    // one ShowLogin 0.25 s later: the native window must not open over a popup that is still
    // there.
    EXPECT_TRUE(chooser->GetGameObject().ActiveSelf());
    EXPECT_EQ(Calls().Count("PlatformSingleton", "ShowLogin"), 0u);
    Step(0.25);
    EXPECT_FALSE(chooser->GetGameObject().ActiveSelf());
    EXPECT_EQ(Calls().Count("PlatformSingleton", "ShowLogin"), 1u);
    const engine::ServiceCall* event = Calls().Last("Analytics", "LogEvent");
    ASSERT_NE(event, nullptr);
    // The whole argument list is compared, so the order counts: event name, parameter name, then
    // the value as text.
    EXPECT_EQ(event->args, (std::vector<std::string>{"AccountUsed", "isUseRediziv", "true"}));
    StepFrames(1);   // the desktop plug-in answers the sign-in with its error
    // A sign-in that ends in an error must not reach the controller as a login.
    EXPECT_TRUE(controller->authenticated.empty());
}

/// The mirror list's address is not https, so a login attempt fails inside the tap itself.
class UiLoginNoMirrorTest : public UiLoginTest {
protected:
    // GoogleTest runs the constructor before SetUp, so the path is set before the engine starts.
    // The folder member is already built when this body runs and lasts until the fixture is
    // destroyed, after TearDown.
    UiLoginNoMirrorTest() {
        configFile = configFolder.Write(
            "config.json", R"({"services": {"mirrorListUrl": "http://localhost:8443/storage/platformList.txt"}})");
    }

    engine::testing::TempFolder configFolder{"config"};
};

TEST_F(UiLoginNoMirrorTest, ALoginThatFailsAtOnceShowsItsTextAndLeavesTheFormUsable) {
    engine::Ref<UiLogin> form = OpenForm();
    // The second round shows that a failed attempt leaves no waiting state behind that would
    // swallow the next tap.
    for (int tap = 0; tap < 2; ++tap) {
        SCOPED_TRACE(tap);
        ASSERT_TRUE(Ui().Type(std::string(FORM) + "Login/Email", "ana@example.com"));
        ASSERT_TRUE(Ui().Type(std::string(FORM) + "Login/Password", "secret1"));
        ASSERT_TRUE(Ui().ClickButton("Log in"));
        EXPECT_EQ(Ui().Text(std::string(FORM) + "Login/ErrorMessage"), PlatformScript::NETWORK_ERROR);
        EXPECT_FALSE(form->IsWaitingForLogin());
        EXPECT_TRUE(form->email->interactable);
        EXPECT_TRUE(Ui().IsShown(std::string(FORM) + "Login/LoginButton"));
        // Lets the message clear, so the text found in the second round was put there by the
        // second tap.
        Step(2.1);
    }
    EXPECT_EQ(Ui().Text(std::string(FORM) + "Login/ErrorMessage"), "");
}

} // namespace
