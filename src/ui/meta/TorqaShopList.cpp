/*
 * Fills one Torqa offer cell and carries its purchase through. SetData stores the offer and lowers
 * the price if a discount applies; that one stored price is then shown, compared with the balance
 * and sent. A press leads either to a shortage message or to a purchase recorded on the shared
 * UITorqaShop. The answer is settled from that record and not from the cell's fields, which
 * SetData may have refilled in the meantime.
 */
#include "ui/meta/TorqaShopList.h"

#include "control/GameManager.h"
#include "data/B_Torqa.h"
#include "data/DataManager.h"
#include "data/P_Torqa.h"
#include "data/UserDataManager.h"
#include "engine/core/TextHelper.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/N_Constants.h"
#include "ui/battle/UiSelectPvpMode.h"
#include "ui/framework/ScreenActions.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UiHeader.h"
#include "ui/meta/ShopRules.h"
#include "ui/meta/ShopScreenHelpers.h"
#include "ui/meta/UITorqaShop.h"
#include "ui/meta/UiShopMenu.h"

namespace {

bool IsUnlocked(const std::string& torqaId) {
    const engine::Ref<UserDataManager> users = UserDataManager::Instance();
    if (!users || torqaId.empty()) return false;
    // The first entry with this id decides. An id without an entry counts as locked, as does an
    // empty one, so an evolution row that names no lower form cannot earn a discount.
    for (const TorqaState& state : users->TorqasState())
        if (state.torqa && state.torqa->id == torqaId) return state.state == UnlockTorqaState::Unlocked;
    return false;
}

} // namespace

void TorqaShopList::SetData(std::shared_ptr<P_Torqa> pTorqa, const P_Shop& pShop, engine::Ref<UITorqaShop> shop,
                            bool isOwned) {
    torqa = std::move(pTorqa);
    shopId = pShop.ID();
    torqaId = torqa ? torqa->id : std::string();
    torqaName = torqa ? torqa->Name() : std::string();
    price = pShop.FromQuantity();
    fromItemId = pShop.FromID();
    torqaShop = shop;
    isOwn = isOwned;
    shopui::SetSprite(iconTorqa, torqaId);
    shopui::SetText(labelTorqaName, torqaName);
    // Must follow the assignments above, since it reads the torqa, its id, the price and the
    // ownership flag.
    SetPrice();
    if (iconFromItem) iconFromItem->GetGameObject().SetActive(!isOwn);
    if (!isOwn) shopui::SetSprite(iconFromItem, fromItemId);
    shopui::SetSprite(buttonBuyIcon, isOwn ? "button_7" : "button_5");
}

// A Mega is discounted when its Kilo form is unlocked, a Giga when its Mega form is; other ranks
// pay in full. The scan goes on past rows that do not qualify, so one unlocked lower form among
// several is enough.
bool TorqaShopList::HasDiscount() const {
    const TorqaRank rank = torqa && torqa->rank ? static_cast<TorqaRank>(torqa->rank->id) : TorqaRank::None;
    if (rank != TorqaRank::Mega && rank != TorqaRank::Giga) return false;
    const engine::Ref<DataManager> data = DataManager::Instance();
    if (!data) return false;
    for (const std::shared_ptr<B_TorqaEvo>& evo : data->GetAllEvos()) {
        if (!evo) continue;
        if (rank == TorqaRank::Mega && evo->MegaID() == torqaId && IsUnlocked(evo->KiloID())) return true;
        if (rank == TorqaRank::Giga && evo->GigaID() == torqaId && IsUnlocked(evo->MegaID())) return true;
    }
    return false;
}

void TorqaShopList::SetPrice() {
    // This overwrites the price, so it may run only once for each price taken from the offer: 1000
    // becomes 750, and a second run would make it 563.
    if (HasDiscount()) price = shoprules::DiscountedPrice(price);
    if (!labelPrice) return;
    if (isOwn) {
        const engine::Ref<DataManager> data = DataManager::Instance();
        labelPrice->SetText(engine::text::ToUpper(data ? data->GetLabel("lbl_owned") : std::string("lbl_owned")));
        labelPrice->GetTransform().localPosition = glm::vec3(0.0f);
    } else {
        labelPrice->SetText(std::to_string(price));
    }
}

void TorqaShopList::BuyItem() {
    if (isOwn) return;
    PlayScreenSound(SFX::button);
    if (!torqaShop) return;
    torqaShop->SetTorqaIdBuyes(torqaId);
    const std::optional<int> held = shopui::HeldCurrency(fromItemId);
    // An offer priced in anything but the three known currencies ends here without a message.
    if (!held) return;
    const engine::Ref<UIManager> ui = UIManager::Instance();
    const engine::Ref<UiShopMenu> shop = ui ? ui->GetShop() : engine::Ref<UiShopMenu>();
    // Holding exactly the price is enough to buy.
    if (*held < price) {
        torqaShop->HideMenu();
        // The action stays empty when the screen it would lead to is absent, but the message is
        // shown all the same. HeldCurrency has already ruled out unknown items, so the last branch
        // is left with crystals.
        engine::Action<> onYes;
        if (fromItemId == N_Constants::BIT) onYes = engine::Action<>(*this, &TorqaShopList::BuyBit);
        else if (fromItemId == N_Constants::BATTLE_TOKEN) {
            if (const engine::Ref<UiSelectPvpMode> pvp = ui ? ui->GetPVPSelectMode() : engine::Ref<UiSelectPvpMode>())
                onYes = engine::Action<>(*pvp, &UiSelectPvpMode::GoToShadowBattleMode);
        } else if (shop) {
            onYes = engine::Action<>(*shop, &UiShopMenu::GetMoreCrystal);
        }
        UiShopMenu::ShowShortageMessage(fromItemId, onYes);
        return;
    }
    // One purchase at a time: the answer applies the top and price sent here.
    if (UiShopMenu::PurchaseInFlight()) return;
    const engine::Ref<GameManager> game = GameManager::Instance();
    if (!game) return;
    // Written before the request, because SuccesBuy drops an answer that finds no record, and
    // after the GameManager test, so that no record is left behind without a request.
    torqaShop->purchaseSent = UITorqaShop::SentPurchase{shopId, torqaId, price, fromItemId};
    if (ui) ui->ActivateLoadingProcess(true, false);
    game->BuyItem(shopId, 1, engine::Action<const P_TxShop*>(*this, &TorqaShopList::SuccesBuy));
}

void TorqaShopList::BuyBit() {
    if (const engine::Ref<GameManager> game = GameManager::Instance())
        game->RefreshShop(engine::Action<bool>(*this, &TorqaShopList::OnShopRefreshedToBit));
}

void TorqaShopList::OnShopRefreshedToBit([[maybe_unused]] bool isSuccess) {
    if (torqaShop) torqaShop->HideMenu();
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (!ui) return;
    // The tab is chosen before the menu is shown. The refresh result is not consulted, so the shop
    // opens on Bit even after a failed refresh.
    if (const engine::Ref<UiShopMenu> shop = ui->GetShop()) shop->stateShowed = ShopState::Bit;
    ui->ShowShopMenu();
}

void TorqaShopList::ShowTorqaInfo() {
    if (torqaShop) torqaShop->ShowTorqaInfo(torqaId, isOwn);
}

void TorqaShopList::SuccesBuy([[maybe_unused]] const P_TxShop* tx) {
    if (!torqaShop || !torqaShop->purchaseSent) return;
    // Copied before the reset destroys the original. With the record gone, a repeated answer stops
    // at the test above and cannot spend twice.
    const UITorqaShop::SentPurchase bought = *torqaShop->purchaseSent;
    torqaShop->purchaseSent.reset();
    shopui::SpendCurrency(bought.currency, bought.price);
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (ui) ui->ActivateLoadingProcess(false, false);
    torqaShop->OnSuccesBuy(bought.torqaId);
    // The header is refilled last, after the price has been taken off the balance.
    if (const engine::Ref<UiHeader> header = ui ? ui->GetHeaderUI() : engine::Ref<UiHeader>()) header->SetData();
}
