#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/P_Equipped.h"
#include "data/P_Item.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

/// The workshop (inventory, convert, build and augmentation tabs). This part holds what the
/// battle and the screen manager call: opening on a tab, closing, the logout, the five
/// augmentation chip slots, the selected item, the crediting and taking of items in the player's
/// inventory, and the refreshes after equipment and evolution answers. The tabs, lists and item
/// actions join it with the workshop's own work.
class UiWorkshopMenu : public engine::Component {
public:
    enum class TabWorkshop : std::int32_t { NONE = -1, Inventory = 0, Convert = 1, Build = 2, Augmentation = 3 };
    /// The pending action, which decides how the items of a use or sell answer are shown.
    enum class DoUserActivity : std::int32_t { Sell = 0, Unpack = 1, Build = 2, Convert = 3, UseTools = 4 };
    /// The inventory list's filters that list packs.
    static constexpr int TAB_INVENTORY_PACK = 4;
    /// The inventory list's filter; `All` shows every kind.
    static constexpr int TAB_INVENTORY_ALL = 5;
    static constexpr const char* EMPTY_SLOT = "0";
    static constexpr const char* LOCKED_SLOT = "-1";
    static constexpr std::size_t CHIP_SLOTS = 5;

    TabWorkshop currentTab = TabWorkshop::NONE;
    int tabInventory = 0;
    DoUserActivity doUserActivity = DoUserActivity::Sell;
    /// The last convert result shown (item id, name and quantity).
    struct ConvertResult {
        std::string itemId;
        std::string itemName;
        int quantity = 0;
    };
    std::vector<ConvertResult> convertResults;
    std::string itemSelectedId;
    int quantitySell = 0;
    /// The chip id in each slot: "0" empty, "-1" locked.
    std::array<std::string, CHIP_SLOTS> augmentedIds{EMPTY_SLOT, EMPTY_SLOT, EMPTY_SLOT, EMPTY_SLOT, EMPTY_SLOT};
    static constexpr std::size_t POTION_SLOTS = 2;
    /// The potion id in each potion slot; an empty text for an empty slot.
    std::array<std::string, POTION_SLOTS> potionEquippedId;

    void Show(TabWorkshop tab);
    void Hide();
    bool IsShown() const;
    void LogOut();
    void SetItemSelectedId(std::string id) { itemSelectedId = std::move(id); }
    const std::string& GetItemSelectedId() const { return itemSelectedId; }
    /// Shows the convert result popup; spending the converted items joins the workshop's own work.
    void SetGetConvert(std::string itemId, std::string itemName, int quantity) {
        convertResults.push_back({std::move(itemId), std::move(itemName), quantity});
    }
    /// Whether a potion slot holds a potion (the stage selection asks before a battle).
    bool IsEquipPotion() const;
    /// Whether a chip slot holds a chip, neither empty ("0") nor locked ("-1").
    bool IsEquipAugmentedChip() const;
    /// The chip id in slot 0 to 4; "" for any other slot.
    std::string GetAugmentedIdList(int slot) const;
    /// Adds `quantity` of the item to the player's inventory (a new entry when none is held).
    void AddItemToInventory(const std::shared_ptr<const P_Item>& item, int quantity);
    /// Takes `quantity` of that item from the player's items; an item that reaches 0 or less
    /// leaves the inventory. Nothing for an item the player does not hold.
    void SubstractItem(std::string itemId, int quantity);
    void SetEquipItems() {}
    void SetQuantitySell(int quantity) { quantitySell = quantity; }
    void SetTabInventory(int tab) { tabInventory = tab; }
    /// Takes `quantitySell` of the selected item out of the player's inventory.
    void ItemSold() { SubstractItem(itemSelectedId, quantitySell); }
    /// An item spent outside the workshop: selected and sold for nothing on the "all" tab.
    void SubstractItemFromOutsideWorkshop(std::string itemId, int quantity) {
        SetItemSelectedId(std::move(itemId));
        SetQuantitySell(quantity);
        SetTabInventory(TAB_INVENTORY_ALL);
        ItemSold();
    }
    /// The inventory list is rebuilt from the player's items; the list comes with the workshop's
    /// own work, this counts the rebuilds.
    void showAllItems() { ++itemListBuilds; }
    int itemListBuilds = 0;
    /// The five chip slots from the server's equipped chips, in order; missing slots stay.
    void SyncAugmented(const std::vector<P_AugChipEquipped>& slots);
    /// Closes the workshop popup that is open; the workshop has none yet.
    void ClosePopUp() {}
};
ENGINE_METHODS(UiWorkshopMenu, Hide)
