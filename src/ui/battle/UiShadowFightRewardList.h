#pragma once
#include <vector>

#include "data/N_Item.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

class StageRewardList;

/// One tier row of the season rewards: the tier's items in its cells. This part shows the items
/// in the cells the template gives; the row's caption comes from the template.
class UiShadowFightRewardList : public engine::Component {
public:
    std::vector<engine::Ref<StageRewardList>> cells;
    std::vector<N_Item> items;

    /// Fills the cells in order; cells past the list hide, items past the cells are not shown.
    void SetRewards(const N_Items& rewards);
};
ENGINE_FIELDS(UiShadowFightRewardList, cells)
