#pragma once
#include <memory>

#include "arena/B_Reward_Rondix.h"
#include "arena/RewardListRow.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

namespace arena {

class AchievementUI;

/// One achievement: its name, reward and progress, and a button that is locked, claimable or
/// claimed. Claimable rows move to the top of the list, claimed ones to the bottom.
class ListAchievement : public RewardListRow {
public:
    std::shared_ptr<B_Achievement_Rondix> bAchievement;
    bool isCrystal = false;
    /// The panel the row belongs to; set by it.
    engine::OptRef<AchievementUI> panel;

    /// Shows `row` with `complete` towards its target; an unreadable reward cannot be claimed.
    void SetData(std::shared_ptr<B_Achievement_Rondix> row, bool canClaim, bool claimed, int complete);
    void SetStatusCanClaim();
    void SetStatusClaimed();
    /// Claims the achievement when it is claimable and not claimed.
    void Claim() override;
};
ENGINE_METHODS(ListAchievement, Claim)

} // namespace arena
