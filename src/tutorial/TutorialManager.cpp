/*
 * Walks a new player through naming, avatar, starter Torqa, first battle, workshop and Torqa list
 * by switching step panels on and off and opening the game's own screens. Progress is held twice:
 * the stored step in UserDataManager and this screen's tutorialPhase, which SetStep writes
 * together. OnEnable reads the player's step, and Start then resumes from the stored one through
 * OnClick41aMakePlayerInfo. Some steps borrow a piece of another screen by reparenting it, and a
 * later method has to give it back. Managers, screens and panels may be absent, so they are tested
 * before use.
 */
#include "tutorial/TutorialManager.h"

#include <algorithm>

#include "battle/GameplayManager.h"
#include "control/GameManager.h"
#include "data/DataManager.h"
#include "data/DataViewManager.h"
#include "data/P_Stage.h"
#include "data/UserDataManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/TextHelper.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "foundation/Enums.h"
#include "foundation/N_Constants.h"
#include "foundation/Util.h"
#include "net/X_Client.h"
#include "net/X_CommandManager.h"
#include "services/AudioManager.h"
#include "ui/battle/UiPveStageSelection.h"
#include "ui/battle/UiSelectMode.h"
#include "ui/battle/UiSelectPveMode.h"
#include "ui/framework/ScreenActions.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UiHeader.h"
#include "ui/framework/UiHome.h"
#include "ui/torqa/Torqa3DView.h"
#include "ui/torqa/TorqaListItem.h"
#include "ui/torqa/TorqaListTutorial.h"
#include "ui/torqa/UiManageTorqaInfo.h"
#include "ui/torqa/UiManageTorqaList.h"
#include "ui/torqa/UiWorkshopMenu.h"

namespace {

using engine::Ref;
using ViewState = UIManager::ViewState;

// Used both to fill the stage selection and to start the battle, so the stage shown is the stage
// played.
constexpr const char* TUTORIAL_STAGE = "SE999";
// Lies above the 1 to 7 range that OnClick41aMakePlayerInfo resumes, so a finished player has no
// phase reopened.
constexpr int FINAL_STEP = 8;
// Where the scroll goes when the list has no "GD034" row (or no grid to measure it by).
constexpr float NO_ROW_SCROLL = 0.4f;

// An unset panel is passed over, which lets a step switch panels without testing each one first.
void Show(const engine::OptRef<engine::GameObject>& panel, bool shown) {
    if (panel) panel->SetActive(shown);
}

void Show(const engine::OptRef<engine::Transform>& panel, bool shown) {
    if (panel) panel->GetGameObject().SetActive(shown);
}

Ref<UIManager> Screens() { return UIManager::Instance(); }

void Busy(bool on) {
    if (const Ref<UIManager> ui = Screens()) ui->ActivateLoadingProcess(on, true);
}

void RefreshHeader() {
    const Ref<UIManager> ui = Screens();
    if (ui && ui->header) ui->header->SetData();
}

// Empty when the UI manager, its 3D view or the camera is missing; callers have to test the
// result.
Ref<engine::GameObject> ArenaCamera() {
    const Ref<UIManager> ui = Screens();
    const Ref<Torqa3DView> view = ui ? ui->GetTorqa3dView() : Ref<Torqa3DView>();
    return view ? view->GetArenaCamera() : Ref<engine::GameObject>();
}

void SetArenaCamera(bool on) {
    if (const Ref<engine::GameObject> camera = ArenaCamera()) camera->SetActive(on);
}

Ref<UiWorkshopMenu> Workshop() {
    const Ref<UIManager> ui = Screens();
    return ui ? ui->GetWorkshop() : Ref<UiWorkshopMenu>();
}

Ref<UiManageTorqaList> TorqaList() {
    const Ref<UIManager> ui = Screens();
    return ui ? ui->GetManageTorqaList() : Ref<UiManageTorqaList>();
}

std::string Nickname() {
    const Ref<UserDataManager> users = UserDataManager::Instance();
    return users ? users->Nickname() : std::string();
}

void SendTutorialEvent(N_Constants::ANALYTICS event, const std::string& parameter) {
    GameManager::SendAnalyticEvent(N_Constants::AnalyticsName(event), parameter, Nickname());
}

// Just the command and the Torqa number carry data; -1 and empty strings fill the fields these
// commands leave unused.
void SendUserActivity(Enums::USER_ACTIVITY_COMMAND cmd, int chosenTorqa) {
    if (const Ref<X_CommandManager> commands = X_Client::CommandManager())
        commands->DoUserActivity(cmd, chosenTorqa, -1, -1, "", -1, "");
}

// Without a data manager the key itself comes back, so a label shows its key and not an empty
// text.
std::string Label(const char* key) {
    const Ref<DataManager> data = DataManager::Instance();
    return data ? data->GetLabel(key) : std::string(key);
}

} // namespace

// Gathers the panels that are set, in a fixed order. step617a and step634 are transforms and not
// game objects, so they are added through their owners between the loops to keep their places in
// that order.
std::vector<Ref<engine::GameObject>> TutorialManager::StepPanels() const {
    std::vector<Ref<engine::GameObject>> out;
    for (const engine::OptRef<engine::GameObject>* panel :
         {&step46a, &step48a, &step49a, &tutorialbattle, &step525a, &step61a, &step65a, &step611, &step6111, &step6112,
          &step612a, &step613, &step615a, &step615c, &step620a, &step620b}) {
        if (*panel) out.push_back(*panel);
    }
    if (step617a) out.push_back(Ref<engine::GameObject>(step617a->GetGameObject()));
    for (const engine::OptRef<engine::GameObject>* panel :
         {&step20a, &step622a, &step625a, &step623, &step624a, &step626, &step627a, &step629a, &step631a}) {
        if (*panel) out.push_back(*panel);
    }
    if (step634) out.push_back(Ref<engine::GameObject>(step634->GetGameObject()));
    for (const engine::OptRef<engine::GameObject>* panel : {&step635a, &step641, &step51a})
        if (*panel) out.push_back(*panel);
    return out;
}

// ---- screen life

void TutorialManager::OnEnable() {
    const Ref<UIManager> ui = Screens();
    if (ui) {
        ui->HideTitleScreen();
        ui->SetState(ViewState::Init, true);
    }
    const Ref<UserDataManager> users = UserDataManager::Instance();
    pUser = users ? users->GetPuser() : nullptr;
    // With no player record the phase keeps the value it already had.
    if (pUser) tutorialPhase = pUser->TutorialStep();
    // Up to phase 1 the player is still choosing a name, avatar or starter Torqa, so home and
    // header stay hidden until OnClick410bEnterStageTutorial shows them.
    if (tutorialPhase <= 1) {
        GetTransform().SetAsLastSibling();
        if (ui && ui->home) ui->home->Hide();
        if (ui && ui->header) ui->header->Hide();
    }
    // Switched on at whatever phase the screen opens; the steps 2 to 7 resumed by
    // OnClick41aMakePlayerInfo switch it off again.
    SetArenaCamera(true);
}

void TutorialManager::Start() {
    // Guards the resume, so that a second call cannot send the analytics event or open the phases
    // again.
    if (firstRunDone) return;
    firstRunDone = true;
    OnClick41aMakePlayerInfo();
}

void TutorialManager::Update() {
    // The registration is answered by a new login that brings the record with the name: the
    // name step is done once the stored player has a nickname.
    if (nicknamePanel && nicknamePanel->ActiveSelf() && firstPhase && firstPhase->ActiveInHierarchy() &&
        !Nickname().empty()) {
        // This hides the nickname panel, so the condition above fails in the next update and the
        // block runs once per naming.
        ShowFirstPhasePanel();
        RefreshHeader();
        Busy(false);
    }
}

// Derives the panel from name and stored step: no name gives the nickname panel, a name at step 0
// the avatar panel, a name at step 1 the panel step46a. Calling it again with the same state gives
// the same result.
void TutorialManager::ShowFirstPhasePanel() {
    const bool named = !Nickname().empty();
    const Ref<UserDataManager> users = UserDataManager::Instance();
    const int step = users ? users->TutorialPhase() : 0;
    Show(nicknamePanel, !named);
    Show(avatarPanel, named && step < 1);
    // If step48a or step49a is already open, the player is further along within step 1, and
    // step46a must not come back up.
    if (named && step == 1 && !(step48a && step48a->ActiveSelf()) && !(step49a && step49a->ActiveSelf())) Show(step46a, true);
}

// Refreshes the first phase's panels, then jumps to the phase that fits the stored step. Without a
// player record it does nothing, and without a nickname it stops at the name panel.
void TutorialManager::OnClick41aMakePlayerInfo() {
    if (!pUser) return;
    RefreshHeader();
    ShowFirstPhasePanel();
    if (pUser->Nickname().empty()) return;
    const Ref<UserDataManager> users = UserDataManager::Instance();
    const int step = users ? users->TutorialPhase() : 0;
    if (step < 1 || step > 7) return;
    switch (step) {
    // ShowFirstPhasePanel has already opened the right panel for step 1, so this case only reports
    // the event.
    case 1: SendTutorialEvent(N_Constants::ANALYTICS::ON_TUTORIAL_FIRST_NEXT, "NickName"); break;
    case 2: OnClick410bEnterStageTutorial(); break;
    case 3:
    case 4:
    case 5:
    case 6: OnClickContinueWinTutorial(); break;
    default:
        // The range check above leaves just step 7 for this branch: the third phase opens at the
        // Torqa list part, with the workshop's opening panel hidden.
        Show(firstPhase, false);
        Show(secondPhase, false);
        Show(thirdPhase, true);
        Show(step61a, false);
        Show(step631a, true);
        SetArenaCamera(false);
        break;
    }
}

// Points this screen's picture at the texture the arena view renders into. If a link in the chain
// is missing, the picture keeps what it had.
void TutorialManager::SetrenderTexture() {
    const Ref<UIManager> ui = Screens();
    const Ref<Torqa3DView> view = ui ? ui->GetTorqa3dView() : Ref<Torqa3DView>();
    if (!renderTexture || !view || !view->renderTextureArena) return;
    renderTexture->renderTexture = view->renderTextureArena->targetTexture;
}

void TutorialManager::PlaySound() { PlayScreenSound(SFX::button); }

void TutorialManager::PlayBack() { PlayScreenSound(SFX::back_button); }

// Keeps the stored step and this screen's copy equal. Code that sets one alone makes the workshop
// panels, chosen by tutorialPhase, disagree with the resume, which goes by the stored step.
void TutorialManager::SetStep(int step) {
    if (const Ref<UserDataManager> users = UserDataManager::Instance()) users->SetTutorialStep(step);
    tutorialPhase = step;
}

// ---- nickname, avatar and starter Torqa

void TutorialManager::SetBtnSubmitPressed(bool value) { btnSubmitPressed = value; }

// Acts only while a submit is marked as pending, so a message that arrives at another time does
// not change the name.
void TutorialManager::PreventDuplicateNickname(std::string msg) {
    if (!btnSubmitPressed) return;
    SetRandomName(std::move(msg));
    btnSubmitPressed = false;
}

void TutorialManager::SetRandomName(std::string) {
    engine::Engine* engine = engine::Engine::Current();
    if (!engine) return;
    engine::Random& random = engine->GetRandom();
    // The three numbers have one, two and three digits, so SuggestedName can take the longest
    // ending that still fits.
    const int a = random.Range(1, 9);
    const int b = random.Range(10, 99);
    const int c = random.Range(100, 999);
    const std::string suggestion = SuggestedName(suggestName, a, b, c);
    // A name the rule leaves as it is (over 16 units) was just refused: sending it again would
    // only be refused again, so the entry stays for the player.
    if (suggestion == suggestName && suggestion == lastSuggestion) return;
    suggestName = suggestion;
    // Remembered so that a name the rule cannot change is sent once and held back the next time.
    lastSuggestion = suggestion;
    SetSuggestName();
}

// Appends as many digits as fit into 16 UTF-16 units: three below 14 units, two at 14, one at 15.
// A full name of 16 gives up its last two units first: "abcdefghijklmnop" with b = 42 becomes
// "abcdefghijklmn42". The outcome is thus at most 16 units, except for a longer name, which comes
// back unchanged.
std::string TutorialManager::SuggestedName(const std::string& name, int a, int b, int c) {
    const size_t length = engine::text::Utf16Length(name);
    if (length < 14) return name + std::to_string(c);
    if (length == 14) return name + std::to_string(b);
    if (length == 15) return name + std::to_string(a);
    if (length == 16) return engine::text::Utf16Left(name, 14) + std::to_string(b);
    return name;
}

void TutorialManager::SetSuggestName() {
    GetTransform().SetAsLastSibling();
    if (const Ref<GameManager> game = GameManager::Instance()) game->RegisterNickname(suggestName);
    // Update lowers this again once the stored player has a nickname.
    Busy(true);
    const Ref<UIManager> ui = Screens();
    if (ui && ui->tutorial) ui->tutorial->btnSubmitPressed = true;
    PlayScreenSound(SFX::button);
}

void TutorialManager::OnClick44SelectAvatar() {
    SetStep(1);
    const Ref<GameManager> game = GameManager::Instance();
    // GameManager may point at another instance than this one, so that one's phase is set as well.
    if (game && game->tutorialManager) game->tutorialManager->tutorialPhase = 1;
    // `avatarId` was put here by the avatar button in AvatarListTutorial::SelectAvatar.
    if (const Ref<UserDataManager> users = UserDataManager::Instance()) users->SetAvatarId(avatarId);
    RefreshHeader();
    Show(step46a, true);
}

void TutorialManager::OnClick47aSelectTorqa() {
    Show(step48a, true);
    SendTutorialEvent(N_Constants::ANALYTICS::ON_TUTORIAL_FIRST_NEXT_CLICKED, "NickName");
    if (const Ref<DataViewManager> views = DataViewManager::Instance()) views->InitMaxTorqaStat();
}

void TutorialManager::OpenStep48Preview(std::string id) {
    Show(step48a, false);
    // The whole tutorial object is switched off, not just its panel, while the info screen is
    // used. DeviceBack therefore looks at the info screen before it looks at step49a.
    GetGameObject().SetActive(false);
    const Ref<UIManager> ui = Screens();
    if (ui && ui->GetTorqa3dView()) ui->ShowManageTorqaInfoTutorial(std::move(id));
}

// The first row with the id wins; no match gives an empty reference, which the caller has to test.
Ref<TorqaListTutorial> TutorialManager::GetTorqaListTutorial(const std::string& id) const {
    for (const Ref<TorqaListTutorial>& row : torqaListTutorial)
        if (row && row->GetId() == id) return row;
    return {};
}

void TutorialManager::OnClick48aSelectTorqa() {
    if (label49a) label49a->SetText(server::Util::GetFormattedString(Label("lbl_49a"), pTorqaSelected ? pTorqaSelected->Name() : ""));
    Show(step48a, false);
    Show(step49a, true);
}

// Differs from BackTo48SelectTorqa in also rewriting the confirmation text from the current
// selection; with nothing selected the name in it is empty.
void TutorialManager::BackTo48aSelectTorqa() {
    Show(step49a, false);
    Show(step48a, true);
    if (label49a) label49a->SetText(server::Util::GetFormattedString(Label("lbl_49a"), pTorqaSelected ? pTorqaSelected->Name() : ""));
}

void TutorialManager::BackTo48SelectTorqa() {
    Show(step49a, false);
    Show(step48a, true);
}

// Sends the choice and leaves the step alone. OnSuccesChooseTorqa moves the tutorial to step 2 and
// lowers the loading state raised here.
void TutorialManager::OnClick49aConfirmationTorqa() {
    Busy(true);
    SendUserActivity(Enums::USER_ACTIVITY_COMMAND::CHOOSE_TORQA, torqaIdSelected);
}

void TutorialManager::OnSuccesChooseTorqa() {
    Busy(false);
    SetStep(2);
    Show(step49a, false);
    OnClick410bEnterStageTutorial();
    if (const Ref<GameManager> game = GameManager::Instance()) game->SyncDailyReward();
}

// ---- first battle

void TutorialManager::OnClick410bEnterStageTutorial() {
    // Reached both after the starter Torqa is chosen and when step 2 is resumed, so it sets
    // phases, home, header and camera itself and relies on no earlier panel.
    Show(firstPhase, false);
    Show(secondPhase, true);
    const Ref<UIManager> ui = Screens();
    if (ui) ui->HideLoading();
    // Undoes the hiding that OnEnable did for the first phase.
    if (ui && ui->home) {
        ui->home->Show();
        ui->home->SetData();
    }
    if (ui && ui->header) {
        ui->header->SetData();
        ui->header->Show();
    }
    SetArenaCamera(false);
}

// This tap and the next two just open the game's own battle screens one after another; the
// tutorial step does not change.
void TutorialManager::OnClick52aClickBattle() {
    const Ref<UIManager> ui = Screens();
    if (ui && ui->home) ui->home->ShowBattleMenu();
}

void TutorialManager::OnClick57ClickPVE() {
    const Ref<UIManager> ui = Screens();
    if (ui && ui->GetSelectMode()) ui->GetSelectMode()->ShowSelectPveMode();
}

void TutorialManager::OnClick59ClickBattleMode() {
    const Ref<UIManager> ui = Screens();
    if (ui && ui->GetSelectPveMode()) ui->GetSelectPveMode()->ShowPveNormalMode();
}

void TutorialManager::OnClick510aSelectStage() {
    const Ref<UIManager> ui = Screens();
    const Ref<DataManager> data = DataManager::Instance();
    if (ui && ui->GetPveStageSelection() && data) ui->GetPveStageSelection()->SetData(data->GetStageById(TUTORIAL_STAGE));
    GetTransform().SetAsLastSibling();
}

void TutorialManager::OnClick512aClickBattle() {
    PlayScreenSound(SFX::play_button);
    const Ref<UIManager> ui = Screens();
    if (ui) ui->ShowLoading();
    const Ref<UiPveStageSelection> stages = ui ? ui->GetPveStageSelection() : Ref<UiPveStageSelection>();
    if (stages) stages->CloseBattlePopUp();
    if (const Ref<GameManager> game = GameManager::Instance()) game->GoToBattle(TUTORIAL_STAGE, 0);
    if (const Ref<AudioManager> audio = AudioManager::Instance()) audio->SetBGMBattle(0);
    if (stages) stages->Hide();
    // Has to come before the header refresh below, so that the header is filled after the energy
    // has changed.
    if (const Ref<UserDataManager> users = UserDataManager::Instance()) users->SetEnergy(0);
    RefreshHeader();
}

void TutorialManager::StartTutorialBattle() {
    // An inactive tutorial starts no routine, and the battle panel then does not appear.
    if (GetGameObject().ActiveInHierarchy()) StartRoutine(StartTutorialBattleSteps(Ref<TutorialManager>(this)), "battle");
}

// Takes the manager as a parameter, which the coroutine keeps across the wait, and does not touch
// `this`.
engine::Routine TutorialManager::StartTutorialBattleSteps(Ref<TutorialManager> self) {
    co_await engine::WaitForSeconds(1.0);
    if (const Ref<GameplayManager> gameplay = GameplayManager::Instance()) gameplay->SetCameraBattle();
    // Tested after the wait because the tutorial may have gone in that second.
    if (self) Show(self->tutorialbattle, true);
}

void TutorialManager::StartBattleTutorial() {
    const Ref<GameManager> game = GameManager::Instance();
    const Ref<GameplayManager> gameplay = GameplayManager::Instance();
    // Run by GameManager and not by this object, so the battle's start does not hang on the
    // tutorial screen staying active.
    if (game && gameplay) game->StartRoutine(GameplayManager::HideStartLabelAndBegin(gameplay, false), "tutorialBattle");
}

// 1 is normal speed, so a pause or slowdown set through the time scale ends here.
void TutorialManager::ContinueBattle() { engine::Time::SetTimeScale(1); }

void TutorialManager::OnClickConfirmationBattleCard() { Show(step46a, true); }

// `theName` stands in for an empty nickname and goes in as it is; only the nickname is escaped.
std::string TutorialManager::VictoryText(const std::string& format, const std::string& nickname, const std::string& theName) {
    // The nickname is the player's own typing: shown as typed, never read as markup.
    return server::Util::GetFormattedString(format, nickname.empty() ? theName : engine::EscapeRichText(nickname));
}

void TutorialManager::Show525aWin() {
    Show(step525a, true);
    if (label252a) label252a->SetText(VictoryText(Label("lbl_525a"), Nickname(), theName));
}

// Also the resume for steps 3 to 6. Unlike the resume for step 7 it leaves step61a untouched.
void TutorialManager::OnClickContinueWinTutorial() {
    Show(firstPhase, false);
    Show(secondPhase, false);
    Show(thirdPhase, true);
    SetArenaCamera(false);
}

// ---- workshop

void TutorialManager::OnClick62GoToWorkshop() {
    const Ref<UIManager> ui = Screens();
    if (ui && ui->home) ui->home->ShowWorkshopMenu();
    CheckTutorialStepOnWorkshop();
}

// Goes by this screen's tutorialPhase and not by the stored step, so that copy must be up to date
// when the workshop opens. Phases outside 2 to 6 show nothing.
void TutorialManager::CheckTutorialStepOnWorkshop() {
    switch (tutorialPhase) {
    case 2:
    case 3: Show(step65a, true); break;
    case 4: Show(step615c, true); break;
    case 5:
    case 6: Show(step620a, true); break;
    default: break;
    }
}

void TutorialManager::OnClick66OnClickConvert() {
    if (const Ref<UiWorkshopMenu> workshop = Workshop()) {
        workshop->OpenConvert();
        // Set after the open call, so this value stands whatever that call left there. The two
        // choosing steps below keep the same order.
        workshop->doUserActivity = UiWorkshopMenu::DoUserActivity::Convert;
    }
}

void TutorialManager::OnClick611OpenChooseBlueprint() {
    Show(helpRandomBlueprint, false);
    if (const Ref<UiWorkshopMenu> workshop = Workshop()) {
        workshop->OpenChooseRandomBlueprint();
        workshop->doUserActivity = UiWorkshopMenu::DoUserActivity::Convert;
    }
}

// Moves on without asking whether a blueprint was chosen; OnCloseSelectTorqaDataConvert does the
// same for the Torqa data.
void TutorialManager::OnCloseSelectBlueprintCOnvert() {
    Show(step611, false);
    Show(step6111, true);
}

void TutorialManager::OnClick6112OpenChooseTorqaData() {
    Show(helpTorqaData, false);
    if (const Ref<UiWorkshopMenu> workshop = Workshop()) {
        workshop->OpenChooseTorqaData();
        workshop->doUserActivity = UiWorkshopMenu::DoUserActivity::Convert;
    }
}

void TutorialManager::OnCloseSelectTorqaDataConvert() {
    Show(step6112, false);
    Show(step612a, true);
}

void TutorialManager::OnClick613Convert() {
    if (const Ref<UiWorkshopMenu> workshop = Workshop()) workshop->ConvertTorqaData();
}

void TutorialManager::OnGetRandomBlueprint() { Show(step613, false); }

void TutorialManager::CheckClosePopUpStateTutorial() {
    // Pop-ups closed in other phases must not bring this panel up.
    if (tutorialPhase == 4) Show(step615a, true);
}

void TutorialManager::OnClick616OpenBuild() {
    const Ref<UiWorkshopMenu> workshop = Workshop();
    if (!workshop) return;
    workshop->OpenBuild();
    const Ref<engine::GameObject> tab = workshop->GetInventoryTab();
    if (!tab || !step617a) return;
    // Borrows the workshop's own inventory tab for the tutorial panel. OnBuildedTorqa has to
    // return it, or the workshop is left without its tab.
    tab->GetTransform().SetParent(step617a, true);
    // Puts the tab before the panel's other children in sibling order.
    tab->GetTransform().SetAsFirstSibling();
}

void TutorialManager::OnBuildedTorqa() {
    Show(step617a, false);
    const Ref<UiWorkshopMenu> workshop = Workshop();
    const Ref<engine::GameObject> tab = workshop ? workshop->GetInventoryTab() : Ref<engine::GameObject>();
    // A tab that was not borrowed stays where it is, so its order is not disturbed. A tab that was
    // found also proves that `workshop` is set.
    if (!tab || tab->GetTransform().GetParent() == Ref<engine::Transform>(workshop->GetTransform())) return;
    tab->GetTransform().SetParent(Ref<engine::Transform>(workshop->GetTransform()), true);
    // The old place is not recorded when the tab is borrowed; the fixed index 4 must be changed
    // along with the workshop's child order.
    tab->GetTransform().SetSiblingIndex(4);
}

void TutorialManager::OnCloseConvertMenu() {
    Show(step620a, true);
    if (const Ref<UiWorkshopMenu> workshop = Workshop()) workshop->CheckRightFrameCurrActiveVirewsZero();
}

void TutorialManager::OnBackFromConvertMenu() { Show(step20a, true); }

void TutorialManager::OnClick621OpenAugmented() {
    // The list is initialised before the augmentation view opens; if one of the two is missing,
    // the other still runs.
    if (const Ref<UiManageTorqaList> list = TorqaList()) list->Init();
    if (const Ref<UiWorkshopMenu> workshop = Workshop()) workshop->OpenAugmentation();
}

void TutorialManager::CheckTutorialOnAugmentedTab() {
    if (tutorialPhase == 6) Show(step625a, true);
    else if (tutorialPhase == 5) Show(step622a, true);
}

void TutorialManager::OnClick623OpenChooseAugmented() {
    Show(helpAugmented, false);
    if (const Ref<UiWorkshopMenu> workshop = Workshop()) workshop->OpenChooseAugmented(0);
}

void TutorialManager::OnEquippedAugmented() {
    Show(step620a, false);
    Show(step623, false);
    Show(step624a, true);
}

// Closing the choice counts the same as equipping, so the tutorial goes on either way.
void TutorialManager::OnCloseSetAugmented() { OnEquippedAugmented(); }

void TutorialManager::OnClick626OpenChoosePotion() {
    Show(helpPotion, false);
    if (const Ref<UiWorkshopMenu> workshop = Workshop()) workshop->OpenChoosePotion(0);
}

void TutorialManager::OnEquippedPotion() {
    Show(step626, false);
    Show(step629a, true);
}

// OnEquippedPotion, this method and OnCloseHelp all lead to step629a; they differ in which panels
// they hide on the way.
void TutorialManager::OnCloseSetItem() {
    Show(step624a, false);
    Show(step620a, false);
    Show(step626, false);
    Show(step629a, true);
}

void TutorialManager::OnClick628OpenHelp() {
    const Ref<UIManager> ui = Screens();
    if (ui && ui->header) ui->header->OpenHelp();
}

void TutorialManager::OnCloseHelp() {
    Show(step624a, false);
    Show(step629a, true);
}

void TutorialManager::OnClick630OnClickBack() {
    if (const Ref<UIManager> ui = Screens()) ui->SetState(ViewState::Home, true);
}

// ---- Torqa list

void TutorialManager::OnClick632OpenTorqapedia() {
    const Ref<UIManager> ui = Screens();
    if (ui && ui->home) ui->home->ShowManageTorqaList();
    Show(step631a, false);
}

// Borrows the list's container for step634 and starts listening to its scrolling. OnClickTorqaList
// undoes both, so the two methods belong together.
void TutorialManager::OnClick633a() {
    const Ref<UiManageTorqaList> list = TorqaList();
    if (!list) return;
    if (const Ref<engine::Transform> container = list->GetContainerList(); container && step634)
        container->SetParent(step634, true);
    // Follows the reparenting: where both share a parent, the button has to come after the
    // container in sibling order.
    if (goToRegalThornButton) goToRegalThornButton->SetAsLastSibling();
    if (const Ref<engine::ScrollRect> scroll = list->GetContainerListScrollRect())
        scroll->onValueChanged.Add(*this, &TutorialManager::OnValueChangetTorqaList);
}

void TutorialManager::GoToRectRegalThorn() {
    PlayScreenSound(SFX::button);
    const Ref<UiManageTorqaList> list = TorqaList();
    if (!list) return;
    const Ref<engine::ScrollRect> scroll = list->GetContainerListScrollRect();
    const Ref<TorqaListItem> row = list->GetTorqaListItem(TorqaListItem::TUTORIAL_TORQA);
    const Ref<engine::RectTransform> rows = list->GetContainerTorqas();
    const Ref<engine::GridLayoutGroup> grid = rows ? rows->GetGameObject().GetComponent<engine::GridLayoutGroup>()
                                                   : Ref<engine::GridLayoutGroup>();
    // The row's place along the list's scrolling axis over the grid's minimum extent on it. The
    // collection scrolls down its rows, so a list that scrolls only vertically is measured down
    // from its top; a list that scrolls sideways by its width, as the rule has it.
    const bool down = scroll && scroll->vertical && !scroll->horizontal;
    const int axis = down ? 1 : 0;
    // A missing grid gives 0, which leads to the same fallback as a missing row.
    const float extent = grid ? grid->Calculate(axis, grid->LayoutChildren(), {}).min : 0.0f;
    // A grid of no extent cannot place the row: the same as no row, so the player can try again.
    if (!row || extent <= 0.0f) {
        // The button stays visible on this path, because the line that hides it is not reached.
        if (scroll) scroll->SetHorizontalNormalizedPosition(NO_ROW_SCROLL);
        return;
    }
    // Vertical position 1 is the top, and the row's y falls below 0 going down: y = -300 in an
    // extent of 1200 gives 1 - 0.25 = 0.75. The clamp holds rows at the edges within 0 to 1.
    // Sideways, x = 300 in 1200 gives 0.25.
    if (scroll && down) scroll->SetVerticalNormalizedPosition(std::clamp(1.0f + row->GetTransform().localPosition.y / extent, 0.0f, 1.0f));
    else if (scroll) scroll->SetHorizontalNormalizedPosition(row->GetTransform().localPosition.x / extent);
    if (goToRegalThornButton) goToRegalThornButton->GetGameObject().SetActive(false);
}

void TutorialManager::OnClickTorqaList() {
    Show(step634, false);
    const Ref<UiManageTorqaList> list = TorqaList();
    if (list) {
        // A container that is already back under the list is left alone, so a further tap does not
        // reorder it.
        if (const Ref<engine::Transform> container = list->GetContainerList();
            container && container->GetParent() != Ref<engine::Transform>(list->GetTransform())) {
            container->SetParent(Ref<engine::Transform>(list->GetTransform()), true);
            // As with the inventory tab, the earlier place is not recorded and the index is fixed.
            container->SetSiblingIndex(4);
        }
    }
    Show(step635a, true);
    // Only the listener this screen added goes; the list's own stay.
    if (const Ref<engine::ScrollRect> scroll = list ? list->GetContainerListScrollRect() : Ref<engine::ScrollRect>())
        scroll->onValueChanged.Remove(*this, &TutorialManager::OnValueChangetTorqaList);
}

void TutorialManager::OnClick639EquipTorqa() {
    const Ref<UIManager> ui = Screens();
    if (ui && ui->GetManageTorqaInfo()) ui->GetManageTorqaInfo()->EquipTorqa();
}

// ---- end

void TutorialManager::ShowFinalTutorial() {
    // The step and the tutorial flag change first, so the quick battle check at the end runs with
    // the tutorial already marked as over.
    SetStep(FINAL_STEP);
    const Ref<GameManager> game = GameManager::Instance();
    if (game) game->isTutorial = false;
    Show(secondPhase, false);
    Show(thirdPhase, true);
    Show(step61a, false);
    Show(step641, true);
    Busy(false);
    const Ref<UIManager> ui = Screens();
    if (ui && ui->home) ui->home->CheckCanDoQuickBattle();
}

void TutorialManager::OnFinishTutorial() {
    if (const Ref<X_CommandManager> commands = X_Client::CommandManager()) commands->PostLogin();
    // Repeats what ShowFinalTutorial sets; the values are the same, so it makes no difference
    // whether that ran before.
    SetStep(FINAL_STEP);
    const Ref<GameManager> game = GameManager::Instance();
    if (game) {
        game->isTutorial = false;
        // Cleared ahead of OpenPopUpNews below, so that an earlier opening is not on record when
        // the news is asked for.
        game->newsAlreadyOpened = false;
        game->SendRewardedAdsRequest(false, "");
    }
    const Ref<UIManager> ui = Screens();
    if (ui) ui->SetState(ViewState::Init, true);
    if (game) game->OpenPopUpNews();
    Busy(false);
    if (ui && ui->home) ui->home->CheckCanDoQuickBattle();
    // The UI manager runs the removal, because a routine on this object would be destroying its
    // own host.
    if (ui) ui->StartRoutine(RemoveAfterFinish(Ref<engine::GameObject>(GetGameObject())), "tutorialRemoval");
}

// Waits for a fixed update, so the call that finished the tutorial can return before its object is
// destroyed.
engine::Routine TutorialManager::RemoveAfterFinish(Ref<engine::GameObject> screen) {
    co_await engine::WaitForFixedUpdate();
    // Something else may have destroyed the screen during the wait, and it must not be destroyed
    // twice.
    if (screen && !screen->IsDestroyed()) engine::Destroy(*screen);
}

// Only asks the server: the step and the tutorial flag do not change here, and the loading state
// stays up after the call.
void TutorialManager::SkipTutorial() {
    Busy(true);
    SendUserActivity(Enums::USER_ACTIVITY_COMMAND::SKIP_TUTORIAL, -1);
}

// ---- the device back key

void TutorialManager::DeviceBack(Ref<TutorialManager> steps) {
    const Ref<UIManager> ui = Screens();
    if (!ui) return;
    const Ref<UserDataManager> users = UserDataManager::Instance();
    // Reads the stored step, since `steps` may be empty and its tutorialPhase out of reach.
    const int phase = users ? users->TutorialPhase() : 0;
    const Ref<UiWorkshopMenu> workshop = ui->GetWorkshop();
    // In phases 6 and 7 the back key closes a workshop pop-up and goes no further.
    if ((phase == 6 || phase == 7) && workshop && workshop->IsShown()) {
        workshop->ClosePopUp();
        return;
    }
    // In the remaining phases the key does nothing, so it cannot lead the player out of a step.
    if (phase != 1) return;
    const Ref<UiManageTorqaInfo> info = ui->GetManageTorqaInfo();
    // The info screen comes first because the tutorial object is inactive while it previews a
    // Torqa; otherwise an open confirmation goes back to the selection.
    if (info && info->IsShown()) info->TutorialBackToTorqaSelect();
    else if (steps && steps->step49a && steps->step49a->ActiveInHierarchy()) steps->BackTo48aSelectTorqa();
}
