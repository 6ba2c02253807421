/*
 * Fills the shop with the tops on sale, shows them one rank at a time and leads to the info and
 * convert screens and back. SetData clears the per-rank lists and starts FillSteps, which sorts
 * the offers by rank, makes or reuses a row for each and records how many are filled. Those counts
 * decide which rows, tabs and shop buttons appear. The routines run on the screen manager, and
 * fillRun lets a newer fill end an older one. Closing and buying differ mainly in who sets the
 * back actions afterwards.
 */
#include "ui/meta/UITorqaShop.h"

#include "control/GameManager.h"
#include "data/B_Torqa.h"
#include "data/DataViewManager.h"
#include "data/P_Torqa.h"
#include "data/UserDataManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/framework/ScreenActions.h"
#include "ui/framework/UIBackground.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UiHeader.h"
#include "ui/framework/UiHome.h"
#include "ui/meta/ShopScreenHelpers.h"
#include "ui/meta/TorqaShopList.h"
#include "ui/torqa/Torqa3DView.h"
#include "ui/torqa/UiConvert.h"
#include "ui/torqa/UiWorkshopMenu.h"

namespace {

// A top without a rank gives 0, which AddTorqaToListShop leaves out.
int RankOf(const P_Torqa& torqa) { return torqa.rank ? torqa.rank->id : 0; }

// Shows the first shownCount rows and hides the rest: of 5 rows with a count of 3, rows 0 to 2 are
// shown. Rows outnumber offers when an earlier fill was longer.
void SetRowsShown(const std::vector<engine::Ref<TorqaShopList>>& rows, int shownCount) {
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i]) rows[i]->GetGameObject().SetActive(static_cast<int>(i) < shownCount);
}

void SetTab(const engine::Ref<engine::Image>& tab, const engine::SpriteName& sprite, engine::Color color) {
    if (!tab) return;
    tab->sprite = sprite;
    tab->color = color;
}

} // namespace

// ---- opening and filling

void UITorqaShop::Show() {
    PlayScreenSound(SFX::button);
    SetScreenShown(*this, true);
    if (const engine::Ref<UIManager> ui = UIManager::Instance())
        ui->StartRoutine(ShowSteps(engine::Ref<UITorqaShop>(*this)), "torqaShopShow");
}

engine::Routine UITorqaShop::ShowSteps(engine::Ref<UITorqaShop> shop) {
    const engine::Ref<DataViewManager> views = DataViewManager::Instance();
    shop->SetData(views ? views->GetShopItems(9) : std::nullopt);
    co_await engine::WaitForFixedUpdate();
    if (!shop) co_return;
    // FillSteps waits one step too, and one more for each new row, so on a first opening the
    // counts may still be 0. The rank is then None and no rows are shown; FillSteps shows them
    // itself at its end.
    shop->ShowTorqaItems(shop->HighestFilledRank());
    shop->isBackOpenPopUp = false;
    co_await engine::WaitForFixedUpdate();
    co_await engine::WaitForFixedUpdate();
    if (!shop) co_return;
    if (const engine::Ref<UIManager> ui = UIManager::Instance())
        ui->SetBackButtonDevice(engine::Action<>(*shop, &UITorqaShop::HideMenu));
}

void UITorqaShop::SetData(std::optional<std::vector<P_Shop>> pShopSet) {
    // The lists are emptied at once but refilled a physics step later. The raised fillRun is this
    // fill's number, and an older fill that wakes to a different number stops.
    ClearList();
    if (const engine::Ref<UIManager> ui = UIManager::Instance())
        ui->StartRoutine(FillSteps(engine::Ref<UITorqaShop>(*this), std::move(pShopSet), ++fillRun), "torqaShopFill");
}

engine::Routine UITorqaShop::FillSteps(engine::Ref<UITorqaShop> shop, std::optional<std::vector<P_Shop>> list, int run) {
    co_await engine::WaitForFixedUpdate();
    // A missing list ends the fill after ClearList has run: the shop stays empty, and the tabs and
    // the home button are not updated.
    if (!shop || shop->fillRun != run || !list) co_return;
    shop->pShops = list;
    const engine::Ref<DataViewManager> views = DataViewManager::Instance();
    const engine::Ref<UserDataManager> users = UserDataManager::Instance();
    for (const P_Shop& entry : *list) {
        std::shared_ptr<P_Torqa> torqa = views ? views->GetTorqaByID(entry.ToID()) : nullptr;
        if (!torqa || !users) continue;
        // A top the player's collection does not list is not offered.
        for (const TorqaState& state : users->TorqasState()) {
            if (!state.torqa || state.torqa->id != torqa->id) continue;
            // Each state other than Locked counts as owned. The first matching entry ends the
            // search, so one offer is added at most once.
            shop->AddTorqaToListShop(torqa, entry, state.state != UnlockTorqaState::Locked);
            break;
        }
    }
    // Rows rank by rank, Kilo first; a row made for the first time waits one physics step.
    for (const TorqaRank rank : {TorqaRank::Kilo, TorqaRank::Mega, TorqaRank::Giga}) {
        const std::size_t count = shop->OffersOf(rank);
        int filled = 0;
        for (std::size_t i = 0; i < count; ++i) {
            std::vector<engine::Ref<TorqaShopList>>& rows = *shop->RowsOf(rank);
            if (rows.size() < i + 1) rows.resize(i + 1);
            // A row left from an earlier fill is reused without a wait; only an empty place gets a
            // new cell.
            if (!rows[i]) {
                rows[i] = shopui::MakeCell<TorqaShopList>(shop->torqaShopPrefab, shop->container);
                co_await engine::WaitForFixedUpdate();
                // During the wait a new SetData may have emptied the offer lists, and i would then
                // lie past their end. The run number stops this fill before FillRow reads them.
                if (!shop || shop->fillRun != run) co_return;
            }
            shop->FillRow(rank, i);
            filled = static_cast<int>(i) + 1;
        }
        // Written once the whole rank is done. Until then the count is the 0 from ClearList, so
        // choosing this rank meanwhile shows none of its rows.
        shop->SetFilledRows(rank, filled);
    }
    // Reads all three counts, so it has to follow the loop over the ranks.
    shop->Setavailability();
    // Rows made after the popup opened are shown once they are filled.
    if (shop->IsShown())
        shop->ShowTorqaItems(shop->FilledRows(shop->shownRank) > 0 ? shop->shownRank : shop->HighestFilledRank());
    co_await engine::WaitForFixedUpdate();
}

// The three lists of a rank run in parallel: index i in each describes the same offer, so they
// must grow together. The rank is read before the pointer is moved away, and a rank other than 1,
// 2 or 3 adds nothing.
void UITorqaShop::AddTorqaToListShop(std::shared_ptr<P_Torqa> torqa, const P_Shop& pShop, bool isOwned) {
    if (!torqa) return;
    switch (RankOf(*torqa)) {
    case 1:
        torqaKilo.push_back(std::move(torqa));
        pShopsKilo.push_back(pShop);
        ownedStatusKilo.push_back(isOwned);
        break;
    case 2:
        torqaMega.push_back(std::move(torqa));
        pShopsMega.push_back(pShop);
        ownedStatusMega.push_back(isOwned);
        break;
    case 3:
        torqaGiga.push_back(std::move(torqa));
        pShopsGiga.push_back(pShop);
        ownedStatusGiga.push_back(isOwned);
        break;
    default: break;
    }
}

// The row objects stay for reuse and are only hidden. The offer lists and the filled counts must
// be reset together, or the counts would promise offers that are gone.
void UITorqaShop::ClearList() {
    SetRowsShown(torqaShopListKilo, 0);
    SetRowsShown(torqaShopListMega, 0);
    SetRowsShown(torqaShopListGiga, 0);
    torqaKilo.clear();
    torqaMega.clear();
    torqaGiga.clear();
    pShopsKilo.clear();
    pShopsMega.clear();
    pShopsGiga.clear();
    ownedStatusKilo.clear();
    ownedStatusMega.clear();
    ownedStatusGiga.clear();
    filledKilo = filledMega = filledGiga = 0;
    pShops.reset();
    torqaIdBuyed.clear();
}

std::size_t UITorqaShop::OffersOf(TorqaRank rank) const {
    switch (rank) {
    case TorqaRank::Kilo: return torqaKilo.size();
    case TorqaRank::Mega: return torqaMega.size();
    case TorqaRank::Giga: return torqaGiga.size();
    default: return 0;
    }
}

// The result of RowsOf is used unchecked, so rank must be Kilo, Mega or Giga. Only the row is
// tested against i; the caller keeps i below OffersOf(rank), as the loop in FillSteps does.
void UITorqaShop::FillRow(TorqaRank rank, std::size_t i) {
    const std::vector<engine::Ref<TorqaShopList>>& rows = *RowsOf(rank);
    if (i >= rows.size() || !rows[i]) return;
    const engine::Ref<UITorqaShop> self(*this);
    switch (rank) {
    case TorqaRank::Kilo: rows[i]->SetData(torqaKilo[i], pShopsKilo[i], self, ownedStatusKilo[i]); break;
    case TorqaRank::Mega: rows[i]->SetData(torqaMega[i], pShopsMega[i], self, ownedStatusMega[i]); break;
    case TorqaRank::Giga: rows[i]->SetData(torqaGiga[i], pShopsGiga[i], self, ownedStatusGiga[i]); break;
    default: break;
    }
}

void UITorqaShop::SetFilledRows(TorqaRank rank, int count) {
    if (rank == TorqaRank::Kilo) filledKilo = count;
    else if (rank == TorqaRank::Mega) filledMega = count;
    else if (rank == TorqaRank::Giga) filledGiga = count;
}

// The null for other ranks is what lets ShowTorqaItems stop with everything hidden.
std::vector<engine::Ref<TorqaShopList>>* UITorqaShop::RowsOf(TorqaRank rank) {
    switch (rank) {
    case TorqaRank::Kilo: return &torqaShopListKilo;
    case TorqaRank::Mega: return &torqaShopListMega;
    case TorqaRank::Giga: return &torqaShopListGiga;
    default: return nullptr;
    }
}

int UITorqaShop::FilledRows(TorqaRank rank) const {
    switch (rank) {
    case TorqaRank::Kilo: return filledKilo;
    case TorqaRank::Mega: return filledMega;
    case TorqaRank::Giga: return filledGiga;
    default: return 0;
    }
}

// Picks the rank to open on: with 4 Kilo, 2 Mega and no Giga rows filled it is Mega. None means
// that no row is filled.
TorqaRank UITorqaShop::HighestFilledRank() const {
    if (filledGiga > 0) return TorqaRank::Giga;
    if (filledMega > 0) return TorqaRank::Mega;
    if (filledKilo > 0) return TorqaRank::Kilo;
    return TorqaRank::None;
}

// A single filled row of whatever rank makes the shop available on home and in the manager, while
// each tab depends on its own rank's count.
void UITorqaShop::Setavailability() {
    const engine::Ref<UIManager> ui = UIManager::Instance();
    const bool any = filledKilo > 0 || filledMega > 0 || filledGiga > 0;
    if (ui) {
        if (const engine::Ref<UiHome> home = ui->GetHomeUI()) home->SetActiveTorqaShopButton(any);
        ui->SetTorqaShopAvailable(any);
    }
    if (kiloToggle) kiloToggle->GetGameObject().SetActive(filledKilo > 0);
    if (megaToggle) megaToggle->GetGameObject().SetActive(filledMega > 0);
    if (gigaToggle) gigaToggle->GetGameObject().SetActive(filledGiga > 0);
}

// ---- ranks

void UITorqaShop::ShowKiloTorqa() {
    PlayScreenSound(SFX::button);
    ShowTorqaItems(TorqaRank::Kilo);
}

void UITorqaShop::ShowMegaTorqa() {
    PlayScreenSound(SFX::button);
    ShowTorqaItems(TorqaRank::Mega);
}

void UITorqaShop::ShowGigaTorqa() {
    PlayScreenSound(SFX::button);
    ShowTorqaItems(TorqaRank::Giga);
}

// Switches all rows and tabs off and then one rank on, so it needs no knowledge of what was shown
// before.
void UITorqaShop::ShowTorqaItems(TorqaRank rank) {
    SetRowsShown(torqaShopListKilo, 0);
    SetRowsShown(torqaShopListMega, 0);
    SetRowsShown(torqaShopListGiga, 0);
    SetTab(kiloToggle, kiloOff, OTHER_COLOR);
    SetTab(megaToggle, megaOff, OTHER_COLOR);
    SetTab(gigaToggle, gigaOff, OTHER_COLOR);
    std::vector<engine::Ref<TorqaShopList>>* rows = RowsOf(rank);
    if (!rows) return;
    // Set only for a real rank. After a call with None it still holds the last one shown, and
    // FillSteps returns to that rank if it has rows again.
    shownRank = rank;
    const char* frame = rank == TorqaRank::Giga ? "frame 3 gold" : rank == TorqaRank::Mega ? "frame 3 ungu" : "frame 3";
    if (frameBackground) frameBackground->sprite = engine::SpriteName(frame);
    const int filled = FilledRows(rank);
    SetRowsShown(*rows, filled);
    if (rank == TorqaRank::Giga) SetTab(gigaToggle, gigaOn, CHOSEN_COLOR);
    else if (rank == TorqaRank::Mega) SetTab(megaToggle, megaOn, CHOSEN_COLOR);
    else SetTab(kiloToggle, kiloOn, CHOSEN_COLOR);
    // The first row's top decides the background, so the picture changes with the rank.
    if (filled > 0 && (*rows)[0]) ChangeBackground((*rows)[0]->torqaId);
}

void UITorqaShop::ChangeBackground(const std::string& id) {
    const engine::Ref<DataViewManager> views = DataViewManager::Instance();
    const std::shared_ptr<P_Torqa> torqa = views ? views->GetTorqaByID(id) : nullptr;
    // An unknown id keeps the current background.
    if (torqa && background) background->sprite = engine::SpriteName("bg_" + torqa->HeaderId());
}

// ---- closing and the way back

void UITorqaShop::Hide(bool isSuccesBuy) {
    PlayScreenSound(SFX::back_button);
    const engine::Ref<UIManager> ui = UIManager::Instance();
    // After a purchase the back actions are left alone, since OnSuccesBuy arranges its own.
    // Otherwise the shop's action is dropped now, so it does not stay in place during the wait in
    // HideSteps.
    if (!isSuccesBuy && ui) {
        ui->SetBackButtonDevice({});
        ui->SetBtnBackCallback({});
    }
    if (ui) ui->StartRoutine(HideSteps(engine::Ref<UITorqaShop>(*this), isSuccesBuy), "torqaShopHide");
    else SetScreenShown(*this, false);
}

engine::Routine UITorqaShop::HideSteps(engine::Ref<UITorqaShop> shop, bool isSuccesBuy) {
    co_await engine::WaitForFixedUpdate();
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (!shop || !ui) co_return;
    ui->RemoveDimmerForPopup();
    if (!isSuccesBuy) {
        const engine::Ref<UiHome> home = ui->GetHomeUI();
        const engine::Ref<UiWorkshopMenu> workshop = ui->GetWorkshop();
        // Home takes precedence. Otherwise back leads to the list of tops, except when the info
        // screen was opened from this shop and the workshop is not shown: then no back action is
        // set here.
        if (home && home->IsShown()) {
            ui->SetBtnBackCallback(engine::Action<>(*ui, &UIManager::CheckBackOnHome));
            ui->SetBackButtonDevice(engine::Action<>(*ui, &UIManager::CheckBackOnHome));
        } else if (!shop->isBackOpenPopUp || (workshop && workshop->IsShown())) {
            ui->SetBtnBackCallback(engine::Action<>(*ui, &UIManager::BackToManageTorqaList));
            ui->SetBackButtonDevice(engine::Action<>(*ui, &UIManager::BackToManageTorqaList));
        }
    }
    SetScreenShown(*shop, false);
}

void UITorqaShop::ShowTorqaInfo(const std::string& id, bool isOwned) {
    Hide(false);
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) ui->ShowManageTorqaInfoTorqaShop(id, isOwned);
    // Set after Hide, yet in time: HideSteps reads the flag only after its physics-step wait, so
    // this very closing already sees true. ShowSteps resets it at the next opening.
    isBackOpenPopUp = true;
}

void UITorqaShop::OnSuccesBuy(const std::string& torqaId) {
    // This only starts the closing; the popup itself disappears a physics step later, while the
    // convert screen is being set up.
    Hide(true);
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (!ui) return;
    if (const engine::Ref<UiWorkshopMenu> workshop = ui->GetWorkshop()) workshop->SetItemSelectedId(torqaId);
    ui->SetState(UIManager::ViewState::Convert, true);
    if (const engine::Ref<UiConvert> convert = ui->GetConvert()) convert->SetTorqaConvert(torqaId, false);
    if (const engine::Ref<UiHeader> header = ui->GetHeaderUI()) header->Hide();
    if (const engine::Ref<Torqa3DView> view = ui->GetTorqa3dView()) {
        view->SetConvertPreview();
        if (const engine::Ref<engine::GameObject> holder = view->GetContainerTorqa()) holder->SetActive(false);
    }
    // The top is equipped on the server; its answer makes it the equipped top here and changes
    // the background, so the next login shows the same top. A top of the equipped top's family is
    // asked for by the convert screen itself: one request either way.
    const engine::Ref<UserDataManager> users = UserDataManager::Instance();
    const engine::Ref<DataViewManager> views = DataViewManager::Instance();
    const std::shared_ptr<P_Torqa> equipped = users ? users->TorqaEquipped() : nullptr;
    const std::shared_ptr<P_Torqa> bought = views ? views->GetTorqaByID(torqaId) : nullptr;
    // Two tops are of one family when their header ids match. If either top is unknown they count
    // as different, and the equip request goes out.
    const bool sameFamily = equipped && bought && equipped->HeaderId() == bought->HeaderId();
    if (!sameFamily)
        if (const engine::Ref<GameManager> game = GameManager::Instance()) game->ChangeTorqa(torqaId, {});
    ui->StartRoutine(ui->DisplayTorqaPreview(torqaId, 0, 0, {}), "torqaPreview");
    SetupBackAfterBuy();
}

void UITorqaShop::SetupBackAfterBuy() {
    if (const engine::Ref<UIManager> ui = UIManager::Instance())
        ui->StartRoutine(BackAfterBuySteps(engine::Ref<UITorqaShop>(*this)), "torqaShopBack");
}

engine::Routine UITorqaShop::BackAfterBuySteps(engine::Ref<UITorqaShop> shop) {
    // Six physics steps let the change to the convert screen go first, so the way back to the shop
    // is set over back actions written in that time.
    for (int i = 0; i < 6; ++i) co_await engine::WaitForFixedUpdate();
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (!shop || !ui) co_return;
    ui->SetBtnBackCallback(engine::Action<>(*shop, &UITorqaShop::BackToTorqaShop));
    ui->SetBackButtonDevice(engine::Action<>(*shop, &UITorqaShop::BackToTorqaShop));
}

void UITorqaShop::BackToTorqaShop() {
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (!ui) return;
    // Home under the popup, with its top bar and 3D view, as when the shop was opened.
    ui->SetState(UIManager::ViewState::Home, true);
    // With home as the state beneath, a later closing of the shop can take the home branch in
    // HideSteps.
    ui->ShowPopup(UIManager::Popup::TorqaShop);
}
