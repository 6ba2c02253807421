/*
 * Fills and runs one cell of an item list: item data and an amount go in, and a click comes out as
 * the owner's callback or the item popup. The game manager's tutorial flag is read afresh at each
 * use, so the glow and the fixed amount depend on when the cell is enabled or filled. Bound
 * widgets are optional and skipped when unset.
 */
#include "ui/torqa/ItemList.h"

#include "control/GameManager.h"
#include "data/P_Item.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/AudioManager.h"
#include "services/ResourceManager.h"
#include "ui/framework/UIManager.h"

bool ItemList::InTutorial() {
    const engine::Ref<GameManager> game = GameManager::Instance();
    return game && game->isTutorial;
}

bool ItemList::isBtnSelected() const { return selectedImg && selectedImg->GetGameObject().ActiveInHierarchy(); }

void ItemList::OnEnable() {
    if (fxTutorial) fxTutorial->SetActive(InTutorial());
    if (alreadySelectedChecklist) alreadySelectedChecklist->SetActive(alreadySelected);
}

void ItemList::SetData(const std::shared_ptr<const P_Item>& item, bool tooltip) {
    if (!item) return;
    id = item->id;
    itemName = item->name;
    description = item->description;
    if (icon) {
        const engine::Ref<ResourceManager> resources = ResourceManager::Instance();
        const std::optional<std::string> sprite = resources ? resources->GetSprite(id) : std::nullopt;
        // An id without a sprite leaves the previous picture in place.
        if (sprite) icon->sprite = *sprite;
    }
    hasTooltip = tooltip;
    if (fxTutorial) fxTutorial->SetActive(InTutorial());
}

void ItemList::SetAmount(int value) {
    // Compares `id`, so SetData has to run first for the tutorial exception to see the new item.
    amount = InTutorial() && id == TUTORIAL_ONE_ITEM ? 1 : value;
    if (amount == -1) amount = 1;
    RefreshAmountLabel();
}

void ItemList::Substract(int n) {
    amount -= n;
    RefreshAmountLabel();
}

void ItemList::RefreshAmountLabel() {
    if (!amountLbl || amount < 0) return;
    // Label and stored value can differ: at 0 the label reads "1" while GetAmount still returns 0.
    amountLbl->SetText(std::to_string(amount == 0 ? 1 : amount));
}

void ItemList::SetAsSelected(bool on) {
    if (selectedImg) selectedImg->GetGameObject().SetActive(on);
}

void ItemList::ClickItem() {
    if (const engine::Ref<AudioManager> audio = AudioManager::Instance()) audio->PlaySFX(SFX::button);
    if (alreadySelected) return;
    if (btnCallback) {
        btnCallback();
        return;
    }
    ShowDesc();
}

void ItemList::ShowDesc() {
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) ui->ShowItemInfoPopUp(id);
}
