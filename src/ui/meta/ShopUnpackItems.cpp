/*
 * Shows one pack item's icon and amount, and keeps its id so that a later press opens the
 * information popup for that item.
 */
#include "ui/meta/ShopUnpackItems.h"

#include "ui/framework/ScreenActions.h"
#include "ui/framework/UIManager.h"
#include "ui/meta/ShopScreenHelpers.h"

void ShopUnpackItems::SetData(std::string id, std::string quantity) {
    itemId = std::move(id);
    // The parameter was moved from above, so the id must be read from the member from here on.
    if (itemId.empty()) return;
    shopui::SetSprite(iconItem, itemId);
    shopui::SetText(labelQuantity, quantity);
}

void ShopUnpackItems::ItemInfo() {
    PlayScreenSound(SFX::button);
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) ui->ShowItemInfoPopUp(itemId);
}
