#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class RectTransform;
class Text;
} // namespace engine

/// One item cell: icon, quantity and, on the result screen, the name. The stage popup's drop rows
/// show it 65 x 65 with the quantity; the win/lose result 80 x 80 with quantity and name.
class StageRewardList : public engine::Component {
public:
    static constexpr float DROP_CELL_SIZE = 65, RESULT_CELL_SIZE = 80;

    std::string itemId;
    std::string theName;
    std::string description;
    int quantity = 0;
    engine::Ref<engine::Image> icon;
    engine::OptRef<engine::Text> lblItemDesc;
    engine::Ref<engine::Text> itemQuantity;
    engine::Ref<engine::RectTransform> rectTransform;

    void SetData(std::string id, bool isShowAmount, int count, bool isWinPopUp);
    void SetQuantity(int q);
    /// Multiplies the quantity (rewards doubled on the result screen).
    void MultiplierQuantity(int m);
    /// The cell's click: the item's information popup.
    void ShowDescription();
};
ENGINE_FIELDS(StageRewardList, icon, lblItemDesc, itemQuantity, rectTransform)
ENGINE_METHODS(StageRewardList, ShowDescription)
