/*
 * Checks the arena's rewards on two levels: the text and date rules as plain functions, then login
 * days, quests, achievements and tabs inside a running arena. Each arena test calls EnterArena
 * first, changes a counter, a table or the calendar, and steps the simulation so that the screens
 * refresh. It then compares the game's stored state with what the row widgets show. The game
 * state, the tables and the calendar are shared by all steps of a test, so the order of claims and
 * day changes is part of what is tested.
 */
#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ArenaFixture.h"
#include "arena/AchievementUI.h"
#include "arena/ArenaRewardRules.h"
#include "arena/DailyLoginUI.h"
#include "arena/DailyQuestUI.h"
#include "arena/ListAchievement.h"
#include "arena/ListDailyLogin.h"
#include "arena/ListDailyQuest.h"
#include "arena/UIHomeMenu.h"
#include "arena/UIReward.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ticks.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"

namespace {

using arena::ArenaRewardRules;
using State = arena::UIManager_Rondix::MENU_STATE;
using Tab = arena::UIReward::RewardsMenuTab;

// Kept in 64 bits so that days * DAY_MS is too: from 25 days on, the product no longer fits a
// 32-bit int.
constexpr std::int64_t DAY_MS = 86'400'000;

TEST(ArenaRewardRulesTest, RewardTextsReadOnlyAsIdAndWholeCount) {
    struct Case {
        const char* text;
        bool reads;
        const char* id;
        int quantity;
        bool gem;
    };
    // A count of 0 still reads, while a missing count, trailing letters or a minus sign refuse the
    // whole text instead of giving a partial reward.
    const Case cases[] = {
        {"BIT;100", true, "BIT", 100, false}, {"CRYSTAL;20", true, "CRYSTAL", 20, true},
        {"GOLD;0", true, "GOLD", 0, false},   {"CRYSTAL", false, "", 0, false},
        {"BIT;", false, "", 0, false},        {"BIT;12x", false, "", 0, false},
        {"BIT;-5", false, "", 0, false},      {"", false, "", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto reward = ArenaRewardRules::ParseReward(c.text);
        ASSERT_EQ(reward.has_value(), c.reads);
        // Past the assertion both sides agree, so an empty result here is an expected refusal with
        // no value to look into.
        if (!reward) continue;
        EXPECT_EQ(reward->id, c.id);
        EXPECT_EQ(reward->quantity, c.quantity);
        EXPECT_EQ(reward->isGem, c.gem);
    }
}

TEST(ArenaRewardRulesTest, QuestClaimKeysTellEveryDayApart) {
    const auto at = [](int y, unsigned m, unsigned d) {
        const auto days = std::chrono::sys_days{std::chrono::year{y} / std::chrono::month{m} / std::chrono::day{d}};
        // sys_days counts whole days since 1970, hence the epoch plus days in ticks. The extra 5
        // seconds put the moment just after midnight, so the key has to come from the date and not
        // from an exact tick value.
        return engine::Ticks::UNIX_EPOCH + days.time_since_epoch().count() * engine::Ticks::PER_DAY + 5 * engine::Ticks::PER_SECOND;
    };
    EXPECT_EQ(ArenaRewardRules::QuestClaimKey("Q1", at(2024, 3, 5)), "Q1_5_3_2024");
    // 11 January and 1 November would both run together as 1112024 without the separators, and a
    // claim on one day would block the other.
    EXPECT_NE(ArenaRewardRules::QuestClaimKey("Q1", at(2024, 1, 11)), ArenaRewardRules::QuestClaimKey("Q1", at(2024, 11, 1)));
    EXPECT_EQ(ArenaRewardRules::DayOfMonth(at(2026, 1, 31)), 31);
}

class ArenaRewardsTest : public arena::testing::ArenaTest {
protected:
    arena::UIReward& Rewards() { return *Screens()->uiRewards; }
    arena::DailyLoginUI& Login() { return *Rewards().dailyLoginUI; }
    arena::DailyQuestUI& Quests() { return *Rewards().dailyQuestUI; }
    arena::AchievementUI& Achievements() { return *Rewards().achievementUI; }

    /// The next day, and back home, which refreshes the rewards.
    void NextDays(int days) {
        // The calendar moves before the menu change, because the refresh on the way home has to
        // see the new day. With 0 days the same day is refreshed once more, which is how the tests
        // prove that nothing happens twice.
        Calendar().AdvanceMillis(days * DAY_MS);
        Screens()->ChangeMenu(State::HOME);
        Step(0.5);
    }
};

TEST_F(ArenaRewardsTest, TheLoginCycleGoesOnByClaimsNotByCalendarDays) {
    EnterArena();
    // The first start pays day 1 at once, and only day 1.
    EXPECT_EQ(Game()->LoginCount(), 1);
    EXPECT_EQ(Game()->LastDayLogin(), 1);
    // 1000 is the balance before the claim and 100 the reward of day 1, the same amount the row's
    // label shows.
    EXPECT_EQ(Game()->Bit(), 1000 + 100);
    EXPECT_TRUE(Login().listDailyLogin[0]->claimed);
    EXPECT_FALSE(Login().listDailyLogin[1]->canClaim);
    EXPECT_EQ(Login().listDailyLogin[0]->labelValue->text, "100x");
    NextDays(0);
    EXPECT_EQ(Game()->LoginCount(), 1) << "one claim a day";

    // Three calendar days pass but one claim is made, so the cycle moves from day 1 to day 2, not
    // to day 4.
    NextDays(3);   // two days skipped
    EXPECT_EQ(Game()->LastDayLogin(), 2);
    for (int day = 3; day <= 7; ++day) {
        SCOPED_TRACE(day);
        NextDays(1);
        EXPECT_EQ(Game()->LastDayLogin(), day);
    }
    // Seven claims leave seven unlocked entries. Over the cycle, crystals grow by 5 + 10 + 25 = 40
    // on top of the 1000.
    EXPECT_EQ(Game()->UnlockedDailyLogins().size(), 7u);
    EXPECT_EQ(Game()->Crystal(), 1000 + 5 + 10 + 25);
    NextDays(1);
    EXPECT_EQ(Game()->LastDayLogin(), 1) << "after day 7 the cycle starts again";
    EXPECT_EQ(Game()->UnlockedDailyLogins(), std::vector<std::string>{"DL1"});
    // The total count runs on across cycles, 7 + 1 = 8, while the last day and the unlocked list
    // start over with day 1.
    EXPECT_EQ(Game()->LoginCount(), 8);
    EXPECT_TRUE(Login().listDailyLogin[0]->claimed);
    EXPECT_FALSE(Login().listDailyLogin[6]->claimed);
}

TEST_F(ArenaRewardsTest, AQuestOverItsTargetIsClaimedOnceAndTheDayResetsOnce) {
    EnterArena();
    ASSERT_EQ(Quests().dailyQuestList.size(), 3u) << "the quests of 1 January";
    Game()->SetDailyWin(5);
    Step(0.2);
    // Holding the row by reference lets the test follow the same widget through the claim and the
    // refreshes after it.
    const engine::Ref<arena::ListDailyQuest> win = Quests().dailyQuestList[0];
    ASSERT_EQ(win->id, "DQ011");
    // Progress is shown uncapped, 5 wins against a target of 2, and being over the target still
    // counts as complete.
    EXPECT_EQ(win->lableComplete->text, "Complete: 5/2");
    EXPECT_TRUE(win->canClaim);
    EXPECT_EQ(win->GetTransform().GetSiblingIndex(), 0) << "claimable rows go first";
    EXPECT_TRUE(Rewards().notifDailyQuestButtonSelected->ActiveSelf());
    EXPECT_TRUE(Screens()->uiHome->rewardNotif->ActiveSelf());
    const int bits = Game()->Bit();
    win->Claim();
    // The second claim comes before any step, so the row must refuse it from state the first claim
    // set at once, not from a later refresh. Otherwise the bits would grow by 200.
    win->Claim();
    Step(0.2);
    EXPECT_EQ(Game()->Bit(), bits + 100);
    EXPECT_EQ(Game()->CompleteDailyMissionCount(), 1);
    // The key is the quest's id with day, month and year, so the same quest can be claimed again
    // on another date.
    EXPECT_EQ(Game()->UnlockedDailyQuests(), std::vector<std::string>{"DQ011_1_1_2026"});
    EXPECT_TRUE(win->claimed);

    // A new day: no claims and the counters at 0, once; later refreshes that day keep them.
    NextDays(1);
    EXPECT_TRUE(Game()->UnlockedDailyQuests().empty());
    EXPECT_EQ(Game()->DailyWin(), 0);
    // Set after the day's reset: if the next refresh of the same day reset again, these 2 kills
    // would fall back to 0.
    Game()->SetDailyKill(2);
    NextDays(0);
    EXPECT_EQ(Game()->DailyKill(), 2);
    EXPECT_EQ(Quests().dailyQuestList.size(), Quests().quest.size()) << "the rows follow the new day's quests";
}

TEST_F(ArenaRewardsTest, ALoginTableOfOtherThanSevenRowsResetsTheQuestDayOnce) {
    EnterArena();
    // Removing one row after the arena was entered leaves the login calendar incomplete for the
    // refreshes that follow. The quest day must still change although no login can be claimed.
    Tables()->dailyLogins.c.pop_back();
    NextDays(1);
    Game()->SetDailyKill(3);
    NextDays(0);
    NextDays(0);
    EXPECT_EQ(Game()->DailyKill(), 3);
    // Day 1 was claimed on entering, before the row was removed, so the value stays where it was.
    EXPECT_EQ(Game()->LastDayLogin(), 1) << "nothing is claimed from a broken calendar";
}

TEST_F(ArenaRewardsTest, AClaimedCrystalAchievementPaysAndGoesLast) {
    EnterArena();
    Game()->SetLoginCount(14);
    Step(0.2);
    engine::Ref<arena::ListAchievement> row;
    // The row is looked up by id, since rows change their place on screen once claimed. The
    // assertion below also stops the test if no such row was found.
    for (const auto& widget : Achievements().achievementList)
        if (widget->id == "ACH103") row = widget;
    ASSERT_TRUE(row && row->canClaim);
    const int crystals = Game()->Crystal();
    row->Claim();
    Step(0.2);
    EXPECT_EQ(Game()->Crystal(), crystals + 30);
    EXPECT_TRUE(row->claimed);
    // Sibling indexes start at 0, so the last place is the child count minus 1.
    EXPECT_EQ(row->GetTransform().GetSiblingIndex(), row->GetTransform().ParentPtr()->ChildCount() - 1);
}

TEST_F(ArenaRewardsTest, RowsOfAnUnreadableRewardPayNothing) {
    EnterArena();
    for (auto& row : Tables()->dailyQuests.c)
        if (row->id == "DQ011") row->reward = "CRYSTAL";
    // Five wins are over the target, so the unreadable reward alone keeps the row from being
    // claimable.
    Game()->SetDailyWin(5);
    Step(0.2);
    const engine::Ref<arena::ListDailyQuest> win = Quests().dailyQuestList[0];
    EXPECT_EQ(win->rewardQuantity, 0);
    EXPECT_FALSE(win->canClaim);
}

TEST_F(ArenaRewardsTest, TabsShowTheirPanelAndOnlyQuestsAndAchievementsLightHome) {
    EnterArena();
    Screens()->ChangeMenu(State::REWARD);
    Step(0.2);
    // The cast value 7 equals none of the three tabs, so every comparison below is false and all
    // three panels must be hidden.
    for (const Tab tab : {Tab::ACHIEVEMENT, Tab::DAILY_QUEST, Tab::DAILY_LOGIN, static_cast<Tab>(7)}) {
        SCOPED_TRACE(static_cast<int>(tab));
        Rewards().ChangeTab(tab);
        EXPECT_EQ(Achievements().GetGameObject().ActiveSelf(), tab == Tab::ACHIEVEMENT);
        EXPECT_EQ(Quests().GetGameObject().ActiveSelf(), tab == Tab::DAILY_QUEST);
        EXPECT_EQ(Login().GetGameObject().ActiveSelf(), tab == Tab::DAILY_LOGIN);
    }
    // Quests and achievements are cleared first, so that the home marker can be checked with the
    // login notice as the one still lit.
    Rewards().ShowNotif(Tab::ACHIEVEMENT, false);
    Rewards().ShowNotif(Tab::DAILY_QUEST, false);
    Rewards().ShowNotif(Tab::DAILY_LOGIN, true);
    EXPECT_FALSE(Screens()->uiHome->rewardNotif->ActiveSelf());
    Rewards().ShowNotif(Tab::ACHIEVEMENT, true);
    EXPECT_TRUE(Screens()->uiHome->rewardNotif->ActiveSelf());
}

} // namespace
