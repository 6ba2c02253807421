/*
 * Shows one torqa with its stats, skills, equip state and evolution progress, and handles the
 * buttons on that screen. `Show` sets up the arrows, the back action and the evolution table, then
 * `SetData` starts `FillSteps`, which spreads the work over several fixed updates; the arrows go
 * through `SetData` again. Each fill writes `torqaId`, `torqa`, `nextTorqa` and `evoPartId`, and
 * the equip, evolve and tooltip handlers act on those members, not on arguments. Equipping is
 * asynchronous: a busy overlay goes up with the request and the callback takes it down.
 */
#include "ui/torqa/UiManageTorqaInfo.h"

#include <algorithm>

#include "control/GameManager.h"
#include "data/B_TypeTables.h"
#include "data/DataManager.h"
#include "data/DataViewManager.h"
#include "data/P_Item.h"
#include "data/P_Skill.h"
#include "data/P_Torqa.h"
#include "data/UserDataManager.h"
#include "data/X_DatabaseManager.h"
#include "engine/core/TextHelper.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/N_Constants.h"
#include "net/X_Client.h"
#include "services/ResourceManager.h"
#include "tutorial/TutorialManager.h"
#include "ui/battle/BattleScreenHelpers.h"
#include "ui/battle/UiWinLosePopUp.h"
#include "ui/framework/ScreenActions.h"
#include "ui/framework/UIBackground.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UiHeader.h"
#include "ui/meta/UITorqaShop.h"
#include "ui/meta/UiShopMenu.h"
#include "ui/torqa/CollectionScreen.h"
#include "ui/torqa/SkillInfo.h"
#include "ui/torqa/Torqa3DView.h"
#include "ui/torqa/TorqaListTutorial.h"
#include "ui/torqa/TorqaScreenHelpers.h"
#include "ui/torqa/UiManageTorqaList.h"
#include "ui/torqa/UiWorkshopMenu.h"

using torqaui::Alive;
using torqaui::SetShown;

namespace {

// A dead reference becomes an empty object reference, so callers can pass optional fields straight
// on to `SetShown`.
engine::Ref<engine::GameObject> ObjectOfRect(const engine::Ref<engine::RectTransform>& rect) {
    return Alive(rect) ? rect->GameObjectRef() : engine::Ref<engine::GameObject>();
}

engine::Ref<engine::GameObject> ObjectOf(const engine::Ref<engine::Button>& button) {
    return Alive(button) ? button->GameObjectRef() : engine::Ref<engine::GameObject>();
}

/// A button's look and use swap together: "button_5" clickable, "button_7" not.
void SetButton(const engine::Ref<engine::Button>& button, bool clickable) {
    if (!Alive(button)) return;
    button->interactable = clickable;
    // The sprite is swapped only where the button has an `Image`; `interactable` is set either
    // way.
    if (const engine::Ref<engine::Image> image = button->GetGameObject().GetComponent<engine::Image>())
        image->sprite = clickable ? UiManageTorqaInfo::BUTTON_ACTIVE : UiManageTorqaInfo::BUTTON_GREY;
}

void SetShown(const engine::Ref<engine::Button>& button, bool shown) { torqaui::SetShown(ObjectOf(button), shown); }
void SetShown(const engine::Ref<engine::Text>& label, bool shown) { torqaui::SetShown(collection::ObjectOf(label), shown); }

std::string Label(std::string_view key) { return battlescreens::Label(key); }

// A missing torqa or rank gives 0, which is below every threshold of the skill lock loop, so each
// row with a lock message is locked.
int RankOf(const TorqaState& gs) { return gs.torqa && gs.torqa->rank ? gs.torqa->rank->id : 0; }

void BusyOverlay(bool on) {
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) ui->ActivateLoadingProcess(on, false);
}

void ShowTopBar(bool shown) {
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (const engine::Ref<UiHeader> header = ui ? ui->GetHeaderUI() : engine::Ref<UiHeader>()) {
        if (shown) header->Show();
        else header->Hide();
    }
}

} // namespace

void UiManageTorqaInfo::Start() {
    if (Alive(prevBtn)) prevBtn->onClick.Add(*this, &UiManageTorqaInfo::ClickPrevBtn);
    if (Alive(nextBtn)) nextBtn->onClick.Add(*this, &UiManageTorqaInfo::ClickNextBtn);
}

// `tutorial` and `game->isTutorial` are separate inputs: the argument swaps the two tutorial
// objects, the game's flag hides the battle button.
void UiManageTorqaInfo::Show(TorqaState gs, std::vector<TorqaState> torqaList, bool tutorial, bool fromTorqaShop) {
    isTutorial = tutorial;
    isFromTorqaShop = fromTorqaShop;
    SetShown(prevBtn, true);
    SetShown(nextBtn, true);
    SetShown(buttonEquip, false);
    // The evolution rows must be in place before `SetData`, because the fill searches them for the
    // needed part and the next form.
    if (const engine::Ref<DataManager> data = DataManager::Instance()) torqaEvos = data->GetAllEvos();
    SetScreenShown(*this, true);
    if (Alive(animatorMenu)) animatorMenu->Play("OpenManageTorqaInfo");
    currentList = std::move(torqaList);
    // One entry leaves nothing to page to, so the arrows go. An empty list keeps them, and a click
    // then fills the same torqa again.
    if (!currentList.empty() && currentList.size() <= 1) {
        SetShown(prevBtn, false);
        SetShown(nextBtn, false);
    }
    SetData(std::move(gs));
    if (const engine::Ref<Torqa3DView> view = collection::View3D()) SetShown(view->GetContainerVovozuv(), false);
    SetShown(isNotTutorialButton, !tutorial);
    SetShown(isTutorialButton, tutorial);
    battlescreens::ShowBanner(false);
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (ui) ui->RemoveDimmerForPopup();
    // The back action leads to the torqa shop only if the screen was opened from there and the
    // shop is available now; otherwise it returns to the list or home.
    if (fromTorqaShop && ui && ui->TorqaShopAvailable())
        battlescreens::SetBackActions(engine::Action<>(*this, &UiManageTorqaInfo::GoToTorqaShop));
    else
        battlescreens::SetBackActions(engine::Action<>(*this, &UiManageTorqaInfo::BackToManageTorqaList));
    const engine::Ref<GameManager> game = GameManager::Instance();
    SetShown(goToBattleButton, !(game && game->isTutorial));
}

void UiManageTorqaInfo::Hide() { SetScreenShown(*this, false); }

void UiManageTorqaInfo::SetData(TorqaState gs) {
    // Two fills side by side would mix two tops' conditional writes (the evolved form, the
    // go-to-evolved button): the newer fill stops the older one and its deferred texts.
    StopRoutines(FILL_GROUP);
    // The name and part count texts started by `SetText` join the same group, so one stop covers
    // the fill and its late writes.
    StartRoutine(FillSteps(engine::Ref<UiManageTorqaInfo>(this), std::move(gs)), FILL_GROUP);
}

// Static, with `gs` by value: the routine outlives the call that started it, so it needs its own
// copy of the state. The screen may go away during a wait, hence the `Alive` test after each one
// before a member is touched.
engine::Routine UiManageTorqaInfo::FillSteps(engine::Ref<UiManageTorqaInfo> screen, TorqaState gs) {
    if (const engine::Ref<Torqa3DView> view = collection::View3D()) view->DisableActiveTorqa();
    co_await engine::WaitForFixedUpdate();
    if (!Alive(screen)) co_return;
    // The lookups set `nextTorqa` only when a row matches, so it is emptied first; otherwise the
    // evolved form of the torqa shown before could be taken for this one's.
    screen->nextTorqa.clear();
    SetShown(screen->buttonEquip, false);
    SetShown(screen->equipButton, false);
    SetShown(screen->goToShopButton, false);
    SetShown(screen->goToEvolvedTorqaButton, false);
    // Without a torqa the fill ends with these buttons hidden. The later steps and helpers rely on
    // this and dereference `gs.torqa` unchecked.
    if (!gs.torqa) co_return;
    screen->torqaId = gs.torqa->id;
    const engine::Ref<UserDataManager> users = UserDataManager::Instance();
    // Read before `FillEquipState`, which compares it with `torqaId` to choose between the equip
    // and equipped labels.
    if (const std::shared_ptr<P_Torqa> equipped = users ? users->TorqaEquipped() : nullptr) screen->torqaIdEquipeed = equipped->id;
    screen->torqa = gs;
    co_await engine::WaitForFixedUpdate();
    if (!Alive(screen)) co_return;
    screen->FillEquipState(gs);
    co_await engine::WaitForFixedUpdate();
    if (!Alive(screen)) co_return;
    for (const engine::Ref<engine::GameObject>& box : screen->skillDescriptionBox) SetShown(box, false);
    co_await engine::WaitForFixedUpdate();
    if (!Alive(screen)) co_return;
    // Runs after `FillEquipState` on purpose: when an evolved form is owned, `EvolvedDisplay`
    // hides the equip and shop buttons that step may have shown.
    screen->FillSkillsRankAndEvolution(gs);
    co_await engine::WaitForFixedUpdate();
    if (!Alive(screen)) co_return;
    if (const engine::Ref<UIManager> ui = UIManager::Instance())
        screen->StartRoutine(ui->DisplayTorqaPreview(screen->torqaId, 0, 0, {}));
    // The name is written at once and once more a fixed update later through the member `SetText`.
    const std::string name = engine::text::ToUpper(gs.torqa->Name());
    battlescreens::SetText(screen->lblTorqaName, name);
    screen->SetText(screen->lblTorqaName, name);
    co_await engine::WaitForFixedUpdate();
    if (!Alive(screen)) co_return;
    if (const engine::Ref<DataViewManager> views = DataViewManager::Instance()) {
        const MaxTorqa& best = views->GetMaxTorqa();
        const P_Torqa& top = *gs.torqa;
        // Each bar gets the torqa's value and the best value of that stat as its maximum: with hp
        // 300 and a best of 500 the health bar receives 300 and 500.
        const std::pair<engine::OptRef<UIHorizontalBar>, std::pair<int, int>> bars[] = {
            {screen->healthAttrib, {top.hp, best.hp}},           {screen->attackAttrib, {top.attack, best.attack}},
            {screen->defenseAttrib, {top.armor, best.armor}},    {screen->speedAttrib, {top.movementSpeed, best.movementSpeed}},
            {screen->weightAttrib, {top.weight, best.weight}},   {screen->chargeAttrib, {top.chargeRate, best.chargeRate}},
        };
        for (const auto& [bar, values] : bars)
            if (Alive(engine::Ref<UIHorizontalBar>(bar))) bar->SetProgress(values.first, values.second);
    }
    // `buttonEquip` is a different object from `equipButton`. It stays hidden until the state,
    // skills and bars are filled.
    SetShown(screen->buttonEquip, true);
    co_await engine::WaitForFixedUpdate();
    if (!Alive(screen)) co_return;
    if (users && users->TorqaEquipped())
        if (const engine::Ref<UIManager> ui = UIManager::Instance()) ui->SetBackButtonDevice(ui->GetHeaderBackButtonAction());
}

// `FillSteps` has hidden `equipButton`, the shop button and the evolved button beforehand, so a
// case needs to show only what it wants. A locked torqa therefore offers the shop button, an
// unlocked one the equip button, and an available blueprint neither.
void UiManageTorqaInfo::FillEquipState(const TorqaState& gs) {
    switch (gs.state) {
    case UnlockTorqaState::Locked:
        SetButton(equipButton, false);
        if (!lockIcon.empty()) SetShown(ObjectOfRect(lockIcon[0]), true);
        SetShown(lblEquipped, false);
        SetShown(lblEquip, false);
        SetShown(lblLocked, true);
        SetShown(goToShopButton, true);
        break;
    case UnlockTorqaState::Unlocked:
        if (Alive(equipButton)) equipButton->interactable = true;
        if (!lockIcon.empty()) SetShown(ObjectOfRect(lockIcon[0]), false);
        SetShown(goToShopButton, false);
        SetShown(goToEvolvedTorqaButton, false);
        SetShown(equipButton, true);
        // The equipped torqa keeps its button visible but grey, with the equipped label. Any other
        // unlocked torqa gets an active button with the equip label.
        if (torqaId == torqaIdEquipeed) {
            SetButton(equipButton, false);
            SetShown(lblEquipped, true);
            SetShown(lblEquip, false);
            SetShown(lblLocked, false);
        } else {
            SetButton(equipButton, true);
            SetShown(lblEquip, true);
            SetShown(lblEquipped, false);
            SetShown(lblLocked, false);
        }
        break;
    case UnlockTorqaState::BlueprintAvailable:
        SetButton(equipButton, false);
        if (!lockIcon.empty()) SetShown(ObjectOfRect(lockIcon[0]), false);
        break;
    default: break;
    }
}

void UiManageTorqaInfo::FillSkillsRankAndEvolution(const TorqaState& gs) {
    const engine::Ref<DataViewManager> views = DataViewManager::Instance();
    std::shared_ptr<P_Torqa> giga;
    // Skills come from the giga form with the same header id, whatever the rank of the torqa
    // shown. Without such a form the rows keep their previous texts, apart from those locked
    // below.
    if (views)
        for (const std::shared_ptr<P_Torqa>& form : views->GetAllGigaTorqa())
            if (form && form->HeaderId() == gs.torqa->HeaderId()) {
                giga = form;
                break;
            }
    const engine::Ref<ResourceManager> resources = ResourceManager::Instance();
    if (giga)
        for (std::size_t j = 0; j < skillInfos.size() && j < giga->GetPSkills().size(); ++j) {
            const std::shared_ptr<P_Skill>& skill = giga->GetPSkills()[j];
            if (!Alive(skillInfos[j]) || !skill) continue;
            skillInfos[j]->SetData(skill->name, skill->description, resources ? resources->GetSprite(skill->id) : std::nullopt,
                                   skill->cooldown);
        }
    const int rank = RankOf(gs);
    const int rows = static_cast<int>(skillInfos.size());
    // Locks rows from the last upwards until the rank suffices. With four rows and rank 2, i = 2
    // locks row 3, i = 1 locks row 2, and i = 0 stops because 2 < 2 is false, so rows 0 and 1 stay
    // open. Row i + 1 uses message i, since row 0 is never locked. It must follow the skill fill,
    // whose texts it overwrites. The signed count matters: with no rows, i starts at -2 and the
    // loop is skipped.
    for (int i = rows - 2; i >= 0 && rank < i + 2; --i)
        if (Alive(skillInfos[static_cast<std::size_t>(i + 1)]) && static_cast<std::size_t>(i) < lockedMsg.size()) {
            const std::string text = Label(lockedMsg[static_cast<std::size_t>(i)]);
            skillInfos[static_cast<std::size_t>(i + 1)]->SetDataLocked(text, text, true);
        }

    const engine::Ref<Torqa3DView> view = collection::View3D();
    const engine::Ref<GameManager> game = GameManager::Instance();
    switch (static_cast<TorqaRank>(rank)) {
    case TorqaRank::Kilo:
    case TorqaRank::Mega: {
        const bool kilo = rank == static_cast<int>(TorqaRank::Kilo);
        // These are starting values. The lookup that follows may grey the evolve button through
        // `PartCount` or replace the whole group through `EvolvedDisplay`, so it has to come after
        // them.
        SetShown(evoPartFrame, true);
        SetShown(evolvedIcon, false);
        SetShown(fullEvolvedIcon, false);
        SetButton(evolveButton, true);
        if (kilo) MegaPartLookup();
        else GigaPartLookupFromMega();
        // The game is given the same part total that the lookup used for the count on the label.
        if (game) game->SetEvolveRequiment(kilo ? evoToMega : evoToGiga);
        if (Alive(rankIcon)) rankIcon->sprite = kilo ? "button_k_glow" : "button_m_glow";
        if (view) view->SetColorPreviewTorqa(kilo ? view->colorKilo : view->colorMega);
        break;
    }
    case TorqaRank::Giga:
        SetShown(evoPartFrame, false);
        SetShown(evolvedIcon, false);
        SetShown(fullEvolvedIcon, true);
        SetButton(evolveButton, false);
        // No further evolution exists from here, so the part id is cleared and the tooltip and
        // evolve handlers cannot pick up the part of an earlier torqa.
        evoPartId.clear();
        if (Alive(evoPartIcon)) SetShown(evoPartIcon->GameObjectRef(), false);
        if (Alive(rankIcon)) rankIcon->sprite = "button_g_glow";
        if (view) view->SetColorPreviewTorqa(view->colorGiga);
        break;
    default: break;
    }
}

// Shows owned against needed parts and decides whether evolving is possible. With `need` 50,
// owning 30 gives "30/50" and a grey button, while 50 or more makes it clickable. A torqa that is
// not unlocked keeps the button grey however many parts are owned.
void UiManageTorqaInfo::PartCount(const std::string& partId, int need) {
    evoPartId = partId;
    if (Alive(evoPartIcon)) {
        battlescreens::SetSprite(evoPartIcon, partId);
        SetShown(evoPartIcon->GameObjectRef(), true);
    }
    // `evoPartRequiment` holds the owned quantity; the required number is `need`.
    evoPartRequiment = collection::OwnedQuantity(partId);
    SetText(lblEvoRequiment, std::to_string(evoPartRequiment) + "/" + std::to_string(need));
    if (torqa.state != UnlockTorqaState::Unlocked) {
        SetButton(evolveButton, false);
    } else if (evoPartRequiment <= 0) {
        SetText(lblEvoRequiment, "0/" + std::to_string(need));
        SetButton(evolveButton, false);
    } else {
        SetButton(evolveButton, evoPartRequiment >= need);
    }
}

// The first entry with this id decides, so a listed but locked torqa gives false. An empty id is
// also false, which the lookups depend on while `nextTorqa` is still empty.
bool UiManageTorqaInfo::OwnsUnlocked(const std::string& torqaDetailId) const {
    const engine::Ref<UserDataManager> users = UserDataManager::Instance();
    if (!users || torqaDetailId.empty()) return false;
    for (const TorqaState& state : users->TorqasState())
        if (state.torqa && state.torqa->id == torqaDetailId) return state.state == UnlockTorqaState::Unlocked;
    return false;
}

// Replaces the equip and part display once a higher form is owned: the player is sent to that form
// instead. It has to run after `FillEquipState` and `PartCount`, as both set some of the same
// buttons.
void UiManageTorqaInfo::EvolvedDisplay() {
    SetShown(equipButton, false);
    SetShown(goToShopButton, false);
    SetShown(goToEvolvedTorqaButton, true);
    SetShown(fullEvolvedIcon, false);
    SetShown(evoPartFrame, false);
    SetButton(evolveButton, false);
    SetShown(evolvedIcon, true);
}

// Finds the rows that start from the shown kilo torqa. The giga check waits until the loop is over
// so that it wins: if both mega "m" and giga "g" are unlocked, the loop sets `nextTorqa` to "m"
// and `GigaLookupFromKilo` then changes it to "g", so the button leads to the highest form.
void UiManageTorqaInfo::MegaPartLookup() {
    std::string gigaId;
    for (const std::shared_ptr<B_TorqaEvo>& row : torqaEvos) {
        if (!row || row->KiloID() != torqaId) continue;
        PartCount(row->MegaPartID(), evoToMega);
        nextTorqa = row->MegaID();
        const engine::Ref<DataViewManager> views = DataViewManager::Instance();
        // The giga id is kept only if the view data knows that torqa.
        if (views && views->GetTorqaByIDRef(row->GigaID())) gigaId = row->GigaID();
        if (OwnsUnlocked(nextTorqa)) EvolvedDisplay();
    }
    if (!gigaId.empty()) GigaLookupFromKilo(gigaId);
}

// The mega counterpart matches on `MegaID` and counts giga parts, but only for a row whose header
// id agrees with the shown torqa.
void UiManageTorqaInfo::GigaPartLookupFromMega() {
    for (const std::shared_ptr<B_TorqaEvo>& row : torqaEvos) {
        if (!row || row->MegaID() != torqaId) continue;
        evoPartId = row->GigaPartID();
        if (Alive(evoPartIcon)) SetShown(evoPartIcon->GameObjectRef(), true);
        if (torqa.torqa && row->TorqaHeaderID() == torqa.torqa->HeaderId()) {
            PartCount(row->GigaPartID(), evoToGiga);
            // For a torqa that is not unlocked, `nextTorqa` is left alone. Empty since the start
            // of the fill, it makes the ownership test below fail, and the normal display remains.
            if (torqa.state == UnlockTorqaState::Unlocked) nextTorqa = row->GigaID();
        }
        if (OwnsUnlocked(nextTorqa)) EvolvedDisplay();
    }
}

// Changes nothing unless the giga form is unlocked, so the mega result found before it stands.
void UiManageTorqaInfo::GigaLookupFromKilo(const std::string& gigaId) {
    for (const std::shared_ptr<B_TorqaEvo>& row : torqaEvos)
        if (row && row->GigaID() == gigaId && OwnsUnlocked(gigaId)) {
            nextTorqa = gigaId;
            EvolvedDisplay();
        }
}

// Delays the write by one fixed update, unlike `battlescreens::SetText`, which is called directly.
// Label and text are moved into the routine, so they do not depend on the caller's variables.
void UiManageTorqaInfo::SetText(engine::OptRef<engine::Text> label, std::string text) {
    StartRoutine(TextLater(engine::Ref<UiManageTorqaInfo>(this), std::move(label), std::move(text)), FILL_GROUP);
}

engine::Routine UiManageTorqaInfo::TextLater(engine::Ref<UiManageTorqaInfo> screen, engine::OptRef<engine::Text> label,
                                             std::string text) {
    co_await engine::WaitForFixedUpdate();
    if (Alive(screen)) battlescreens::SetText(label, std::move(text));
}

void UiManageTorqaInfo::EquipTorqa() {
    PlayScreenSound(SFX::menu_button);
    // The overlay goes up only with a request: with no top shown nothing would take it down.
    if (!torqa.torqa || torqaId.empty()) return;
    // `TorqaEquipped` lowers the overlay for success and failure alike.
    BusyOverlay(true);
    if (const engine::Ref<GameManager> game = GameManager::Instance())
        game->ChangeTorqa(torqaId, engine::Action<bool>(*this, &UiManageTorqaInfo::TorqaEquipped));
}

// Sets the same labels as the equipped branch of `FillEquipState`, so a successful change is
// visible without a new fill.
void UiManageTorqaInfo::ShowEquipped() {
    SetButton(equipButton, false);
    SetShown(lblEquipped, true);
    SetShown(lblEquip, false);
    SetShown(lblLocked, false);
}

void UiManageTorqaInfo::TorqaEquipped(bool isSuccess) {
    BusyOverlay(false);
    if (isSuccess) ShowEquipped();
}

// Equips the form found by the evolution lookup rather than the one on screen. An unknown
// `nextTorqa` returns before the overlay is raised, since no callback would follow to lower it.
void UiManageTorqaInfo::EquipUpgradedTorqa() {
    PlayScreenSound(SFX::menu_button);
    const engine::Ref<X_DatabaseManager> tables = X_Client::DatabaseManager();
    const std::shared_ptr<P_Torqa> evolved = tables ? tables->GetPTorqaByIDRef(nextTorqa) : nullptr;
    if (!evolved || evolved->id.empty()) return;
    BusyOverlay(true);
    if (const engine::Ref<GameManager> game = GameManager::Instance())
        game->ChangeTorqa(evolved->id, engine::Action<bool>(*this, &UiManageTorqaInfo::ShowUpgradedTorqa));
}

void UiManageTorqaInfo::ShowUpgradedTorqa(bool isSuccess) {
    BusyOverlay(false);
    if (!isSuccess) return;
    const engine::Ref<X_DatabaseManager> tables = X_Client::DatabaseManager();
    // The state is built by hand: the change has just succeeded, so it counts as unlocked, and its
    // rank is taken from the table entry. `nextTorqa` must be read before `SetData`, because the
    // new fill clears it.
    TorqaState evolved;
    evolved.state = UnlockTorqaState::Unlocked;
    evolved.torqa = tables ? tables->GetPTorqaByIDRef(nextTorqa) : nullptr;
    if (evolved.torqa && evolved.torqa->rank) evolved.current_rank = static_cast<TorqaRank>(evolved.torqa->rank->id);
    // The fill runs only while the screen is visible, as the answer may come after the player has
    // left. It sets the equip labels again in a later step, from the equipped torqa it reads then.
    if (IsShown()) SetData(evolved);
    ShowEquipped();
}

void UiManageTorqaInfo::EvolveButton() {
    // The workshop's activity is set before the convert menu is opened for the part that the last
    // fill stored in `evoPartId`.
    if (const engine::Ref<UiWorkshopMenu> workshop = collection::Workshop())
        workshop->doUserActivity = UiWorkshopMenu::DoUserActivity::Build;
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) ui->ShowConvertMenu(evoPartId);
    GameManager::SendAnalyticEvent(N_Constants::AnalyticsName(N_Constants::ANALYTICS::EVO_TORQA), "evoPartId", evoPartId);
}

// Steps back from `torqaId` and wraps round: in a list a, b, c, b gives a and a gives c. An id
// that is not in the list also gives the last entry, and an empty list gives the current torqa.
TorqaState UiManageTorqaInfo::PrevState() const {
    if (currentList.empty()) return torqa;
    const auto at = std::find_if(currentList.begin(), currentList.end(),
                                 [this](const TorqaState& s) { return s.torqa && s.torqa->id == torqaId; });
    if (at == currentList.end() || at == currentList.begin()) return currentList.back();
    return *(at - 1);
}

TorqaState UiManageTorqaInfo::NextState() const {
    if (currentList.empty()) return torqa;
    const auto at = std::find_if(currentList.begin(), currentList.end(),
                                 [this](const TorqaState& s) { return s.torqa && s.torqa->id == torqaId; });
    // The end test has to come first, because `at + 1` is not valid on the end iterator. In a list
    // a, b, c, c wraps to a, and an id not found starts at a as well.
    if (at == currentList.end() || at + 1 == currentList.end()) return currentList.front();
    return *(at + 1);
}

void UiManageTorqaInfo::ClickPrevBtn() {
    PlayScreenSound(SFX::enemy_strike);
    if (IsShown()) SetData(PrevState());
}

void UiManageTorqaInfo::ClickNextBtn() {
    PlayScreenSound(SFX::enemy_strike);
    if (IsShown()) SetData(NextState());
}

void UiManageTorqaInfo::ShowPartToolTips() {
    PlayScreenSound(SFX::button);
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) ui->ShowItemInfoPopUp(evoPartId);
}

void UiManageTorqaInfo::RotateTorqa() {
    if (const engine::Ref<Torqa3DView> view = collection::View3D()) view->RotateTorqaContainer();
}

// `skill` counts from 1: 2 opens the box at index 1 and closes the others. A number outside the
// range leaves the boxes as they are.
void UiManageTorqaInfo::ShowSkillDesc(int skill) {
    if (skill < 1 || skill > static_cast<int>(skillDescriptionBox.size())) return;
    for (std::size_t i = 0; i < skillDescriptionBox.size(); ++i)
        SetShown(skillDescriptionBox[i], static_cast<int>(i) + 1 == skill);
}

// Touches only `interactable`; the arrows keep their sprite, unlike buttons set through
// `SetButton`.
void UiManageTorqaInfo::SetPaging(bool clickable) {
    if (Alive(prevBtn)) prevBtn->interactable = clickable;
    if (Alive(nextBtn)) nextBtn->interactable = clickable;
}

// Takes away the header and the arrows for `EVOLVE_SECONDS`, so the player cannot page to another
// torqa meanwhile. The routine that restores them is not started in `FILL_GROUP`, which every
// `SetData` stops.
void UiManageTorqaInfo::DoEvolve() {
    ShowTopBar(false);
    SetPaging(false);
    StartRoutine(AfterDoEvolve(engine::Ref<UiManageTorqaInfo>(this)));
}

engine::Routine UiManageTorqaInfo::AfterDoEvolve(engine::Ref<UiManageTorqaInfo> screen) {
    co_await engine::WaitForSeconds(EVOLVE_SECONDS);
    if (!Alive(screen)) co_return;
    ShowTopBar(true);
    screen->SetPaging(true);
}

void UiManageTorqaInfo::BackToManageTorqaList() {
    if (const engine::Ref<Torqa3DView> view = collection::View3D()) view->DisableActiveTorqa();
    const engine::Ref<UIManager> ui = UIManager::Instance();
    const engine::Ref<UITorqaShop> torqaShop = ui ? ui->GetTorqaShop() : engine::Ref<UITorqaShop>();
    // With the torqa shop already on screen, the view state is left alone and hiding this screen
    // is enough to uncover it. Otherwise the target depends on the menu before this one: the list
    // if the player came from it, else home.
    if (ui && !(torqaShop && IsScreenShown(*torqaShop))) {
        PlayScreenSound(SFX::back_button);
        const engine::Ref<UiManageTorqaList> list = ui->GetManageTorqaList();
        const bool fromList = list && ui->GetMEnuBerfore() == list->GameObjectRef();
        ui->SetState(fromList ? UIManager::ViewState::ManageTorqa : UIManager::ViewState::Home, true);
    }
    Hide();
}

void UiManageTorqaInfo::GoToTorqaShop() {
    // Goes back first, which also hides this screen, and opens the shop popup last, on top of the
    // view chosen there.
    BackToManageTorqaList();
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) ui->ShowPopup(UIManager::Popup::TorqaShop);
}

void UiManageTorqaInfo::GoToShop() {
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (!ui) return;
    // Prefers the torqa shop. If it is not available, the general shop's elite section is used
    // instead: switched to directly when that menu is active, or else set in `stateShowed` before
    // the menu is opened.
    if (ui->TorqaShopAvailable()) {
        GoToTorqaShop();
    } else {
        const engine::Ref<UiShopMenu> shop = ui->GetShop();
        if (shop && ui->GetMenuActive() == shop->GameObjectRef()) {
            shop->ShowEliteShop();
        } else {
            BusyOverlay(true);
            if (shop) shop->stateShowed = UiShopMenu::ShopState::Elite;
            ui->ShowShopMenu();
        }
        Hide();
    }
    // The screen can also be open during a battle result. Then the result popup is closed, the
    // header is brought back and the game is quit, so that the shop is not left behind it.
    if (const engine::Ref<UiWinLosePopUp> result = ui->GetWinLosePopUp(); result && result->IsShown()) {
        if (IsShown()) Hide();
        result->Hide();
        ShowTopBar(true);
        result->QuitGame();
    }
    ui->SetBackButtonDevice(ui->GetHeaderBackButtonAction());
}

void UiManageTorqaInfo::GoToBattle() {
    PlayScreenSound(SFX::button);
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) ui->SetState(UIManager::ViewState::SelectMode, true);
}

// Sends no equip request itself. The tutorial object is activated first, then the row of the shown
// torqa is selected, and only then is the tutorial step advanced.
void UiManageTorqaInfo::TutorialEquipTorqa() {
    PlayScreenSound(SFX::menu_button);
    const engine::Ref<GameManager> game = GameManager::Instance();
    const engine::Ref<TutorialManager> tutor = game ? engine::Ref<TutorialManager>(game->tutorialManager) : engine::Ref<TutorialManager>();
    if (tutor) {
        tutor->GetGameObject().SetActive(true);
        if (const engine::Ref<TorqaListTutorial> row = tutor->GetTorqaListTutorial(torqaId)) row->SelectTorqa();
        tutor->OnClick48aSelectTorqa();
    }
    Hide();
}

void UiManageTorqaInfo::TutorialBackToTorqaSelect() {
    PlayScreenSound(SFX::back_button);
    // Hides before looking for the tutorial, so the screen closes even when there is none to
    // return to.
    Hide();
    const engine::Ref<GameManager> game = GameManager::Instance();
    const engine::Ref<TutorialManager> tutor = game ? engine::Ref<TutorialManager>(game->tutorialManager) : engine::Ref<TutorialManager>();
    if (!tutor) return;
    tutor->GetGameObject().SetActive(true);
    tutor->BackTo48SelectTorqa();
}
