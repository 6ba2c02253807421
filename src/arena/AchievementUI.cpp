/*
 * Fills the achievement rows from the game's counters and its list of claimed ids, and carries out
 * claims. RefreshAchievement keeps four lists in step by index: the achievements, their rows, and
 * the claimable and claimed flags. UnlockAchievement stores the new id first, then refreshes from
 * it, pays the reward and plays the confetti.
 */
#include "arena/AchievementUI.h"

#include <algorithm>

#include "arena/GameManager_Rondix.h"
#include "arena/ListAchievement.h"
#include "arena/RewardListPanel.h"
#include "arena/RewardRow.h"
#include "arena/UIManager_Rondix.h"
#include "arena/UIReward.h"
#include "foundation/SceneSingleton.h"

namespace arena {

namespace {

// Looked up afresh on each call and empty when the scene has no game manager, so callers test it.
engine::Ref<GameManager_Rondix> Game() { return FindSingleton<GameManager_Rondix>(); }

} // namespace

int AchievementUI::GetComparasionData(int type) {
    const engine::Ref<GameManager_Rondix> game = Game();
    if (!game) return 0;
    switch (static_cast<B_Achievement_Rondix::TYPE>(type)) {
        case B_Achievement_Rondix::TYPE::LOGIN: return game->LoginCount();
        case B_Achievement_Rondix::TYPE::LEVEL: return game->LevelPlayer();
        case B_Achievement_Rondix::TYPE::KILL: return game->KillCount();
        case B_Achievement_Rondix::TYPE::COLLECT_TORQA: return static_cast<int>(game->TorqaColledted().size());
        case B_Achievement_Rondix::TYPE::UPGRADE_TORQA: return game->UpgradeTorqaCount();
        case B_Achievement_Rondix::TYPE::USE_MAX_SPIN_POWER: return game->UseMaxSpinPowerCount();
        case B_Achievement_Rondix::TYPE::COMPLETE_DAILY_MISSION: return game->CompleteDailyMissionCount();
        default: return 0;
    }
}

void AchievementUI::RefreshAchievement(const std::vector<std::shared_ptr<B_Achievement_Rondix>>& rows) {
    const engine::Ref<UIManager_Rondix> ui = FindSingleton<UIManager_Rondix>();
    // Done before the early return, so the tab's notice goes out even when there is no game or no
    // rows.
    if (ui && ui->uiRewards) ui->uiRewards->ShowNotif(UIReward::RewardsMenuTab::ACHIEVEMENT, false);
    const engine::Ref<GameManager_Rondix> game = Game();
    if (!game || rows.empty()) return;
    // `rows` may be this panel's own list (a claim's refresh).
    std::vector<std::shared_ptr<B_Achievement_Rondix>> shown;
    // Empty entries are dropped here because the loops below use each achievement without a test.
    for (const std::shared_ptr<B_Achievement_Rondix>& row : rows)
        if (row) shown.push_back(row);
    achievements = std::move(shown);
    const std::vector<std::string> claimedIds = game->UnlockedAchievements();
    // Makes the row count match the achievements; on failure the indexed loops below must not run.
    if (!MatchRowCount(achievementList, achievements.size(), achievementRowTemplate.Str(), parentList)) return;
    isCanClaim.assign(achievements.size(), false);
    isClaimed.assign(achievements.size(), false);
    for (std::size_t i = 0; i < achievements.size(); ++i) {
        const int complete = GetComparasionData(achievements[i]->type);
        // Reaching the target is enough: with a value of 10, a counter of 9 is refused and 10
        // passes.
        isCanClaim[i] = complete >= achievements[i]->value;
        isClaimed[i] = std::ranges::find(claimedIds, achievements[i]->id) != claimedIds.end();
        achievementList[i]->panel = engine::Ref<AchievementUI>(this);
        achievementList[i]->SetData(achievements[i], isCanClaim[i], isClaimed[i], complete);
    }
    // Runs after all rows are filled and moves only their place on screen, so the lists keep their
    // indices. Going forwards keeps the claimed rows in their own order.
    for (std::size_t i = 0; i < achievements.size(); ++i)
        if (isClaimed[i]) achievementList[i]->GetTransform().SetAsLastSibling();
}

void AchievementUI::UnlockAchievement(const std::string& id, bool isGem, int quantity) {
    const engine::Ref<GameManager_Rondix> game = Game();
    if (!game) return;
    std::vector<std::string> claimedIds = game->UnlockedAchievements();
    claimedIds.push_back(id);
    game->SetUnlockedAchievements(std::move(claimedIds));
    // Needs the id stored above, or the row would still be drawn as unclaimed.
    RefreshAchievement(achievements);
    PayReward(isGem, quantity);
    PlayConfetti();
}

} // namespace arena
