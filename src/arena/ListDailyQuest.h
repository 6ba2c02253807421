#pragma once
#include <memory>

#include "arena/B_Reward_Rondix.h"
#include "arena/RewardListRow.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

namespace arena {

class DailyQuestUI;

/// One quest of the day: its name, reward and progress, and a button that is locked, claimable
/// or claimed. Claimable rows move to the top of the list, claimed ones to the bottom.
class ListDailyQuest : public RewardListRow {
public:
    std::shared_ptr<B_DailyQuest> bQuest;
    int day = 1;
    bool isGem = false;
    /// The panel the row belongs to; set by it.
    engine::OptRef<DailyQuestUI> panel;

    /// Shows `row` with `complete` towards its target; an unreadable reward cannot be claimed.
    void SetData(std::shared_ptr<B_DailyQuest> row, bool canClaim, bool claimed, int complete);
    void SetStatusCanClaim();
    void SetStatusClaimed();
    /// Claims the quest when it is claimable and not claimed.
    void Claim() override;
};
ENGINE_METHODS(ListDailyQuest, Claim)

} // namespace arena
