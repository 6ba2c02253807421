/*
 * Fills one attachment cell from an item id and a quantity, each widget on its own, so a cell
 * lacking one still shows the others. An unknown picture gives an empty sprite name.
 */
#include "ui/meta/InboxAttachment.h"

#include "data/P_Item.h"
#include "data/X_DatabaseManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "net/X_Client.h"
#include "services/ResourceManager.h"

void InboxAttachment::SetData(const std::string& itemID, int itemQuantity) {
    if (imgItem) {
        const engine::Ref<ResourceManager> resources = ResourceManager::Instance();
        const std::optional<std::string> sprite = resources ? resources->GetSprite(itemID) : std::nullopt;
        imgItem->sprite = engine::SpriteName(sprite.value_or(""));
    }
    if (itemNameText) {
        const engine::Ref<X_DatabaseManager> tables = X_Client::DatabaseManager();
        const std::shared_ptr<const P_Item> item = tables ? tables->GetPItemByID(itemID) : nullptr;
        // An item missing from the tables shows its id in place of a name.
        itemNameText->SetText(item ? item->name : itemID);
    }
    if (itemQuantityText) itemQuantityText->SetText(std::to_string(itemQuantity));
}
