#pragma once
#include <string>

#include "arena/InGameNotification.h"
#include "engine/core/AssetName.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
} // namespace engine

namespace arena {

/// What the quest and achievement rows share: the record's fields, the row's controls and the
/// three looks of its claim button (locked, claimable, claimed). Claimable rows move to the top of
/// the list, claimed ones to the bottom; each row decides the order of those two moves.
class RewardListRow : public engine::Component {
public:
    int type = 0;
    std::string id;
    std::string name;
    int value = 0;
    std::string reward;
    bool canClaim = false;
    bool claimed = false;
    std::string rewardId;
    int rewardQuantity = 0;
    engine::OptRef<engine::Text> labelName;
    engine::OptRef<engine::Text> labelRewardQuantity;
    engine::OptRef<engine::Text> lableComplete;
    engine::OptRef<engine::Button> button;
    engine::OptRef<engine::Image> buttonImage;
    engine::OptRef<engine::Image> iconItem;
    engine::SpriteName lockedSprite;
    engine::SpriteName canClaimedSprite;
    engine::SpriteName claimedSprite;
    engine::SpriteName coinIcon;
    engine::SpriteName gemIcon;
    engine::OptRef<engine::GameObject> claimedIcon;

    void Awake() override;
    /// Claims the row when it is claimable and not claimed.
    virtual void Claim() = 0;

protected:
    /// Shows a record's fields with `complete` towards its target; `gem` is the row's crystal
    /// flag. An unreadable reward cannot be claimed; false then.
    bool Fill(int recordType, const std::string& recordId, const std::string& recordName, int recordValue,
              const std::string& recordReward, bool& gem, bool claimable, bool isClaimed, int complete);
    template <class Record>
    bool Fill(const Record& record, bool& gem, bool claimable, bool isClaimed, int complete) {
        return Fill(record.type, record.id, record.name, record.value, record.reward, gem, claimable, isClaimed, complete);
    }
    void ShowLocked();
    void ShowClaimable();
    /// Claimed: the claimed look at the bottom of the list. Claimable and not claimed: a banner
    /// request for the row and the badge of rewards tab `tab`.
    void ShowClaimed(InGameNotification::STATE banner, int tab);
};
ENGINE_FIELDS(RewardListRow, labelName, labelRewardQuantity, lableComplete, button, buttonImage, iconItem, lockedSprite,
              canClaimedSprite, claimedSprite, coinIcon, gemIcon, claimedIcon)

} // namespace arena
