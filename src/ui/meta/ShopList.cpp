/*
 * Shows one shop offer and routes its purchase to the shop menu. SetData copies the offer, looks
 * up the item paid with and the item received, and fills the cell; it then handles the "new"
 * badge, the owned-codex check, the update button and, on tab 1, the pack contents. ClickBtn reads
 * the fields stored there to choose a purchase call. Enabling the cell runs the codex check too
 * and starts the delayed effect.
 */
#include "ui/meta/ShopList.h"

#include "control/NotificationManager.h"
#include "data/B_ItemEffect.h"
#include "data/B_TypeTables.h"
#include "data/DataViewManager.h"
#include "data/P_Item.h"
#include "engine/core/Engine.h"
#include "engine/core/TextHelper.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/N_Constants.h"
#include "foundation/Util.h"
#include "platform/CrossPromotion.h"
#include "ui/framework/ScreenActions.h"
#include "ui/framework/UIManager.h"
#include "ui/meta/ShopRules.h"
#include "ui/meta/ShopScreenHelpers.h"
#include "ui/meta/ShopUnpackItems.h"
#include "ui/meta/UiShopMenu.h"
#include "ui/torqa/UISelectCodex.h"

namespace {

int KindOf(const P_Item* item) { return item && item->type ? item->type->id : 0; }

std::shared_ptr<const P_Item> ItemOf(std::string_view id) {
    const engine::Ref<DataViewManager> views = DataViewManager::Instance();
    return views ? views->GetItemByID(id) : nullptr;
}

std::optional<B_ItemEffect> EffectOf(std::string_view itemId) {
    const engine::Ref<DataViewManager> views = DataViewManager::Instance();
    return views ? views->GetItemEffectById(itemId) : std::nullopt;
}

// Empty parts are kept: "a;;b" gives three, and an empty text gives one empty part. The result
// therefore has a first element in every case, which SetUnpackRecommend relies on for pieces[0].
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return parts;
        start = end + 1;
    }
}

} // namespace

void ShopList::Awake() {
    if (button) button->onClick.Add(*this, &ShopList::ClickBtn);
}

void ShopList::OnEnable() {
    if (fx && GetGameObject().ActiveInHierarchy()) StartFx();
    CheckCodex();
}

void ShopList::SetData(engine::Ref<UiShopMenu> menu, const P_Shop* item, bool unit) {
    if (!item || item->ID().empty()) return;
    shopMenu = menu;
    pshop = *item;
    isUnit = unit;
    // The "from" side is what the player pays and the "to" side what is received: quantity is the
    // price, toQuantity the amount.
    fromItem = item->FromID();
    toQuantity = item->ToQuantity();
    pItem = ItemOf(item->FromID());
    toPItemId = ItemOf(item->ToID());
    id = toPItemId ? toPItemId->id : std::string();
    nameLabel = toPItemId ? engine::text::ToUpper(toPItemId->name) : std::string();
    quantity = item->FromQuantity();

    shopui::SetSprite(itemIcon, id);
    shopui::SetText(lblItemName, id == N_Constants::BIT ? std::to_string(toQuantity) + " " + nameLabel : nameLabel);
    // The delayed write is for an active cell; an inactive one, not yet shown at this point, gets
    // its price directly.
    if (GetGameObject().ActiveInHierarchy()) StartRoutine(PriceSteps(engine::Ref<ShopList>(*this), std::to_string(quantity)), "price");
    else shopui::SetText(lblPriceFromItem, std::to_string(quantity));
    shopItemId = item->ID();
    if (lblDescription) {
        lblDescription->GetGameObject().SetActive(id != N_Constants::BIT);
        if (id != N_Constants::BIT && toPItemId) lblDescription->SetText(toPItemId->description);
    }
    shopui::SetShown(buttonBuyItemFrom, true);
    shopui::SetSprite(buyFromIcon, item->FromID());

    // Recommend and Elite offers remember, per opening date, that they were seen.
    const int tab = item->ShopTabID();
    engine::PlayerPrefs* prefs = engine::Engine::Current() ? &engine::Engine::Current()->GetPrefs() : nullptr;
    if (tab == 1 || tab == 4) {
        savedString = std::string(tab == 1 ? NotificationManager::SHOP_RECOMMEND : NotificationManager::SHOP_ELITE) +
                      std::to_string(item->DateOpen());
        openedInt = prefs ? prefs->GetInt(savedString, 0) : 0;
    } else {
        // With an empty key nothing is read or saved, and openedInt keeps its value from this
        // cell's last fill.
        savedString.clear();
    }
    // The badge is set before the offer is marked as seen, so it appears on the first showing and
    // not on the next.
    if (openedInt < 1 && notification) NotificationManager::SetNotification(notification, NotificationManager::DisableBy::ByClick, 0, button);
    openedInt = 1;
    if (!savedString.empty() && prefs) {
        prefs->SetInt(savedString, 1);
        prefs->Save();
    }

    // Activation comes before CheckCodex, which may hide the cell again; the other way round an
    // owned codex would reappear.
    GetGameObject().SetActive(true);
    CheckCodex();
    CheckIsNewItem();
    if (tab == 1) SetUnpackRecommend();
}

engine::Routine ShopList::PriceSteps(engine::Ref<ShopList> cell, std::string text) {
    co_await engine::WaitForSeconds(0.1);
    // The cell can be gone or hidden after the wait, so it is checked again.
    if (cell && cell->GetGameObject().ActiveInHierarchy()) shopui::SetText(cell->lblPriceFromItem, text);
}

void ShopList::CheckCodex() {
    if (!DataViewManager::IsValidCodex(toPItemId.get())) return;
    const engine::Ref<UIManager> ui = UIManager::Instance();
    const engine::Ref<UISelectCodex> codexes = ui ? ui->GetSelectCodex() : engine::Ref<UISelectCodex>();
    if (!codexes) return;
    const std::optional<B_ItemEffect> effect = EffectOf(toPItemId->id);
    if (!effect) return;
    // The effect's formula is what the inventory is searched for. An owned codex hides its cell;
    // one not owned moves to the front of the list.
    if (codexes->isOnInventory(effect->Formula())) {
        GetGameObject().SetActive(false);
        return;
    }
    GetGameObject().SetActive(true);
    GetTransform().SetAsFirstSibling();
}

void ShopList::CheckIsNewItem() {
    // This id swaps the buy button for the update button, matching the branch in ClickBtn. Hiding
    // is enough here, since SetData has shown the buy button before.
    const bool missing = id == "IM993";
    if (missing) shopui::SetShown(buttonBuyItemFrom, false);
    shopui::SetShown(buttonUpdateGame, missing);
}

void ShopList::StartFx() {
    if (!GetGameObject().ActiveInHierarchy()) return;
    // Whole-number division staggers the effect in pairs: sibling 0 waits 0 s, 1 and 2 wait 1 s, 3
    // and 4 wait 2 s.
    StartRoutine(FxSteps(engine::Ref<ShopList>(*this), (GetTransform().GetSiblingIndex() + 1) / 2), "fx");
}

engine::Routine ShopList::FxSteps(engine::Ref<ShopList> cell, int seconds) {
    co_await engine::WaitForSeconds(seconds);
    if (cell && cell->GetGameObject().ActiveInHierarchy()) shopui::SetShown(cell->fx, true);
}

void ShopList::SetUnpackRecommend() {
    if (!toPItemId) return;
    if (!DataViewManager::IsValidPackItem(toPItemId.get())) {
        SetImgBgRecommendItem(id);
        return;
    }
    const std::optional<B_ItemEffect> effect = EffectOf(toPItemId->id);
    if (!effect || effect->Formula().empty()) return;
    const std::vector<std::string> parts = Split(effect->Formula(), ';');
    // Old cells are destroyed before the lists are resized, while their references are still held.
    ClearRecommendUnpackItems();
    // Both lists get one slot per part, so an index means the same part in each; skipped parts
    // leave empty slots.
    unpackItemsId.assign(parts.size(), "");
    unpackItems.assign(parts.size(), {});
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (parts[i].empty()) continue;
        const std::vector<std::string> pieces = Split(parts[i], ',');
        if (pieces[0].empty()) continue;
        unpackItemsId[i] = pieces[0];
        const engine::Ref<ShopUnpackItems> content =
            shopui::MakeCell<ShopUnpackItems>(unpackItemsPrefab, containerUnpackItems ? engine::Ref<engine::Transform>(containerUnpackItems) : engine::Ref<engine::Transform>());
        if (content) {
            content->GetGameObject().SetActive(true);
            content->SetData(pieces[0], pieces.size() > 1 ? pieces[1] : std::string());
            unpackItems[i] = content;
        }
        // This runs for each part with an id, so the last one whose kind has a background decides
        // it.
        SetImgBgRecommendItem(pieces[0]);
    }
}

void ShopList::ClearRecommendUnpackItems() {
    for (const engine::Ref<ShopUnpackItems>& content : unpackItems)
        if (content) engine::Destroy(content->GetGameObject());
    unpackItems.clear();
    unpackItemsId.clear();
}

void ShopList::SetImgBgRecommendItem(const std::string& itemId) {
    const std::shared_ptr<const P_Item> item = ItemOf(itemId);
    if (const char* sprite = shoprules::RecommendBackground(KindOf(item.get()))) shopui::SetSprite(imageBgRecommend, sprite);
}

void ShopList::ClickBtn() {
    PlayScreenSound(SFX::button);
    // The tests run from special to general: the update id, then unit offers, then the currency
    // paid. Crystals buying a bit pack take BuyBit, other crystal offers BuyOneItem; an unlisted
    // currency ends with the sound alone.
    if (id == "IM993") {
        UpdateGame();
        return;
    }
    if (isUnit) {
        BuyItem();
        return;
    }
    if (fromItem == N_Constants::BIT) BuyOneItem();
    else if (fromItem == N_Constants::CRYSTAL) {
        if (pshop && DataViewManager::IsPackBit(pshop->ToID())) BuyBit();
        else BuyOneItem();
    } else if (fromItem == N_Constants::BATTLE_TOKEN) BuyWithToken();
}

void ShopList::BuyItem() {
    if (shopMenu && pshop) shopMenu->SetDataPopUp(*pshop, pItem, false, true);
}

void ShopList::BuyOneItem() {
    if (shopMenu && pshop) shopMenu->BuyRecommendItem(pshop->ID(), toQuantity, pItem, *pshop, quantity);
}

void ShopList::BuyWithToken() {
    if (shopMenu && pshop) shopMenu->BuyBattleShop(pshop->ID(), toQuantity, pItem, *pshop, quantity);
}

void ShopList::BuyBit() {
    // The count is a fixed 1; the offer's own amount goes separately as the last argument.
    if (shopMenu && pshop) shopMenu->BuyBit(pshop->ID(), 1, pItem, *pshop, quantity, pshop->ToQuantity());
}

void ShopList::UpdateGame() { CrossPromotion::OpenAddress(server::Util::GetURLUpdate()); }
