#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Text;
} // namespace engine

/// One item of a pack's contents on a Recommend cell; a press shows the item's information.
class ShopUnpackItems : public engine::Component {
public:
    std::string itemId;
    engine::Ref<engine::Image> iconItem;
    engine::Ref<engine::Text> labelQuantity;

    /// With an empty id only the id is kept.
    void SetData(std::string id, std::string quantity);
    void ItemInfo();
};
ENGINE_FIELDS(ShopUnpackItems, iconItem, labelQuantity)
ENGINE_METHODS(ShopUnpackItems, ItemInfo)
