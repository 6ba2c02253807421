/*
 * Filters the quest table down to today's rows, compares each quest's target with its daily
 * counter and fills one list row per quest. A claim adds a key to the profile and rebuilds the
 * list from the rows kept by the last refresh, so the claimed mark comes from the stored keys and
 * not from the widget. Refreshing and claiming must therefore form that key in the same way.
 */
#include "arena/DailyQuestUI.h"

#include <algorithm>

#include "arena/ArenaRewardRules.h"
#include "arena/GameManager_Rondix.h"
#include "arena/ListDailyQuest.h"
#include "arena/RewardListPanel.h"
#include "arena/RewardRow.h"
#include "arena/UIManager_Rondix.h"
#include "arena/UIReward.h"
#include "engine/core/Ticks.h"
#include "foundation/SceneSingleton.h"

namespace arena {

namespace {

engine::Ref<GameManager_Rondix> Game() { return FindSingleton<GameManager_Rondix>(); }

} // namespace

// The cast takes any number the table holds. A type outside the cases counts as 0, so a quest of
// that type with a positive target cannot be claimed.
int DailyQuestUI::GetComparasionData(int type) {
    const engine::Ref<GameManager_Rondix> game = Game();
    if (!game) return 0;
    switch (static_cast<B_DailyQuest::TYPE>(type)) {
        case B_DailyQuest::TYPE::KILL: return game->DailyKill();
        case B_DailyQuest::TYPE::WIN: return game->DailyWin();
        case B_DailyQuest::TYPE::USE_MAX_SPIN_POWER: return game->DailyUseMaxSpinPower();
        case B_DailyQuest::TYPE::COLLECT_XP: return game->DailyCollectXp();
        case B_DailyQuest::TYPE::BATTLE_TIME: return game->DailyBattleTime();
        case B_DailyQuest::TYPE::COLLECT_BIT: return game->DailyCollectBit();
        default: return 0;
    }
}

void DailyQuestUI::RefreshDailyQuest(const std::vector<std::shared_ptr<B_DailyQuest>>& rows) {
    const engine::Ref<UIManager_Rondix> ui = FindSingleton<UIManager_Rondix>();
    // Cleared before the checks below, so the badge goes even when there is no game manager or no
    // rows.
    if (ui && ui->uiRewards) ui->uiRewards->ShowNotif(UIReward::RewardsMenuTab::DAILY_QUEST, false);
    const engine::Ref<GameManager_Rondix> game = Game();
    if (!game || rows.empty()) return;
    lastRows = rows;
    const std::vector<std::string> claimedKeys = game->UnlockedDailyQuests();
    const std::int64_t now = engine::Ticks::LocalNow();
    const int today = ArenaRewardRules::DayOfMonth(now);
    quest.clear();
    // Rows carry a day of the month, not a full date: a row with date 15 comes back on the 15th of
    // each month.
    for (const std::shared_ptr<B_DailyQuest>& row : rows)
        if (row && row->date == today) quest.push_back(row);
    // A new day while the arena runs may bring another number of quests: the rows follow it,
    // and every flag is worked out afresh.
    if (!MatchRowCount(dailyQuestList, quest.size(), dailyQuestRowTemplate.Str(), parentList)) return;
    isCanClaim.assign(quest.size(), false);
    isClaimed.assign(quest.size(), false);
    for (std::size_t i = 0; i < quest.size(); ++i) {
        const int complete = GetComparasionData(quest[i]->type);
        isCanClaim[i] = complete >= quest[i]->value;
        // The key is made from the quest id and the local time, so an earlier day's claim of the
        // same quest does not count today.
        isClaimed[i] = std::ranges::find(claimedKeys, ArenaRewardRules::QuestClaimKey(quest[i]->id, now)) != claimedKeys.end();
        dailyQuestList[i]->panel = engine::Ref<DailyQuestUI>(this);
        dailyQuestList[i]->SetData(quest[i], isCanClaim[i], isClaimed[i], complete);
    }
}

void DailyQuestUI::UnlockDailyQuest(const std::string& id, bool isGem, int quantity) {
    const engine::Ref<GameManager_Rondix> game = Game();
    if (!game) return;
    std::vector<std::string> claimedKeys = game->UnlockedDailyQuests();
    claimedKeys.push_back(ArenaRewardRules::QuestClaimKey(id, engine::Ticks::LocalNow()));
    game->SetUnlockedDailyQuests(std::move(claimedKeys));
    // The new key is stored by now, so the rebuilt row shows as claimed. The refresh assigns
    // lastRows to itself here, which leaves a vector unchanged.
    RefreshDailyQuest(lastRows);
    PayReward(isGem, quantity);
    PlayConfetti();
}

} // namespace arena
