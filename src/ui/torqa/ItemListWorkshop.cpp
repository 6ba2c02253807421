/*
 * Keeps an inventory row and the workshop screen around it in step. The first SetData ties the row
 * to one item and its owner; afterwards the amount changes through the add, subtract and set
 * calls, and a click sends the row's data to the right-hand frame. The new-item flag lives both in
 * `openedInt` and in the stored settings, and StoreOpened writes the two together.
 */
#include "ui/torqa/ItemListWorkshop.h"

#include "control/NotificationManager.h"
#include "data/P_Item.h"
#include "engine/core/Objects.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/framework/ScreenActions.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UiHome.h"
#include "ui/torqa/UiWorkshopMenu.h"
#include "ui/torqa/WorkshopRules.h"

void ItemListWorkshop::SetData(std::shared_ptr<P_Item> item, engine::Ref<UiWorkshopMenu> owner) {
    if (!item) return;
    savedString = std::string(NotificationManager::WORKSHOP) + item->id;
    openedInt = workshop::ReadSeen(item->id);
    // A row that already has an item stops here, having refreshed just its key and its flag.
    if (!itemId.empty()) return;
    itemTypeID = item->type ? item->type->id : 0;
    itemId = item->id;
    theName = item->name;
    description = item->description;
    amount = item->quantity;
    // `item` is empty after the move, so its fields are read before this.
    pItem = std::move(item);
    workshop::SetItemSprite(icon, itemId);
    SetName();
    workshop = owner;
    // ShowNotification uses the owner, the type and the id, so it comes after they are set.
    if (!workshop::InTutorial() && openedInt == 0) ShowNotification();
    ShowAmount();
}

void ItemListWorkshop::ShowNotification() {
    if (workshop::InTutorial()) return;
    if (workshop) workshop->ShowNotification(itemTypeID);
    StoreOpened(0);
    using DisableBy = NotificationManager::DisableBy;
    if (notification) NotificationManager::SetNotification(notification, DisableBy::ByClick, 0, button);
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (const engine::Ref<UiHome> home = ui ? ui->GetHomeUI() : engine::Ref<UiHome>())
        NotificationManager::SetNotification(home->notificationWorkshopParent, DisableBy::ByOnDisable, 0);
}

void ItemListWorkshop::ShowDescription() {
    StoreOpened(1);
    if (!workshop) return;
    workshop->SetRightFrameInventory(theName, description, std::to_string(amount), itemId);
    workshop->MoveVfxOnto(GetTransform());
    workshop->SetItemSelectedId(itemId);
    workshop->CheckInventoryButton(itemTypeID, itemId);
}

void ItemListWorkshop::AddAmount(int n) {
    // Covers a call that arrives after the row was emptied: 2 with -2 added destroys the object
    // below, and a further add then does nothing.
    if (GetGameObject().IsDestroyed()) return;
    if (!workshop::InTutorial()) ShowNotification();
    amount += n;
    if (amount > 0) {
        ShowAmount();
        return;
    }
    // The selection effect may sit on this row; it outlives it.
    if (workshop) {
        const engine::Ref<engine::GameObject> vfx = workshop->GetVfxItemList();
        if (vfx && vfx->GetTransform().GetParent() == engine::Ref<engine::Transform>(GetTransform())) workshop->HideVfxButton();
    }
    engine::Destroy(GetGameObject());
}

void ItemListWorkshop::SubtractAmount(int n) {
    amount -= n;
    // Unlike AddAmount this keeps the row's object: 3 minus 3 leaves a row that reads "0".
    ShowAmount();
    if (amount <= 0 && workshop) workshop->HideVfxButton();
}

void ItemListWorkshop::SetAmount(int n) {
    amount = n;
    ShowAmount();
}

engine::Routine ItemListWorkshop::SetAmountDeferred() {
    ShowAmount();
    if (workshop)
        if (const engine::Ref<engine::Text> label = workshop->GetAmountLabel()) label->SetText(std::to_string(amount));
    // Both labels are written before the wait, so a routine awaiting this one goes on with them
    // already set.
    co_await engine::WaitForFixedUpdate();
}

void ItemListWorkshop::SetName() {
    if (labelName) labelName->SetText(theName);
}

void ItemListWorkshop::SetBorderOn() { workshop::SetShown(borderObject, true); }

void ItemListWorkshop::PlaySfx() { PlayScreenSound(SFX::button); }

void ItemListWorkshop::ShowAmount() {
    if (amountLbl) amountLbl->SetText(std::to_string(amount));
}

void ItemListWorkshop::StoreOpened(int value) {
    openedInt = value;
    workshop::WriteSeen(itemId, value);
}
