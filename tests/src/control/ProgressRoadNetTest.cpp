// The progress road against the devserver: a logged-in player's counters reach an achievement
// and a mission, the achievement screen and the daily menu claim them, the login-reward tab
// shows the days around today, and the leaderboard opens on the top-ten answer with its pop-ups.
#include <chrono>
#include <ctime>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "LoginRoadFixture.h"
#include "control/NotificationManager.h"
#include "data/DataViewManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/framework/UiLoadingProcess.h"
#include "ui/meta/UiNewsPopup.h"
#include "ui/framework/UiRewardPopup.h"
#include "ui/meta/AchievementList.h"
#include "ui/meta/DailyRewardsList.h"
#include "ui/meta/ListLeaderboard.h"
#include "ui/meta/MissionList.h"
#include "ui/meta/UIHallOfFame.h"
#include "ui/meta/UIRankSystem.h"
#include "ui/meta/UiAchievement.h"
#include "ui/meta/UiDailyMenu.h"
#include "ui/meta/UiLeaderBoard.h"
#include "ui/battle/UIShadowFightReward.h"

namespace {

using engine::Ref;
using json = nlohmann::json;
using engine::realtime::ParamObject;

/// An activity answer with its record.
ParamObject Activity(int c, const json& record) {
    // The record travels as JSON text in "j", beside the sub-command in "c" and a success mark in
    // "s". Activity(10, {{"c", []}}) thus has a "c" of 10 outside and a separate "c" with the list
    // inside the text.
    ParamObject p;
    p.PutInt("c", c);
    p.PutInt("s", 1);
    p.PutUtfString("j", record.dump());
    return p;
}

/// The UTC calendar date `days` from now, as "yyyy-MM-dd" (the test's device is on UTC).
std::string DateFromToday(int days) {
    // Whole days are added as 24-hour spans, which is exact in UTC because it has no daylight
    // saving shifts. A negative count gives a past date: on 1 March 2025, -1 gives "2025-02-28".
    const std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now() + std::chrono::hours(24 * days));
    std::tm parts{};
    gmtime_r(&t, &parts);
    // Ten characters and the closing zero fit with room to spare.
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &parts);
    return text;
}

// Adds progress answers to the login fixture, so a test can start at the home screen with
// achievements, missions and login days it knows in advance.
class ProgressRoadNetTest : public logintest::LoginRoadFixture {
protected:
    /// The progress answers: two achievements (types 1 and 0, the first reached), a mission of
    /// each type 0 to 10 (type 1 reached), no claims, seven login days around today and claims
    /// that pay items.
    void InstallProgressHandlers() {
        // Rewards are "id,amount" pairs split by semicolons. AC001 needs a count of 3; the third
        // entry has type 13 and a reward that isn't such a pair, and the test still expects a row
        // for it.
        server.On("act", 4, [](const devserver::Request&, devserver::Reply& reply) {
            reply.Answer(Activity(4, {{"c", {{{"id", "AC001"}, {"n", "Daily login"}, {"tid", 1}, {"q", 3}, {"d", "Log in"},
                                              {"r", "IM001,200;IM087,5"}},
                                             {{"id", "AC900"}, {"n", "Hidden"}, {"tid", 0}, {"q", 5}, {"d", "Secret"}, {"r", "IM001,1"}},
                                             {{"id", "AC901"}, {"n", "Future"}, {"tid", 13}, {"q", 5}, {"d", "Later"}, {"r", "bad"}}}}}));
        });
        // "ct" tells the kind of counter, 1 for achievements and 2 for missions. The counts just
        // meet the needs of type 1: 3 for AC001 and 2 for MS101.
        server.On("act", 7, [](const devserver::Request&, devserver::Reply& reply) {
            reply.Answer(Activity(7, {{"c", {{{"t", 1}, {"c", 3}, {"ct", 1}}, {{"t", 1}, {"c", 2}, {"ct", 2}}}}}));
        });
        // An empty claim list, so that nothing starts out as claimed.
        server.On("act", 10, [](const devserver::Request&, devserver::Reply& reply) {
            reply.Answer(Activity(10, {{"c", json::array()}}));
        });
        // Ids follow the type, so type 1 is MS101 and sits at index 1 of the eleven missions. It
        // needs 2 and the others 5, which leaves it the one that the mission counter of 2
        // completes.
        server.On("act", 11, [](const devserver::Request&, devserver::Reply& reply) {
            json missions = json::array();
            for (int type = 0; type <= 10; ++type)
                missions.push_back({{"id", "MS" + std::to_string(100 + type)}, {"n", "Mission " + std::to_string(type)},
                                    {"t", type}, {"q", type == 1 ? 2 : 5}, {"sr", "IM001,50;IM087,1"}});
            reply.Answer(Activity(11, {{"c", missions}}));
        });
        // A claim is answered with the paid items as a list of objects, unlike the text form in
        // the achievement itself. The amounts match AC001's reward: 200 and 5.
        server.On("act", 8, [](const devserver::Request&, devserver::Reply& reply) {
            reply.Answer(Activity(8, {{"c", {{{"id", "IM001"}, {"q", 200}}, {{"id", "IM087"}, {"q", 5}}}}}));
        });
        server.On("act", 9, [](const devserver::Request&, devserver::Reply& reply) {
            reply.Answer(Activity(9, {{"c", {{{"id", "IM001"}, {"q", 50}}}}}));
        });
        // Offsets -3 to 3 become ids 1 to 7 and amounts 10 to 70, so today is id 4 with 40. The
        // dates are worked out when the request comes in, not when the handler is installed.
        server.On("dai", 1, [](const devserver::Request&, devserver::Reply& reply) {
            json days = json::array();
            for (int d = -3; d <= 3; ++d)
                days.push_back({{"id", d + 4}, {"d", DateFromToday(d)}, {"r", "IM087," + std::to_string(10 * (d + 4))}});
            reply.Answer(Activity(1, {{"c", days}}));
        });
    }

    // The handlers go in after the demo script is loaded and before the login starts, so they are
    // in place when the game asks for its progress.
    void ReachHome() {
        StartGame();
        LoadDemoScript();
        InstallProgressHandlers();
        ReachHomeOnTheLoadedScript();
    }

    /// A picture of the screen as it stands, without the news the login opens over it.
    void Picture(const std::string& name) {
        // The two frames after hiding the news let the screen be drawn without it before the
        // picture is kept.
        ui->newsPopup->GetGameObject().SetActive(false);
        StepFrames(2);
        KeepScreenshot(name + ".png");
    }

    // Pushes a completed counter that no request asked for. `kind` goes out as "ct" and `type` as
    // "t", in another order than the arguments: (2, 1, 2, "MS101") is a mission counter of type 1
    // that stands at 2.
    void PushCounterComplete(int kind, int type, int count, const std::string& id) {
        server.Push("", "act", Activity(6, {{"t", type}, {"c", count}, {"ct", kind}, {"idA", id}}));
    }
};

// One long walk through the progress screens. Each part starts from the state the last one left,
// such as closed pop-ups and the return home, so the steps can't be reordered freely.
TEST_F(ProgressRoadNetTest, CountersBadgeHomeAndTheScreensClaimListAndCountDown) {
    ReachHome();
    const Ref<DataViewManager> views = DataViewManager::Instance();
    // Both lists must have arrived before the counters are pushed, since the pushes name entries
    // in them.
    ASSERT_TRUE(StepUntil([&] { return views->Achievementss() && views->Missions(); }));

    // The counters reach an achievement and a mission: the home badges.
    PushCounterComplete(1, 1, 3, "AC001");
    PushCounterComplete(2, 1, 2, "MS101");
    ASSERT_TRUE(StepUntil([&] { return NotificationManager::HasNotification(ui->home->notificationAchievementParent) &&
                                       NotificationManager::HasNotification(ui->home->notificationActivityParent); }, 200));

    // The achievement screen: a claim, a second press before the answer sends nothing.
    const Ref<UiAchievement> achievements = ui->GetAchievementUI();
    // The list holds optional references, so its size alone doesn't prove that the rows are built;
    // a filled last entry is checked too.
    ASSERT_TRUE(StepUntil([&] { return achievements->achievementList.size() == 3 && achievements->achievementList.back(); }));
    ui->ShowAchievement();
    Step(0.3);
    Picture("progress-achievements");
    // The list keeps the server's order, so index 0 stays AC001 while the row's place on screen
    // changes. That is why the place is read from the sibling index.
    const Ref<AchievementList> row = achievements->achievementList[0];
    ASSERT_TRUE(row->CheckCanClaim());
    EXPECT_EQ(row->GetTransform().GetSiblingIndex(), 0) << "the claimable row comes first";
    // Holding the answers keeps the claim open, so the time between press and answer can be looked
    // at.
    server.HoldAnswers(true);
    ASSERT_TRUE(Ui().Click(engine::Ref<engine::GameObject>(row->claimButton)));
    StepFrames(3);
    EXPECT_TRUE(ui->loadingProcess->GetGameObject().ActiveInHierarchy());
    row->ClaimAchievement();   // what a press that got through the overlay would do
    StepFrames(5);
    // The direct second call must not have sent anything while the first claim was still open.
    EXPECT_EQ(server.CountRequests("act", 8), 1u);
    // Turns holding off first and then lets the held claim answer go, so later requests are
    // answered as usual.
    server.HoldAnswers(false);
    server.ReleaseAnswers();
    ASSERT_TRUE(StepUntil([&] { return row->isClaimed; }, 200));
    StepFrames(3);
    EXPECT_TRUE(ui->rewardPopup->IsShown());
    EXPECT_FALSE(ui->loadingProcess->GetGameObject().ActiveInHierarchy());
    // Sibling indexes start at 0, so the last place is the child count less one: 2 for a container
    // with three children.
    EXPECT_EQ(row->GetTransform().GetSiblingIndex(), achievements->containerAchievement->ChildCount() - 1)
        << "the claimed row goes last";
    ui->rewardPopup->Hide();
    ui->SetState(UIManager::ViewState::Home, true);
    // Frames and physics steps give the home screen time to refresh its badges, as placing one
    // takes both.
    StepFrames(5);
    StepFixed(2);
    EXPECT_FALSE(NotificationManager::HasNotification(ui->home->notificationAchievementParent)) << "nothing left to claim";

    // The daily menu: a mission claim, the login days once per login, the news.
    const Ref<UiDailyMenu> daily = ui->GetDailyMenu();
    // As with the achievements, the last row must exist, and here it must also have finished its
    // set-up, before a row is used.
    ASSERT_TRUE(StepUntil([&] { return daily->missionList.size() == 11 && daily->missionList.back() &&
                                       daily->missionList.back()->isInited; }));
    ui->ShowDailyMenu();
    Step(0.3);
    Picture("progress-daily-missions");
    // Index 1 is MS101, whose need of 2 is met by the counter.
    const Ref<MissionList> mission = daily->missionList[1];
    ASSERT_TRUE(mission->CheckCanClaim());
    ASSERT_TRUE(Ui().Click(engine::Ref<engine::GameObject>(mission->claimButton)));
    ASSERT_TRUE(StepUntil([&] { return mission->isClaimed; }, 200));
    EXPECT_TRUE(mission->claimedButton->ActiveSelf());
    ui->rewardPopup->Hide();
    Step(0.5);
    daily->ShowTabDailyReward();
    // The seven days come from a request made when the tab opens, hence the wait.
    ASSERT_TRUE(StepUntil([&] { return daily->dailyRewardsList.size() == 7; }, 300));
    std::vector<bool> checks;
    for (const engine::OptRef<DailyRewardsList>& day : daily->dailyRewardsList) checks.push_back(day->checkmark->ActiveSelf());
    // Days up to and including today are ticked: offsets -3 to 0 give four true values, and 1 to 3
    // give three false ones.
    EXPECT_EQ(checks, (std::vector<bool>{true, true, true, true, false, false, false}));
    Picture("progress-daily-login");
    // Leaves the tab and comes back, so that the count below covers a second opening.
    daily->ShowTabDailyMission();
    daily->ShowTabDailyReward();
    StepFrames(5);
    EXPECT_EQ(server.CountRequests("dai", 1), 1u) << "asked once per login";
    // Taken as a starting count because the login also brings up news; opening the tab must add
    // exactly one request.
    const std::size_t news = server.CountRequests("nws");
    daily->ShowTabNews();
    StepFrames(5);
    EXPECT_EQ(daily->menuState, UiDailyMenu::Menu::News);
    EXPECT_EQ(server.CountRequests("nws"), news + 1);
    daily->BackToHome();
    StepFrames(5);

    // The leaderboard opens on the top-ten answer with the countdown, the own row and its pop-ups.
    ASSERT_TRUE(AtHome());
    // Opened through the home screen, as a player would, and not by showing the board directly.
    ui->home->ShowLeaderBoard();
    const Ref<UiLeaderBoard> board = ui->GetLeaderboard();
    ASSERT_TRUE(StepUntil([&] { return board->IsShown() && !board->listLeaderboards.empty(); }, 300));
    // Rewards, hall of fame and own rating may come in after the board is shown, so they are
    // awaited separately. A rating of 0 or more is taken as the sign that it has arrived.
    ASSERT_TRUE(StepUntil([&] { return board->GetRewards() && !board->GetHallOfFame()->topTen.empty() &&
                                       board->rankPlayerRating >= 0; }, 300));
    // Lets the countdown label be updated before it is read.
    Step(1.5);
    // rfind with position 0 can match just at the start, so a result of 0 means the text begins
    // with these words. The time after them changes from run to run and is left out.
    EXPECT_EQ(board->labelTimer->text.rfind("Resets in ", 0), 0u) << board->labelTimer->text;
    Picture("progress-leaderboard");
    // The player's place in the ladder isn't fixed here; it is enough that some row is marked as
    // the own one.
    bool ownRow = false;
    for (const engine::OptRef<ListLeaderboard>& ladder : board->listLeaderboards)
        ownRow = ownRow || ladder->isPlayerLine->ActiveSelf();
    EXPECT_TRUE(ownRow);
    EXPECT_EQ(board->labelValueRankPlayer->text, std::to_string(board->rankPlayerRating));

    board->OpenHallOfFame();
    Step(0.5);
    EXPECT_TRUE(board->GetHallOfFame()->IsShown());
    Picture("progress-hall-of-fame");
    EXPECT_EQ(board->GetHallOfFame()->namePlayer[0]->text, board->GetHallOfFame()->topTen[0].Nickname());
    // Going on to the rewards must close the hall of fame and open the reward pop-up in its place,
    // which the next checks confirm.
    board->GetHallOfFame()->ShowReward();
    Step(0.5);
    EXPECT_FALSE(board->GetHallOfFame()->IsShown());
    EXPECT_TRUE(board->uIShadowFightRewards->IsShown());
    board->uIShadowFightRewards->Hide();
    Step(0.5);
    board->OpenRankSystem();
    Step(0.5);
    EXPECT_TRUE(board->uIRankSystem->IsShown());
    board->uIRankSystem->Hide();
    Step(0.5);
    EXPECT_FALSE(board->uIRankSystem->IsShown());
    // Closing a pop-up must leave the board beneath it open.
    EXPECT_TRUE(board->IsShown());
}

} // namespace
