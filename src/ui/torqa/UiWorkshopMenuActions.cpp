// The workshop's item actions: the use, sell, unpack, use-tools, build and find buttons of the
// right-hand frame, the sell popup and the got-items popup.
#include <charconv>

#include "control/ControlMessages.h"
#include "control/GameManager.h"
#include "data/DataViewManager.h"
#include "data/N_Item.h"
#include "data/P_Torqa.h"
#include "data/UserDataManager.h"
#include "engine/core/Objects.h"
#include "engine/core/TextHelper.h"
#include "engine/ui/Text.h"
#include "foundation/GameEnums.h"
#include "foundation/N_Constants.h"
#include "ui/framework/ScreenActions.h"
#include "ui/framework/ScreenWaits.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UiHeader.h"
#include "ui/torqa/UiManageTorqaList.h"
#include "ui/torqa/UiWorkshopMenu.h"
#include "ui/torqa/UnpackListWorkshop.h"
#include "ui/torqa/WorkshopRules.h"

using workshop::SetShown;

namespace {

// Yields null when there is no DataViewManager, so every caller has to cope with an item that has
// no record.
std::shared_ptr<const P_Item> ItemRecord(const std::string& id) {
    const engine::Ref<DataViewManager> views = DataViewManager::Instance();
    return views ? views->GetItemByID(id) : nullptr;
}

void SetText(const engine::OptRef<engine::Text>& label, const std::string& text) {
    if (label) label->SetText(text);
}

void Busy(bool on) {
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) ui->ActivateLoadingProcess(on, false);
}

engine::Ref<UiHeader> Header() {
    const engine::Ref<UIManager> ui = UIManager::Instance();
    return ui ? ui->GetHeaderUI() : engine::Ref<UiHeader>();
}

// With three owned the line reads as the translated label followed by ": 3".
std::string OwnedLine(int owned) { return ControlLabel("lbl_owned") + ": " + std::to_string(owned); }

// The got-items popup; runs on the screen manager, holding the workshop by handle.
engine::Routine GotUnpackSteps(engine::Ref<UiWorkshopMenu> menu, std::vector<N_Item> items) {
    // Both parameters are held by value in the coroutine, so the item list outlives the caller,
    // and the handle can be tested again after the wait.
    if (!menu || items.empty()) co_return;
    const engine::Ref<UserDataManager> user = UserDataManager::Instance();
    // The first entry alone decides this branch. Energy goes straight to the player's counter,
    // with no popup and no rows, and one unit of the opened item is taken off before leaving.
    if (items.front().ItemID() == N_Constants::ENERGY) {
        if (const engine::Ref<UiHeader> header = Header()) header->ActivateGotEnergyFx();
        if (user) user->AddEnergy(items.front().Quantity());
        if (const engine::Ref<UiHeader> header = Header()) {
            // The header is refreshed after AddEnergy so that it draws the new amount.
            header->SetData();
            header->SetEnergy();
        }
        menu->SubstractItem(menu->GetItemSelectedId(), 1);
        co_return;
    }
    menu->unpackListPItem.clear();
    // Rows of an earlier unpack are destroyed and dropped from the list before new ones are made,
    // then the routine waits one screen step. The workshop may be gone when it resumes, hence the
    // second test of the handle.
    if (!menu->unpackGetList.empty()) {
        for (const engine::Ref<UnpackListWorkshop>& row : menu->unpackGetList)
            if (row) engine::Destroy(row->GetGameObject());
        menu->unpackGetList.clear();
        co_await ScreenStep();
        if (!menu) co_return;
    }
    menu->OpenWorkShopPopUp(UiWorkshopMenu::PopUpWorkshop::YouGot);
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::shared_ptr<const P_Item> record = ItemRecord(items[i].ItemID());
        // A null record is pushed too, so index i in this list keeps matching item i and the index
        // handed to the row.
        menu->unpackListPItem.push_back(record);
        if (menu->unpackGetItemTemplate) {
            const engine::Ref<engine::GameObject> copy = engine::Instantiate(
                menu->unpackGetItemTemplate->GetGameObject(), engine::Ref<engine::Transform>(menu->containerItemUnpack));
            if (const engine::Ref<UnpackListWorkshop> row = copy ? copy->GetComponent<UnpackListWorkshop>() : engine::Ref<UnpackListWorkshop>()) {
                row->SetData(static_cast<int>(i), record, items[i].Quantity(), menu, {});
                menu->unpackGetList.push_back(row);
            }
        }
        // This stands outside the template test: the items reach the inventory even when no row
        // can be built to show them.
        menu->AddItemToInventory(record, items[i].Quantity());
    }
    if (items.front().ItemID() == N_Constants::BIT)
        if (const engine::Ref<UiHeader> header = Header()) header->ActivateGotBitFx();
    // The contents have been added by now, so the opened item itself is reduced by one.
    menu->SubstractItem(menu->GetItemSelectedId(), 1);
}

} // namespace

void UiWorkshopMenu::ClickUse() {
    // The fallback item has no action of its own. Its five action buttons are hidden and the
    // update button takes their place.
    if (itemSelectedId == DataViewManager::FALLBACK_ITEM) {
        for (const auto* button : {&useButton, &buildButton, &unpackButton, &sellButton, &useToolsButton}) SetShown(*button, false);
        SetShown(updateGameButton, true);
        return;
    }
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (!ui) return;
    // The selected type is kept as a plain number. Types without a case, including unknown
    // numbers, do nothing.
    switch (static_cast<ItemType>(itemSelectedType)) {
    case ItemType::Consumable:
    case ItemType::AugmentedChip: OpenAugmentation(); break;
    case ItemType::Part: {
        const engine::Ref<DataViewManager> views = DataViewManager::Instance();
        const std::shared_ptr<P_Torqa> torqa = views ? views->GetTorqaByItem(itemSelectedId) : nullptr;
        // A part leads to its torqa's evolution, which needs both a torqa found for the part and
        // the list screen; if either is null the press has no effect.
        if (const engine::Ref<UiManageTorqaList> list = ui->GetManageTorqaList(); torqa && list) list->EvolveOnHome(torqa->id);
        break;
    }
    case ItemType::Equipment: ui->ShowSelectGCT(); break;
    case ItemType::Blueprint: OpenBuild(); break;
    case ItemType::TorqaData: OpenConvert(); break;
    case ItemType::PVPCurrency: ui->ShowShopMenu(); break;
    case ItemType::Vovozuv: ui->ShowSelectVovozuv(); break;
    case ItemType::Trail: ui->ShowSelectTrail(); break;
    case ItemType::Codex: ui->ShowSelectCodex(); break;
    default: break;
    }
}

// This is the amount that may be sold, not a plain inventory count: five units of an item that
// CanBeSold rejects still give 0. A record without a type is judged as type 0, and an item with no
// inventory entry gives 0.
int UiWorkshopMenu::CheckOwnedValue(const std::shared_ptr<const P_Item>& itm) {
    const engine::Ref<UserDataManager> user = UserDataManager::Instance();
    if (!itm || !user || !workshop::CanBeSold(itm->type ? itm->type->id : 0)) return 0;
    const std::shared_ptr<P_Item> entry = user->GetItemById(itm->id);
    return entry ? entry->quantity : 0;
}

namespace {

// Keeps soldGetBit and the three labels in step with quantitySell: a quantity of 3 at a unit price
// of 20 stores 60 and shows "3" and "60". It does not limit the quantity, so the callers keep it
// in range before calling.
void ShowSellTotal(UiWorkshopMenu& menu, int unitPrice, int owned) {
    menu.soldGetBit = menu.quantitySell * unitPrice;
    SetText(menu.lblDescSellQuantity, std::to_string(menu.quantitySell));
    SetText(menu.lblSellPrice, std::to_string(menu.soldGetBit));
    SetText(menu.lblSellValue, OwnedLine(owned));
}

int UnitPrice(const std::shared_ptr<const P_Item>& item) { return item ? item->sellPrice : 0; }

} // namespace

void UiWorkshopMenu::OpenSellItem() {
    PlayScreenSound(SFX::button);
    const std::shared_ptr<const P_Item> item = ItemRecord(itemSelectedId);
    const int owned = CheckOwnedValue(item);
    workshop::SetItemSprite(sellImgIcon, itemSelectedId);
    SetText(lblNameSellItem, item ? item->name : std::string());
    SetText(lblDescSellItem, item ? item->description : std::string());
    OpenWorkShopPopUp(PopUpWorkshop::Sell);
    // Must be set before ShowSellTotal, which multiplies by it; otherwise the count left from the
    // previous sale would be shown.
    quantitySell = 1;
    ShowSellTotal(*this, UnitPrice(item), owned);
}

void UiWorkshopMenu::AddSellQuantity() {
    const std::shared_ptr<const P_Item> item = ItemRecord(itemSelectedId);
    const int owned = CheckOwnedValue(item);
    // The owned amount is read again on each press, so the ceiling follows the current inventory.
    // With 3 owned the count goes 1, 2, 3, and further presses only play the sound.
    if (quantitySell < owned) {
        ++quantitySell;
        ShowSellTotal(*this, UnitPrice(item), owned);
    }
    PlayScreenSound(SFX::button);
}

void UiWorkshopMenu::SubstractSellQuantity() {
    const std::shared_ptr<const P_Item> item = ItemRecord(itemSelectedId);
    // The count stops at 1, so these buttons cannot bring it down to a sale of nothing.
    if (quantitySell > 1) {
        --quantitySell;
        ShowSellTotal(*this, UnitPrice(item), CheckOwnedValue(item));
    }
    PlayScreenSound(SFX::button);
}

// Sends the selected item with the final quantity and closes the popup straight after the call,
// whatever comes of the request. No inventory or Bit is changed here.
void UiWorkshopMenu::SellItem() {
    PlayScreenSound(SFX::buy_coin);
    Busy(true);
    doUserActivity = DoUserActivity::Sell;
    // The shown quantity is the one confirmed; a label that does not read keeps the counted one.
    if (lblDescSellQuantity) {
        const std::string& shown = lblDescSellQuantity->text;
        int value = 0;
        const auto [end, error] = std::from_chars(shown.data(), shown.data() + shown.size(), value);
        // The whole label has to be a number: "12" is taken as 12, while "12x", an empty label or
        // a number too large for an int leaves quantitySell as it was.
        if (error == std::errc() && end == shown.data() + shown.size()) quantitySell = value;
    }
    if (const engine::Ref<GameManager> game = GameManager::Instance()) game->DoSellItem(itemSelectedId, quantitySell);
    ClosePopUp();
}

void UiWorkshopMenu::OpenUnpack() {
    PlayScreenSound(SFX::button);
    // The energy display is brought up to date before the popup opens.
    if (const engine::Ref<UiHeader> header = Header()) header->SetEnergy();
    OpenWorkShopPopUp(PopUpWorkshop::Unpack);
}

// Makes the same request as UseItem; what sets it apart is the activity recorded first, so it is
// already in place if an answer arrives during the call.
void UiWorkshopMenu::Unpack() {
    Busy(true);
    doUserActivity = DoUserActivity::Unpack;
    if (const engine::Ref<GameManager> game = GameManager::Instance()) game->DoUseItem(itemSelectedId, {}, 0);
}

// Leaves doUserActivity at its earlier value, unlike Unpack.
void UiWorkshopMenu::UseItem() {
    Busy(true);
    if (const engine::Ref<GameManager> game = GameManager::Instance()) game->DoUseItem(itemSelectedId, {}, 0);
}

void UiWorkshopMenu::UseToolsItem() {
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (!ui) return;
    using View = UIManager::ViewState;
    // The workshop hides itself before the new state is set. Capturing ui by reference is fine
    // because the lambda is only called within this method.
    const auto enter = [this, &ui](View view) {
        Hide();
        ui->SetState(view, true);
    };
    // The two tickets are recognised by id and tested first, so their id wins over whatever type
    // they carry. They open a popup over the workshop, while the typed items below leave it for
    // another screen. Anything else does nothing.
    if (itemSelectedId == N_Constants::RENAME_TICKET) {
        doUserActivity = DoUserActivity::UseTools;
        ui->ShowPopup(UIManager::Popup::RenamePopup);
    } else if (itemSelectedId == BROADCAST_TICKET) {
        doUserActivity = DoUserActivity::UseTools;
        ui->ShowPopup(UIManager::Popup::PublicBroadcast);
    } else if (itemSelectedType == static_cast<int>(ItemType::Vovozuv)) {
        enter(View::SelectVovozuv);
    } else if (itemSelectedType == static_cast<int>(ItemType::Codex)) {
        enter(View::SelectCodex);
    } else if (itemSelectedType == static_cast<int>(ItemType::Trail)) {
        enter(View::SelectTrail);
    }
}

void UiWorkshopMenu::BuildBlueprint() {
    doUserActivity = DoUserActivity::Build;
    const engine::Ref<GameManager> game = GameManager::Instance();
    // The requirement is set before the convert menu is shown, so the menu opens with it already
    // in place.
    if (game) game->SetEvolveRequiment(1);
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) ui->ShowConvertMenu(itemSelectedId);
    GameManager::SendAnalyticEvent(N_Constants::AnalyticsName(N_Constants::ANALYTICS::BUILD_BLUEPRINT), "itemSelectedId",
                                   itemSelectedId);
    Busy(true);
}

void UiWorkshopMenu::FindItem() {
    PlayScreenSound(SFX::button);
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) ui->ShowNavigationPopUp(itemSelectedId);
}

// Only hands the list over by move; the work is done in GotUnpackSteps, which ignores an empty
// list. The routine is started on the UIManager rather than on this menu.
void UiWorkshopMenu::SetGotUnpack(std::vector<N_Item> items) {
    if (const engine::Ref<UIManager> ui = UIManager::Instance())
        ui->StartRoutine(GotUnpackSteps(engine::Ref<UiWorkshopMenu>(*this), std::move(items)));
}

void UiWorkshopMenu::SetGetConvert([[maybe_unused]] const std::vector<N_Item>& items) {
    OpenWorkShopPopUp(PopUpWorkshop::Unpack);
}
