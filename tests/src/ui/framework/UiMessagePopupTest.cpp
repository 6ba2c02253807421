#include <gtest/gtest.h>

#include "ScreenManagerFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/framework/UiMessagePopup.h"

namespace {

using engine::Ref;

/// The first page only: the message popup as it is before the login, or over the home menu.
class MessagePopupTest : public screentest::ScreenManagerTest {
protected:
    void SetUp() override {
        ScreenManagerTest::SetUp();
        LoadFirstPage();
        popup = ui->messagePopup;
    }

    /// A home menu behind the popup, as after the login.
    void WithHomeMenu() {
        ui->StartRoutine(ui->LoadAssetHome());
        ASSERT_TRUE(StepUntil([this] { return static_cast<bool>(ui->home); }));
        ui->ChangeMenu(ui->home->GameObjectRef());
        ui->home->Show();
    }

    void Open(std::string title, std::string message, std::string yes, std::string no, bool cantBack = false) {
        ui->ShowMessagePopUp(std::move(title), std::move(message), std::move(yes), std::move(no), counter->AsAction(),
                             false, true, 0, false, "", false, cantBack);
    }

    bool BackIs(void (UiMessagePopup::*method)()) const {
        return ui->GetBackButtonAction().SameTarget(engine::Action<>(*popup, method));
    }

    Ref<UiMessagePopup> popup;
};

TEST_F(MessagePopupTest, CaptionsAndTitlesShowInCapitalsAndTheMessageAsGiven) {
    Open("Warning", "Something went wrong.", "retry", "cancel");
    StepFixed(1);
    EXPECT_TRUE(popup->IsShown());
    EXPECT_TRUE(popup->frameHaveTitle->ActiveSelf());
    EXPECT_FALSE(popup->frameDontHaveTitle->ActiveSelf());
    EXPECT_EQ(popup->lblMessageTitle->text, "WARNING");
    EXPECT_EQ(popup->lblMessageHaveTitle->text, "Something went wrong.");
    EXPECT_EQ(popup->lblYes->text, "RETRY");
    EXPECT_EQ(popup->lblNo->text, "CANCEL");
    EXPECT_FALSE(popup->buttonClose->GetGameObject().ActiveSelf());
    // Without a title the other layout shows and the title is empty; empty captions hide buttons.
    Open("", "plain", "", "");
    EXPECT_FALSE(popup->frameHaveTitle->ActiveSelf());
    EXPECT_EQ(popup->lblMessageTitle->text, "");
    EXPECT_EQ(popup->lblMessageDontHaveTitle->text, "plain");
    EXPECT_FALSE(popup->buttonYes->GetGameObject().ActiveSelf());
    EXPECT_FALSE(popup->buttonNo->GetGameObject().ActiveSelf());
    EXPECT_TRUE(popup->lblMessageDontHaveTitle->supportRichText);
    // A text from the server shows its tags as typed.
    popup->SetData("From", "<b>hi</b>", "ok", "", {}, false, false, 0, "", false, false, true);
    EXPECT_FALSE(popup->lblMessageHaveTitle->supportRichText);
    EXPECT_EQ(popup->lblMessageHaveTitle->VisibleText(), "<b>hi</b>");
}

TEST_F(MessagePopupTest, YesRunsItsActionAndNoOnlyCloses) {
    Open("Quit", "Really?", "yes", "no");
    Step(0.5);
    Ui().Click("UIManager/Canvas/MessagePopUp/Frame/Buttons/Yes");
    EXPECT_EQ(counter->calls, 1);
    Step(0.2);
    EXPECT_FALSE(popup->IsShown());
    EXPECT_FALSE(ui->IsDimmerActive());
    Open("Quit", "Really?", "yes", "no");
    Step(0.5);
    Ui().Click("UIManager/Canvas/MessagePopUp/Frame/Buttons/No");
    Step(0.2);
    EXPECT_FALSE(popup->IsShown());
    EXPECT_EQ(counter->calls, 1);
}

TEST_F(MessagePopupTest, TheBackKeyAnswersNoAtOnceThenClosesFromHalfASecondOn) {
    WithHomeMenu();
    Open("Quit", "Really?", "yes", "no");
    EXPECT_TRUE(BackIs(&UiMessagePopup::NoButton));
    Step(0.3);
    EXPECT_TRUE(BackIs(&UiMessagePopup::NoButton));
    Step(0.2);
    EXPECT_TRUE(BackIs(&UiMessagePopup::Hide));
    ui->GetBackButtonAction()();
    // While it closes the back key does nothing; closed over home, it is home's check again.
    EXPECT_FALSE(ui->GetBackButtonAction());
    Step(0.2);
    EXPECT_FALSE(popup->IsShown());
    EXPECT_TRUE(ui->GetBackButtonAction().SameTarget(engine::Action<>(*ui, &UIManager::CheckBackOnHome)));
    EXPECT_EQ(counter->calls, 0);
}

TEST_F(MessagePopupTest, APopupTheBackKeyMayNotCloseKeepsNoBackAction) {
    WithHomeMenu();
    Open("Update", "Required", "ok", "", true);
    Step(1);
    EXPECT_FALSE(ui->GetBackButtonAction());
    EXPECT_TRUE(popup->IsShown());
}

TEST_F(MessagePopupTest, TheLoadingModeShowsTheSpinnerThenTheMessageOrCloses) {
    ui->ShowMessagePopUp("T", "done", "ok", "", counter->AsAction(), false, true, 1, true, "Please wait", true, false);
    EXPECT_TRUE(popup->loading->ActiveSelf());
    EXPECT_FALSE(popup->messageFrame->ActiveSelf());
    EXPECT_FALSE(popup->buttons->ActiveSelf());
    EXPECT_EQ(popup->lblLoading->text, "Please wait");
    EXPECT_FALSE(ui->GetBackButtonAction());
    Step(1.05);
    EXPECT_TRUE(popup->messageFrame->ActiveSelf());
    EXPECT_TRUE(popup->buttons->ActiveSelf());
    EXPECT_TRUE(BackIs(&UiMessagePopup::NoButton));
    // Without the message afterwards the popup closes itself; an empty text keeps the last one.
    ui->ShowMessagePopUp("T", "done", "ok", "", {}, false, true, 1, true, "", false, false);
    EXPECT_EQ(popup->lblLoading->text, "Please wait");
    Step(1.3);
    EXPECT_FALSE(popup->IsShown());
}

TEST_F(MessagePopupTest, TheSpinnerTakesTheSixLoadingSprites) {
    EXPECT_TRUE(popup->loadingIconSprite.empty());   // until it is first opened
    Open("T", "m", "ok", "");
    ASSERT_EQ(popup->loadingIconSprite.size(), 6u);
    EXPECT_EQ(popup->loadingIconSprite.front().Str(), "loading_torqa_1");
    EXPECT_EQ(popup->loadingIconSprite.back().Str(), "loading_torqa_6");
}

TEST_F(MessagePopupTest, OpeningItClosesTheSettingsPopupAPhysicsStepLater) {
    ui->StartRoutine(ui->LoadAssetSettingsPopup());
    ASSERT_TRUE(StepUntil([this] { return static_cast<bool>(ui->settingsPopup); }));
    ui->settingsPopup->Show();
    Open("T", "m", "ok", "");
    EXPECT_TRUE(Shown(ui->settingsPopup));
    Step(0.25);   // a physics step, then its closing tweens
    EXPECT_FALSE(Shown(ui->settingsPopup));
    EXPECT_TRUE(popup->IsShown());
    // It lies over every other screen, with the dimmer as its first child.
    EXPECT_EQ(popup->GetTransform().GetSiblingIndex(), ui->canvas->GetTransform().ChildCount() - 1);
}

} // namespace
