#pragma once
#include <memory>
#include <string>

#include "arena/B_Reward_Rondix.h"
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

class AchievementUI;

/// One achievement: its name, reward and progress, and a button that is locked, claimable or
/// claimed. Claimable rows move to the top of the list, claimed ones to the bottom.
class ListAchievement : public engine::Component {
public:
    std::shared_ptr<B_Achievement_Rondix> bAchievement;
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
    bool isCrystal = false;
    /// The panel the row belongs to; set by it.
    engine::OptRef<AchievementUI> panel;

    void Awake() override;
    /// Shows `row` with `complete` towards its target; an unreadable reward cannot be claimed.
    void SetData(std::shared_ptr<B_Achievement_Rondix> row, bool canClaim, bool claimed, int complete);
    void SetStatusCanClaim();
    void SetStatusClaimed();
    /// Claims the achievement when it is claimable and not claimed.
    void Claim();
};
ENGINE_FIELDS(ListAchievement, labelName, labelRewardQuantity, lableComplete, button, buttonImage, iconItem, lockedSprite,
              canClaimedSprite, claimedSprite, coinIcon, gemIcon, claimedIcon)
ENGINE_METHODS(ListAchievement, Claim)

} // namespace arena
