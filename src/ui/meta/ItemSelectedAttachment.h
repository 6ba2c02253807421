#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Image;
class Text;
} // namespace engine
struct P_Item;

/// One inventory item in the compose tab's attachment picker: its picture and owned count.
class ItemSelectedAttachment : public engine::Component {
public:
    engine::OptRef<engine::Image> imgItem;
    engine::OptRef<engine::Text> txtItemQuantity;
    engine::OptRef<engine::Button> button;
    std::shared_ptr<const P_Item> item;

    void SetData(std::shared_ptr<const P_Item> item);
};
ENGINE_FIELDS(ItemSelectedAttachment, imgItem, txtItemQuantity, button)
