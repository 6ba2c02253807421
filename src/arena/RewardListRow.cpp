/*
 * Fills a quest or achievement row from its record, then gives its claim button a look. Fill
 * stores the canClaim and claimed flags that ShowClaimed reads later, so it has to run first. A
 * tap on the button reaches the derived row's Claim through the listener added in Awake.
 */
#include "arena/RewardListRow.h"

#include "arena/ArenaScreen.h"
#include "arena/RewardRow.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace arena {

void RewardListRow::Awake() {
    if (button) button->onClick.Add(*this, &RewardListRow::Claim);
}

bool RewardListRow::Fill(int recordType, const std::string& recordId, const std::string& recordName, int recordValue,
                         const std::string& recordReward, bool& gem, bool claimable, bool isClaimed, int complete) {
    type = recordType;
    id = recordId;
    name = recordName;
    value = recordValue;
    reward = recordReward;
    // Parsed before the labels are set, because this call writes the quantity they show. A failed
    // parse also overrides the caller's claimable flag on the next line.
    const bool readable = ReadRowReward(reward, id, rewardId, rewardQuantity, gem);
    canClaim = claimable && readable;
    claimed = isClaimed;
    SetText(labelName, name);
    SetText(labelRewardQuantity, std::to_string(rewardQuantity) + "x");
    if (iconItem) iconItem->sprite = gem ? gemIcon : coinIcon;
    SetShown(claimedIcon, false);
    SetText(lableComplete, ArenaLabel("lbl_complete") + ": " + std::to_string(complete) + "/" + std::to_string(value));
    return readable;
}

void RewardListRow::ShowLocked() {
    SetClaimButton(buttonImage, button, lockedSprite, engine::Color::White(), false);
}

void RewardListRow::ShowClaimable() {
    SetClaimButton(buttonImage, button, canClaimedSprite, engine::Color::White(), true);
}

void RewardListRow::ShowClaimed(InGameNotification::STATE banner, int tab) {
    if (claimed) {
        // Claimed wins over claimable, so a row with both flags set raises no banner or badge.
        SetClaimButton(buttonImage, button, claimedSprite, engine::Color::White(), false);
        GetTransform().SetAsLastSibling();
        SetShown(claimedIcon, true);
    } else if (canClaim) {
        NotifyClaimable(id, banner, tab);
    }
}

} // namespace arena
