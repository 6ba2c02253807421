#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "data/P_Item.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

/// The workshop (inventory, convert, build and augmentation tabs). This part holds what the
/// screen manager calls: opening on a tab, closing, the logout, the selected item, the crediting
/// of received items to the player's inventory, and the refreshes after equipment and evolution
/// answers. The tabs, lists and item actions join it with the workshop's own work.
class UiWorkshopMenu : public engine::Component {
public:
    enum class TabWorkshop : std::int32_t { NONE = -1, Inventory = 0, Convert = 1, Build = 2, Augmentation = 3 };
    /// The inventory list's filter; `All` shows every kind.
    static constexpr int TAB_INVENTORY_ALL = 5;

    TabWorkshop currentTab = TabWorkshop::NONE;
    int tabInventory = 0;
    std::string itemSelectedId;
    int quantitySell = 0;

    void Show(TabWorkshop tab);
    void Hide();
    bool IsShown() const;
    void LogOut();
    void SetItemSelectedId(std::string id) { itemSelectedId = std::move(id); }
    /// Adds `quantity` of the item to the player's inventory (a new entry when none is held).
    void AddItemToInventory(const std::shared_ptr<const P_Item>& item, int quantity);
    void SetEquipItems() {}
    void SetQuantitySell(int quantity) { quantitySell = quantity; }
    void SetTabInventory(int tab) { tabInventory = tab; }
    /// Takes `quantitySell` of the selected item out of the player's inventory.
    void ItemSold();
    /// Closes the workshop popup that is open; the workshop has none yet.
    void ClosePopUp() {}
};
ENGINE_METHODS(UiWorkshopMenu, Hide)
