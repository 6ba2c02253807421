#include "arena/ListAchievement.h"

#include "arena/AchievementUI.h"
#include "arena/RewardListRow.h"
#include "arena/SDKController.h"
#include "arena/UIReward.h"

namespace arena {

void ListAchievement::Awake() {
    if (button) button->onClick.Add(*this, &ListAchievement::Claim);
}

void ListAchievement::SetData(std::shared_ptr<B_Achievement_Rondix> row, bool claimable, bool isClaimedRow, int complete) {
    bAchievement = std::move(row);
    if (!bAchievement) return;
    FillRewardListRow(*this, *bAchievement, isCrystal, claimable, isClaimedRow, complete);
    SetStatusCanClaim();
}

void ListAchievement::SetStatusCanClaim() {
    if (!canClaim) {
        ShowRewardListRowLocked(*this);
        return;
    }
    ShowRewardListRowClaimable(*this);
    // Claimed rows go last again when the refresh ends.
    SetStatusClaimed();
    GetTransform().SetAsFirstSibling();
}

void ListAchievement::SetStatusClaimed() {
    ShowRewardListRowClaimed(*this, InGameNotification::STATE::ACHIEVEMENT, static_cast<int>(UIReward::RewardsMenuTab::ACHIEVEMENT));
}

void ListAchievement::Claim() {
    if (!canClaim || claimed || !panel) return;
    ButtonFeedback(AudioManager_Rondix::SFX_CLIP::BUTTON_YES);
    const std::string achievementName = name;
    const int quantity = rewardQuantity;
    panel->UnlockAchievement(id, isCrystal, rewardQuantity);
    SDKController::SendFacebookAnalytic("Claim Achievement", "Achievement", achievementName + " Get " + std::to_string(quantity));
}

} // namespace arena
