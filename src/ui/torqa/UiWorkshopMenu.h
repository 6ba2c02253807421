#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/P_Equipped.h"
#include "data/P_Item.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class Button;
class Image;
class RectTransform;
class Text;
class Toggle;
class Transform;
} // namespace engine
class ItemEquipped;
class ItemList;
class ItemListWorkshop;
class UnpackListWorkshop;
struct N_Item;

/// The workshop: the full-screen menu of the player's inventory with its filters, the right-hand
/// item frame and its action buttons, the convert, build and augmentation tabs and the popup
/// frame that all workshop popups share. The screen manager makes it once and reaches it through
/// `UIManager::GetWorkshop`; game control, the battle and the shop credit and take items here, so
/// the rows and the player's inventory change together.
class UiWorkshopMenu : public engine::Component {
public:
    enum class TabWorkshop : std::int32_t { NONE = -1, Inventory = 0, Convert = 1, Build = 2, Augmentation = 3 };
    /// The inventory filters.
    enum class TabInventory : std::int32_t {
        NONE = -1, Potion = 0, Torqa = 1, AugmentedChip = 2, Blueprint = 3, Pack = 4, All = 5, Misc = 6
    };
    enum class PopUpWorkshop : std::int32_t {
        Sell = 0, YouGot = 1, Unpack = 2, GotEnergy = 3, Sold = 4, HaveConvertSelectBlueprint = 5,
        HaveConvertSelectTorqaData = 6, HaveAugmented = 7, HavePotion = 8, GotConvert = 9, UnlockAugmentedSlot = 10,
        DontHaveConvertSelectBlueprint = 11, DontHaveConvertSelectTorqaData = 12, DontHaveAugmented = 13,
        DontHavePotion = 14
    };
    /// The pending action, which decides how the items of a use or sell answer are shown.
    enum class DoUserActivity : std::int32_t { Sell = 0, Unpack = 1, Build = 2, Convert = 3, UseTools = 4 };
    static constexpr TabInventory TAB_INVENTORY_PACK = TabInventory::Pack;
    static constexpr TabInventory TAB_INVENTORY_ALL = TabInventory::All;
    static constexpr const char* EMPTY_SLOT = "0";
    static constexpr const char* LOCKED_SLOT = "-1";
    static constexpr std::size_t CHIP_SLOTS = 5;
    static constexpr std::size_t POTION_SLOTS = 2;
    /// The blueprint fragment, never listed on the build tab, and the tutorial's blueprint.
    static constexpr const char* BLUEPRINT_FRAGMENT = "IM049";
    /// The random blueprint that a conversion spends (or that 25 fragments make).
    static constexpr const char* RANDOM_BLUEPRINT = "IM003";
    static constexpr int FRAGMENTS_FOR_BLUEPRINT = 25;
    static constexpr const char* ADD_SPRITE = "symbol_add";
    /// The broadcast ticket, a tools item that opens the public broadcast popup.
    static constexpr const char* BROADCAST_TICKET = "IM176";
    /// Where the find buttons of the convert and augmentation popups lead.
    static constexpr const char* FIND_TORQA_DATA = "IM050";
    static constexpr const char* FIND_CHIP = "IM069";
    static constexpr const char* FIND_POTION = "IM046";
    static constexpr const char* TUTORIAL_BLUEPRINT = "IM015";
    /// Time-outs of a second all-rows pass and a second filter pass, in seconds.
    static constexpr double ALL_PASS_WAIT = 3.0;
    static constexpr double FILTER_PASS_WAIT = 2.0;
    static constexpr int ALL_ROWS_A_STEP = 5;
    static constexpr int FILTER_ROWS_A_STEP = 3;

    // State.
    TabWorkshop tabWorkshopState = TabWorkshop::Inventory;
    TabWorkshop lastTabWorkshop = TabWorkshop::NONE;
    TabInventory tabInventory = TabInventory::Potion;
    TabInventory lastTabInventory = TabInventory::NONE;
    TabInventory lastTabInventoryCompleted = TabInventory::NONE;
    PopUpWorkshop popUpState = PopUpWorkshop::Sell;
    DoUserActivity doUserActivity = DoUserActivity::Sell;
    std::string itemSelectedId;
    int itemSelectedType = 0;
    std::string temporaryId;
    int quantitySell = 0;
    int soldGetBit = 0;
    /// Every inventory row that exists, hidden or shown; new rows first.
    std::vector<engine::Ref<ItemListWorkshop>> currActiveViews;
    bool isAllItemInitiated = false;
    bool isEquippedItemInitiated = false;
    bool _showAllItemsOnTheLoop = false;
    bool _ReinitOnTheLoop = false;
    /// The chip id in each slot: "0" empty, "-1" locked.
    std::array<std::string, CHIP_SLOTS> augmentedEquippedId{EMPTY_SLOT, EMPTY_SLOT, LOCKED_SLOT, LOCKED_SLOT, LOCKED_SLOT};
    /// The potion id in each potion slot; an empty text for an empty slot.
    std::array<std::string, POTION_SLOTS> potionEquippedId;
    /// The chip slots as the server last confirmed them (its sync, or an accepted change), put
    /// back when it refuses a change; `sentAugmentedId` is the change waiting for its answer.
    std::array<std::string, CHIP_SLOTS> confirmedAugmentedId{EMPTY_SLOT, EMPTY_SLOT, LOCKED_SLOT, LOCKED_SLOT, LOCKED_SLOT};
    std::array<std::string, CHIP_SLOTS> sentAugmentedId{EMPTY_SLOT, EMPTY_SLOT, LOCKED_SLOT, LOCKED_SLOT, LOCKED_SLOT};
    /// How many chip slots are unlocked; the unlock price follows it.
    int unlockedAugmentedSlot = 0;
    int priceSlot = 0;
    int openedAugmentedSlot = 0;
    int openedPotionSlot = 0;
    std::array<std::shared_ptr<const P_Item>, POTION_SLOTS> pItemPotion;
    std::vector<engine::Ref<ItemList>> augmentedList, potionList;

    // The convert tab.
    std::string randomBlueprintId;
    std::string torqaDataId;
    std::vector<engine::Ref<ItemList>> randomBlueprintList, torqaDataList;
    bool randomBlueprintListMade = false, torqaDataListMade = false;
    /// The materials of the conversion sent last, spent once when its answer's first item comes.
    struct ConvertSpend {
        std::string blueprintId;
        int blueprints = 0;
        std::string torqaDataId;
    };
    std::optional<ConvertSpend> convertSpend;
    /// The got-items popup's rows and their items.
    std::vector<engine::Ref<UnpackListWorkshop>> unpackGetList;
    std::vector<std::shared_ptr<const P_Item>> unpackListPItem;

    // References the template sets.
    std::vector<engine::Ref<engine::RectTransform>> leftButton;
    std::vector<engine::Ref<engine::GameObject>> glowButton;
    engine::OptRef<engine::Animator> leftButtonAnimator;
    engine::OptRef<engine::RectTransform> leftButtonTransform;
    engine::OptRef<engine::GameObject> inventoryTab, convertTab, buildTab, augmentationTab;
    engine::OptRef<engine::Animator> inventoryAnimator;
    engine::OptRef<engine::GameObject> containerItem;
    engine::OptRef<engine::Transform> container;
    engine::OptRef<ItemListWorkshop> itemsListTemplate;
    engine::OptRef<engine::GameObject> inventoryNotification;
    engine::OptRef<engine::Toggle> toggleAll, togglePack, togglePotion, toggleTorqa, toggleAugmented, toggleBlueprint;
    engine::OptRef<engine::GameObject> labelToggleAllOn, labelTogglePackOn, labelTogglePotionOn, labelToggleTorqaOn,
        labelToggleAugmentedOn, labelToggleBlueprintOn, labelToggleToolsOn;
    engine::OptRef<engine::GameObject> toggleInventory, inventoryToggleOff, inventoryToggleOn,
        inventoryToggleJustBlueprint, inventoryToggleJustTools;
    engine::OptRef<engine::GameObject> haveNoItem, haveNoItemBlueprint, vovozuvEmptyInventory;
    engine::OptRef<engine::GameObject> itemRightFrame, frameItem;
    engine::OptRef<engine::Text> itemName, itemDescription, amountLabel;
    engine::OptRef<engine::Image> itemIcon;
    engine::OptRef<engine::GameObject> useButton, buildButton, unpackButton, sellButton, useToolsButton,
        updateGameButton;
    engine::OptRef<engine::GameObject> vfxItemList;
    engine::OptRef<engine::Transform> workshopPopUp;
    engine::OptRef<engine::GameObject> frameWorkshopPopUp;
    engine::OptRef<engine::Animator> workshopPopupAnimator;
    engine::OptRef<engine::GameObject> sellPopUp, youGotPopUp, unpackPopUp, soldPopUp, haveRandomBlueprintPopUp,
        haveTorqaDataPopUp, haveAugmentedPopUp, havePotionPopUp, dontHaveRandomBlueprintPopUp, dontHaveTorqaDataPopUp,
        dontHaveAugmentedPopUp, dontHavePotionPopUp, gotConvertPopUp, unlockAugmentedSlot;
    engine::OptRef<engine::Image> unpackIcon;
    engine::OptRef<engine::Text> unpackName;
    engine::OptRef<engine::GameObject> okayButtonGetConvert, buildButtonGetConvert;
    engine::OptRef<engine::GameObject> emptyButtonAugmented, emptyButtonPotion;
    engine::OptRef<engine::GameObject> notificationPack, notificationPotion, notificationTorqa, notificationAugmented,
        notificationBlueprint, notificationTabConvert, notificationTabBuild, notificationConvertBlueprint,
        notificationConvertTorqaData;
    engine::OptRef<engine::Toggle> toggleNotificationPack, toggleNotificationPotion, toggleNotificationTorqa,
        toggleNotificationAugmented, toggleNotificationBlueprint;
    engine::OptRef<engine::Button> buttonNotificationTabConvert, buttonNotificationTabBuild;
    engine::OptRef<engine::GameObject> fxArrowBuldButtonTutorial;
    // The sell popup and the got-items popup.
    engine::OptRef<engine::Image> sellImgIcon;
    engine::OptRef<engine::Text> lblNameSellItem, lblDescSellItem, lblDescSellQuantity, lblSellPrice, lblSellValue;
    engine::OptRef<engine::GameObject> addSellButton, subSellButton;
    engine::OptRef<UnpackListWorkshop> unpackGetItemTemplate;
    engine::OptRef<engine::Transform> containerItemUnpack;
    // The convert tab and its popups.
    engine::OptRef<ItemList> itemListTemplate, itemListTemplateNoEvent;
    engine::OptRef<engine::Transform> containerRandomBlueprint, containerTorqaData;
    engine::OptRef<engine::Image> iconRandomBlueprint, iconTorqaData;
    engine::OptRef<engine::Text> lblValueRandomBlueprint, lblValueTorqaData;
    std::vector<engine::Ref<engine::GameObject>> lineBlueprint, lineTorqaData;
    engine::OptRef<engine::GameObject> lineMiddle;
    engine::OptRef<engine::Animator> convertMenuAnimator;
    engine::OptRef<engine::GameObject> convertButtonOn, convertButtonOff;
    engine::OptRef<engine::Image> convertGetIcon;
    engine::OptRef<engine::Text> getConvertName, getConvertDesc, lblConvertedItemName, lblConvertedItemDesc;
    engine::OptRef<engine::GameObject> buttonRandomBlueprintPopUp, containerRandomBlueprintPopUp,
        convertRandomBlueprintbuttonOn, convertRandomBlueprintbuttonOff;
    engine::OptRef<engine::Text> lblRandomBlueprintName, lblRandomBlueprintDesc;
    engine::OptRef<engine::GameObject> buttonTorqaDataPopUp, containerTorqaDataPopUp, convertTorqaDatabuttonOn,
        convertTorqaDatabuttonOff;
    engine::OptRef<engine::Text> lblTorqaDataName, lblTorqaDataDesc;
    engine::OptRef<engine::Image> itemIconGetConvert;
    engine::OptRef<engine::Text> lblItemGetConvert, lblQuantityItemGetConvert;
    // The augmentation tab and its popups.
    std::vector<engine::Ref<engine::Image>> augmentedIcon;
    std::vector<engine::Ref<engine::Text>> nameAugmentedChip;
    std::vector<engine::Ref<engine::GameObject>> LockIconAugmented, fxUnlockAugmented;
    std::vector<engine::Ref<engine::Image>> potionEquippedIcon;
    std::vector<engine::Ref<engine::Text>> potionEquippedName;
    engine::OptRef<engine::Text> labelPriceSlot;
    engine::OptRef<engine::GameObject> buttonAugmentedPopUp, containerAugmentedPopUp, buttonRightAugmented,
        removeAugmentedPopUp, augmentedPopUpTorqaDatabuttonOn, augmentedPopUpTorqaDatabuttonOff;
    engine::OptRef<engine::Transform> containerAugmented, containerPotion;
    engine::OptRef<engine::Text> lblAugmentedName, lblAugmentedDesc, lblPotionSelectedname, lblPotionSelectedDesc;
    engine::OptRef<engine::GameObject> buttonPotionPopUp, containerPotionPopUp, buttonRightPotion, removePotionPopUp,
        equipButtonPotionOn, equipButtonPotionOff;
    engine::OptRef<ItemEquipped> itemEquippedScrpt;

    void OnDisable() override;

    /// Shows the screen and, once the inventory rows exist, opens `tab`.
    void Show(TabWorkshop tab);
    void Hide();
    bool IsShown() const;
    /// The top bar's back action and the device back action while no popup is open.
    void Back();
    void OpenInventory();
    void OpenConvert();
    void OpenBuild();
    void OpenAugmentation();
    /// Opens a tab; the tab opened last does nothing until the screen was disabled once.
    void ChangeTab(TabWorkshop tab);
    void SetGlowButton(int index);
    void OpenInventoryAll();
    void OpenInventoryPotion();
    void OpenInventoryTorqa();
    void OpenInventoryAugmentation();
    void OpenInventoryBlueprint();
    void OpenInventoryPack();
    void OpenInventoryTools();
    /// Bound to every filter toggle's change: a toggle of the shown inventory that turns on opens
    /// its filter, unless that filter is already chosen (the code's own switches open it already).
    void OnFilterToggled(bool isOn);
    /// Chooses a filter; the filter chosen last does nothing.
    void ChangeInventoryTab(TabInventory tab);
    /// Re-evaluates the right-hand frame one physics step later.
    void CheckRightFrame();
    /// The right-hand frame back to its empty look (the tutorial, after the build result).
    void CheckRightFrameCurrActiveVirewsZero() { ShowEmptyLook(); }
    /// What that step does: the empty look, or the first shown row of the inventory or build tab.
    void EvaluateRightFrame();
    void SetRightFrameInventory(std::string name, std::string desc, std::string amount, std::string itemId);
    /// Shows the action buttons that fit the item's kind on the open tab.
    void CheckInventoryButton(int itemType, std::string itemId);
    void OpenWorkShopPopUp(PopUpWorkshop popUp);
    void ClosePopUp();
    /// Puts the new-item badges of an item kind (none during the tutorial or up to phase 7).
    void ShowNotification(int itemTypeID);
    /// Makes the selection effect a child of `row`, shown, or (`HideVfxButton`) puts it away.
    void MoveVfxOnto(engine::Transform& row);
    void HideVfxButton();
    /// Opens the app's store page, for an item that this version does not know.
    void UpdateGame();
    void LogOut();

    /// Selects a known item; an id that the item table lacks leaves the selection as it is.
    void SetItemSelectedId(std::string id);
    const std::string& GetItemSelectedId() const { return itemSelectedId; }
    void SetQuantitySell(int quantity) { quantitySell = quantity; }
    void SetInventoryTab(TabInventory tab) { tabInventory = tab; }
    void SetTemporaryId(std::string id) { temporaryId = std::move(id); }
    void SetSoldBit(int bit) { soldGetBit = bit; }
    engine::Ref<engine::GameObject> GetInventoryTab() const { return inventoryTab; }
    engine::Ref<engine::GameObject> GetItemRightFrame() const { return itemRightFrame; }
    engine::Ref<engine::RectTransform> GetLeftButtonTransform() const { return leftButtonTransform; }
    engine::Ref<engine::Text> GetAmountLabel() const { return amountLabel; }
    engine::Ref<engine::GameObject> GetVfxItemList() const { return vfxItemList; }
    /// The kind that a filter lists (1, 8, 9, 6, 10, 0, 12 by filter; 0 for any other).
    static int GetItemType(int tab);
    /// Whether a row of `kind` (with item `id`) belongs to the filter.
    static bool InFilter(TabInventory tab, int kind, const std::string& id);

    // ---- item actions (the right-hand frame's buttons and the sell, unpack and got-items popups)
    /// The use button: where the selected item's kind is used.
    void ClickUse();
    void OpenSellItem();
    void AddSellQuantity();
    void SubstractSellQuantity();
    void SellItem();
    /// How many of the item the player owns, for the kinds that can be sold; 0 for the others.
    static int CheckOwnedValue(const std::shared_ptr<const P_Item>& itm);
    void OpenUnpack();
    void Unpack();
    /// The use request for the selected item; the pending action stays as it was.
    void UseItem();
    void UseToolsItem();
    void BuildBlueprint();
    void FindItem();
    /// Shows received items in the workshop's own got-items popup (a deferred step); nothing calls
    /// it in the game.
    void SetGotUnpack(std::vector<N_Item> items);
    /// Opens the unpack popup; nothing calls it in the game.
    void SetGetConvert(const std::vector<N_Item>& items);

    // ---- the convert tab
    void ClearConvertData();
    void CheckConvertRequiment();
    void OpenChooseRandomBlueprint();
    void OpenChooseTorqaData();
    void CheckConvertRandomBlueprintPopUpButton(engine::Ref<ItemList> row);
    void CheckConvertTorqaDataPopUpButton(engine::Ref<ItemList> row);
    void SelectRandomBlueprint();
    void SelectTorqaData();
    void ConvertTorqaData();
    void Converted(bool OnConverted);
    void ConvertOffButton();
    /// A received item of a conversion answer: the result popup; the materials are spent with the
    /// answer's first item only.
    void SetGetConvert(std::string itemId, std::string itemName, int quantity);
    void FindBlueprint();
    void FindTorqaData();
    /// The player's count of "IM049" (the last blueprint entry with that id; 0 without one).
    int BlueprintFragmentCount() const;

    // ---- the augmentation tab
    /// Draws the chip and potion slots and empties those whose item was used up.
    void DrawAugmentationSlots();
    void CheckItemAugmentedTab();
    void OpenChooseAugmented(int slotNumber);
    void OpenChoosePotion(int slotNumber);
    void CheckAugmentedPopUpButton(engine::Ref<ItemList> row);
    void CheckPotionPopUpButton(engine::Ref<ItemList> row);
    void SelectAugmentedChip();
    void EmptySlotAugmentedChip();
    void SelectEquipPotion();
    void EmptySlotPotion();
    void SetAugmented();
    void SetPotion();
    void SetEquipItems();
    void UnlockAugmentedSlot();
    void GoToShop();
    void OnShopRefreshedToBit(bool success);
    /// The slot-opening answer: the price taken, the first locked slot opened (none: nothing).
    void UnlockedAugmentedSlot(bool opened);
    void ActivateUnlockedAugmentedFx(int slot);
    void FindAugmented();
    void FindPotion();
    /// Whether a potion slot holds a potion (the stage selection asks before a battle).
    bool IsEquipPotion() const;
    /// Whether a chip slot holds a chip, neither empty ("0") nor locked ("-1").
    bool IsEquipAugmentedChip() const;
    /// The chip id in slot 0 to 4; "" for any other slot.
    std::string GetAugmentedIdList(int slot) const;
    /// The five chip slots from the server's equipped chips (reset first; missing entries keep
    /// the reset value) and the potion slots from the player's equipped potions.
    void SyncAugmented(const std::vector<P_AugChipEquipped>* idAugmented);
    void ClearAugmented();
    /// Game control's answers to the chip and potion changes: an accepted chip change becomes the
    /// confirmed state; a refused one puts back what the server last confirmed.
    void OnAugmentedChanged(bool accepted);
    void OnPotionsRefused();

    /// Builds the rows when they do not exist yet and shows all of them (a deferred pass).
    void showAllItems();
    /// Shows only the rows of one filter (a deferred pass).
    void ReinitItem(TabInventory tab);
    /// Credits a received item: a new row first in the list, or more on its row; crystal goes
    /// to the balance.
    void AddItemToInventory(const std::shared_ptr<const P_Item>& itm, int quantity);
    /// Raises (or, negative, lowers) the amount of an item's row and inventory entry; a row
    /// brought to 0 or less goes, with its entry. Without a row only the entry changes.
    void AddItem(std::string itemId, int quantity);
    /// Lowers the amount of an item's row and inventory entry; at 0 or less both go. Without a
    /// row only the entry changes.
    void SubstractItem(std::string itemId, int quantity);
    /// Applies `quantitySell` of the selected item after a sale, with the sold toast.
    void ItemSold();
    /// Spends an item outside the workshop: the row and the inventory follow, without the sold
    /// toast, without touching the busy overlay and keeping the selection and the filter.
    void SubstractItemFromOutsideWorkshop(std::string itemId, int quantity);
    void SubstractViews(const std::shared_ptr<const P_Item>& itm);
    engine::Ref<ItemListWorkshop> GetItemFromView(const std::string& id) const;
    engine::Ref<ItemListWorkshop> GetItemList(const std::string& id) const { return GetItemFromView(id); }
    const std::vector<engine::Ref<ItemListWorkshop>>& GetView(TabInventory) const { return currActiveViews; }
    static void ClearList(const std::vector<engine::Ref<ItemListWorkshop>>& rows);
    static void DestroyViews(const std::vector<engine::Ref<ItemListWorkshop>>& rows) { ClearList(rows); }
    void RefreshItemDataAndEnable(const std::vector<std::shared_ptr<P_Item>>& datas,
                                  const std::vector<engine::Ref<ItemListWorkshop>>& views);
    /// A row made from `itemsListTemplate` under `container`, not shown; none without them.
    engine::Ref<ItemListWorkshop> MakeRow();

private:
    /// Lowers an item's row and entry; `intoFrame` shows the row in the right-hand frame (or, at
    /// 0, moves the frame on), which a spend of an item the player did not select must not do.
    void Spend(const std::string& itemId, int quantity, bool intoFrame);
    void DropRow(const engine::Ref<ItemListWorkshop>& row);
    void ShowEmptyLook();
    void TakeRowIntoFrame(ItemListWorkshop& row);
};
ENGINE_FIELDS(UiWorkshopMenu, leftButton, glowButton, leftButtonAnimator, leftButtonTransform, inventoryTab, convertTab,
              buildTab, augmentationTab, inventoryAnimator, containerItem, container, itemsListTemplate,
              inventoryNotification, toggleAll, togglePack, togglePotion, toggleTorqa, toggleAugmented, toggleBlueprint,
              labelToggleAllOn, labelTogglePackOn, labelTogglePotionOn, labelToggleTorqaOn, labelToggleAugmentedOn,
              labelToggleBlueprintOn, labelToggleToolsOn, toggleInventory, inventoryToggleOff, inventoryToggleOn,
              inventoryToggleJustBlueprint, inventoryToggleJustTools, haveNoItem, haveNoItemBlueprint,
              vovozuvEmptyInventory, itemRightFrame, frameItem, itemName, itemDescription, amountLabel, itemIcon,
              useButton, buildButton, unpackButton, sellButton, useToolsButton, updateGameButton, vfxItemList,
              workshopPopUp, frameWorkshopPopUp, workshopPopupAnimator, sellPopUp, youGotPopUp, unpackPopUp, soldPopUp,
              haveRandomBlueprintPopUp, haveTorqaDataPopUp, haveAugmentedPopUp, havePotionPopUp,
              dontHaveRandomBlueprintPopUp, dontHaveTorqaDataPopUp, dontHaveAugmentedPopUp, dontHavePotionPopUp,
              gotConvertPopUp, unlockAugmentedSlot, unpackIcon, unpackName, okayButtonGetConvert, buildButtonGetConvert,
              emptyButtonAugmented, emptyButtonPotion, notificationPack, notificationPotion, notificationTorqa,
              notificationAugmented, notificationBlueprint, notificationTabConvert, notificationTabBuild,
              notificationConvertBlueprint, notificationConvertTorqaData, toggleNotificationPack,
              toggleNotificationPotion, toggleNotificationTorqa, toggleNotificationAugmented,
              toggleNotificationBlueprint, buttonNotificationTabConvert, buttonNotificationTabBuild,
              fxArrowBuldButtonTutorial, sellImgIcon, lblNameSellItem, lblDescSellItem, lblDescSellQuantity,
              lblSellPrice, lblSellValue, addSellButton, subSellButton, unpackGetItemTemplate, containerItemUnpack,
              itemListTemplate, itemListTemplateNoEvent, containerRandomBlueprint, containerTorqaData,
              iconRandomBlueprint, iconTorqaData, lblValueRandomBlueprint, lblValueTorqaData, lineBlueprint,
              lineTorqaData, lineMiddle, convertMenuAnimator, convertButtonOn, convertButtonOff, convertGetIcon,
              getConvertName, getConvertDesc, lblConvertedItemName, lblConvertedItemDesc, buttonRandomBlueprintPopUp,
              containerRandomBlueprintPopUp, convertRandomBlueprintbuttonOn, convertRandomBlueprintbuttonOff,
              lblRandomBlueprintName, lblRandomBlueprintDesc, buttonTorqaDataPopUp, containerTorqaDataPopUp,
              convertTorqaDatabuttonOn, convertTorqaDatabuttonOff, lblTorqaDataName, lblTorqaDataDesc,
              itemIconGetConvert, lblItemGetConvert, lblQuantityItemGetConvert, augmentedIcon, nameAugmentedChip,
              LockIconAugmented, fxUnlockAugmented, potionEquippedIcon, potionEquippedName, labelPriceSlot,
              buttonAugmentedPopUp, containerAugmentedPopUp, buttonRightAugmented, removeAugmentedPopUp,
              augmentedPopUpTorqaDatabuttonOn, augmentedPopUpTorqaDatabuttonOff, containerAugmented, containerPotion,
              lblAugmentedName, lblAugmentedDesc, lblPotionSelectedname, lblPotionSelectedDesc, buttonPotionPopUp,
              containerPotionPopUp, buttonRightPotion, removePotionPopUp, equipButtonPotionOn, equipButtonPotionOff,
              itemEquippedScrpt)
ENGINE_METHODS(UiWorkshopMenu, Hide, Back, OpenInventory, OpenConvert, OpenBuild, OpenAugmentation, OpenInventoryAll,
               OpenInventoryPotion, OpenInventoryTorqa, OpenInventoryAugmentation, OpenInventoryBlueprint,
               OpenInventoryPack, OpenInventoryTools, OnFilterToggled, ClosePopUp, UpdateGame, CheckRightFrame,
               ClickUse, OpenSellItem, AddSellQuantity, SubstractSellQuantity, SellItem, OpenUnpack, Unpack, UseItem,
               UseToolsItem, BuildBlueprint, FindItem, SetSoldBit, OpenChooseRandomBlueprint, OpenChooseTorqaData,
               SelectRandomBlueprint, SelectTorqaData, ConvertTorqaData, ConvertOffButton, FindBlueprint,
               FindTorqaData, OpenChooseAugmented, OpenChoosePotion, SelectAugmentedChip, SelectEquipPotion,
               EmptySlotAugmentedChip, EmptySlotPotion, SetAugmented, SetPotion, UnlockAugmentedSlot, FindAugmented,
               FindPotion)
