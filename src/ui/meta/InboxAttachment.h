#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Text;
} // namespace engine

/// One item attached to the open mail: its picture, name and quantity.
class InboxAttachment : public engine::Component {
public:
    engine::OptRef<engine::Image> imgItem;
    engine::OptRef<engine::Text> itemNameText, itemQuantityText;

    void SetData(const std::string& itemID, int itemQuantity);
};
ENGINE_FIELDS(InboxAttachment, imgItem, itemNameText, itemQuantityText)
