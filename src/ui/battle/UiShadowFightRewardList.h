#pragma once
#include <vector>

#include "data/N_Item.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Text;
} // namespace engine

/// One bracket row of the season rewards: the bracket's item icons and a coloured quantity line
/// per item.
class UiShadowFightRewardList : public engine::Component {
public:
    std::vector<N_Item> rewards;
    /// The icon of a bracket of one item.
    engine::OptRef<engine::Image> singleRewardsIcon;
    engine::OptRef<engine::Text> rewardInfo;
    /// The icons of a bracket of several items, one an item in order.
    std::vector<engine::OptRef<engine::Image>> multipleRewardsIcons;

    /// Shows the bracket's items; an empty list changes nothing. Items past the icons still get
    /// their line; an item id without a record in the item table gives none.
    void SetRewards(const N_Items& rewardsItem);
};
ENGINE_FIELDS(UiShadowFightRewardList, singleRewardsIcon, rewardInfo, multipleRewardsIcons)
