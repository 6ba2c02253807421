/*
 * Fills an achievement row and passes its claim to the owning panel. SetData leads into
 * SetStatusCanClaim, which stops at the locked look or goes on through the claimable look to
 * SetStatusClaimed.
 */
#include "arena/ListAchievement.h"

#include "arena/AchievementUI.h"
#include "arena/ArenaScreen.h"
#include "arena/SDKController.h"
#include "arena/UIReward.h"
#include "engine/core/Transform.h"

namespace arena {

void ListAchievement::SetData(std::shared_ptr<B_Achievement_Rondix> row, bool claimable, bool isClaimedRow, int complete) {
    bAchievement = std::move(row);
    if (!bAchievement) return;
    Fill(*bAchievement, isCrystal, claimable, isClaimedRow, complete);
    SetStatusCanClaim();
}

void ListAchievement::SetStatusCanClaim() {
    if (!canClaim) {
        ShowLocked();
        return;
    }
    ShowClaimable();
    // Claimed rows go last again when the refresh ends.
    SetStatusClaimed();
    GetTransform().SetAsFirstSibling();
}

void ListAchievement::SetStatusClaimed() {
    ShowClaimed(InGameNotification::STATE::ACHIEVEMENT, static_cast<int>(UIReward::RewardsMenuTab::ACHIEVEMENT));
}

void ListAchievement::Claim() {
    // The panel is set from outside, and without it a claim does nothing.
    if (!canClaim || claimed || !panel) return;
    ButtonFeedback(AudioManager_Rondix::SFX_CLIP::BUTTON_YES);
    // Name and quantity are copied before the unlock, so the analytics event reports what was
    // claimed even if the unlock changes this row.
    const std::string achievementName = name;
    const int quantity = rewardQuantity;
    panel->UnlockAchievement(id, isCrystal, rewardQuantity);
    SDKController::SendFacebookAnalytic("Claim Achievement", "Achievement", achievementName + " Get " + std::to_string(quantity));
}

} // namespace arena
