// The achievement screen, the daily menu and the leaderboard made from their templates over
// every loaded screen: progress texts and claim states, reward cells, login-reward days by date,
// the ladder, the hall of fame and the season-reward rows.
#include <algorithm>

#include <gtest/gtest.h>

#include "../framework/ScreenManagerFixture.h"
#include "control/NotificationManager.h"
#include "data/B_Achievement.h"
#include "data/B_Mission.h"
#include "data/DataManager.h"
#include "data/DataViewManager.h"
#include "data/N_Daily.h"
#include "data/N_ShadowBattle.h"
#include "data/P_Answers.h"
#include "engine/core/Clock.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "net/X_Client.h"
#include "ui/battle/UiShadowFightRewardList.h"
#include "ui/framework/UiHome.h"
#include "ui/framework/UiLoadingProcess.h"
#include "ui/framework/UiRewardPopup.h"
#include "ui/meta/AchievementList.h"
#include "ui/meta/DailyRewardsList.h"
#include "ui/meta/ListLeaderboard.h"
#include "ui/meta/MissionList.h"
#include "ui/meta/ProgressRows.h"
#include "ui/meta/UIHallOfFame.h"
#include "ui/meta/UiAchievement.h"
#include "ui/meta/UiDailyMenu.h"
#include "ui/meta/UiLeaderBoard.h"
#include "ui/meta/UiNews.h"
#include "ui/torqa/ItemList.h"

namespace {

using engine::Ref;
using State = progress::ClaimState;

// Colour of a counter still below its target; the target beside it is then white. Once the target
// is reached both numbers turn green. The values must equal the ones the rows write, as the texts
// are compared letter by letter.
constexpr const char* RED = "#ff0000";
constexpr const char* WHITE = "#fefefe";
constexpr const char* GREEN = "#00ff0f";

// Builds the rich text a row should show. Progress("Day", 3, RED, 5, WHITE) gives "Day:
// <color=#ff0000>3</color>/<color=#fefefe>5</color>".
std::string Progress(const std::string& word, int counter, const char* c1, int target, const char* c2) {
    return word + ": <color=" + c1 + ">" + std::to_string(counter) + "</color>/<color=" + c2 + ">" +
           std::to_string(target) + "</color>";
}

// `kind` separates the two users of counters in these tests, 1 for achievements and 2 for
// missions. `type` is what links a counter to a record, through `tid` or `t`, so records of one
// type share a value.
N_Counter Counter(int kind, int type, int value) {
    N_Counter counter;
    counter.ct = kind;
    counter.t = type;
    counter.c = value;
    return counter;
}

// Gives each test a signed-in player on home with a small item table and just the labels the tests
// name. Data is then handed straight to the managers and screens, without a server.
class ProgressScreensTest : public screentest::ScreenManagerTest {
protected:
    // The base fixture comes first. Tables and labels follow before the sign-in and home, so
    // whatever home builds already finds them.
    void SetUp() override {
        ScreenManagerTest::SetUp();
        DatabaseTables tables = testtables::MakeTables();
        // IM993 is the fallback a reward cell shows for an entry without an id. IM404, used
        // further down, is left out on purpose to play an item without a record.
        testtables::Parse(tables, "B_Items", R"({"c":[{"id":"IM001","n":"Bit","t":3,"rk":1},
            {"id":"IM087","n":"Crystal","t":3,"rk":1},{"id":"IM993","n":"Unknown","t":3,"rk":1}]})");
        // Has to run after the parsing and before Install, which takes the tables over by move;
        // `tables` must not be used after that.
        tables.BuildPreparedArrays();
        testtables::Install(std::move(tables));
        UseLabels(R"({"n":"lbl_day","co":"Day"},{"n":"lbl_defeated","co":"Defeated"},{"n":"lbl_cleared","co":"Cleared"},
            {"n":"lbl_collect","co":"Collect"},{"n":"lbl_battles","co":"Battles"},
            {"n":"lbl_leaderboard_reset_in","co":"Resets in"},{"n":"lbl_day_simple","co":"d"},
            {"n":"lbl_hour_simple","co":"h"},{"n":"lbl_minutes_simple","co":"m"},{"n":"lbl_seconds_simple","co":"s"},
            {"n":"lbl_bronze","co":"Bronze"},{"n":"lbl_bronze_elite","co":"Bronze Elite"},
            {"n":"lbl_gold_elite","co":"Gold Elite"},{"n":"lbl_diamond","co":"Diamond"})");
        SignIn(100, 10, 5);
        OpenHome();
        views = DataViewManager::Instance();
    }

    /// The rows of `container` in their order on screen.
    template <class Row>
    static std::vector<std::string> Order(const engine::RectTransform& container) {
        // Children are read in sibling order, which is the order on screen and can differ from the
        // order of a screen's own row list. Children without a `Row` component are passed over.
        std::vector<std::string> ids;
        for (engine::Transform* child : container.Children())
            if (const Ref<Row> row = child->GetGameObject().template GetComponent<Row>()) ids.push_back(row->GetId());
        return ids;
    }

    static State StateOf(const Ref<engine::GameObject>& claim, const Ref<engine::GameObject>& claimed,
                         const Ref<engine::GameObject>& notReady) {
        // The three flags add up as 0 or 1 each, so a sum other than 1 means no state or several
        // at once. The failure is recorded and the function still returns a state, with claimable
        // taking precedence over claimed.
        EXPECT_EQ(claim->ActiveSelf() + claimed->ActiveSelf() + notReady->ActiveSelf(), 1) << "exactly one state shows";
        return claim->ActiveSelf() ? State::CLAIMABLE : claimed->ActiveSelf() ? State::CLAIMED : State::NOT_READY;
    }

    Ref<DataViewManager> views;
};

// ---- achievements

TEST_F(ProgressScreensTest, AchievementRowsShowProgressByTypeAndTakeTheirStatesAndPlaces) {
    // One achievement each: the record's type and target, the value of the counter for that type,
    // and the text and state the row should end up with. Every case has a type of its own, so no
    // counter serves two rows.
    struct Case {
        const char* id;
        int type;
        int target;
        int counter;
        std::string text;
        State state;
    };
    const std::vector<Case> cases = {
        {"AC001", 1, 5, 3, Progress("Day", 3, RED, 5, WHITE), State::NOT_READY},
        {"AC002", 11, 5, 5, Progress("Defeated", 5, GREEN, 5, GREEN), State::CLAIMABLE},
        {"AC003", 3, 5, 7, Progress("Cleared", 5, GREEN, 5, GREEN), State::CLAIMABLE},   // capped at the target
        {"AC004", 0, 2, 0, "", State::NOT_READY},                                        // no text, state by counter
        {"AC005", 13, 1, 4, "", State::CLAIMABLE},
        {"AC006", 12, 5, 9, Progress("Defeated", 5, GREEN, 5, GREEN), State::CLAIMED},  // among the claimed ids
    };
    std::vector<B_Achievement> records;
    std::vector<N_Counter> counters;
    for (const Case& c : cases) {
        B_Achievement record;
        record.id = c.id;
        // The tab and line break are there to be removed: "Goal\tAC001\r\n" should appear as
        // "GOALAC001", in capitals and with no blank in place of the tab.
        record.n = std::string("Goal\t") + c.id + "\r\n";
        record.d = "Reach\nit";
        record.tid = c.type;
        record.q = c.target;
        records.push_back(record);
        counters.push_back(Counter(1, c.type, c.counter));
    }
    // Just the first record has rewards; its two entries are checked as cells at the end of the
    // test.
    records[0].r = "IM001,100;IM087,5";
    views->RefreshAchievements(&records);
    views->GetCounter(&counters);
    // Counter 9 against target 5 would make AC006 claimable. Its id among the claims has to win
    // over the counter.
    N_CounterClaim claim;
    claim.id = "AC006";
    const std::vector<N_CounterClaim> claims = {claim};
    views->GetCounterClaim(&claims);
    // Records, counters and claims are in place before this call, because the rows take their
    // texts and states from them.
    ui->SetAchievementList();
    const Ref<UiAchievement> screen = ui->GetAchievementUI();
    // The full size alone does not prove that the last row has been made, so its entry is waited
    // for as well.
    ASSERT_TRUE(StepUntil([&] { return screen->achievementList.size() == cases.size() && screen->achievementList.back(); }, 100));
    StepFixed(2);
    // A claimable row puts the home badges.
    screen->CheckClaimedAchievement();
    StepFrames(3);
    EXPECT_TRUE(NotificationManager::HasNotification(ui->home->notificationAchievementParent));
    EXPECT_TRUE(NotificationManager::HasNotification(ui->home->notificationRankParent));
    ui->SetState(UIManager::ViewState::Achievement, true);
    Step(0.2);

    // `achievementList` keeps the order of the records, so index i matches case i no matter where
    // the row ends up on screen.
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].id);
        const Ref<AchievementList> row = screen->achievementList[i];
        EXPECT_EQ(row->lblAchievementCounter->text, cases[i].text);
        EXPECT_EQ(StateOf(row->claimButton, row->claimedButton, row->notReadyClaimed), cases[i].state);
        EXPECT_EQ(row->lblAchievementName->text, std::string("GOAL") + cases[i].id) << "tabs and line breaks go";
        EXPECT_EQ(row->lblAchievementDesc->text, "Reachit");
    }
    // Claimable rows come first, the claimed one last.
    const std::vector<std::string> order = Order<AchievementList>(*screen->containerAchievement);
    // Stops here on a wrong count, since the lines below take the last entry and the first three.
    ASSERT_EQ(order.size(), cases.size());
    EXPECT_EQ(order.back(), "AC006");
    std::vector<std::string> first(order.begin(), order.begin() + 3);
    // The three claimable rows may stand in any order among themselves; sorting leaves just the
    // question whether they fill the first three places.
    std::sort(first.begin(), first.end());
    EXPECT_EQ(first, (std::vector<std::string>{"AC002", "AC003", "AC005"}));
    // Two well-formed reward entries give two cells with their amounts.
    std::vector<int> amounts;
    for (engine::Transform* cell : screen->achievementList[0]->rewardsContainer->Children())
        amounts.push_back(cell->GetGameObject().GetComponent<ItemList>()->GetAmount());
    // "IM001,100;IM087,5" splits at ";" into two entries and gives the amounts 100 and 5, in the
    // order of the text.
    EXPECT_EQ(amounts, (std::vector<int>{100, 5}));
}

// A bad entry is dropped with a warning of its own and the others are kept: "IM001,x;IM087,2"
// still yields two of IM087. An empty text is no error and logs nothing.
TEST_F(ProgressScreensTest, RewardTextsGiveItemsOnlyForAnIdACommaAndAWholeNumber) {
    const struct {
        const char* text;
        std::vector<std::pair<std::string, int>> items;
        int warnings;
    } cases[] = {
        {"IM001,100;IM087,5", {{"IM001", 100}, {"IM087", 5}}, 0},
        {"IM001,100", {{"IM001", 100}}, 0},
        {"", {}, 0},
        {"IM001", {}, 1},
        {",5", {}, 1},
        {"IM001,x;IM087,2", {{"IM087", 2}}, 1},
        {"IM001,1.5;IM087,", {}, 2},
        {"IM001,5,6", {}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The log runs on through all cases, so each one is judged by the difference to this
        // count.
        const int before = LogCount("is not an item id");
        std::vector<std::pair<std::string, int>> got;
        for (const N_Item& item : progress::StrictRewards(c.text, "AC001")) got.emplace_back(item.ItemID(), item.q);
        // The order of the items counts too, as both sides are vectors of id and amount.
        EXPECT_EQ(got, c.items);
        EXPECT_EQ(LogCount("is not an item id") - before, c.warnings);
    }
}

// Follows a single claim from the press to the answer. `claimPending` is the lock between the two:
// set by the first press, it turns the second into a log line, and the answer clears it.
TEST_F(ProgressScreensTest, AClaimBlocksInputUntilItsAnswerAndASecondPressSendsNothing) {
    const Ref<GameManager> game = GameManager::Instance();
    B_Achievement record;
    record.id = "AC001";
    record.tid = 1;
    record.q = 1;
    const std::vector<B_Achievement> records = {record};
    // A counter of 1 for a target of 1 makes the row claimable from the start.
    const std::vector<N_Counter> counters = {Counter(1, 1, 1)};
    views->RefreshAchievements(&records);
    views->GetCounter(&counters);
    ui->SetAchievementList();
    const Ref<UiAchievement> screen = ui->GetAchievementUI();
    ASSERT_TRUE(StepUntil([&] { return !screen->achievementList.empty() && screen->achievementList[0]; }, 100));
    const Ref<AchievementList> row = screen->achievementList[0];
    row->ClaimAchievement();
    EXPECT_TRUE(game->claimPending);
    EXPECT_TRUE(ui->loadingProcess->GetGameObject().ActiveSelf()) << "the busy overlay blocks input";
    // No answer has come in yet, so this press meets the pending claim.
    row->ClaimAchievement();
    EXPECT_EQ(LogCount("the next claim is not sent"), 1);

    // The answer is made by hand and given directly to the game manager, which finds the row that
    // is waiting. It carries the credited items as its object, and these are what the reward popup
    // shows.
    N_Packet answer;
    answer.code = N_Constants::REQUEST::CODE::ACTIVITY;
    answer._msg = static_cast<int>(Enums::ACTIVITY_COMMAND::ACHIEVEMENT_CLAIM);
    answer.status = 1;
    auto items = std::make_shared<N_Items>();
    items->c = {N_Item("IM087", 10)};
    answer.obj = items;
    game->OnPacketReceived(answer);
    StepFrames(3);
    EXPECT_FALSE(game->claimPending);
    EXPECT_TRUE(row->isClaimed);
    EXPECT_TRUE(row->claimedButton->ActiveSelf());
    EXPECT_TRUE(Shown(ui->rewardPopup));
    // The list of claimed ids may not exist, so its presence is asserted before it is read on the
    // next line.
    ASSERT_TRUE(views->claimedId());
    EXPECT_EQ(*views->claimedId(), std::vector<std::string>{"AC001"});
    // A stray answer afterwards reaches no row.
    game->OnPacketReceived(answer);
    // With no claim pending the packet has no row to go to; it must neither crash nor take the
    // claimed state back.
    EXPECT_EQ(row->isClaimed, true);
}

// ---- the daily menu

TEST_F(ProgressScreensTest, MissionButtonsFollowCounterAndClaimsAndRewardEntriesKeepTheirRule) {
    // Like the achievement cases, with the reward text and the amounts its cells should show. Here
    // two cases share a type on purpose.
    struct Case {
        const char* id;
        int type;
        int target;
        const char* rewards;
        std::string text;
        State state;
        std::vector<int> amounts;   // -1: a cell without an amount
    };
    // Type 1 stands at 2 for both MS001 and MS004: 2 of 3 is not ready, while a target of 1 is
    // reached and shown capped as 1 of 1. Type 4 stands at 9 and is capped to 2 of 2 in the same
    // way.
    const std::vector<Case> cases = {
        {"MS001", 1, 3, "IM001,50", Progress("Day", 2, RED, 3, WHITE), State::NOT_READY, {50}},
        {"MS002", 4, 2, "IM087", Progress("Battles", 2, GREEN, 2, GREEN), State::CLAIMABLE, {-1}},   // no ","
        {"MS003", 6, 1, ",5", Progress("Collect", 1, GREEN, 1, GREEN), State::CLAIMED, {5}},         // no id
        {"MS004", 1, 1, "", Progress("Day", 1, GREEN, 1, GREEN), State::CLAIMABLE, {}},              // same type as MS001
    };
    std::vector<B_Mission> missions;
    for (const Case& c : cases) {
        B_Mission mission;
        mission.id = c.id;
        mission.n = "Mission";
        mission.t = c.type;
        mission.q = c.target;
        mission.sr = c.rewards;
        missions.push_back(mission);
    }
    views->RefreshMission(&missions);
    // Kind 2 marks these as mission counters. There is one value for each type, not one for each
    // mission.
    const std::vector<N_Counter> counters = {Counter(2, 1, 2), Counter(2, 4, 9), Counter(2, 6, 1)};
    views->GetCounter(&counters);
    N_CounterClaim claim;
    claim.id = "MS003";
    const std::vector<N_CounterClaim> claims = {claim};
    views->GetCounterClaim(&claims);
    ui->SetDailyMissionList();
    const Ref<UiDailyMenu> menu = ui->GetDailyMenu();
    // A row can be in the list before it is set up, so `isInited` of the last one is part of the
    // condition.
    ASSERT_TRUE(StepUntil([&] { return menu->missionList.size() == cases.size() && menu->missionList.back() &&
                                       menu->missionList.back()->isInited; }, 200));
    StepFrames(3);   // the build's last step puts the activity badge
    EXPECT_TRUE(NotificationManager::HasNotification(ui->home->notificationActivityParent));
    ui->SetState(UIManager::ViewState::DailyMenu, true);
    Step(0.2);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].id);
        const Ref<MissionList> row = menu->missionList[i];
        EXPECT_EQ(row->lblMissionCounter->text, cases[i].text);
        EXPECT_EQ(StateOf(row->claimButton, row->claimedButton, row->notReadyClaimed), cases[i].state);
        // Slots without a cell are skipped. An empty label becomes -1, which keeps a cell without
        // an amount apart from one that shows a number.
        std::vector<int> amounts;
        for (const engine::OptRef<ItemList>& cell : row->reward)
            if (cell) amounts.push_back(cell->amountLbl->text.empty() ? -1 : cell->GetAmount());
        EXPECT_EQ(amounts, cases[i].amounts);
    }
    // The entry was ",5": the amount 5 is kept and IM993 takes the place of the absent id.
    // Missions are more lenient here than StrictRewards, which drops such an entry.
    EXPECT_EQ(menu->missionList[2]->reward[0]->ID(), "IM993") << "an entry without an id shows the fallback item";
    EXPECT_EQ(Order<MissionList>(*menu->containerMission).back(), "MS003");

    // A successful claim: the claimed state, the id kept, the row last.
    menu->missionList[1]->OnClaimed(true);
    EXPECT_EQ(StateOf(menu->missionList[1]->claimButton, menu->missionList[1]->claimedButton,
                      menu->missionList[1]->notReadyClaimed), State::CLAIMED);
    // MS003 was last until now. The row claimed most recently goes behind the ones claimed before
    // it.
    EXPECT_EQ(Order<MissionList>(*menu->containerMission).back(), "MS002");
    EXPECT_EQ(views->claimedId()->back(), "MS002");
}

// A day is checked once the player's local date has reached it, so the same instant gives
// different results in different time zones.
TEST_F(ProgressScreensTest, LoginDaysKeepTheirCheckmarkFromTheirLocalMidnightOn) {
    // The server clock at 2026-01-02 23:30 UTC: local dates differ by time zone.
    const std::int64_t utc = 1'767'396'600'000;
    struct Case {
        // Minutes to add to UTC, positive to the east.
        int offsetMinutes;
        const char* date;
        bool checked;
    };
    // At +60 the local time is 00:30 on the 3rd, so that day is checked; at -600 it is 13:30 on
    // the 2nd, so the 3rd is still to come.
    const Case cases[] = {
        {0, "2026-01-02", true},     // today
        {0, "2026-01-03", false},    // tomorrow, half an hour away
        {60, "2026-01-03", true},    // already past midnight an hour east
        {60, "2026-01-04", false},
        {-600, "2026-01-02", true},  // 13:30 the same day ten hours west
        {-600, "2026-01-03", false},
        {0, "2026-1-3", false},      // does not read: a day to come, logged
        {0, "2026-02-30", false},
    };
    ASSERT_TRUE(X_Client::Instance());
    // The client's idea of server time, in milliseconds held as a double. Setting it directly
    // makes the test independent of the machine's clock.
    X_Client::Instance()->currentTime = static_cast<double>(utc);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.date) + " at offset " + std::to_string(c.offsetMinutes));
        // Sets the zone for this case, so the zone of the machine has no part in the result.
        Calendar().SetOffsetMinutes(c.offsetMinutes);
        N_DailyLogin day;
        day.d = c.date;
        day.rewards = {N_Item("IM087", 3), N_Item("IM001", 500)};
        // Each case gets a new cell, destroyed at the end of the loop, so a checkmark from the
        // case before cannot be mistaken for a result.
        const Ref<engine::GameObject> made =
            engine::Instantiate(engine::Resources::Load("Vexmar/Prefabs/UI/DailyRewardsList"));
        const Ref<DailyRewardsList> cell = made->GetComponent<DailyRewardsList>();
        // 4 is the number of the day and appears in `count`; it has no influence on the checkmark,
        // which depends on the date.
        cell->SetData(4, day);
        EXPECT_EQ(cell->checkmark->ActiveSelf(), c.checked);
        // The first reward stands for the day.
        EXPECT_EQ(cell->itemId, "IM087");
        EXPECT_EQ(cell->rewardQuantity->text, "3");
        EXPECT_EQ(cell->count->text, "4");
        engine::Destroy(made);
    }
    // One line for "2026-1-3", which lacks the leading zeros, and one for 30 February, which has
    // the right shape but does not exist. The six readable dates log nothing.
    EXPECT_EQ(LogCount("is not a yyyy-MM-dd date"), 2);
}

// Builds the list twice from the same data. Cells that were left behind would show as six children
// instead of three.
TEST_F(ProgressScreensTest, ANewLoginListReplacesTheDaysAndADayWithoutRewardsShowsNoQuantity) {
    std::vector<N_DailyLogin> days(3);
    for (int i = 0; i < 3; ++i) {
        days[i].d = "2026-01-0" + std::to_string(i + 1);
        days[i].rewards = {N_Item("IM001", 100 * (i + 1))};
    }
    // The third day keeps its date but loses its rewards, so its cell must show an empty quantity
    // and hide the icon.
    days[2].rewards.clear();
    P_DailyLogin answer;
    answer.dailyLogins.c = days;
    views->RefreshDailyLogins(&answer);   // builds the days once
    const Ref<UiDailyMenu> menu = ui->GetDailyMenu();
    menu->SetRewardsList();
    // Destroyed cells leave their container with a delay, so the children are counted a few frames
    // later. The same holds after the logout.
    StepFrames(2);
    EXPECT_EQ(menu->containerDailyRewards->ChildCount(), 3) << "the cells of the first list are gone";
    EXPECT_EQ(menu->dailyRewardsList[2]->rewardQuantity->text, "");
    EXPECT_FALSE(menu->dailyRewardsList[2]->rewardIcon->GetGameObject().ActiveSelf());
    EXPECT_EQ(menu->dailyRewardsList[1]->rewardQuantity->text, "200");
    EXPECT_TRUE(menu->isRewardListOpened);
    menu->LogOut();
    StepFrames(2);
    EXPECT_EQ(menu->containerDailyRewards->ChildCount(), 0);
    // The flag says that the list is already there. It has to fall with the logout, or the next
    // player would find an empty tab taken for a loaded one.
    EXPECT_FALSE(menu->isRewardListOpened);
}

TEST_F(ProgressScreensTest, TabsShowTheirPanelAndGlowAndTheOpenTabsButtonChangesNothing) {
    const Ref<UiDailyMenu> menu = ui->GetDailyMenu();
    ui->SetState(UIManager::ViewState::DailyMenu, true);
    StepFrames(2);
    using Menu = UiDailyMenu::Menu;
    // Panels in the order missions, rewards, news, the same order as the buttons in `leftButton`.
    const auto panels = [&] {
        return std::vector<bool>{menu->tabDailyMission->ActiveSelf(), menu->tabDailyReward->ActiveSelf(),
                                 menu->uiNews->GetGameObject().ActiveSelf()};
    };
    // Gives the x position of a button whose glow is on and 0 for one whose glow is off. One
    // comparison thus covers both which tab glows and how far its button has moved out; a 0 is not
    // a position.
    const auto glows = [&] {
        std::vector<float> x;
        for (std::size_t k = 0; k < menu->leftButton.size(); ++k)
            x.push_back(menu->glowButton[k]->ActiveSelf() ? menu->leftButton[k]->anchoredPosition.x : 0);
        return x;
    };
    EXPECT_EQ(menu->menuState, Menu::DailyMission) << "the screen opens on the missions";
    EXPECT_EQ(panels(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(glows(), (std::vector<float>{-10.5f, 0, 0}));
    menu->isRewardListOpened = true;   // no request: the list is there
    menu->ShowTabDailyReward();
    EXPECT_EQ(menu->menuState, Menu::DailyReward);
    EXPECT_EQ(panels(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(glows(), (std::vector<float>{0, -10.5f, 0}));
    // A button that loses the selection goes back to -30.5, twenty units left of the selected
    // place. Both values are exact as floats, so comparing with == is fine.
    EXPECT_EQ(menu->leftButton[0]->anchoredPosition.x, -30.5f);
    menu->ShowTabNews();
    EXPECT_EQ(panels(), (std::vector<bool>{false, false, true}));
    EXPECT_FALSE(menu->lblEvent->ActiveSelf());
    // The news tab's own button again changes nothing; its way back to the list reopens it.
    menu->uiNews->GetGameObject().SetActive(false);
    // News is still the current tab, so this call must do nothing. OpenTabNews below is the call
    // that shows the panel even though the tab has not changed.
    menu->ShowTabNews();
    EXPECT_FALSE(menu->uiNews->GetGameObject().ActiveSelf());
    menu->OpenTabNews();
    EXPECT_TRUE(menu->uiNews->GetGameObject().ActiveSelf());
    menu->ShowTabDailyMission();
    EXPECT_EQ(panels(), (std::vector<bool>{true, false, false}));
}

// ---- the leaderboard

TEST_F(ProgressScreensTest, RatingTiersStartAtTheirBoundaries) {
    const struct {
        int rating;
        const char* tier;   // "" below the first tier
    } cases[] = {{499, ""}, {500, "bronze"}, {1099, "bronze"}, {1100, "bronze_elite"}, {3999, "gold_elite"}, {4000, "diamond"}};
    const Ref<engine::GameObject> made = engine::Instantiate(engine::Resources::Load("Vexmar/Prefabs/UI/ListLeaderboard"));
    const Ref<ListLeaderboard> row = made->GetComponent<ListLeaderboard>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rating);
        // Marks the label and the icon. Below 500 there is no tier and SetData leaves both alone,
        // so the marks must survive; in the other cases they have to be replaced.
        row->labelRankValue->SetText("before");
        row->rankIcon->sprite = engine::SpriteName("before");
        row->SetData(1, 1, "Bob", c.rating, 0, 0);
        // The bare name of the tier leads to both the label key and the sprite, "bronze" to
        // "lbl_bronze" and "tier_bronze".
        const std::string tier = c.tier;
        EXPECT_EQ(row->labelRankValue->text, tier.empty() ? "before" : DataManager::Instance()->GetLabel("lbl_" + tier));
        EXPECT_EQ(row->rankIcon->sprite.Str(), tier.empty() ? "before" : "tier_" + tier);
    }
}

TEST_F(ProgressScreensTest, TheCountdownJoinsSeventeenPiecesWithSingleBlanks) {
    const Ref<UiLeaderBoard> board = ui->GetLeaderboard();
    // The first value is 93784 seconds: 1 day, 2 hours, 3 minutes and 4 seconds. Parts that are 0
    // stay in the text. A negative time carries the sign on every part, as C++ division and
    // remainder round towards zero; rounding down would start with -2 days.
    const struct {
        std::int64_t seconds;
        const char* text;
    } cases[] = {
        {((1 * 24 + 2) * 60 + 3) * 60 + 4, "Resets in 1 d 2 h 3 m 4 s"},
        {59, "Resets in 0 d 0 h 0 m 59 s"},
        {-(((1 * 24 + 2) * 60 + 3) * 60 + 4), "Resets in -1 d -2 h -3 m -4 s"},
    };
    for (const auto& c : cases) {
        board->SetTimer(c.seconds);
        EXPECT_EQ(board->labelTimer->text, c.text);
    }
}

// Eleven is the smallest ladder with a row past the tenth, which is the first to get a line below
// it.
TEST_F(ProgressScreensTest, ElevenLadderRowsMarkTheOwnRowAndLineThoseAfterTheTenth) {
    N_ShadowBattleInformations ladder;
    for (int i = 1; i <= 11; ++i) {
        N_ShadowBattleInformation entry;
        entry.rp = i;
        entry.ain = i;
        // Falls from 3900 to 2900, so the ratings agree with the positions.
        entry.r = 4000 - i * 100;
        // The fourth entry has the player's own nickname and the last is the server's. The others
        // contain markup, which must appear as plain letters because the name label has rich text
        // switched off.
        entry.n = i == 4 ? "Ann" : i == 11 ? "SYSTEM" : "<b>Player" + std::to_string(i) + "</b>";
        ladder.c.push_back(entry);
    }
    const Ref<UiLeaderBoard> board = ui->GetLeaderboard();
    ui->SetState(UIManager::ViewState::LeaderBoard, false);
    board->SetData(&ladder);
    ASSERT_EQ(board->listLeaderboards.size(), 11u);
    EXPECT_TRUE(board->IsShown());
    EXPECT_EQ(board->ScrollViewLeaderboard->sizeDelta.y, 309);
    EXPECT_EQ(board->ScrollViewLeaderboard->anchoredPosition.y, -178);
    for (std::size_t i = 0; i < 11; ++i) {
        SCOPED_TRACE(i + 1);
        const Ref<ListLeaderboard> row = board->listLeaderboards[i];
        EXPECT_EQ(row->labelNumberCount->text, std::to_string(i + 1));
        // i counts from 0, so the position is i + 1 and the line belongs to index 10 alone.
        EXPECT_EQ(row->bottomLine->ActiveSelf(), i + 1 > 10) << "the line only past the tenth";
        EXPECT_EQ(row->isPlayerLine->ActiveSelf(), i + 1 == 4);
        // Odd positions have the avatar at -120 and even ones at -160, so the pictures alternate
        // down the list.
        EXPECT_EQ(row->avatarIcon->GetTransform().localPosition.x, (i + 1) % 2 != 0 ? -120 : -160);
        EXPECT_EQ(row->avatarIcon->sprite.Str(), "a" + std::to_string(i + 1));
        EXPECT_FALSE(row->labelName->supportRichText);
    }
    // Rows pop in one after another by position.
    EXPECT_EQ(board->listLeaderboards[5]->GetTransform().localScale.x, 0);
    // Long enough for the eleventh row, which comes last, to reach full size.
    Step(1.5);
    EXPECT_EQ(board->listLeaderboards[10]->GetTransform().localScale, glm::vec3(1));
    // A tap on a player's row asks for the profile; the server's own row has none.
    const Ref<GameManager> game = GameManager::Instance();
    // The server's row is tapped first. After a tap on a player's row `isPlayerInfo` is already
    // true and could no longer show that this one did nothing.
    board->listLeaderboards[10]->ClickPlayerInfo();
    EXPECT_FALSE(game->isPlayerInfo);
    board->listLeaderboards[0]->ClickPlayerInfo();
    EXPECT_TRUE(game->isPlayerInfo);
    EXPECT_TRUE(ui->loadingProcess->GetGameObject().ActiveSelf());
    // An answer without a list keeps the rows.
    N_ShadowBattleInformations none;
    // The empty list must not be taken for an empty ladder; the eleven rows stay.
    board->SetData(&none);
    EXPECT_EQ(board->listLeaderboards.size(), 11u);
}

TEST_F(ProgressScreensTest, TheHallOfFameFillsThePlacesItHas) {
    const Ref<UIHallOfFame> hall = ui->GetLeaderboard()->GetHallOfFame();
    ASSERT_TRUE(hall);
    // The number of places comes from the template, so the test follows a change of the layout.
    // Names and ratings are paired by index, hence the equal sizes below.
    const std::size_t places = hall->namePlayer.size();
    ASSERT_EQ(places, hall->rankPlayer.size());
    // Makes entries "P1", "P2" and so on, with ratings falling by one from 5000.
    const auto answer = [](std::size_t count) {
        std::vector<N_ShadowBattleInformation> list(count);
        for (std::size_t i = 0; i < count; ++i) {
            list[i].n = "P" + std::to_string(i + 1);
            list[i].r = static_cast<int>(5000 - i);
        }
        return list;
    };
    std::vector<N_ShadowBattleInformation> two = answer(2);
    two[1].n = "";
    hall->SetData(two);
    EXPECT_EQ(hall->namePlayer[0]->text, "P1");
    EXPECT_EQ(hall->rankPlayer[0]->text, "5000");
    EXPECT_EQ(hall->namePlayer[1]->text, "-") << "an entry without a nickname leaves its place";
    // Three entries more than there are places: the last place takes the entry of its own rank,
    // the surplus is not shown, and `topTen` still keeps the full answer. Writing past the last
    // label is what this guards against.
    hall->SetData(answer(places + 3));
    EXPECT_EQ(hall->namePlayer[places - 1]->text, "P" + std::to_string(places));
    EXPECT_EQ(hall->topTen.size(), places + 3);
}

TEST_F(ProgressScreensTest, SeasonRewardRowsShowIconsWhereTheyExistAndALineAnItem) {
    const Ref<engine::GameObject> made = engine::Instantiate(engine::Resources::Load("Vexmar/Prefabs/UI/ShadowFightReward"));
    // The argument true includes inactive objects, so the row is found even when the template has
    // it switched off.
    const Ref<UiShadowFightRewardList> row = made->GetComponentInChildren<UiShadowFightRewardList>(true);
    ASSERT_TRUE(row);
    // Taken from the template, so the larger bracket below always exceeds the icons by one.
    const std::size_t icons = row->multipleRewardsIcons.size();
    const auto shown = [&row] {
        std::vector<bool> out;
        for (const engine::OptRef<engine::Image>& icon : row->multipleRewardsIcons) out.push_back(icon->GetGameObject().ActiveSelf());
        return out;
    };
    N_Items one;
    one.c = {N_Item("IM001", 500)};
    // A single item uses an icon of its own, leaves the row of several icons dark, and its line
    // has no line break at the end.
    row->SetRewards(one);
    EXPECT_EQ(row->rewardInfo->text, "<color=#00ff0c>500</color> Bit");
    EXPECT_TRUE(row->singleRewardsIcon->GetGameObject().ActiveSelf());
    EXPECT_EQ(shown(), std::vector<bool>(icons, false));

    N_Items two;
    two.c = {N_Item("IM001", 500), N_Item("IM087", 5)};
    row->SetRewards(two);
    // From two items on, each line ends with a break, the last one included, and the single icon
    // gives way to the others.
    EXPECT_EQ(row->rewardInfo->text, "<color=#00ff0c>500</color> Bit\n<color=#00ff0c>5</color> Crystal\n");
    EXPECT_FALSE(row->singleRewardsIcon->GetGameObject().ActiveSelf());

    // More items than icons, and one without a record: every icon, a line for each known item.
    N_Items many;
    // One item more than there are icons. The surplus has no picture but still gets its line of
    // text.
    for (std::size_t i = 0; i < icons + 1; ++i) many.c.emplace_back("IM087", static_cast<int>(i + 1));
    // IM404 is not in the item table, so there is no name to write and its line is left out.
    many.c.emplace_back("IM404", 9);
    row->SetRewards(many);
    EXPECT_EQ(shown(), std::vector<bool>(icons, true));
    std::string lines;
    for (std::size_t i = 0; i < icons + 1; ++i) lines += "<color=#00ff0c>" + std::to_string(i + 1) + "</color> Crystal\n";
    EXPECT_EQ(row->rewardInfo->text, lines);
    const std::string before = row->rewardInfo->text;
    // A bracket without items returns early in effect: the text of the previous one stays, so a
    // row that is used again does not go blank through it.
    row->SetRewards(N_Items());
    EXPECT_EQ(row->rewardInfo->text, before) << "an empty bracket changes nothing";
}

} // namespace
