/*
 * Fills one quest row and moves it between locked, claimable and claimed. SetData stores the quest
 * and has the base row fill itself, then SetStatusCanClaim picks the look from canClaim. Claim
 * hands the quest to the panel, raises the game's completed count and sends an analytics line.
 */
#include "arena/ListDailyQuest.h"

#include "arena/ArenaScreen.h"
#include "arena/DailyQuestUI.h"
#include "arena/GameManager_Rondix.h"
#include "arena/SDKController.h"
#include "arena/UIReward.h"
#include "engine/core/Transform.h"
#include "foundation/SceneSingleton.h"

namespace arena {

void ListDailyQuest::SetData(std::shared_ptr<B_DailyQuest> row, bool claimable, bool isClaimedRow, int complete) {
    bQuest = std::move(row);
    if (!bQuest) return;
    day = bQuest->date;
    Fill(*bQuest, isGem, claimable, isClaimedRow, complete);
    SetStatusCanClaim();
}

void ListDailyQuest::SetStatusCanClaim() {
    if (!canClaim) {
        ShowLocked();
        return;
    }
    ShowClaimable();
    // Done before SetStatusClaimed, so that the move of a claimed row comes last.
    GetTransform().SetAsFirstSibling();
    SetStatusClaimed();
}

void ListDailyQuest::SetStatusClaimed() {
    ShowClaimed(InGameNotification::STATE::DAILY_QUEST, static_cast<int>(UIReward::RewardsMenuTab::DAILY_QUEST));
}

void ListDailyQuest::Claim() {
    if (!canClaim || claimed || !panel) return;
    ButtonFeedback(AudioManager_Rondix::SFX_CLIP::BUTTON_YES);
    // Copied before the panel is called, so the analytics line still describes the claimed quest
    // if that call refills the row.
    const std::string questName = name;
    const int quantity = rewardQuantity;
    panel->UnlockDailyQuest(id, isGem, rewardQuantity);
    if (const engine::Ref<GameManager_Rondix> game = FindSingleton<GameManager_Rondix>())
        game->SetCompleteDailyMissionCount(game->CompleteDailyMissionCount() + 1);
    SDKController::SendFacebookAnalytic("Claim Mission", "Mission", questName + " Get " + std::to_string(quantity));
}

} // namespace arena
