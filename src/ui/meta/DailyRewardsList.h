#pragma once
#include <memory>
#include <string>
#include <vector>

#include "data/N_Daily.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "foundation/GUtil.h"

namespace engine {
class GameObject;
class Image;
class Text;
} // namespace engine
struct P_Item;

/// One day of the daily login rewards: day number, the first reward's icon and quantity, and a
/// checkmark on the days reached.
class DailyRewardsList : public engine::Component {
public:
    /// The item a tap opens: the day's first reward.
    std::string itemId;
    std::vector<N_Item> items;
    std::vector<std::shared_ptr<const P_Item>> pItems;
    std::vector<int> quantityRewards;
    engine::OptRef<engine::Image> rewardIcon;
    engine::OptRef<engine::GameObject> checkmark;
    engine::OptRef<engine::Text> count;
    engine::OptRef<engine::Text> rewardQuantity;
    GUtil::DateTime timeNow;

    /// Fills the cell for day `countDay` (from 1); a day still to come loses its checkmark.
    void SetData(int countDay, const N_DailyLogin& dailyLogin);
    /// Opens the item information of the day's reward.
    void OnClick();
};
ENGINE_FIELDS(DailyRewardsList, rewardIcon, checkmark, count, rewardQuantity)
ENGINE_METHODS(DailyRewardsList, OnClick)
