/*
 * Keeps a shared hold on the attached item and shows its picture and quantity; an item without a
 * known sprite gets an empty sprite name.
 */
#include "ui/meta/ItemSelectedAttachment.h"

#include "data/P_Item.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/ResourceManager.h"

void ItemSelectedAttachment::SetData(std::shared_ptr<const P_Item> shown) {
    item = std::move(shown);
    // A null item is stored as such, and the widgets are left untouched.
    if (!item) return;
    if (imgItem) {
        const engine::Ref<ResourceManager> resources = ResourceManager::Instance();
        imgItem->sprite = engine::SpriteName(resources ? resources->GetSprite(item->id).value_or("") : std::string());
    }
    if (txtItemQuantity) txtItemQuantity->SetText(std::to_string(item->quantity));
}
