/*
 * Runs the shop screen: it fills one tab at a time with cells and carries a purchase from the
 * chosen entry to the popup that shows what was bought. stateShowed names the tab, and InitItem
 * reuses a tab's cells between fillings. A purchase passes from a Buy method through SetDataPopUp,
 * which fills the shared buy fields, to BuyItem, which copies them into purchaseSent before
 * sending; OnBoughtItem works from that copy and leaves it in shownPurchase for the purchased
 * popups. Tab filling and popup closing are routines on the UIManager that test the shop again
 * after their waits.
 */
#include "ui/meta/UiShopMenu.h"

#include "control/GameManager.h"
#include "data/B_TypeTables.h"
#include "data/DataManager.h"
#include "data/DataViewManager.h"
#include "data/P_Item.h"
#include "data/UserDataManager.h"
#include "engine/anim/Tween.h"
#include "engine/core/TextHelper.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "foundation/N_Constants.h"
#include "ui/battle/UiSelectPvpMode.h"
#include "ui/framework/ScreenActions.h"
#include "ui/framework/UIManager.h"
#include "ui/meta/ShopList.h"
#include "ui/meta/ShopScreenHelpers.h"
#include "ui/torqa/UiWorkshopMenu.h"

namespace {

// Gives null when there is no DataViewManager, so callers have to test the item before they read
// it.
std::shared_ptr<const P_Item> ItemOf(std::string_view id) {
    const engine::Ref<DataViewManager> views = DataViewManager::Instance();
    return views ? views->GetItemByID(id) : nullptr;
}

// Without a DataManager the key itself is returned, so a text is there to show in either case.
std::string Label(const char* key) {
    const engine::Ref<DataManager> data = DataManager::Instance();
    return data ? data->GetLabel(key) : std::string(key);
}

// Takes the label and the text by value, because the routine goes on after its caller has returned
// and references to the caller's variables would dangle.
engine::Routine SetTextLater(engine::Ref<engine::Text> label, std::string text) {
    co_await engine::WaitForSeconds(0.1);
    if (label) label->SetText(text);
}

/// Sets a label 0.1 s later, on the screen manager so that it happens also when the shop is
/// hidden meanwhile; `upper` writes it in upper case.
void SetTextUI(const engine::Ref<engine::Text>& label, const std::string& text, bool upper) {
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (!ui || !label) return;
    ui->StartRoutine(SetTextLater(label, upper ? engine::text::ToUpper(text) : text), "shopText");
}

} // namespace

void UiShopMenu::Start() { SetLeftButtonDisplay(true); }

void UiShopMenu::Show() {
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) {
        ui->SetBtnBackCallback(engine::Action<>(*this, &UiShopMenu::Back));
        ui->SetBackButtonDevice(engine::Action<>(*this, &UiShopMenu::Back));
    }
    SetScreenShown(*this, true);
    AnimateLeftBtns();
    OpenTab(ShopState::Recommend);
}

void UiShopMenu::Hide() { SetScreenShown(*this, false); }

void UiShopMenu::Open(ShopState state) {
    // Choosing the tab that is already shown does nothing. Code that wants the same tab filled
    // again calls OpenTab directly, as ClosePopUpSteps does.
    if (stateShowed == state) return;
    stateShowed = state;
    OpenTab(state);
}

// The steps read stateShowed after their wait, so that field and not the argument decides which
// tab is filled; Open writes it before calling here.
void UiShopMenu::OpenTab([[maybe_unused]] ShopState state) {
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (ui) ui->StartRoutine(OpenTabSteps(engine::Ref<UiShopMenu>(*this)), "shopTab");
}

engine::Routine UiShopMenu::OpenTabSteps(engine::Ref<UiShopMenu> shop) {
    if (!shop) co_return;
    // Puts away any popup still open, including one that ClosePopUpSteps left on because the shop
    // was not active when its wait ended.
    shopui::SetShown(shop->buyPopUp, false);
    shopui::SetShown(shop->purchasedPopUp, false);
    shopui::SetShown(shop->purchasedCodexPopUp, false);
    co_await engine::WaitForFixedUpdate();
    // Tested again because the shop can go away during the wait.
    if (!shop) co_return;
    const engine::Ref<DataViewManager> views = DataViewManager::Instance();
    if (const std::optional<shoprules::TabInfo> tab = shoprules::TabOf(shop->stateShowed)) {
        const DataViewManager::ShopList list = views ? views->GetShopItems(tab->shopTab) : std::nullopt;
        const engine::Ref<engine::ScrollRect> container = shop->ContainerOf(tab->container);
        // The label for an empty list belongs to the Recommend tab alone. Other tabs hide it here,
        // while Recommend decides it after its cells are filled.
        if (tab->state != ShopState::Recommend) shopui::SetShown(shop->labelEmptyRecommendItem, false);
        shop->SetGlowButton(tab->tabIndex);
        shop->ChangeContainerState(tab->container);
        // A missing list and an empty one differ: with no list the cells stay as they were, while
        // an empty list makes InitItem hide the cells of the previous filling.
        if (list && container)
            shop->InitItem(&*list, shop->CellsOf(tab->state), container->content, shop->TemplateOf(tab->cell));
        // For the player a missing list looks like an empty one, so both show the label.
        if (tab->state == ShopState::Recommend) shopui::SetShown(shop->labelEmptyRecommendItem, !list || list->empty());
        if (container) {
            if (tab->horizontalScroll) container->SetHorizontalNormalizedPosition(tab->scrollPosition);
            else container->SetVerticalNormalizedPosition(tab->scrollPosition);
        }
        if (const engine::Ref<UIManager> ui = UIManager::Instance())
            ui->SetBackButtonDevice(engine::Action<>(*shop, &UiShopMenu::Back));
    }
    // Outside the tab test, so the token balance is written even for a state that has no tab;
    // without user data it reads 0.
    const engine::Ref<UserDataManager> users = UserDataManager::Instance();
    shopui::SetText(shop->labelValueBattleToken, std::to_string(users ? users->GetBattleToken() : 0));
}

// Returns a reference because InitItem adds new cells to the list it is given; with a copy they
// would be lost to the tab and made anew at the next filling. States without a case of their own
// share battleShopList.
std::vector<engine::Ref<ShopList>>& UiShopMenu::CellsOf(ShopState state) {
    switch (state) {
    case ShopState::Recommend: return recommendList;
    case ShopState::Bit: return bitList;
    case ShopState::Elite: return eliteShopList;
    case ShopState::Potion: return potionList;
    case ShopState::Augmented: return augChipList;
    default: return battleShopList;
    }
}

engine::Ref<engine::ScrollRect> UiShopMenu::ContainerOf(ContainerShopState state) const {
    switch (state) {
    case ContainerShopState::Horizontal: return horizontalContainer;
    case ContainerShopState::Vertical: return verticalContainer;
    case ContainerShopState::Recommend: return recommendContainer;
    }
    // An empty reference for any other value; OpenTabSteps tests it before filling or scrolling.
    return {};
}

const engine::TemplateName& UiShopMenu::TemplateOf(ShopCellKind kind) const {
    switch (kind) {
    case ShopCellKind::Horizontal: return shopHorizontalPrefab;
    case ShopCellKind::Recommend: return shopRecommendPrefab;
    // Leaves the switch for the return below, so the vertical template also serves a kind that has
    // no case.
    case ShopCellKind::Vertical: break;
    }
    return shopVerticalPrefab;
}

void UiShopMenu::ChangeContainerState(ContainerShopState state) {
    // A state that names none of the three containers leaves them as they are; without this return
    // all three would be switched off.
    if (state != ContainerShopState::Horizontal && state != ContainerShopState::Vertical &&
        state != ContainerShopState::Recommend)
        return;
    const auto set = [](const engine::Ref<engine::ScrollRect>& container, bool on) {
        if (container) container->GetGameObject().SetActive(on);
    };
    set(horizontalContainer, state == ContainerShopState::Horizontal);
    set(verticalContainer, state == ContainerShopState::Vertical);
    set(recommendContainer, state == ContainerShopState::Recommend);
}

void UiShopMenu::SetGlowButton(int index) {
    // Runs over the glow images and tests leftButton separately, as it may be shorter. Only x is
    // changed: the chosen button stands at -10.5, 20 units to the right of the others at -30.5. An
    // index that matches no entry leaves every button unchosen.
    for (std::size_t i = 0; i < glowButton.size(); ++i) {
        const bool chosen = static_cast<int>(i) == index;
        if (i < leftButton.size() && leftButton[i]) {
            glm::vec2 position = leftButton[i]->anchoredPosition;
            position.x = chosen ? -10.5f : -30.5f;
            leftButton[i]->anchoredPosition = position;
        }
        if (glowButton[i]) glowButton[i]->SetActive(chosen);
    }
}

void UiShopMenu::SetLeftButtonDisplay(bool withAds) {
    shopui::SetShown(rewardedAdsPopUpButton, withAds);
    if (!shopLeftButtons) return;
    // Without the ads button the minimum offset drops by about 74.8 in y while the maximum stays
    // practically at 0, so the strip grows by that height.
    shopLeftButtons->SetOffsetMin(withAds ? glm::vec2(0, 0) : glm::vec2(0, -74.80251f));
    shopLeftButtons->SetOffsetMax(withAds ? glm::vec2(0, 0) : glm::vec2(0, -0.0004997253f));
}

void UiShopMenu::AnimateLeftBtns() {
    for (std::size_t i = 0; i < leftBtnRectTransform.size(); ++i) {
        const engine::Ref<engine::RectTransform>& button = leftBtnRectTransform[i];
        if (!button) continue;
        // Stops a slide left from an earlier showing, which would otherwise go on writing the same
        // position. The height read next is right even in the middle of a slide, because the
        // slides keep y and move only x.
        engine::Tweens::Kill(*button);
        // The anchored position, not the local one: on the first showing no layout pass has placed
        // the slots yet, and their local positions would stack them all at one height. Each slot
        // waits outside until its turn; a second tween holding it there would race the first
        // slot's slide, which has no delay, and could leave that slot outside.
        const float y = button->anchoredPosition.y;
        const glm::vec2 out(-220.0f, y);
        button->anchoredPosition = out;
        // Each slot starts 0.05 s after the one before it: slot 0 slides from 0 to 0.1 s, slot 3
        // from 0.15 to 0.25 s.
        engine::Tweens::MoveAnchored(button, glm::vec2(-5.0f, y), 0.1f).From(out).SetDelay(static_cast<float>(i) * 0.05f);
    }
}

void UiShopMenu::InitItem(const std::vector<P_Shop>* pShops, std::vector<engine::Ref<ShopList>>& cells,
                          engine::Ref<engine::RectTransform> container, const engine::TemplateName& cellTemplate) {
    if (pShops) {
        // Hiding has to come before showing. When the same tab is filled again, currentActiveList
        // holds the very cells that are about to be used, and hiding them afterwards would leave
        // the tab blank.
        for (const engine::Ref<ShopList>& cell : currentActiveList)
            if (cell) cell->GetGameObject().SetActive(false);
        // The cell list grows but does not shrink. With 8 cells and 5 entries the first 5 are
        // shown and 3 stay hidden; with 10 entries afterwards, 2 more are made.
        const std::size_t n = pShops->size();
        while (cells.size() < n) cells.push_back(shopui::MakeCell<ShopList>(cellTemplate, container));
        for (std::size_t i = 0; i < n; ++i)
            if (cells[i]) cells[i]->GetGameObject().SetActive(true);
        RefreshItemData(*pShops, cells, cellTemplate);
    }
    // Takes the whole list, hidden spare cells included, so that the next filling of any tab can
    // hide everything this one showed.
    currentActiveList = cells;
}

void UiShopMenu::RefreshItemData(const std::vector<P_Shop>& pShops, const std::vector<engine::Ref<ShopList>>& cells,
                                 const engine::TemplateName& cellTemplate) {
    // The cell kind is told from its template: cells made from the vertical one are filled as
    // units, the others not.
    const bool isUnit = cellTemplate == shopVerticalPrefab;
    // Bounded by both lists, since spare cells from a longer filling have no entry.
    for (std::size_t i = 0; i < pShops.size() && i < cells.size(); ++i)
        if (cells[i]) cells[i]->SetData(engine::Ref<UiShopMenu>(*this), &pShops[i], isUnit);
}

void UiShopMenu::Back() {
    PlayScreenSound(SFX::back_button);
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) ui->BackToMenu();
}

void UiShopMenu::OpenRewardedAdsPopUp() {
    PlayScreenSound(SFX::button);
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) ui->ShowPopup(UIManager::Popup::RewardedAdsPopup);
    const engine::Ref<UserDataManager> users = UserDataManager::Instance();
    GameManager::SendAnalyticEvent("OPEN_REWARDED_ADS_POPUP_SHOP", "NickName", users ? users->Nickname() : std::string());
}

void UiShopMenu::ShowBattleTokenInfo() {
    PlayScreenSound(SFX::button);
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) ui->ShowItemInfoPopUp(N_Constants::BATTLE_TOKEN);
}

void UiShopMenu::playSfxButton() { PlayScreenSound(SFX::button); }

// ---- the buy road

bool UiShopMenu::PurchaseInFlight() {
    // Without a GameManager nothing counts as pending; BuyItem tests for the manager itself before
    // it sends.
    const engine::Ref<GameManager> game = GameManager::Instance();
    return game && game->isBuyItem;
}

// Starts from the texts for Bit and replaces them for crystals and battle tokens. Any other
// currency returns without a message, whatever onYes holds.
void UiShopMenu::ShowShortageMessage(const std::string& currency, engine::Action<> onYes) {
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (!ui) return;
    const char* title = "lbl_not_enough_bit";
    const char* text = "lbl_get_more_bit";
    if (currency == N_Constants::CRYSTAL) {
        title = "lbl_not_enough_crystal";
        text = "lbl_get_more_crystal";
    } else if (currency == N_Constants::BATTLE_TOKEN) {
        title = "lbl_not_enough_token";
        text = "lbl_get_more_token";
    } else if (currency != N_Constants::BIT) {
        return;
    }
    ui->ShowMessagePopUp(Label(title), Label(text), Label("lbl_yes"), Label("lbl_no"), onYes, true, true, 1, false, "",
                         false, false);
}

// Chooses what "yes" leads to: ShowBit, GetMoreCrystal, or the shadow battle mode for tokens. If
// the mode screen is not there, the token message still appears but its "yes" has no action.
// ShowBit also stands for an unknown currency, which ShowShortageMessage then drops.
void UiShopMenu::ShowShortage(const std::string& currency) {
    engine::Action<> onYes(*this, &UiShopMenu::ShowBit);
    if (currency == N_Constants::CRYSTAL) {
        onYes = engine::Action<>(*this, &UiShopMenu::GetMoreCrystal);
    } else if (currency == N_Constants::BATTLE_TOKEN) {
        const engine::Ref<UIManager> ui = UIManager::Instance();
        const engine::Ref<UiSelectPvpMode> pvp = ui ? ui->GetPVPSelectMode() : engine::Ref<UiSelectPvpMode>();
        onYes = pvp ? engine::Action<>(*pvp, &UiSelectPvpMode::GoToShadowBattleMode) : engine::Action<>();
    }
    ShowShortageMessage(currency, onYes);
}

void UiShopMenu::GetMoreCrystal() {
    // Crystals are offered through rewarded ads, so when the ads button is switched off a "yes"
    // does nothing.
    if (rewardedAdsPopUpButton && rewardedAdsPopUpButton->ActiveSelf()) OpenRewardedAdsPopUp();
}

// Here the entry's own currency decides. If no balance can be read for it, the call ends without
// popup or message, whereas BuyBattleShop and BuyBit count a missing balance as 0 and report a
// shortage for any price above that.
void UiShopMenu::BuyRecommendItem(std::string itemId, int quantity, std::shared_ptr<const P_Item> currency,
                                  const P_Shop& entry, int price) {
    buyItemId = std::move(itemId);
    toItem = ItemOf(entry.ToID());
    valueBuy = quantity;
    priceItem = price;
    const std::string currencyId = currency ? currency->id : std::string();
    const std::optional<int> held = shopui::HeldCurrency(currencyId);
    if (!held) return;
    // A balance equal to the price is enough: 50 held buys at 50, 49 leads to the shortage
    // message.
    if (*held >= priceItem) SetDataPopUp(entry, currency, false, true);
    else ShowShortage(currencyId);
}

// The balance is checked in battle tokens whatever currency is passed; that argument only goes on
// to SetDataPopUp.
void UiShopMenu::BuyBattleShop(std::string itemId, int quantity, std::shared_ptr<const P_Item> currency,
                               const P_Shop& entry, int price) {
    buyItemId = std::move(itemId);
    toItem = ItemOf(entry.ToID());
    valueBuy = quantity;
    priceItem = price;
    if (shopui::HeldCurrency(N_Constants::BATTLE_TOKEN).value_or(0) >= priceItem) SetDataPopUp(entry, currency, false, true);
    else ShowShortage(N_Constants::BATTLE_TOKEN);
}

void UiShopMenu::BuyBit(std::string itemId, int quantity, std::shared_ptr<const P_Item> currency, const P_Shop& entry,
                        int price, int stepQuantity) {
    buyItemId = std::move(itemId);
    toItem = ItemOf(entry.ToID());
    valueBuy = quantity;
    priceItem = price;
    toItemQuantity = stepQuantity;
    if (shopui::HeldCurrency(N_Constants::CRYSTAL).value_or(0) >= priceItem) {
        SetDataPopUp(entry, currency, false, true);
        return;
    }
    // The buy popup is hidden at once, without the closing animation, so it does not stand with
    // the shortage message.
    shopui::SetShown(buyPopUp, false);
    ShowShortage(N_Constants::CRYSTAL);
}

// Fills the buy fields from the entry, overwriting what the Buy methods put there, and opens the
// popup. The fields are what MinBuy, MaxBuy and BuyItem work on afterwards, so they must agree
// with each other when this returns.
void UiShopMenu::SetDataPopUp(const P_Shop& entry, std::shared_ptr<const P_Item> currency,
                              [[maybe_unused]] bool isOneItem, bool isCanChangeValue) {
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (ui) ui->SetBackButtonDevice(engine::Action<>(*this, &UiShopMenu::CloseBuyPopUp));
    shopui::SetShown(changeValue, isCanChangeValue);
    if (popUpOwned) popUpOwned->GetGameObject().SetActive(isCanChangeValue);
    const std::string currencyId = currency ? currency->id : std::string();
    // Only the three shop currencies go further; for any other the buy fields and the popup's
    // texts stay as they were.
    if (currencyId != N_Constants::BIT && currencyId != N_Constants::CRYSTAL && currencyId != N_Constants::BATTLE_TOKEN)
        return;
    buyItemId = entry.ID();
    toItem = ItemOf(entry.ToID());
    valueOwned = CheckOwnedValue(toItem.get());
    fromItem = currency;
    valueBuy = toItemQuantity = entry.ToQuantity();
    fromItemQuantity = entry.FromQuantity();
    // FromQuantity is the price of a single unit and ToQuantity the starting amount and step. With
    // 3 and 10 the popup opens at quantity 10 and price 30.
    priceItem = fromItemQuantity * toItemQuantity;
    fromItemId = currencyId;
    shopui::SetSprite(popUpBuyFromIcon, currencyId);
    // An entry that names no item and is paid in Bit gets a fixed icon, as there is no item id to
    // take one from.
    shopui::SetSprite(popUpItemIcon, entry.ToID().empty() && currencyId == N_Constants::BIT ? "IM993" : entry.ToID());
    shopui::SetText(popUpOwned, engine::text::ToUpper(Label("lbl_owned")) + ": " + std::to_string(valueOwned));
    RefreshBuyTexts();
    if (toItem) {
        SetTextUI(popUpItemName, toItem->name, true);
        SetTextUI(popUpItemDescription, toItem->description, false);
    }
    // BuyBit compared the balance with the price it was given; this compares it with the price
    // worked out above. On the Bit tab a shortfall leaves the popup closed, with its fields
    // already filled.
    if (currencyId == N_Constants::CRYSTAL && stateShowed == ShopState::Bit &&
        shopui::HeldCurrency(N_Constants::CRYSTAL).value_or(0) < priceItem)
        return;
    OpenBuyPopUp();
}

void UiShopMenu::RefreshBuyTexts() {
    shopui::SetText(popUpValueBuy, std::to_string(valueBuy));
    shopui::SetText(popUpPrice, std::to_string(priceItem));
}

// Accepts null, as toItem may be unknown, and gives 0 for that, for missing user data and for an
// item the player does not own.
int UiShopMenu::CheckOwnedValue(const P_Item* item) {
    const engine::Ref<UserDataManager> users = UserDataManager::Instance();
    if (!item || !users) return 0;
    const std::shared_ptr<P_Item> owned = users->GetItemById(item->id);
    return owned ? owned->quantity : 0;
}

void UiShopMenu::OpenBuyPopUp() {
    const engine::Ref<UIManager> ui = UIManager::Instance();
    // Back has no handler while the popup is being put up; CloseBuyPopUp is bound once it stands.
    if (ui) ui->SetBackButtonDevice({});
    OpenPopUp(buyPopUp, buyPopUpFrame);
    if (ui) ui->SetBackButtonDevice(engine::Action<>(*this, &UiShopMenu::CloseBuyPopUp));
}

void UiShopMenu::CloseBuyPopUp() { ClosePopUp(PopUp::Buy); }

// Goes one step down rather than straight to the lowest amount, with toItemQuantity as the step.
// The price is worked out again from the new quantity, so the two cannot drift apart: at 3 a unit,
// quantity 20 costs 60.
void UiShopMenu::MinBuy() {
    valueBuy = shoprules::LessQuantity(valueBuy, toItemQuantity);
    priceItem = valueBuy * fromItemQuantity;
    RefreshBuyTexts();
    PlayScreenSound(SFX::button);
}

// The counterpart of MinBuy, one step up. The balance is not looked at here, so the quantity can
// pass what the player can pay; BuyItem checks it.
void UiShopMenu::MaxBuy() {
    valueBuy = shoprules::MoreQuantity(valueBuy, toItemQuantity);
    priceItem = valueBuy * fromItemQuantity;
    RefreshBuyTexts();
    PlayScreenSound(SFX::button);
}

void UiShopMenu::BuyItem() {
    PlayScreenSound(SFX::button);
    // One purchase at a time: game control keeps one pending callback, and the answer applies
    // what was sent.
    if (PurchaseInFlight()) return;
    // Checked again although the Buy methods did so, because the quantity may have been raised in
    // the popup since.
    const std::optional<int> held = shopui::HeldCurrency(fromItemId);
    if (!held) return;
    if (*held < priceItem) {
        CloseBuyPopUp();
        ShowShortage(fromItemId);
        return;
    }
    const engine::Ref<GameManager> game = GameManager::Instance();
    if (!game) return;
    // Copied before sending, for two reasons: OnBoughtItem ignores an answer when purchaseSent is
    // empty, and the buy fields may be filled for another entry before the answer comes.
    purchaseSent = SentPurchase{buyItemId, toItem, valueBuy, priceItem, fromItemId};
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) ui->ActivateLoadingProcess(true, false);
    game->BuyItem(buyItemId, valueBuy, engine::Action<const P_TxShop*>(*this, &UiShopMenu::OnBoughtItem));
    CloseBuyPopUp();
}

void UiShopMenu::OnBoughtItem([[maybe_unused]] const P_TxShop* tx) {
    // The copy is cleared on the first answer, so a repeated one cannot charge the currency or add
    // the item a second time.
    if (!purchaseSent) return;
    const SentPurchase bought = *purchaseSent;
    purchaseSent.reset();
    PlayScreenSound(SFX::buy_coin);
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (ui) ui->ActivateLoadingProcess(false, false);
    // Spent before the popup is filled, because OpenPurchasedPopUp writes the token balance anew.
    shopui::SpendCurrency(bought.currency, bought.price);
    if (const engine::Ref<UiWorkshopMenu> workshop = ui ? ui->GetWorkshop() : engine::Ref<UiWorkshopMenu>())
        workshop->AddItemToInventory(bought.item, bought.quantity);
    // Stays set after the popup closes; ClosePopUp and GoToWorkshop read the item from it.
    shownPurchase = bought;
    SetDataPurchasedPopUp();
}

void UiShopMenu::SetDataPurchasedPopUp() {
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (ui) ui->SetBackButtonDevice(engine::Action<>(*this, &UiShopMenu::ClosePurchasedPopUp));
    const std::shared_ptr<const P_Item>& item = shownPurchase.item;
    // A bit pack is shown under the name of Bit itself instead of the pack's own name, and can be
    // unpacked.
    const bool bitPack = item && DataViewManager::IsPackBit(item->id);
    if (bitPack) {
        const std::shared_ptr<const P_Item> bit = ItemOf(N_Constants::BIT);
        SetTextUI(labelItemName, bit ? bit->name : std::string(), true);
    } else if (item) {
        SetTextUI(labelItemName, item->name, true);
    }
    shopui::SetShown(buttonUnpack, bitPack);
    SetTextUI(labelItemQuantity, std::to_string(shownPurchase.quantity), false);
    shopui::SetSprite(itemGet, item ? item->id : std::string());
    OpenPurchasedPopUp();
    // A codex has a popup of its own, so the unpack and equip buttons below do not concern it; the
    // inventory is synchronised instead.
    if (DataViewManager::IsValidCodex(item.get())) {
        if (const engine::Ref<GameManager> game = GameManager::Instance()) game->GCTsyncInventory();
        return;
    }
    if (DataViewManager::IsValidPackItem(item.get())) {
        shopui::SetShown(buttonUnpack, true);
        shopui::SetShown(buttonEquip, false);
    } else if (DataViewManager::IsValidAugmentationChip(item.get()) || DataViewManager::IsValidPotion(item.get())) {
        shopui::SetShown(buttonUnpack, false);
        shopui::SetShown(buttonEquip, true);
    }
}

void UiShopMenu::OpenPurchasedPopUp() {
    const std::shared_ptr<const P_Item>& item = shownPurchase.item;
    // item is read without a test in this branch, which relies on IsValidCodex being false for
    // null.
    if (DataViewManager::IsValidCodex(item.get())) {
        shopui::SetSprite(codexIcon, item->id);
        shopui::SetText(labelCodexName, engine::text::ToUpper(item->name));
        OpenPopUp(purchasedCodexPopUp, framePurchasedCodexPopUp);
    } else {
        OpenPopUp(purchasedPopUp, framePurchasedPopUp);
    }
    const engine::Ref<UserDataManager> users = UserDataManager::Instance();
    shopui::SetText(labelValueBattleToken, std::to_string(users ? users->GetBattleToken() : 0));
}

void UiShopMenu::ClosePurchasedPopUp() { ClosePopUp(PopUp::Purchased); }

void UiShopMenu::ClosePurchasedCodexPopUp() { ClosePopUp(PopUp::PurchasedCodex); }

void UiShopMenu::GoToWorkshop() {
    ClosePurchasedPopUp();
    PlayScreenSound(SFX::button);
    const engine::Ref<UIManager> ui = UIManager::Instance();
    // Hidden before the test of ui, so the shop goes away even when there is no manager to change
    // the state.
    Hide();
    if (!ui) return;
    ui->SetState(UIManager::ViewState::Workshop, true);
    // The bought item is the one selected in the workshop's inventory.
    if (const engine::Ref<UiWorkshopMenu> workshop = ui->GetWorkshop(); workshop && shownPurchase.item)
        workshop->SetItemSelectedId(shownPurchase.item->id);
}

void UiShopMenu::GoToCodexMenu() {
    ClosePurchasedCodexPopUp();
    Hide();
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) ui->SetState(UIManager::ViewState::SelectCodex, true);
}

// ---- the popups' opening and closing

void UiShopMenu::OpenPopUp(engine::Ref<engine::GameObject> popUp, engine::Ref<engine::RectTransform> frame) {
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (!popUp) return;
    // The popup moves from the shop to the canvas and to the end of its children, which puts it
    // after its siblings there; ClosePopUp moves it back.
    if (ui && ui->canvas) popUp->GetTransform().SetParent(engine::Ref<engine::Transform>(ui->canvas->GetTransform()), false);
    popUp->GetTransform().SetAsLastSibling();
    popUp->SetActive(true);
    if (frame) {
        // A closing animation may still be running on this frame and would pull against the new
        // one.
        engine::Tweens::Kill(*frame);
        engine::Tweens::Scale(frame, {1.1f, 1.1f, 1.0f}, 0.2f).From(glm::vec3(0.0f)).SetEase(engine::Ease::IN_QUAD);
        // Waits 0.2 s, exactly as long as the first tween runs, so the frame grows from 0 to 1.1
        // and then settles at 1 after 0.4 s in all.
        engine::Tweens::Scale(frame, glm::vec3(1.0f), 0.2f)
            .From(glm::vec3(1.1f, 1.1f, 1.0f))
            .SetDelay(0.2f)
            .SetEase(engine::Ease::IN_QUAD);
        engine::Tweens::Alpha(engine::Ref<engine::GameObject>(frame->GetGameObject()), 1.0f, 0.3f).From(0.0f).SetEase(engine::Ease::IN_QUAD);
    }
    if (ui) ui->makeDimmerForPopup();
}

void UiShopMenu::ClosePopUp(PopUp which) {
    const engine::Ref<engine::GameObject> popUp =
        which == PopUp::Buy ? buyPopUp : which == PopUp::Purchased ? purchasedPopUp : purchasedCodexPopUp;
    const engine::Ref<engine::RectTransform> frame = which == PopUp::Buy         ? buyPopUpFrame
                                                     : which == PopUp::Purchased ? framePurchasedPopUp
                                                                                 : framePurchasedCodexPopUp;
    PlayScreenSound(SFX::back_button);
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (ui) {
        // With the popup closing, the device's back button leaves the shop again instead of
        // closing a popup.
        ui->SetBackButtonDevice(engine::Action<>(*this, &UiShopMenu::Back));
        ui->RemoveDimmerForPopup();
    }
    if (popUp) {
        // Back under the shop, so that the popup is hidden together with it.
        popUp->GetTransform().SetParent(engine::Ref<engine::Transform>(GetTransform()), false);
        popUp->GetTransform().SetAsLastSibling();
    }
    if (frame) {
        engine::Tweens::Kill(*frame);
        engine::Tweens::Scale(frame, {1.1f, 1.1f, 1.0f}, 0.2f).From(glm::vec3(1.0f)).SetEase(engine::Ease::IN_QUAD);
        engine::Tweens::Scale(frame, glm::vec3(0.3f), 0.2f).From(glm::vec3(1.1f)).SetEase(engine::Ease::IN_QUAD);
        engine::Tweens::Alpha(engine::Ref<engine::GameObject>(frame->GetGameObject()), 0.0f, 0.3f).From(1.0f).SetEase(engine::Ease::IN_QUAD);
    }
    // After a codex is bought the tab is filled again, so the owned codex leaves it.
    const bool reopenTab = which != PopUp::Buy && DataViewManager::IsValidCodex(shownPurchase.item.get());
    // Started on the UIManager so that the closing finishes even if the shop is hidden right
    // after, as in GoToWorkshop. reopenTab is settled now, since shownPurchase could change during
    // the wait.
    if (ui) ui->StartRoutine(ClosePopUpSteps(engine::Ref<UiShopMenu>(*this), which, reopenTab), "shopPopUp");
}

engine::Routine UiShopMenu::ClosePopUpSteps(engine::Ref<UiShopMenu> shop, PopUp which, bool reopenTab) {
    // As long as the fade in ClosePopUp, so the popup is switched off only once it is invisible.
    co_await engine::WaitForSecondsRealtime(0.3);
    if (!shop) co_return;
    const engine::Ref<UIManager> ui = UIManager::Instance();
    // The buy popup needs no more than hiding: closing it changes neither the balance nor the
    // entries of the tab.
    if (which == PopUp::Buy) {
        shopui::SetShown(shop->buyPopUp, false);
        co_return;
    }
    if (shop->GetGameObject().ActiveInHierarchy())
        shopui::SetShown(which == PopUp::Purchased ? shop->purchasedPopUp : shop->purchasedCodexPopUp, false);
    const engine::Ref<UserDataManager> users = UserDataManager::Instance();
    shopui::SetText(shop->labelValueBattleToken, std::to_string(users ? users->GetBattleToken() : 0));
    if (ui) ui->RemoveDimmerForPopup();
    // Calls OpenTab because Open would return at once for the tab already shown.
    if (reopenTab) shop->OpenTab(shop->stateShowed);
}
