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

void UiWorkshopMenu::AddItemToInventory(const std::shared_ptr<const P_Item>& item, int quantity) {
    const engine::Ref<UserDataManager> user = UserDataManager::Instance();
    if (!item || !user) return;
    if (user->GetItemById(item->id)) user->AddItemQuantity(item->id, quantity);
    else user->AddItem(item->WithQuantity(quantity));
}

void UiWorkshopMenu::ItemSold() {
    const engine::Ref<UserDataManager> user = UserDataManager::Instance();
    if (!user) return;
    if (const std::shared_ptr<P_Item> item = user->GetItemById(itemSelectedId)) user->SubstractItemAmount(item, quantitySell);
}
