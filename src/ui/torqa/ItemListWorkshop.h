#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Button;
class Image;
class Text;
} // namespace engine
struct P_Item;
class UiWorkshopMenu;

/// One row of the workshop's inventory list: an owned item's icon, name and amount, its
/// new-item badge and the selection mark. Made once per item id from the workshop's row
/// template; filters only show and hide it.
class ItemListWorkshop : public engine::Component {
public:
    std::string itemId;
    std::string theName;
    std::string description;
    int amount = 0;
    /// The player's inventory entry the row was filled with.
    std::shared_ptr<P_Item> pItem;
    int itemTypeID = 0;
    /// The stored-settings key of the row's new-item flag, "WORKSHOP" + item id.
    std::string savedString;
    /// The flag as last read or written: 0 new, 1 seen.
    int openedInt = 0;
    engine::OptRef<UiWorkshopMenu> workshop;
    int tab = -1;
    engine::OptRef<engine::Text> labelName;
    engine::OptRef<engine::Button> button;
    engine::OptRef<engine::Image> icon;
    engine::OptRef<engine::Text> amountLbl;
    engine::OptRef<engine::GameObject> selectedImg;
    engine::OptRef<engine::GameObject> notification;
    engine::OptRef<engine::GameObject> borderObject;

    /// Reads the row's new-item flag; the first fill also takes the item (a later one only
    /// refreshes the flag and the amount label). A new item shows its badges outside the tutorial.
    void SetData(std::shared_ptr<P_Item> item, engine::Ref<UiWorkshopMenu> owner);
    /// The row's, its kind's and home's workshop badges; the item counts as new again.
    void ShowNotification();
    /// Bound to the row's click area: the right-hand frame shows the row, which becomes the
    /// selection; the item counts as seen.
    void ShowDescription();
    /// Adds `n` (badges again outside the tutorial); the row's object goes at 0 or less.
    void AddAmount(int n);
    /// Takes `n`; at 0 or less the selection effect is put away.
    void SubtractAmount(int n);
    void SetAmount(int n);
    /// The amount into the row's label and the workshop's right-hand amount label, then one
    /// physics step: a step of a longer routine that waits for it.
    engine::Routine SetAmountDeferred();
    void SetName();
    void SetBorderOn();
    void PlaySfx();

    const std::string& GetId() const { return itemId; }
    const std::shared_ptr<P_Item>& GetPItem() const { return pItem; }
    int GetAmount() const { return amount; }
    int GetItemTypeId() const { return itemTypeID; }
    const std::string& GetSavedString() const { return savedString; }
    int GetOpenetInt() const { return openedInt; }
    void SetOpenetInt(int value) { openedInt = value; }
    engine::Ref<engine::Button> GetButton() const { return button; }

private:
    void ShowAmount();
    void StoreOpened(int value);
};
ENGINE_FIELDS(ItemListWorkshop, labelName, button, icon, amountLbl, selectedImg, notification, borderObject)
ENGINE_METHODS(ItemListWorkshop, ShowDescription, PlaySfx)
