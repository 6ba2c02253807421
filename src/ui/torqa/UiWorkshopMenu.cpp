#include "ui/torqa/UiWorkshopMenu.h"

#include "data/UserDataManager.h"
#include "ui/framework/ScreenVisibility.h"

void UiWorkshopMenu::Show(TabWorkshop tab) {
    currentTab = tab;
    SetScreenShown(*this, true);
}

void UiWorkshopMenu::Hide() { SetScreenShown(*this, false); }
bool UiWorkshopMenu::IsShown() const { return IsScreenShown(*this); }

void UiWorkshopMenu::LogOut() {
    currentTab = TabWorkshop::NONE;
    itemSelectedId.clear();
    quantitySell = 0;
}

bool UiWorkshopMenu::IsEquipPotion() const {
    for (const std::string& id : potionEquippedId)
        if (!id.empty()) return true;
    return false;
}

bool UiWorkshopMenu::IsEquipAugmentedChip() const {
    for (const std::string& id : augmentedIds)
        if (!id.empty() && id != EMPTY_SLOT && id != LOCKED_SLOT) return true;
    return false;
}

std::string UiWorkshopMenu::GetAugmentedIdList(int slot) const {
    if (slot < 0 || static_cast<std::size_t>(slot) >= CHIP_SLOTS) return {};
    return augmentedIds[static_cast<std::size_t>(slot)];
}

void UiWorkshopMenu::AddItemToInventory(const std::shared_ptr<const P_Item>& item, int quantity) {
    const engine::Ref<UserDataManager> user = UserDataManager::Instance();
    if (!item || !user) return;
    if (user->GetItemById(item->id)) user->AddItemQuantity(item->id, quantity);
    else user->AddItem(item->WithQuantity(quantity));
}

void UiWorkshopMenu::SubstractItem(std::string itemId, int quantity) {
    const engine::Ref<UserDataManager> user = UserDataManager::Instance();
    if (!user) return;
    if (const std::shared_ptr<P_Item> item = user->GetItemById(itemId)) user->SubstractItemAmount(item, quantity);
}

void UiWorkshopMenu::SyncAugmented(const std::vector<P_AugChipEquipped>& slots) {
    for (std::size_t i = 0; i < slots.size() && i < CHIP_SLOTS; ++i) augmentedIds[i] = slots[i].obj.id;
}
