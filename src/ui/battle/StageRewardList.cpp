/*
 * Fills one item cell from an item id and a count. SetData looks the item up, stores its id, texts
 * and quantity, then sizes the cell for the place it is shown in. MultiplierQuantity and
 * ShowDescription work on those stored values, so SetData has to run before them.
 */
#include "ui/battle/StageRewardList.h"

#include "data/DataViewManager.h"
#include "data/P_Item.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/battle/BattleScreenHelpers.h"
#include "ui/framework/ScreenActions.h"
#include "ui/framework/UIManager.h"

void StageRewardList::SetData(std::string id, bool isShowAmount, int count, bool isWinPopUp) {
    GetGameObject().SetActive(true);
    const engine::Ref<DataViewManager> views = DataViewManager::Instance();
    const std::shared_ptr<const P_Item> item = views ? views->GetItemByID(id) : nullptr;
    // The id is moved only after the lookup above; from here on itemId must be used instead.
    itemId = std::move(id);
    theName = item ? item->name : std::string();
    description = item ? item->description : std::string();
    battlescreens::SetText(lblItemDesc, theName);
    battlescreens::SetSprite(icon, itemId);
    quantity = count;

    // isWinPopUp is applied last and wins: with both flags the cell ends at 80, with isShowAmount
    // alone at 65.
    float size = RESULT_CELL_SIZE;
    if (isShowAmount) {
        if (itemQuantity) itemQuantity->GetGameObject().SetActive(true);
        SetQuantity(quantity);
        size = DROP_CELL_SIZE;
    }
    if (rectTransform) rectTransform->sizeDelta = {size, size};
    if (isWinPopUp) {
        if (itemQuantity) itemQuantity->GetGameObject().SetActive(true);
        SetQuantity(quantity);
        if (rectTransform) rectTransform->sizeDelta = {RESULT_CELL_SIZE, RESULT_CELL_SIZE};
    }
    if (lblItemDesc) lblItemDesc->GetGameObject().SetActive(isWinPopUp);
}

void StageRewardList::SetQuantity(int q) { battlescreens::SetText(itemQuantity, std::to_string(q)); }

void StageRewardList::MultiplierQuantity(int m) {
    // The product is stored, so calls build on each other: 5 doubled twice shows 10, then 20.
    quantity *= m;
    SetQuantity(quantity);
}

void StageRewardList::ShowDescription() {
    PlayScreenSound(SFX::button);
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) ui->ShowItemInfoPopUp(itemId);
}
