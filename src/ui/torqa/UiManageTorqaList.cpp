/*
 * Builds one cell for each Torqa entry of the player, spread over physics steps, then shows,
 * filters and animates those cells. Init starts BuildSteps, and ShowSteps waits for its `inited`
 * flag before it refreshes the cells, opens the screen and sets the toggles. Cell i belongs to
 * collection entry i, and this index match ties the build, the refresh and the filters together.
 * FilterDisplayedTorqa decides which cells are visible and fills `currViewState`, the list a tap
 * hands to the detail screen for paging. LogOut stops the routines and empties this state so that
 * the next Init can build again.
 */
#include "ui/torqa/UiManageTorqaList.h"

#include "control/GameManager.h"
#include "data/B_Torqa.h"
#include "data/DataManager.h"
#include "data/DataViewManager.h"
#include "data/P_Torqa.h"
#include "data/UserDataManager.h"
#include "engine/core/TextHelper.h"
#include "engine/io/Resources.h"
#include "engine/template/Template.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "services/AudioManager.h"
#include "tutorial/TutorialManager.h"
#include "ui/framework/ScreenActions.h"
#include "ui/framework/UIManager.h"
#include "ui/torqa/TorqaListItem.h"
#include "ui/torqa/TorqaScreenHelpers.h"

namespace {

using torqaui::Alive;
using torqaui::SetShown;

// Gives the player's entries, or a lasting empty list when there is no user manager, so callers
// need no null check. The collection can change between steps: BuildSteps therefore copies it,
// while ShowSteps uses its reference only up to its next wait.
const std::vector<TorqaState>& Collection() {
    static const std::vector<TorqaState> none;
    const engine::Ref<UserDataManager> users = UserDataManager::Instance();
    return users ? users->TorqasState() : none;
}

bool IsRankFilter(TorqaRank rank) { return rank == TorqaRank::Kilo || rank == TorqaRank::Mega || rank == TorqaRank::Giga; }

void SetToggle(const engine::Ref<engine::Toggle>& toggle, bool on) {
    if (Alive(toggle)) toggle->SetIsOn(on);
}

} // namespace

// The routines run on the screen manager, so they don't depend on this screen being active.
// Without a manager the list runs them itself.
engine::Component& UiManageTorqaList::Host() {
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (ui) return *ui;
    return *this;
}

void UiManageTorqaList::Awake() { WireToggles(); }

void UiManageTorqaList::WireToggles() {
    if (allToggle) allToggle->onValueChanged.Add(*this, &UiManageTorqaList::ClickAllBtn);
    if (kiloToggle) kiloToggle->onValueChanged.Add(*this, &UiManageTorqaList::ClickKiloBtn);
    if (megaToggle) megaToggle->onValueChanged.Add(*this, &UiManageTorqaList::ClickMegaBtn);
    if (gigaToggle) gigaToggle->onValueChanged.Add(*this, &UiManageTorqaList::ClickGigaBtn);
    if (toggleOwned) toggleOwned->onValueChanged.Add(*this, &UiManageTorqaList::ClickOwnedBtn);
}

// Switches the list content off with the screen. ShowSteps switches it on again one step after the
// screen is shown.
void UiManageTorqaList::OnDisable() {
    if (torqaListScrollRect && torqaListScrollRect->content) torqaListScrollRect->content->GetGameObject().SetActive(false);
}

bool UiManageTorqaList::HasCells() const {
    for (const engine::OptRef<TorqaListItem>& cell : torqaListItems)
        if (Alive(cell)) return true;
    return false;
}

// Empty until the build is complete, because during the build some slots of `torqaListItems` have
// no cell yet. It is also empty when no live cell has the id.
engine::Ref<TorqaListItem> UiManageTorqaList::GetTorqaListItem(const std::string& id) const {
    if (!inited) return {};
    for (const engine::OptRef<TorqaListItem>& cell : torqaListItems)
        if (Alive(cell) && cell->GetId() == id) return cell;
    return {};
}

// ---- the build

void UiManageTorqaList::Init() {
    // A call during a build or after one does nothing. ShowSteps must clear `inited` before it
    // calls Init for its second build, and LogOut clears both flags.
    if (inited || building) return;
    building = true;
    Host().StartRoutine(BuildSteps(engine::Ref<UiManageTorqaList>(this)), "torqaListBuild");
}

engine::Routine UiManageTorqaList::BuildSteps(engine::Ref<UiManageTorqaList> list) {
    if (const engine::Ref<DataManager> data = DataManager::Instance()) list->torqaEvos = data->GetAllEvos();
    // A copy: the collection may change while the cells are made one by one.
    const std::vector<TorqaState> states = Collection();
    const std::size_t n = states.size();
    // All slots are laid out at once, so a cell that can't be made leaves its slot empty instead
    // of shifting later cells away from their entries.
    list->torqaListItems.assign(n, {});
    const std::shared_ptr<const engine::Template> cellTemplate =
        list->torqaListItemTemplate.empty() ? nullptr : engine::Resources::Load(list->torqaListItemTemplate.Str());
    for (std::size_t i = 0; i < n; ++i) {
        engine::Ref<engine::GameObject> made;
        if (cellTemplate && list->containerTorqas)
            made = engine::Instantiate(cellTemplate, engine::Ref<engine::Transform>(list->containerTorqas));
        // Each cell costs two waits, so 30 entries take 60 physics steps. The list may be gone
        // after either wait, hence the check that follows both.
        co_await engine::WaitForFixedUpdate();
        if (!Alive(list)) co_return;
        const engine::Ref<TorqaListItem> cell = made ? made->GetComponent<TorqaListItem>() : engine::Ref<TorqaListItem>();
        if (Alive(cell)) {
            cell->SetInitialData(states[i], engine::Action<TorqaState>(*list, &UiManageTorqaList::OnTorqaClicked), list);
            // The first n / 2 cells go to the top half and the rest to the bottom one. With 6
            // entries, cells 0 to 2 are top and 3 to 5 are bottom; AnimateTorqa pairs the two by
            // position.
            list->torqaListItems[i] = cell;
            (i < n / 2 ? list->topList : list->bottomList).push_back(cell);
        }
        co_await engine::WaitForFixedUpdate();
        if (!Alive(list)) co_return;
    }
    for (const engine::OptRef<TorqaListItem>& cell : list->torqaListItems)
        if (Alive(cell)) cell->SetText();
    // From the last cell to the first, each new one becomes the first child: new tops end up
    // first, in their list order.
    for (auto it = list->torqaListItems.rbegin(); it != list->torqaListItems.rend(); ++it)
        if (Alive(*it) && (*it)->isNewTorqa()) (*it)->GetTransform().SetAsFirstSibling();
    if (const engine::Ref<DataViewManager> views = DataViewManager::Instance()) views->InitMaxTorqaStat();
    // Set last, since `inited` releases a waiting ShowSteps and opens the filter and the look-up,
    // which rely on finished cells.
    list->building = false;
    list->inited = true;
}

// ---- showing

void UiManageTorqaList::Show() { Host().StartRoutine(ShowSteps(engine::Ref<UiManageTorqaList>(this)), "torqaListShow"); }

// Runs in steps: wait for the build, refresh the cells, show the screen, set the toggles, then
// filter. It doesn't start a first build, so Init has to be called for the wait to end.
engine::Routine UiManageTorqaList::ShowSteps(engine::Ref<UiManageTorqaList> list) {
    while (!list->inited) {
        co_await engine::WaitForFixedUpdate();
        if (!Alive(list)) co_return;
    }
    // `rebuiltEmpty` allows one repeat. If the second build makes no cells either, the screen
    // opens empty instead of building again without end; once cells exist the flag is cleared.
    if (!list->HasCells() && !list->rebuiltEmpty && !Collection().empty()) {
        // Built while the collection was empty (or without cells): build once more now.
        list->rebuiltEmpty = true;
        list->inited = false;
        list->torqaListItems.clear();
        list->topList.clear();
        list->bottomList.clear();
        list->Init();
        // The new ShowSteps waits for the build just started, and this one ends so that the screen
        // isn't opened twice.
        list->Show();
        co_return;
    }
    if (list->HasCells()) list->rebuiltEmpty = false;
    co_await engine::WaitForFixedUpdate();
    if (!Alive(list)) co_return;
    const std::vector<TorqaState>& states = Collection();
    const int n = static_cast<int>(list->torqaListItems.size());
    // A first value for the caption: all cells under the "all" toggle, otherwise a third of them,
    // for instance 10 of 30. FilterDisplayedTorqa sets it again for the view that is opened.
    list->totalTorqa = list->allToggle && list->allToggle->IsOn() ? n : n / 3;
    const engine::Ref<UserDataManager> users = UserDataManager::Instance();
    const std::shared_ptr<P_Torqa> equipped = users ? users->TorqaEquipped() : nullptr;
    for (std::size_t i = 0; i < list->torqaListItems.size(); ++i) {
        const engine::Ref<TorqaListItem> cell = list->torqaListItems[i];
        // If the collection has become shorter than the cell list, the surplus cells keep the data
        // they had.
        if (!Alive(cell) || i >= states.size()) continue;
        // Taps hand on the entry as it is now, not as it was at the build.
        cell->torqa = states[i];
        cell->SetData(static_cast<int>(states[i].state), static_cast<int>(states[i].current_rank));
        if (equipped && cell->GetId() == equipped->id) cell->setIndicator(true);
    }
    co_await engine::WaitForFixedUpdate();
    if (!Alive(list)) co_return;
    SetScreenShown(*list, true);
    co_await engine::WaitForFixedUpdate();
    if (!Alive(list)) co_return;
    if (list->torqaListScrollRect && list->torqaListScrollRect->content)
        list->torqaListScrollRect->content->GetGameObject().SetActive(true);
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) {
        ui->SetBtnBackCallback(engine::Action<>(*list, &UiManageTorqaList::BackToHome));
        ui->SetBackButtonDevice(ui->GetHeaderBackButtonAction());
        ui->HideEquipTorqaOnHeader();
    }
    list->SetCaption(list->haveTorqa);
    // Kept as a copy, because a toggle handler may change `currentRankView` while the toggles are
    // being switched. All five comparisons must use the view the screen was opened with.
    const TorqaRank view = list->currentRankView;
    if (view == TorqaRank::None || view == TorqaRank::Owned) list->FilterDisplayedTorqa(view);
    SetToggle(list->toggleOwned, view == TorqaRank::Owned);
    SetToggle(list->allToggle, view == TorqaRank::None);
    SetToggle(list->kiloToggle, view == TorqaRank::Kilo);
    SetToggle(list->megaToggle, view == TorqaRank::Mega);
    SetToggle(list->gigaToggle, view == TorqaRank::Giga);
    co_await engine::WaitForFixedUpdate();
    if (!Alive(list)) co_return;
    co_await engine::WaitForFixedUpdate();
    if (!Alive(list)) co_return;
    // Filters again two steps later, so the visible cells match the current view whichever toggle
    // handlers ran in between.
    list->FilterDisplayedTorqa(list->currentRankView);
}

void UiManageTorqaList::SetCaption(int have) { Host().StartRoutine(CaptionSteps(engine::Ref<UiManageTorqaList>(this), have), "torqaListCaption"); }

// `have` is fixed at the call, but `totalTorqa` is read when the delay ends. A filter therefore
// sets the total around its SetCaption call, and the text reads like "12 OF 30".
engine::Routine UiManageTorqaList::CaptionSteps(engine::Ref<UiManageTorqaList> list, int have) {
    co_await engine::WaitForSeconds(0.1);
    if (!Alive(list) || !list->lblHaveTorqa) co_return;
    const engine::Ref<DataManager> data = DataManager::Instance();
    const std::string of = engine::text::ToUpper(data ? data->GetLabel("lbl_of") : std::string("lbl_of"));
    list->lblHaveTorqa->SetText(std::to_string(have) + " " + of + " " + std::to_string(list->totalTorqa));
}

// Shows the cells of one view and sets the caption and the paging list to match. Does nothing
// before the build is done or without a user manager.
void UiManageTorqaList::FilterDisplayedTorqa(TorqaRank rank) {
    if (!inited || !UserDataManager::Instance()) return;
    const std::vector<TorqaState>& states = Collection();
    const int n = static_cast<int>(torqaListItems.size());
    // Prefers the entry as it is in the collection now, and falls back on the one held by the cell
    // when the collection is too short.
    const auto entryOf = [&](std::size_t i, const TorqaListItem& cell) { return i < states.size() ? states[i] : cell.torqa; };
    currentRankView = rank;
    if (IsRankFilter(rank)) {
        // Collects the shown entries in cell order, so paging in the detail screen stays within
        // this filter.
        currViewState.clear();
        haveRankTorqa = 0;
        for (std::size_t i = 0; i < torqaListItems.size(); ++i) {
            const engine::Ref<TorqaListItem> cell = torqaListItems[i];
            if (!Alive(cell)) continue;
            const TorqaState entry = entryOf(i, *cell);
            const bool shown = entry.current_rank == rank;
            cell->Show(shown);
            if (!shown) continue;
            currViewState.push_back(entry);
            if (entry.state == UnlockTorqaState::Unlocked) ++haveRankTorqa;
        }
        // A rank view counts against a third of the cells: 30 cells give a total of 10, and 4
        // unlocked ones among the shown give "4 OF 10".
        totalTorqa = n / 3;
        SetCaption(haveRankTorqa);
    } else if (rank == TorqaRank::Owned) {
        currViewState.clear();
        for (std::size_t i = 0; i < torqaListItems.size(); ++i) {
            const engine::Ref<TorqaListItem> cell = torqaListItems[i];
            if (!Alive(cell)) continue;
            cell->Show(cell->GetIsHave());
            if (cell->GetIsHave()) currViewState.push_back(entryOf(i, *cell));
        }
        totalTorqa = n;
        SetCaption(haveTorqa);
    } else if (rank == TorqaRank::None) {
        // `currViewState` isn't refilled here, because OnTorqaClicked uses the whole collection
        // for this view.
        for (const engine::OptRef<TorqaListItem>& cell : torqaListItems)
            if (Alive(cell)) cell->Show(true);
        totalTorqa = n;
        SetCaption(haveTorqa);
    } else {
        return;
    }
    AnimateTorqa();
}

// Walks top and bottom in turn and numbers the cells by column. With halves of 3 the order is top
// 0, bottom 0, top 1, bottom 1, top 2, bottom 2, and `count` goes up after two live cells.
void UiManageTorqaList::AnimateTorqa() {
    count = 0;
    bool onTop = true;
    int counted = 0;
    const bool rankFilter = IsRankFilter(currentRankView);
    for (std::size_t round = 0; round < torqaListItems.size(); ++round) {
        const std::vector<engine::OptRef<TorqaListItem>>& half = onTop ? topList : bottomList;
        const engine::Ref<TorqaListItem> cell =
            count < static_cast<int>(half.size()) ? engine::Ref<TorqaListItem>(half[static_cast<std::size_t>(count)]) : engine::Ref<TorqaListItem>();
        onTop = !onTop;
        if (!Alive(cell)) continue;
        // A hidden cell uses up its slot without popping.
        if (cell->GetGameObject().ActiveSelf()) cell->animateFrame(rankFilter ? count / 3 : count, isAnimate);
        if (++counted == 2) {
            ++count;
            counted = 0;
        }
    }
}

// ---- taps and the other screens' entries

void UiManageTorqaList::OnTorqaClicked(TorqaState gs) {
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (!ui) return;
    const std::vector<TorqaState>& list = currentRankView != TorqaRank::None ? currViewState : Collection();
    const engine::Ref<GameManager> game = GameManager::Instance();
    if (!game || !game->isTutorial) return ui->ShowManageTorqaInfo(gs, list);
    if (!gs.torqa || gs.torqa->id != TorqaListItem::TUTORIAL_TORQA || gs.state != UnlockTorqaState::Unlocked) return;
    ui->ShowManageTorqaInfo(gs, list);
    if (game->tutorialManager) game->tutorialManager->OnClickTorqaList();
}

// Goes through the cell's own click, so the call takes the same way as a tap by the player. An
// unknown id does nothing.
void UiManageTorqaList::EvolveOnHome(const std::string& id) {
    if (id.empty() || !inited) return;
    for (const engine::OptRef<TorqaListItem>& cell : torqaListItems)
        if (Alive(cell) && cell->GetId() == id) cell->ClickBtn();
}

void UiManageTorqaList::ShowNotificationNewTorqa(const std::string& id) {
    for (const engine::OptRef<TorqaListItem>& cell : torqaListItems)
        if (Alive(cell) && cell->GetId() == id) cell->ShowNotification();
}

void UiManageTorqaList::PlaySound() { PlayScreenSound(SFX::button); }

void UiManageTorqaList::BackToHome() {
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) ui->BackToMenu();
}

void UiManageTorqaList::LogOut() {
    // The routines stop before the lists are cleared; a build that went on would write its next
    // cell into an emptied vector.
    Host().StopRoutines("torqaListBuild");
    Host().StopRoutines("torqaListShow");
    building = false;
    rebuiltEmpty = false;
    torqaEvos.clear();
    topList.clear();
    bottomList.clear();
    // The objects are destroyed while the handles still exist, as clearing the vector alone would
    // leave the cells in the scene.
    for (const engine::OptRef<TorqaListItem>& cell : torqaListItems)
        if (Alive(cell)) engine::Destroy(cell->GetGameObject());
    torqaListItems.clear();
    haveTorqa = haveRankTorqa = totalTorqa = count = 0;
    inited = false;
    currViewState.clear();
    currentRankView = TorqaRank::None;
    if (toggleOwned) {
        // The handlers are taken off while the toggle is switched on, so the reset doesn't run the
        // owned filter, and the click handler is added again afterwards.
        toggleOwned->onValueChanged.Clear();
        toggleOwned->SetIsOn(true);
        toggleOwned->onValueChanged.Add(*this, &UiManageTorqaList::ClickOwnedBtn);
    }
}
