#include "ui/torqa/UiWorkshopMenu.h"

#include "data/UserDataManager.h"

std::string UiWorkshopMenu::GetAugmentedIdList(int slot) const {
    if (slot < 0 || static_cast<std::size_t>(slot) >= CHIP_SLOTS) return {};
    return augmentedIds[static_cast<std::size_t>(slot)];
}

void UiWorkshopMenu::SubstractItem(std::string itemId, int quantity) {
    const engine::Ref<UserDataManager> user = UserDataManager::Instance();
    if (!user) return;
    if (const std::shared_ptr<P_Item> item = user->GetItemById(itemId)) user->SubstractItemAmount(item, quantity);
}
