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

class DailyLoginUI;

/// One day of the login calendar: its reward, and a button that is locked, claimable or claimed.
class ListDailyLogin : public engine::Component {
public:
    int day = 0;
    std::string id;
    std::string name;
    std::string reward;
    std::string rewardId;
    int rewardQuantity = 0;
    bool canClaim = false;
    bool claimed = false;
    std::shared_ptr<B_DailyLogin> bDailyLogin;
    engine::OptRef<engine::Image> rewardsIcon;
    engine::OptRef<engine::Text> labelValue;
    engine::OptRef<engine::Image> buttonImage;
    engine::OptRef<engine::Button> buttonsClaim;
    engine::OptRef<engine::GameObject> claimedIcon;
    engine::SpriteName coinIcon;
    engine::SpriteName gemIcon;
    bool isGem = false;
    /// The calendar the row belongs to; set by it.
    engine::OptRef<DailyLoginUI> panel;

    void Awake() override;
    /// Shows `row`; a reward text that does not read pays nothing and cannot be claimed.
    void SetData(std::shared_ptr<B_DailyLogin> row, bool canClaim, bool claimed);
    void SetStatusCanClaim();
    void SetStatusClaimed();
    /// Claims the day when it is claimable and not claimed.
    void Claim();
};
ENGINE_FIELDS(ListDailyLogin, rewardsIcon, labelValue, buttonImage, buttonsClaim, claimedIcon, coinIcon, gemIcon)
ENGINE_METHODS(ListDailyLogin, Claim)

} // namespace arena
