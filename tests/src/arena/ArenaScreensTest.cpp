/*
 * Drives the arena's screens as a player would and checks labels, buttons, payments and recorded
 * service calls. Tests enter the arena, act through real clicks or direct screen calls, then step
 * time so that animations, adverts and menu changes can finish before the result is read. The
 * platform plug-in is scripted to have adverts loaded, and the shared call log shows what reached
 * it and the analytics services. Several tests repeat an action on purpose, since a double tap
 * must not pay, show or start anything twice.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ArenaFixture.h"
#include "arena/AdsManager_Rondix.h"
#include "arena/SDKController.h"
#include "arena/UIGameplayMenu.h"
#include "arena/UIHomeMenu.h"
#include "arena/UIMatchmaking.h"
#include "arena/UIPause.h"
#include "arena/UIResult.h"
#include "arena/UserData_Rondix.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/device/OutsideServices.h"
#include "engine/device/PlatformSingleton.h"
#include "engine/testing/UiDriver.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

namespace {

using arena::UIHomeMenu;
using arena::UIMatchmaking;
using State = arena::UIManager_Rondix::MENU_STATE;

TEST(ArenaScreenRulesTest, BossAndRankBadgesFollowTheLevel) {
    struct Case {
        int level;
        int boss;   // 0 none, 1 this level, 2 the next
        int rank;
    };
    // The rows sit on both sides of each change: level 14 still has rank 1 and level 15 has rank
    // 2. Level 4 announces the boss of level 5, and 77 shows that past the last rank the index
    // stays at 6 with no boss badge.
    const Case cases[] = {{1, 0, 0}, {4, 2, 0}, {5, 1, 1}, {9, 2, 1}, {10, 1, 1}, {14, 2, 1}, {15, 1, 2},
                          {19, 2, 2}, {20, 1, 3}, {30, 1, 4}, {39, 2, 4}, {40, 1, 5}, {49, 2, 5}, {50, 1, 6}, {77, 0, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(UIHomeMenu::BossBadge(c.level), c.boss);
        EXPECT_EQ(UIMatchmaking::RankIconIndex(c.level), c.rank);
    }
}

/// The arena entered as the hub starts it, with the fake advert of the platform's plug-in.
class ArenaScreensTest : public arena::testing::ArenaTest {
protected:
    engine::com::kv::platform::DesktopPlatformSingleton& Plugin() {
        return *GetEngine().GetSystem<engine::OutsideServices>()->DesktopPlatform();
    }
    engine::ServiceCallLog& Calls() { return GetEngine().GetSystem<engine::OutsideServices>()->Calls(); }
    arena::UIResult& Result() { return *Screens()->uiResult; }
    arena::UIHomeMenu& Home() { return *Screens()->uiHome; }
    arena::AdsManager_Rondix& Ads() { return *arena::SDKController::Instance()->adsManager; }

    /// What the end of a match leaves: `earned` bits paid, then the end result.
    void EndMatchWith(int earned) {
        // The earned bits are paid before the result opens, so the result has to add just the
        // difference. With 50 earned, a tripled reward means 100 more, not 150.
        Game()->bitEarned = earned;
        Game()->SetBit(Game()->Bit() + earned);
        // The flags are the reverse of those in the mid-match test, which passes false and true.
        Screens()->ChangeMenu(State::RESULT, true, false);
        Step(0.1);
    }
    std::vector<std::string> AppEvents() {
        std::vector<std::string> names;
        // Collects the event names in call order. The first argument of each LogAppEvent call is
        // the name, and other calls to the same service are skipped.
        for (const engine::ServiceCall& call : Calls().CallsTo("SocialSdk"))
            if (call.call == "LogAppEvent") names.push_back(call.args.at(0));
        return names;
    }
};

TEST_F(ArenaScreensTest, EveryThirdInterstitialRequestShowsOne) {
    EnterArena();
    Plugin().script.interstitialLoaded = true;
    // Counts are compared with this starting value, so interstitials requested while entering the
    // arena don't disturb the result.
    const std::size_t before = Calls().Count("PlatformSingleton", "ShowInterstitialAds");
    // Requests 1 to 5 hold one multiple of three, so one advert shows. The sixth request below
    // brings the second.
    for (int i = 0; i < 5; ++i) Ads().ShowInterstitial();
    EXPECT_EQ(Calls().Count("PlatformSingleton", "ShowInterstitialAds") - before, 1u);
    Ads().ShowInterstitial();
    EXPECT_EQ(Calls().Count("PlatformSingleton", "ShowInterstitialAds") - before, 2u);
}

TEST_F(ArenaScreensTest, TwoShowsBeforeHomeAppearsRollTheVideoOnce) {
    EnterArena();
    const engine::Ref<arena::SDKController> sdk = arena::SDKController::Instance();
    arena::B_App_Rondix app;
    app.Title = "Other game";
    app.URL = "https://example.org/app";
    app.VideoURL = "https://example.org/app.mp4";
    sdk->cpApps.apps = {app};
    sdk->hasList = true;
    sdk->isLoaded = true;
    Step(2.0);   // the start-up's own show has ended
    // Home has to be hidden first, so that the two menu changes below really make it appear.
    Home().GetGameObject().SetActive(false);
    const int before = sdk->roll;
    // Both calls come before the physics step that shows the screen.
    Screens()->ChangeMenu(State::HOME);
    Screens()->ChangeMenu(State::HOME);
    Step(2.0);
    EXPECT_TRUE(Home().GetGameObject().ActiveSelf());
    EXPECT_EQ(sdk->roll - before, 1);
}

TEST_F(ArenaScreensTest, TheResultCreditsWhatEachRoadPaysOnce) {
    struct Case {
        const char* name;
        bool fiveOffered;   // a result was closed to home without an advert before
        bool watch;
        int credited;       // of 50 earned, counting what the end of the match paid
        bool fiveNext;
    };
    // With 50 earned and already paid, the x3 advert adds 100 to reach 150 and the x5 advert adds
    // 200 to reach 250. Closing without an advert adds nothing but puts x5 on offer next time, and
    // watching either advert takes that offer away.
    const Case cases[] = {
        {"closed", false, false, 50, true},
        {"x3 advert", false, true, 150, false},
        {"x5 advert", true, true, 250, false},
        {"closed again with x5 on offer", true, false, 50, true},
    };
    EnterArena();
    Plugin().script.rewardedLoaded = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the result opens, because the flag decides which advert button is shown.
        // Setting it in each round also keeps the cases independent of one another.
        Result().isTripleCoinAds = c.fiveOffered;
        const int before = Game()->Bit();
        EndMatchWith(50);
        // Takes the text after the last space, so the wording before the number doesn't matter.
        // Without any space, npos + 1 wraps to 0 and the whole text is compared.
        EXPECT_EQ(Result().labelNoAds->text.substr(Result().labelNoAds->text.rfind(' ') + 1), "50");
        EXPECT_EQ(Result().labelAds3x->text.substr(Result().labelAds3x->text.rfind(' ') + 1), "150");
        EXPECT_EQ(Result().labelAds5x->text.substr(Result().labelAds5x->text.rfind(' ') + 1), "250");
        EXPECT_EQ(Result().adsButton3x->GetGameObject().ActiveSelf(), !c.fiveOffered);
        EXPECT_EQ(Result().adsButton5x->GetGameObject().ActiveSelf(), c.fiveOffered);
        if (c.watch) {
            // Clicks whichever advert button is showing. The click must succeed, or the amounts
            // below would be checked without an advert having been watched.
            ASSERT_TRUE(Ui().Click(Result().adsButton3x->GetGameObject().ActiveSelf() ? Result().adsButton3x->GetGameObject()
                                                                                       : Result().adsButton5x->GetGameObject()));
        } else {
            // A double tap closes once.
            Result().NoThanks();
            Result().NoThanks();
            // Retry after the close must be ignored as well, otherwise a new match would start and
            // the state would not be HOME.
            Result().Retry();
        }
        Step(2.0);
        EXPECT_EQ(Game()->Bit() - before, c.credited);
        EXPECT_EQ(Screens()->currentState, State::HOME) << "one close, no second match";
        EXPECT_FALSE(Result().GetGameObject().ActiveSelf());
        EXPECT_EQ(Result().isTripleCoinAds, c.fiveNext);
    }
}

TEST_F(ArenaScreensTest, AMidMatchResultOffersOnlyTheSkip) {
    EnterArena();
    Plugin().script.rewardedLoaded = true;
    // The 40 bits are recorded as earned but not added to the balance, so any payment made by this
    // screen would show up below.
    Game()->bitEarned = 40;
    Screens()->ChangeMenu(State::RESULT, false, true);
    Step(0.1);
    EXPECT_TRUE(Result().skipButton->GetGameObject().ActiveSelf());
    EXPECT_FALSE(Result().endGameUI->ActiveSelf());
    EXPECT_FALSE(Result().adsButton3x->GetGameObject().ActiveSelf());
    EXPECT_FALSE(Result().adsButton5x->GetGameObject().ActiveSelf());
    const int before = Game()->Bit();
    // Called directly because the advert buttons are hidden. An advert is loaded, so its absence
    // can't be the reason that nothing is paid.
    Result().Ads();
    Result().NoThanks();
    Step(2.0);
    EXPECT_EQ(Game()->Bit(), before) << "the end of the match pays, not the mid-match result";
}

TEST_F(ArenaScreensTest, TheExperienceBarCountsUpAndShowsALevelRaisedByTheAward) {
    // The profile is saved before EnterArena so that the arena starts from it, at level 3 with 20
    // points.
    arena::UserData_Rondix profile;
    profile.levelPlayer = 3;
    profile.currentXpPoint = 20;
    profile.Save();
    EnterArena();
    const int need = Tables()->stages.GetStage(3)->ExperieceNeed();
    const int nextNeed = Tables()->stages.GetStage(4)->ExperieceNeed();
    // Guards the numbers below: 20 + 10 = 30 has to stay under the need, or the first award would
    // already raise the level.
    ASSERT_GT(need, 30);
    EXPECT_EQ(Home().labelXpProgess->text, "20/" + std::to_string(need));
    Game()->AddXpPlayer(10);
    StepFixed(1);
    // At one point every 0.01 s, 0.045 s covers about four of the ten points. The label is
    // therefore caught between 20 and 30, which proves that it counts instead of jumping.
    Step(0.045);
    const std::string counting = Home().labelXpProgess->text;
    EXPECT_NE(counting, "20/" + std::to_string(need));
    EXPECT_NE(counting, "30/" + std::to_string(need)) << "one point every 0.01 s";
    Step(0.5);
    EXPECT_EQ(Home().labelXpProgess->text, "30/" + std::to_string(need));
    EXPECT_EQ(Result().labelXpProgess->text, Home().labelXpProgess->text);
    EXPECT_FLOAT_EQ(Home().fillPlayerLevel->fillAmount, 30.0f / static_cast<float>(need));
    // An award reaching the need: the bar counts to it, then shows the new level empty.
    Game()->AddXpPlayer(need - 30);
    // Allows twice the counting time of 0.01 s a point, plus half a second for the change to the
    // new level. The award brings the total exactly to the need, so no points carry over and level
    // 4 starts at 0.
    Step(need * 0.02 + 0.5);
    EXPECT_EQ(Game()->LevelPlayer(), 4);
    EXPECT_EQ(Home().labelXpProgess->text, "0/" + std::to_string(nextNeed));
    EXPECT_FLOAT_EQ(Home().fillPlayerLevel->fillAmount, 0.0f);
    EXPECT_TRUE(Home().bossIconNext->ActiveSelf()) << "level 4: the next is a boss level";
    EXPECT_TRUE(Result().bossIconNext->ActiveSelf());
}

TEST_F(ArenaScreensTest, WithoutLevelRowsTheBarStaysEmpty) {
    EnterArena();
    // With no rows there is no stage to take a need from, so it counts as 0. Dividing by it would
    // give a NaN fill, which EXPECT_FLOAT_EQ never accepts as 0.
    Tables()->stages.c.clear();
    Home().RefreshXpBar(true);
    Step(0.1);
    EXPECT_EQ(Home().labelXpProgess->text, "0/0");
    EXPECT_FLOAT_EQ(Home().fillPlayerLevel->fillAmount, 0.0f);
    EXPECT_EQ(Game()->LevelPlayer(), 1);
}

TEST_F(ArenaScreensTest, PlayCountsDownAndHandsTheHudTheMatch) {
    EnterArena();
    ASSERT_TRUE(Ui().Click(Home().buttonPlay->GetGameObject()));
    Home().Play();   // a second tap
    Step(0.8);
    ASSERT_EQ(Screens()->currentState, State::MATCHMAKING);
    const arena::UIMatchmaking& matchmaking = *Screens()->uiMatchmaking;
    EXPECT_EQ(matchmaking.labelCountDown->text, "Ready!");
    // A new player is at level 1, for which RankIconIndex gives 0.
    EXPECT_EQ(matchmaking.iconRank->sprite.Str(), "rondix_rank_0");
    // Waits for the countdown in steps of 0.1 s, for 20 s at the most. If the match never starts,
    // the assertion below fails instead of the loop running forever.
    for (int i = 0; i < 200 && Screens()->currentState != State::GAMEPLAY; ++i) Step(0.1);
    ASSERT_EQ(Screens()->currentState, State::GAMEPLAY);
    EXPECT_EQ(matchmaking.labelCountDown->text, "Go!!!");
    const std::vector<std::string> events = AppEvents();
    // The event is counted rather than just looked for, as a second tap that got through would
    // record it twice.
    EXPECT_EQ(std::count(events.begin(), events.end(), "rondix_Start Battle"), 1) << "one match for two taps";
    const arena::UIGameplayMenu& hud = *Screens()->uiGameplay;
    EXPECT_EQ(hud.labelLeftCount->text, "Left: " + std::to_string(Game()->totalParticipant));
    EXPECT_EQ(hud.labelKillCount->text, "Kill: 0");
    EXPECT_FLOAT_EQ(hud.fillSpinPower->fillAmount, hud.spinPower);
    int shownRows = 0;
    for (const auto& frame : hud.leaderboardFrame) shownRows += frame->GetGameObject().ActiveSelf() ? 1 : 0;
    // The board has room for four rows, and a smaller match shows fewer: three participants leave
    // the fourth row hidden.
    EXPECT_EQ(shownRows, std::min(4, Game()->totalParticipant));

    // Pausing freezes the match; abandoning it goes home with nothing paid.
    const int bits = Game()->Bit();
    ASSERT_TRUE(Ui().Click(hud.pauseButton->GetGameObject()));
    Step(0.1);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    ASSERT_TRUE(Ui().Click(Screens()->uiPause->noButton->GetGameObject()));
    // Time has to run again for the way home to finish, so leaving the pause must also put the
    // time scale back to 1.
    Step(1.5);
    EXPECT_EQ(Screens()->currentState, State::HOME);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(Game()->isGameplay);
    EXPECT_TRUE(Game()->torqaParticipants.empty());
    EXPECT_EQ(Game()->Bit(), bits);
    EXPECT_FALSE(Screens()->uiResult->GetGameObject().ActiveSelf());
}

TEST_F(ArenaScreensTest, KillNoticesStartOneAFrameAndANewMatchDropsTheRest) {
    EnterArena();
    arena::UIGameplayMenu& hud = *Screens()->uiGameplay;
    hud.Show();
    // All three names are queued within one frame, so none of them may overwrite another before it
    // was shown.
    for (const char* name : {"A", "B", "C"}) hud.ShowKillName(name);
    StepFrames(1);
    EXPECT_EQ(hud.labelKilled->text, "Knocked out\nA");
    // Each frame takes one name from the queue: A after the first, then B and C after these two.
    StepFrames(2);
    EXPECT_EQ(hud.labelKilled->text, "Knocked out\nC");
    EXPECT_TRUE(hud.labelKilled->GetGameObject().ActiveSelf());
    Step(1.6);
    EXPECT_FALSE(hud.labelKilled->GetGameObject().ActiveSelf());
    hud.Hide();
    hud.ShowKillName("D");   // queued while no match runs
    hud.Show();
    // Show and SetData run before the next frame, so the waiting D is dropped before a frame could
    // put it on the label.
    hud.SetData();
    StepFrames(2);
    EXPECT_FALSE(hud.labelKilled->GetGameObject().ActiveSelf()) << "a new match starts with no notice";
    EXPECT_TRUE(hud.queueKilledUI.empty());
}

TEST_F(ArenaScreensTest, TypedNamesShowAsTypedInsideTheLabelsTags) {
    EnterArena();
    // The name carries an opening tag and a stray closing colour tag. Put into the label
    // unescaped, it would end the label's own colour early and lose characters as markup.
    const std::string typed = "<b>Neo</color>";
    // Setting the text this way raises no change event, so the name is handed over by the explicit
    // call that follows.
    Home().labelPlayerName->SetTextWithoutNotify(typed);
    Home().SetPlayerNameOnInputField();
    EXPECT_EQ(Game()->PlayerName(), typed) << "stored as typed";
    Result().SetKillBy(typed);
    // Joins the coloured spans of the parsed label. They equal the typed name only if every
    // character was kept as plain text and nothing else is coloured.
    std::string red;
    for (const engine::TextSpan& span : engine::ParseRichText(Result().labelKilledBy->text))
        if (span.hasColor) red += span.text;
    EXPECT_EQ(red, typed);
    // The typed name has 14 characters, so it fits the limit and isn't shortened.
    EXPECT_EQ(Home().labelPlayerName->characterLimit, 16);
}

TEST_F(ArenaScreensTest, AnalyticsNamesStartWithRondix) {
    EnterArena();
    // Drops the events of entering the arena, so that the whole list can be compared below, in
    // order and with no extras.
    Calls().Clear();
    Home().SwitchSfx();
    Home().SwitchSfx();
    arena::SDKController::SendFacebookAnalytic("Claim Mission", "Mission", std::string("Win Get 5"));
    EXPECT_EQ(AppEvents(), (std::vector<std::string>{"rondix_Switch SFX", "rondix_Switch SFX", "rondix_Claim Mission"}));
    const engine::ServiceCall* last = Calls().Last("Analytics", "LogEvent");
    ASSERT_TRUE(last);
    EXPECT_EQ(last->args, (std::vector<std::string>{"rondix_Claim Mission", "Mission", "Win Get 5"}));
    const engine::ServiceCall* sfx = Calls().Last("SocialSdk", "LogAppEvent");
    // The last LogAppEvent call is by now the Claim Mission one. This service carries the value at
    // index 3, while the Analytics call above has it at index 2.
    EXPECT_EQ(sfx->args.at(3), "Win Get 5");
}

TEST_F(ArenaScreensTest, TheBackToTheHubPopupLeavesTheArena) {
    EnterArena();
    ASSERT_TRUE(Ui().Click(Home().buttonGoToSelectGame->GetGameObject()));
    EXPECT_TRUE(Home().IsSelectGamePopupOpen());
    Home().CloseSelectGamePopup();
    // A second close while the first may still be running must do no harm, and opening the popup
    // again below shows that it still works.
    Home().CloseSelectGamePopup();
    Step(0.3);
    EXPECT_FALSE(Home().IsSelectGamePopupOpen());
    ASSERT_TRUE(Ui().Click(Home().buttonGoToSelectGame->GetGameObject()));
    ASSERT_TRUE(Ui().Click(Home().buttonBackToSelectGame->GetGameObject()));
    // The scene change needs some frames to take effect. Scene 0 is the hub.
    StepFrames(3);
    EXPECT_EQ(engine::SceneManager::ActiveSceneIndex(), 0);
}

} // namespace
