/*
 * Builds up to three potion cells, lets the player mark them and sends the marked ids to
 * `GameManager`. `Init` fills `items`, `Start` hooks clicks to the cells it finds there, and
 * `Show` reads the amounts and the equipped potions afresh. The selection has no member of its
 * own: it lives in the cells' selected flags, which `ClickBtn` flips and counts and `Equip` reads
 * back. `clickedItem` carries the last click over to the delayed name and description.
 */
#include "ui/torqa/UiManageItemEquipPopUp.h"

#include "control/GameManager.h"
#include "data/DataViewManager.h"
#include "data/N_Item.h"
#include "data/P_Item.h"
#include "data/UserDataManager.h"
#include "engine/core/TextHelper.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/framework/ScreenActions.h"
#include "ui/framework/UIManager.h"
#include "ui/torqa/ItemList.h"
#include "ui/torqa/WorkshopRules.h"

void UiManageItemEquipPopUp::Start() {
    // Cells added to `items` after this loop get no callback, so `Init` has to run before it.
    for (const engine::Ref<ItemList>& cell : items)
        if (cell) cell->SetBtnCallback(engine::Action<>(*this, [this, cell] { ClickBtn(cell); }));
}

void UiManageItemEquipPopUp::Init() {
    if (inited) return;
    const engine::Ref<DataViewManager> views = DataViewManager::Instance();
    if (!views || !views->Potions()) return;
    // One cell a table potion, at most three: a table of fewer gives fewer cells.
    const std::vector<std::shared_ptr<const P_Item>>& potions = *views->Potions();
    // The limit is on cells built, not on potions read: with five potions of which the second is
    // null, the cells take the first, third and fourth.
    for (std::size_t k = 0; k < potions.size() && items.size() < CELLS; ++k) {
        if (!potions[k] || !itemListTemplate) continue;
        const engine::Ref<engine::GameObject> copy = engine::Instantiate(
            itemListTemplate->GetGameObject(), itemsContainer ? engine::Ref<engine::Transform>(*itemsContainer) : engine::Ref<engine::Transform>());
        const engine::Ref<ItemList> cell = copy ? copy->GetComponent<ItemList>() : engine::Ref<ItemList>();
        if (!cell) continue;
        cell->SetData(potions[k], true);
        copy->SetActive(true);
        items.push_back(cell);
    }
    // Reached only once the potion table was there; the early return above leaves the flag false,
    // so a later call can still build the cells.
    inited = true;
}

void UiManageItemEquipPopUp::Show() {
    PlayScreenSound(SFX::button);
    if (frame) frame->SetActive(true);
    UpdateAmount();
    std::vector<std::string> equipped;
    if (const engine::Ref<UserDataManager> user = UserDataManager::Instance())
        for (const std::shared_ptr<N_Item>& potion : user->PotionEquipped())
            if (potion) equipped.push_back(potion->ItemID());
    SetView(equipped);
}

void UiManageItemEquipPopUp::Hide() {
    PlayScreenSound(SFX::back_button);
    if (frame) frame->SetActive(false);
}

void UiManageItemEquipPopUp::UpdateAmount() {
    std::vector<std::string> ids;
    // A null cell adds an empty id instead of being skipped, which keeps `ids`, `amounts` and
    // `items` on the same index.
    for (const engine::Ref<ItemList>& cell : items) ids.push_back(cell ? cell->ID() : std::string());
    std::vector<std::pair<std::string, int>> owned;
    if (const engine::Ref<UserDataManager> user = UserDataManager::Instance())
        for (const std::shared_ptr<P_Item>& potion : user->Potions())
            if (potion) owned.emplace_back(potion->id, potion->quantity);
    const std::vector<int> amounts = workshop::PotionCellAmounts(ids, owned);
    for (std::size_t k = 0; k < items.size(); ++k) {
        if (!items[k]) continue;
        items[k]->SetAmount(0);
        items[k]->SetAmount(amounts[k]);
    }
}

void UiManageItemEquipPopUp::SetView(const std::vector<std::string>& selectedItemIds) {
    for (const engine::Ref<ItemList>& cell : items)
        if (cell) cell->SetAsSelected(false);
    int count = 0;
    for (const std::string& id : selectedItemIds)
        for (const engine::Ref<ItemList>& cell : items)
            if (cell && cell->ID() == id) {
                cell->SetAsSelected(true);
                ++count;
            }
    UpdateEquipBtn(count);
}

void UiManageItemEquipPopUp::ClickBtn(engine::Ref<ItemList> cell) {
    if (!cell) return;
    cell->SetAsSelected(!cell->isBtnSelected());
    int count = 0;
    for (const engine::Ref<ItemList>& c : items)
        if (c && c->isBtnSelected()) ++count;
    // `count` is not lowered after a refusal: a third pick counts 3, the cell is unmarked, and 3
    // still passes the test in `UpdateEquipBtn`, which suits the two cells left marked.
    if (count > MAX_SELECTED) cell->SetAsSelected(false);
    UpdateEquipBtn(count);
    // A refused cell is remembered too, so its name and description can be read without selecting
    // it.
    clickedItem = cell;
    StartRoutine(ClickedItemLater(engine::Ref<UiManageItemEquipPopUp>(*this)), "clickedItem");
}

engine::Routine UiManageItemEquipPopUp::ClickedItemLater(engine::Ref<UiManageItemEquipPopUp> popup) {
    // `clickedItem` is read after the wait, so of two clicks within the delay the later one is
    // displayed.
    co_await engine::WaitForSeconds(CLICKED_ITEM_DELAY);
    if (popup) popup->UpdateClickedItem();
}

void UiManageItemEquipPopUp::UpdateEquipBtn(int selected) {
    // One marked potion is not enough: the button turns on at two.
    const bool usable = selected >= MAX_SELECTED;
    if (equipOff) equipOff->SetActive(!usable);
    if (equipOn) equipOn->SetActive(usable);
}

void UiManageItemEquipPopUp::UpdateClickedItem() {
    if (!clickedItem) return;
    if (clickedItemName) clickedItemName->SetText(engine::text::ToUpper(clickedItem->Name()));
    if (clickeditemDesc) clickeditemDesc->SetText(clickedItem->Description());
}

void UiManageItemEquipPopUp::Equip() {
    std::vector<std::string> ids;
    for (const engine::Ref<ItemList>& cell : items)
        if (cell && cell->isBtnSelected()) ids.push_back(cell->ID());
    // `ids` is a local passed by address, so the pointer is good only until this method returns.
    if (const engine::Ref<GameManager> game = GameManager::Instance()) game->UpdateEquippedItem(&ids);
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) ui->ActivateLoadingProcess(false, false);
}
