#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class RectTransform;
class Text;
} // namespace engine
class ItemList;
class UiWorkshopMenu;

/// The potion popup of the workshop's augmentation tab: one cell for each of the first three
/// potions of the item table with the owned amounts, the equipped potions marked, at most two
/// selected, and the equip button that sends the choice as the player's equipped potions. The
/// component sits on the popup's frame; the tab's potion button calls `Init` and `Show`.
class UiManageItemEquipPopUp : public engine::Component {
public:
    static constexpr std::size_t CELLS = 3;
    static constexpr int MAX_SELECTED = 2;
    static constexpr double CLICKED_ITEM_DELAY = 0.1;

    engine::OptRef<UiWorkshopMenu> workshop;
    engine::OptRef<engine::GameObject> equipOn, equipOff;
    engine::OptRef<ItemList> itemListTemplate;
    engine::OptRef<engine::RectTransform> itemsContainer;
    engine::OptRef<engine::Text> clickedItemName, clickeditemDesc;
    engine::OptRef<engine::GameObject> frame;
    std::vector<engine::Ref<ItemList>> items;
    engine::Ref<ItemList> clickedItem;
    bool inited = false;

    /// Every cell's click toggles it.
    void Start() override;
    /// Builds the cells once: one for each table potion, at most three.
    void Init();
    /// Shows the popup with the owned amounts and the equipped potions marked.
    void Show();
    void Hide();
    /// Each cell's amount: the owned quantity of its own potion, 0 when not owned.
    void UpdateAmount();
    /// Selects the cells of the given ids and no others.
    void SetView(const std::vector<std::string>& selectedItemIds);
    /// Toggles a cell; a third selected cell is refused. The name and description follow 0.1 s later.
    void ClickBtn(engine::Ref<ItemList> cell);
    void UpdateEquipBtn(int selected);
    void UpdateClickedItem();
    /// Sends the selected potions, in cell order, as the equipped ones.
    void Equip();

private:
    static engine::Routine ClickedItemLater(engine::Ref<UiManageItemEquipPopUp> popup);
};
ENGINE_FIELDS(UiManageItemEquipPopUp, workshop, equipOn, equipOff, itemListTemplate, itemsContainer, clickedItemName,
              clickeditemDesc, frame)
ENGINE_METHODS(UiManageItemEquipPopUp, Init, Show, Hide, Equip)
