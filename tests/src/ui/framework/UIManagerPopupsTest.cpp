/*
 * Checks how the screen manager opens and closes popups and what moves along with them: the
 * dimmer, the device back action, the busy overlay and the particle background, besides signal
 * colours and the stored language. Tests start from a settled home view, call the manager
 * directly, then advance time and read the state of the screens. Popups open and close over
 * several steps, so the order of calls and waits is part of each test: a check before the wait
 * sees the pending state, a check after it the settled one. The dimmer is judged by its active
 * flag and also by its parent and its place among its siblings.
 */
#include <gtest/gtest.h>

#include "ScreenManagerFixture.h"
#include "engine/core/Transform.h"
#include "engine/device/OutsideServices.h"
#include "engine/device/ServiceCallLog.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/battle/UiGameplay.h"
#include "ui/battle/UiPause.h"
#include "ui/battle/UiWinLosePopUp.h"
#include "ui/framework/UIBackground.h"
#include "ui/framework/UiItemInfo.h"
#include "ui/framework/UiLoadingProcess.h"
#include "ui/framework/UiMessagePopup.h"
#include "ui/framework/UiSettingsPopup.h"
#include "ui/meta/UiBroadcast.h"
#include "ui/meta/UiMailbox.h"
#include "ui/meta/PlayerInfoData.h"
#include "ui/meta/UiPlayerInfo.h"
#include "ui/meta/UiRateUsPopup.h"

namespace {

using engine::Ref;
using Popup = UIManager::Popup;

// Starts each test at home with every screen loaded and the title screen hidden, since a visible
// title screen holds back the busy overlay and the settings menu does not open from just any view.
class ScreenPopupsTest : public screentest::ScreenManagerTest {
protected:
    void SetUp() override {
        // The base fixture goes first and the screens are loaded next, because hiding the title
        // screen and entering home both act on loaded screens.
        ScreenManagerTest::SetUp();
        LoadAllScreens();
        ui->HideTitleScreen();
        ui->SetState(UIManager::ViewState::Home, true);
        // SetState returns before the view has finished changing. The twelve physics steps let
        // home's own steps run out, so that they cannot interfere with a popup the test opens
        // next.
        StepFixed(12);
    }
    // An index among siblings, so it can be compared with HeaderIndex only while both objects have
    // the same parent. Once the message popup takes the dimmer under itself, the number counts
    // that popup's children instead.
    int DimmerIndex() const { return ui->dimmer->GetTransform().GetSiblingIndex(); }
    int HeaderIndex() const { return ui->header->GetTransform().GetSiblingIndex(); }
};

TEST_F(ScreenPopupsTest, PopupsWithoutAScreenOfTheirOwnOnlyRunTheClosingPass) {
    for (const Popup popup : {Popup::DailyRewardPopupList, Popup::NewsPopup, Popup::ClosePopUp, Popup::Nickname,
                              Popup::PlayerInfo}) {
        SCOPED_TRACE(static_cast<int>(popup));
        // Both popups are shown directly and not through ShowPopup, so the closing pass has
        // something to close and its work can be seen.
        ui->settingsPopup->Show();
        ui->itemInfo->Show();
        ui->ShowPopup(popup);
        // The pass only starts the closing. This check has to come before the step, while the
        // tweens are still to run.
        EXPECT_TRUE(Shown(ui->settingsPopup));
        Step(0.3);   // the settings popup's closing tweens, then it goes
        EXPECT_FALSE(Shown(ui->settingsPopup));
        EXPECT_FALSE(Shown(ui->itemInfo));
        // Popup::PlayerInfo is one of the values tried, yet the player popup has to stay closed:
        // it opens through ShowPlayerInfo, which needs the player's data.
        EXPECT_FALSE(Shown(ui->playerInfo));
        EXPECT_FALSE(ui->IsDimmerActive());
    }
}

TEST_F(ScreenPopupsTest, PopupButtonsStayBlockedForFiftyFrames) {
    // More than the fifty frames of a block, so one left over from the setup has ended before the
    // measured one begins.
    StepFrames(60);
    ASSERT_TRUE(ui->canShowPopup);
    ui->ShowPopup(Popup::ClosePopUp);
    EXPECT_FALSE(ui->canShowPopup);
    // The block is counted in frames, not seconds. After 50 frames it still holds and frame 51
    // lifts it, so a count that is off by one in either direction fails one of the two checks.
    StepFrames(50);
    EXPECT_FALSE(ui->canShowPopup);
    StepFrames(1);
    EXPECT_TRUE(ui->canShowPopup);
}

TEST_F(ScreenPopupsTest, ASettingsPopupOpensAPhysicsStepLaterWithTheDimmerAfterTheTopBar) {
    ui->ShowSettingMenu();
    EXPECT_FALSE(Shown(ui->settingsPopup));
    StepFixed(1);
    EXPECT_TRUE(Shown(ui->settingsPopup));
    EXPECT_TRUE(ui->IsDimmerActive());
    // Exactly one place after the header: with the header at index 7 the dimmer has to be at 8. A
    // merely larger index would let other screens slip in between.
    EXPECT_EQ(DimmerIndex(), HeaderIndex() + 1);
    ui->HidePopup(false);
    // The dimmer goes within the call, while the popup itself needs a physics step and its tweens.
    // The two are therefore checked at different moments.
    EXPECT_FALSE(ui->IsDimmerActive());
    Step(0.25);   // a physics step, then the closing tweens
    EXPECT_FALSE(Shown(ui->settingsPopup));
    // Only at home (or in the first entry) does the settings menu open.
    ui->SetState(UIManager::ViewState::Shop, true);
    // Two steps let the shop take over before the request. The two after the request give a
    // wrongly accepted opening time to appear, as an opening is never visible at once.
    StepFixed(2);
    ui->ShowSettingMenu();
    StepFixed(2);
    EXPECT_FALSE(Shown(ui->settingsPopup));
}

TEST_F(ScreenPopupsTest, TwoRequestsInOneStepEndWithTheLaterPopupOpen) {
    // Both orders are run so that the outcome cannot depend on one popup always winning over the
    // other.
    const struct {
        Popup first, second;
    } orders[] = {{Popup::SettingsPopup, Popup::ItemInfo}, {Popup::ItemInfo, Popup::SettingsPopup}};
    for (const auto& order : orders) {
        SCOPED_TRACE(static_cast<int>(order.first));
        ui->ShowPopup(order.first);
        ui->ShowPopup(order.second);
        StepFixed(4);
        Step(0.25);   // the settings popup's closing tweens
        // For the first pair the second request is ItemInfo, so settingsLast is false: the
        // settings popup must be closed and the item popup shown. The second pair expects the
        // reverse.
        const bool settingsLast = order.second == Popup::SettingsPopup;
        EXPECT_EQ(Shown(ui->settingsPopup), settingsLast);
        EXPECT_EQ(Shown(ui->itemInfo), !settingsLast);
        // Closes the popup that won, so the next order starts with nothing open.
        ui->HidePopup(false);
        StepFixed(2);
    }
}

TEST_F(ScreenPopupsTest, TheClosingPassClosesThePausePopupAtHomeOnly) {
    ui->pausePopup->Show();
    ui->ShowPopup(Popup::ClosePopUp);
    Step(0.25);   // the popup leaves when its closing tweens have run
    EXPECT_FALSE(Shown(ui->pausePopup));
    ui->SetState(UIManager::ViewState::Gameplay, true);
    StepFixed(2);
    ui->pausePopup->Show();
    // The same request as at home, now in a battle. The view decides here, not the popup: a
    // closing pass during a battle must leave the pause popup standing.
    ui->ShowPopup(Popup::ClosePopUp);
    StepFixed(1);
    EXPECT_TRUE(Shown(ui->pausePopup));
}

TEST_F(ScreenPopupsTest, AWonBattleEndsInTheResultOverTheDimmer) {
    ui->SetState(UIManager::ViewState::Gameplay, true);
    StepFixed(2);
    ui->pausePopup->Show();
    ui->ShowPopup(Popup::Win);
    // The result does not come at once. Three steps after the request it is still hidden, and the
    // wait that follows has a limit, so a result that never comes fails the test instead of
    // hanging it.
    StepFixed(3);
    EXPECT_FALSE(Shown(ui->winLosePopUp));
    ASSERT_TRUE(StepUntil([&] { return Shown(ui->winLosePopUp); }, 10));
    // The HUD has to be gone by the time the result is shown, which is earlier than the moment the
    // result's state reaches WIN.
    EXPECT_FALSE(Shown(ui->gameplay));
    // The win sequence ends on the win, the pause popup gone.
    ASSERT_TRUE(StepUntil([&] { return ui->winLosePopUp->state == UiWinLosePopUp::STATE::WIN; }, 200));
    EXPECT_FALSE(Shown(ui->pausePopup));
    EXPECT_TRUE(ui->IsDimmerActive());
    EXPECT_EQ(ui->uiBroadcast->GetTransform().localPosition.y, -30.0f);
    // Pausing the app closes the popups of the closing pass but leaves the result.
    ui->settingsPopup->Show();
    // The pause takes the settings popup and the dimmer away. The result is not among the popups
    // closed, so it remains without a dimmer.
    GetEngine().SendApplicationPause(true);
    Step(0.25);
    EXPECT_FALSE(Shown(ui->settingsPopup));
    EXPECT_TRUE(Shown(ui->winLosePopUp));
    EXPECT_FALSE(ui->IsDimmerActive());
    // Home closes it too.
    ui->SetState(UIManager::ViewState::Home, true);
    StepFixed(12);
    EXPECT_FALSE(Shown(ui->winLosePopUp));
}

TEST_F(ScreenPopupsTest, TheDimmerStaysWhileTheMessageOrPlayerPopupIsUp) {
    // The dimmer is made, moved and the message popup activated by hand, so that only the decision
    // taken in RemoveDimmerForPopup is tested and not the popup's own opening.
    ui->makeDimmerForPopup();
    ui->SetParentDimmer(ui->messagePopup->GameObjectRef(), true);
    ui->messagePopup->GetGameObject().SetActive(true);
    ui->RemoveDimmerForPopup();
    // With the message popup active, the removal turns into a move: the dimmer stays on but goes
    // back to the canvas, right after the header. With the popup inactive the same call switches
    // it off.
    EXPECT_TRUE(ui->IsDimmerActive());
    EXPECT_EQ(ui->dimmer->GetTransform().GetParent(), engine::Ref<engine::Transform>(ui->canvas->GetTransform()));
    EXPECT_EQ(DimmerIndex(), HeaderIndex() + 1);
    ui->messagePopup->GetGameObject().SetActive(false);
    ui->RemoveDimmerForPopup();
    EXPECT_FALSE(ui->IsDimmerActive());
    // The message popup's opening puts the dimmer under it, behind its frame.
    ui->ShowMessagePopUp("", "m", "OK", "", {}, false, true, 0, false, "", false, false);
    EXPECT_EQ(ui->dimmer->GetTransform().GetParent(), engine::Ref<engine::Transform>(ui->messagePopup->GetTransform()));
    EXPECT_EQ(DimmerIndex(), 0);
}

TEST_F(ScreenPopupsTest, TheBusyOverlayWaitsForTheTitleScreenToGo) {
    ui->titleScreen->Show();
    ui->ActivateLoadingProcess(true, false);
    EXPECT_FALSE(ui->IsLoadingProccesActive());
    ui->titleScreen->Hide();
    // The two calls differ in their second argument. After the second one the icon has to be
    // active, whatever the first call left behind.
    ui->ActivateLoadingProcess(true, true);
    ui->ActivateLoadingProcess(true, false);
    EXPECT_TRUE(ui->IsLoadingProccesActive());
    EXPECT_TRUE(ui->loadingProcess->loadingIcon->GetGameObject().ActiveSelf());
    // The last child has index ChildCount() - 1, so with 40 children the overlay must be number
    // 39, after every other screen on the canvas.
    EXPECT_EQ(ui->loadingProcess->GetTransform().GetSiblingIndex(), ui->canvas->GetTransform().ChildCount() - 1);
    // It can always be hidden, the title screen up or not.
    ui->titleScreen->Show();
    ui->ActivateLoadingProcess(false, false);
    EXPECT_FALSE(ui->IsLoadingProccesActive());
}

TEST_F(ScreenPopupsTest, SignalColoursFollowTheLatencyBands) {
    // Each band includes its upper limit: 100 is still good and 101 is middle, 500 is still middle
    // and 501 is bad. Testing both sides of a limit catches a comparison that treats the limit
    // itself wrongly.
    const struct {
        int latency;
        engine::Color expected;
    } cases[] = {{0, ui->goodSignal}, {100, ui->goodSignal}, {101, ui->middleSignal},
                 {500, ui->middleSignal}, {501, ui->badSignal}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.latency);
        EXPECT_EQ(ui->GetSignalColor(c.latency), c.expected);
    }
    // If both colours were equal, the table above could pass without telling the bands apart.
    EXPECT_NE(ui->goodSignal, ui->badSignal);
}

TEST_F(ScreenPopupsTest, TheLanguageIsStoredAtOnceAndAStoredOneOutOfRangeIsIgnored) {
    // Japan is stored as the number 2, so the order of the enum is part of the saved data. Moving
    // its entries would give another meaning to preferences already written.
    ui->SetLanguage(UIManager::Language::Japan);
    EXPECT_EQ(GetEngine().GetPrefs().GetInt(UIManager::SAVED_LANGUAGE_KEY), 2);
    const engine::ServiceCall* event = GetEngine().GetSystem<engine::OutsideServices>()->Calls().Last("Analytics", "LogEvent");
    // A null here means that no such call was logged; the test has to stop before reading the
    // arguments.
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->args, (std::vector<std::string>{"languageUsed", "LanguageUsed", "Japan"}));
    // The rows build on each other. The language starts as Japan, 10 turns it into Hindi, and 11
    // and -1 lie outside the range and must leave that Hindi alone. Then 0 selects English, which
    // shows that the lowest number is still accepted.
    const struct {
        int stored;
        UIManager::Language expected;
    } cases[] = {{10, UIManager::Language::Hindi}, {11, UIManager::Language::Hindi}, {-1, UIManager::Language::Hindi},
                 {0, UIManager::Language::English}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        GetEngine().GetPrefs().SetInt(UIManager::SAVED_LANGUAGE_KEY, c.stored);
        ui->GetLanguageSettings();
        EXPECT_EQ(ui->language, c.expected);
    }
}

TEST_F(ScreenPopupsTest, TheParticleBackgroundIsTintedByRankShownOrNot) {
    // The background is hidden by this call, and still the colour of the rank is set, so the order
    // of showing and tinting does not matter to callers.
    ui->SetParticleBackground(false, TorqaRank::Mega, {});
    EXPECT_FALSE(Shown(ui->particleBackground));
    EXPECT_EQ(ui->particleBackgroundImage->color, engine::Color::FromBytes(255, 0, 255));
    // The transform passed in becomes the parent, and the background takes index 0 there, behind
    // the loading screen's own content.
    ui->SetParticleBackground(true, TorqaRank::Giga, ui->loading->GetTransform());
    EXPECT_EQ(ui->particleBackground->GetTransform().GetParent(), engine::Ref<engine::Transform>(ui->loading->GetTransform()));
    EXPECT_EQ(ui->particleBackground->GetTransform().GetSiblingIndex(), 0);
    EXPECT_EQ(ui->particleBackgroundImage->color, engine::Color::FromBytes(255, 255, 0));
    // An empty parent means the canvas. None brings no colour of its own, so the yellow from the
    // Giga call before it stays.
    ui->SetParticleBackground(true, TorqaRank::None, {});
    EXPECT_EQ(ui->particleBackground->GetTransform().GetParent(), engine::Ref<engine::Transform>(ui->canvas->GetTransform()));
    EXPECT_EQ(ui->particleBackgroundImage->color, engine::Color::FromBytes(255, 255, 0));
}

TEST_F(ScreenPopupsTest, TheLoadingScreenShowsOverTheBackgroundWithTheLoadingTint) {
    ui->ShowLoading();
    EXPECT_TRUE(Shown(ui->loading));
    EXPECT_EQ(ui->particleBackground->GetTransform().GetParent(), engine::Ref<engine::Transform>(ui->loading->GetTransform()));
    EXPECT_EQ(ui->particleBackground->background->color, engine::Color(0.9f, 0.9f, 0.9f, 1.0f));
    ui->HideLoading();
    // Hiding is not immediate; 1.1 seconds leave room for it to finish. The background that was
    // moved under the loading screen has to be gone as well.
    Step(1.1);
    EXPECT_FALSE(Shown(ui->loading));
    EXPECT_FALSE(Shown(ui->particleBackground));
}

TEST_F(ScreenPopupsTest, ThePlayerPopupReportsTheTapAndRestoresTheBackActionsWhenItCloses) {
    // A known action is bound first, so the last check can tell whether closing the popup puts
    // back what was there before or some default.
    ui->SetBackButtonDevice(counter->AsAction());
    PlayerInfoData pd;
    pd.playerName = "Bo";
    ui->ShowPlayerInfo(pd);
    EXPECT_TRUE(Shown(ui->playerInfo));
    EXPECT_TRUE(ui->IsDimmerActive());
    const engine::ServiceCall* event = GetEngine().GetSystem<engine::OutsideServices>()->Calls().Last("Analytics", "LogEvent");
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->args.front(), "player_info_tapped");
    // Waits out the popup's click guard with a margin of 0.1 s, so that the closing below does not
    // fall inside it.
    Step(UiPlayerInfo::CLICK_GUARD_SECONDS + 0.1);
    ui->playerInfo->Hide();
    EXPECT_FALSE(ui->IsDimmerActive());
    // SameTarget compares what the two actions are bound to without running either of them.
    EXPECT_TRUE(ui->GetBackButtonAction().SameTarget(counter->AsAction()));
}

} // namespace
