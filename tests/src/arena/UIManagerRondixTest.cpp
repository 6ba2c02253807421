/*
 * Drives the arena's screens through ChangeMenu, the back key and the notification queue, and
 * checks which objects are active afterwards. Most tests first enter the arena so that the screens
 * exist; those about loading stop earlier or wait for home themselves. Opening and closing run on
 * engine time, so a check on a screen that closes with an animation needs a step long enough for
 * it to end. The last fixture breaks a table on disk to follow an error from the loader to the
 * loading screen.
 */
#include <string>

#include <gtest/gtest.h>

#include "ArenaFixture.h"
#include "arena/InGameNotification.h"
#include "arena/UIHomeMenu.h"
#include "arena/UILoading.h"
#include "engine/core/Time.h"
#include "engine/template/Template.h"
#include "engine/testing/UiDriver.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

using arena::InGameNotification;
using arena::UIManager_Rondix;
using State = UIManager_Rondix::MENU_STATE;

class UIManagerRondixTest : public arena::testing::ArenaTest {};

TEST_F(UIManagerRondixTest, TheBackKeyActsByState) {
    EnterArena();
    const auto ui = Screens();
    struct Case {
        State from;
        State to;
    };
    const Case cases[] = {
        {State::GAMEPLAY, State::PAUSE},   {State::PAUSE, State::GAMEPLAY},   {State::LEAVE, State::HOME},
        {State::TORQAMENU, State::HOME},   {State::SETTINGS, State::HOME},    {State::REWARD, State::HOME},
        {State::MATCHMAKING, State::MATCHMAKING}, {State::RESULT, State::RESULT}, {State::NONE, State::NONE},
        {State::LOADING, State::LOADING},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.from));
        // Each case enters its own starting state, so the result does not depend on where the
        // previous case ended. States whose two columns are equal ignore the key.
        ui->ChangeMenu(c.from);
        Ui().PressBack();
        EXPECT_EQ(ui->currentState, c.to);
    }
    // Every change puts the time scale back to 1.
    engine::Time::SetTimeScale(0.0f);
    ui->ChangeMenu(State::GAMEPLAY);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);

    // On home, back opens the back-to-game-selection popup, and back again closes it.
    ui->ChangeMenu(State::HOME);
    EXPECT_FALSE(ui->uiHome->IsSelectGamePopupOpen());
    Ui().PressBack();
    EXPECT_TRUE(ui->uiHome->IsSelectGamePopupOpen());
    Ui().PressBack();
    Step(0.3);   // the popup's closing animation
    EXPECT_FALSE(ui->uiHome->IsSelectGamePopupOpen());
    EXPECT_EQ(ui->currentState, State::HOME);
}

TEST_F(UIManagerRondixTest, MenuStatesShowTheirScreens) {
    EnterArena();
    const auto ui = Screens();
    const engine::Ref<engine::GameObject> display(Game()->parentDisplayTorqa->GetGameObject());
    ui->ChangeMenu(State::MATCHMAKING);
    EXPECT_TRUE(ui->matchmaking->ActiveSelf());
    // The displayed top belongs to home: it goes away for matchmaking and comes back when home
    // opens again below.
    EXPECT_FALSE(display->ActiveSelf());
    ui->ChangeMenu(State::GAMEPLAY);
    Step(1.1);   // home and matchmaking close with their animations
    Game()->CleanArena();   // the match the matchmaking started
    EXPECT_FALSE(ui->matchmaking->ActiveSelf());
    EXPECT_FALSE(ui->home->ActiveSelf());
    EXPECT_TRUE(ui->gameplay->ActiveSelf());
    ui->ChangeMenu(State::RESULT, true, true);
    // There is no step in between, so gameplay must hide and the result must show within the call
    // itself, unlike home and matchmaking, which need time to close.
    EXPECT_FALSE(ui->gameplay->ActiveSelf());
    EXPECT_TRUE(ui->result->ActiveSelf());
    ui->ChangeMenu(State::HOME);
    Step(0.1);
    EXPECT_TRUE(ui->home->ActiveSelf());
    EXPECT_TRUE(display->ActiveSelf());
    ui->ChangeMenu(State::REWARD);
    Step(0.1);
    EXPECT_TRUE(ui->rewards->ActiveSelf());
    // Rewards opens over home and takes away only its bottom and left parts; the right part stays,
    // and closing rewards brings the bottom back.
    EXPECT_FALSE(ui->uiHome->bottom->ActiveSelf());
    EXPECT_FALSE(ui->uiHome->left->ActiveSelf());
    EXPECT_TRUE(ui->uiHome->right->ActiveSelf());
    ui->ChangeMenu(State::HOME);
    Step(0.3);   // the rewards screen's closing animation
    EXPECT_FALSE(ui->rewards->ActiveSelf());
    EXPECT_TRUE(ui->uiHome->bottom->ActiveSelf());
    ui->ChangeMenu(State::PAUSE);
    Step(0.1);
    EXPECT_TRUE(ui->pause->ActiveSelf());
    // Siblings are drawn in index order, so index 0 is painted first and everything else covers
    // it.
    EXPECT_EQ(ui->home->GetTransform().GetSiblingIndex(), 0) << "home behind the other screens";
}

TEST_F(UIManagerRondixTest, EachIdGivesOneBannerAndTheQueueStartsOneRequestAFrame) {
    EnterArena();
    const auto ui = Screens();
    const auto banner = ui->uiInGameNotificationUI;
    ui->RewardNotif("ACH101", true, InGameNotification::STATE::ACHIEVEMENT);
    ui->RewardNotif("ACH101", true, InGameNotification::STATE::ACHIEVEMENT);
    ui->RewardNotif("", true, InGameNotification::STATE::DAILY_QUEST);
    ui->RewardNotif("DQ011", false, InGameNotification::STATE::DAILY_QUEST);
    // The queue takes every request as it comes, even the repeated id and the empty one. They are
    // sorted out when their turn comes.
    EXPECT_EQ(ui->notificationQueue.size(), 4u);
    StepFrames(1);
    EXPECT_EQ(ui->notificationQueue.size(), 3u) << "one request started this frame";
    StepFixed(4);
    EXPECT_TRUE(ui->notificationQueue.empty());
    // Of the four requests two ids are remembered: the second ACH101 is a repeat and the empty id
    // is dropped. DQ011 is remembered although it asked for no banner.
    EXPECT_EQ(ui->notificationShowed, (std::vector<std::string>{"ACH101", "DQ011"}));
    EXPECT_TRUE(banner->GetGameObject().ActiveSelf());
    EXPECT_TRUE(banner->notifAchievement->ActiveSelf());
    EXPECT_FALSE(banner->notifDailyQuest->ActiveSelf()) << "asked without a banner";

    // A banner started during another changes its panel; the first one's end hides it.
    Step(1.0);
    banner->ShowNotification(InGameNotification::STATE::DAILY_QUEST);
    EXPECT_TRUE(banner->notifDailyQuest->ActiveSelf());
    EXPECT_FALSE(banner->notifAchievement->ActiveSelf());
    // The last sibling is drawn on top, so the banner is in front of the other screens.
    EXPECT_EQ(banner->GetTransform().GetSiblingIndex(), banner->GetTransform().ParentPtr()->ChildCount() - 1);
    // More than 3 s have passed since the first banner but only 2.1 s since the second, which does
    // not extend the time.
    Step(2.1);
    EXPECT_FALSE(banner->GetGameObject().ActiveSelf());

    // The same id later brings nothing.
    ui->RewardNotif("ACH101", true, InGameNotification::STATE::ACHIEVEMENT);
    StepFixed(3);
    EXPECT_FALSE(banner->GetGameObject().ActiveSelf());
}

TEST_F(UIManagerRondixTest, AMissingScreenTemplateLeavesItsScreenOut) {
    LoadArenaScene();
    // The path has to change after the scene load, which creates the manager, and before the
    // start-up builds the screens from it.
    Screens()->PATH = "Rondix/Prefabs/NoScreens/";
    // The limit of 600 frames turns a start-up that never reaches home into a failed assertion
    // instead of an endless loop.
    for (int i = 0; i < 600 && !AtHome(); ++i) StepFrames(1);
    ASSERT_TRUE(AtHome()) << "the start-up goes on without screens";
    Step(1.0);
    const auto ui = Screens();
    EXPECT_FALSE(ui->home);
    EXPECT_FALSE(ui->uiHome);
    EXPECT_FALSE(ui->uiInGameNotificationUI);
    EXPECT_FALSE(ui->loading->GetGameObject().ActiveSelf());
    EXPECT_TRUE(LogContains(engine::LogLevel::WARNING, "resource not found: Rondix/Prefabs/NoScreens/Home"));
    // From here each call would normally touch a screen that is now null. They must pass without a
    // crash, and the state must still change.
    Ui().PressBack();
    ui->RewardNotif("ACH101", true, InGameNotification::STATE::ACHIEVEMENT);
    Game()->UnlockNewSkin();
    ui->ChangeMenu(State::HOME);
    StepFixed(3);
    EXPECT_EQ(ui->currentState, State::HOME);
}

TEST_F(UIManagerRondixTest, TheLoadingBarNeverShowsMoreThanFull) {
    LoadArenaScene();
    const auto loading = Screens()->loading;
    ASSERT_TRUE(loading);
    EXPECT_TRUE(loading->GetGameObject().ActiveSelf());
    // 25 steps of 0.1 add up to 2.5, well past the full value of 1.
    for (int i = 0; i < 25; ++i) loading->AddFillAmount(0.1f);
    EXPECT_FLOAT_EQ(loading->fillBar->fillAmount, 1.0f);
}

/// The arena with a level table that does not read.
class BrokenTablesTest : public arena::testing::ArenaTest {
protected:
    // The test framework constructs the fixture before it runs the set-up and the test body, so
    // the bad table is on disk before the scene reads it. Its field "s" holds text where an
    // integer is expected.
    BrokenTablesTest() {
        const auto folder = assets.ReplaceArenaFolder("DB");
        arena::testing::ArenaAssets::WriteFile(folder / "dbs.txt", "stages.json|B_Stages_Rondix\n");
        arena::testing::ArenaAssets::WriteFile(folder / "stages.json", "{\"c\": [{\"s\": \"one\"}]}");
    }
};

TEST_F(BrokenTablesTest, TheLoadingScreenSaysWhyBeforeHomeOpens) {
    // The error is announced before the load because the load is what logs it.
    ExpectError("arena tables: Rondix/DB/stages.json: c[0].s: expected integer");
    LoadArenaScene();
    for (int i = 0; i < 600 && !AtHome(); ++i) StepFrames(1);
    ASSERT_TRUE(AtHome());
    Step(0.5);
    const auto loading = Screens()->loading;
    ASSERT_TRUE(loading->GetGameObject().ActiveSelf());
    EXPECT_TRUE(loading->ShowsError());
    // A copy, so that the comparison half a second later is against the old text and not the label
    // itself.
    const std::string shown = loading->labelLoading->text;
    EXPECT_NE(shown.find("could not be loaded"), std::string::npos) << shown;
    EXPECT_NE(shown.find("stages.json"), std::string::npos) << shown;
    Step(0.5);
    EXPECT_EQ(loading->labelLoading->text, shown) << "the loading text stops cycling";
    Step(4.0);
    EXPECT_FALSE(loading->GetGameObject().ActiveSelf()) << "then home shows";
}

} // namespace
