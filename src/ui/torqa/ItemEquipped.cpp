/*
 * Redraws the equipped potion slots by index into icons and labels, taking the slots from the user
 * data and the names from the item views, and falls back to the add symbol or an empty name when
 * either has nothing to give.
 */
#include "ui/torqa/ItemEquipped.h"

#include "data/DataViewManager.h"
#include "data/N_Item.h"
#include "data/P_Item.h"
#include "data/UserDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/torqa/WorkshopRules.h"

void ItemEquipped::SetIcons() {
    const engine::Ref<UserDataManager> user = UserDataManager::Instance();
    const engine::Ref<DataViewManager> views = DataViewManager::Instance();
    static const std::vector<std::shared_ptr<N_Item>> noSlots;
    // Before the first equipment sync there are no slots: every icon shows the add symbol.
    const std::vector<std::shared_ptr<N_Item>>& slots = user ? user->PotionEquipped() : noSlots;
    for (std::size_t i = 0; i < icons.size(); ++i) {
        const engine::Ref<engine::Image>& icon = icons[i];
        // Labels may be fewer than icons; an icon without a label still gets its sprite.
        const engine::Ref<engine::Text> label = i < labels.size() ? labels[i] : engine::Ref<engine::Text>();
        const std::shared_ptr<N_Item> slot = i < slots.size() ? slots[i] : nullptr;
        const bool potion = slot && !slot->ItemID().empty();
        if (icon) {
            if (potion) workshop::SetItemSprite(icon, slot->ItemID());
            else icon->sprite = EMPTY_SPRITE;
            // A missing slot leaves the icon's visibility as it is.
            if (slot) icon->GetGameObject().SetActive(true);
        }
        if (!label) continue;
        // A potion whose item cannot be looked up keeps its sprite, but its name is cleared.
        const std::shared_ptr<const P_Item> item = potion && views ? views->GetItemByID(slot->ItemID()) : nullptr;
        label->SetText(item ? item->name : std::string());
    }
}
