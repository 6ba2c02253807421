#pragma once
// The behaviour the quest and achievement rows share; included by their sources only. `Row` is
// `ListDailyQuest` or `ListAchievement`; `gem` is its crystal flag.
#include <string>

#include "arena/ArenaScreen.h"
#include "arena/RewardRow.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace arena {

template <class Row, class Record>
bool FillRewardListRow(Row& row, const Record& record, bool& gem, bool claimable, bool claimed, int complete) {
    row.type = record.type;
    row.id = record.id;
    row.name = record.name;
    row.value = record.value;
    row.reward = record.reward;
    const bool readable = ReadRowReward(row.reward, row.id, row.rewardId, row.rewardQuantity, gem);
    row.canClaim = claimable && readable;
    row.claimed = claimed;
    SetText(row.labelName, row.name);
    SetText(row.labelRewardQuantity, std::to_string(row.rewardQuantity) + "x");
    if (row.iconItem) row.iconItem->sprite = gem ? row.gemIcon : row.coinIcon;
    SetShown(row.claimedIcon, false);
    SetText(row.lableComplete, ArenaLabel("lbl_complete") + ": " + std::to_string(complete) + "/" + std::to_string(row.value));
    return readable;
}

template <class Row>
void ShowRewardListRowLocked(Row& row) {
    SetClaimButton(row.buttonImage, row.button, row.lockedSprite, engine::Color::White(), false);
}

template <class Row>
void ShowRewardListRowClaimable(Row& row) {
    SetClaimButton(row.buttonImage, row.button, row.canClaimedSprite, engine::Color::White(), true);
}

/// Claimed: the claimed look at the bottom of the list. Claimable and not claimed: a banner
/// request for the row and the tab's badge.
template <class Row>
void ShowRewardListRowClaimed(Row& row, InGameNotification::STATE banner, int tab) {
    if (row.claimed) {
        SetClaimButton(row.buttonImage, row.button, row.claimedSprite, engine::Color::White(), false);
        row.GetTransform().SetAsLastSibling();
        SetShown(row.claimedIcon, true);
    } else if (row.canClaim) {
        NotifyClaimable(row.id, banner, tab);
    }
}

} // namespace arena
