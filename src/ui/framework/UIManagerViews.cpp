// The screen manager's views: view changes and their handlers, the one-active-menu rule, the
// device back key, the back targets and the navigation entry points.
#include "battle/GameplayManager.h"
#include "battle/SpawnManager.h"
#include "control/GameManager.h"
#include "data/DataViewManager.h"
#include "data/UserDataManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/device/Screen.h"
#include "engine/ui/Image.h"
#include "net/ServerSelect.h"
#include "net/X_Client.h"
#include "net/X_CommandManager.h"
#include "platform/PlatformScript.h"
#include "platform/UISelectLoginMode.h"
#include "platform/UiLogin.h"
#include "services/AudioManager.h"
#include "services/FloatingTextManager.h"
#include "tutorial/TutorialManager.h"
#include "ui/battle/UIShadowBattle.h"
#include "ui/battle/UiGameplay.h"
#include "ui/battle/UiPveStageSelection.h"
#include "ui/battle/UiSelectMode.h"
#include "ui/battle/UiSelectPveMode.h"
#include "ui/battle/UiSelectPvpMode.h"
#include "ui/battle/UiWinLosePopUp.h"
#include "ui/battle/UiQuit.h"
#include "ui/framework/AnalyticTypes.h"
#include "ui/framework/UIBackground.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UiHelp.h"
#include "ui/framework/UiLoading.h"
#include "ui/framework/UiLoadingProcess.h"
#include "ui/framework/UiRewardPopup.h"
#include "ui/framework/UiSettingsPopup.h"
#include "ui/meta/UITorqaShop.h"
#include "ui/meta/UiAchievement.h"
#include "ui/meta/UiBroadcast.h"
#include "ui/meta/UiDailyMenu.h"
#include "ui/meta/UiLeaderBoard.h"
#include "ui/meta/UiMailbox.h"
#include "ui/meta/UiNewsPopup.h"
#include "ui/meta/UiRateUsPopup.h"
#include "ui/meta/UiShopMenu.h"
#include "ui/meta/UiSocialChatPopUp.h"
#include "ui/meta/UiSocialMenu.h"
#include "ui/torqa/Torqa3DView.h"
#include "ui/torqa/UISelectCodex.h"
#include "ui/torqa/UISelectGCT.h"
#include "ui/torqa/UISelectTrail.h"
#include "ui/torqa/UISelectVovozuv.h"
#include "ui/torqa/UiConvert.h"
#include "ui/torqa/UiManageTorqaInfo.h"
#include "ui/torqa/UiManageTorqaList.h"
#include "ui/torqa/UiWorkshopMenu.h"

using ViewState = UIManager::ViewState;
using HelpState = UiHelp::HelpState;

namespace {

void PlaySound(SFX sfx) {
    if (const engine::Ref<AudioManager> audio = AudioManager::Instance()) audio->PlaySFX(sfx);
}

void SendMenuTapped(MenuAnalyticType menu) {
    GameManager::SendAnalyticEvent(AnalyticName(AnalyticType::menu_tapped), "MenuName", std::string(AnalyticName(menu)));
}

// False when either side is missing. Without those tests, an empty active menu and a screen that
// was never loaded could pass for the same menu.
template <class T>
bool Is(const engine::Ref<engine::GameObject>& menu, const engine::OptRef<T>& screen) {
    return screen && menu && menu == screen->GameObjectRef();
}

template <class T>
engine::Ref<engine::GameObject> ObjectOf(const engine::OptRef<T>& screen) {
    return screen ? screen->GameObjectRef() : engine::Ref<engine::GameObject>();
}

void SetQuickPlay(bool value) {
    if (const engine::Ref<GameplayManager> battle = GameplayManager::Instance()) battle->isQuickPlay = value;
}

void MenuTrail(std::string id) {
    if (const engine::Ref<SpawnManager> spawner = SpawnManager::Instance()) spawner->InstatiateTrailOnMenu(std::move(id));
}

} // namespace

// ---- view changes

void UIManager::SetState(ViewState viewState, bool isDefault) { StartRoutine(_SetState(viewState, isDefault), "view"); }

// The common path of every view change: record the view, run its handler, remove the dimmer, and
// open the device back key one fixed step later. The manager may be destroyed during the wait, so
// self is tested before it is used again.
engine::Routine UIManager::_SetState(ViewState viewState, bool isDefault) {
    const engine::Ref<UIManager> self(this);
    // Brings time back to normal speed, so a pause or slow motion from the view being left does
    // not carry over.
    engine::Time::SetTimeScale(1);
    currentState = viewState;
    // Raised before the handler runs, because the deferred handlers take this number with them.
    // After each wait they compare it through IsStale and give way if a newer view has come
    // meanwhile.
    ++viewChanges;
    RunViewHandler(viewState, isDefault);
    RemoveDimmerForPopup();
    co_await engine::WaitForFixedUpdate();
    if (self) self->canClickBackButtonDevice = true;
}

// Most views are built at once. Home, ManageTorqa, Init and SelectServer spread their work over
// several fixed steps, so they run as routines and carry the number of their view change. Only the
// two stage views use isDefault.
void UIManager::RunViewHandler(ViewState viewState, bool isDefault) {
    switch (viewState) {
    case ViewState::Home: StartRoutine(SetStateHome(viewChanges), "view"); break;
    case ViewState::SelectMode: SetStateSelectMode(); break;
    case ViewState::ManageTorqa: StartRoutine(SetStateManageTorqa(viewChanges), "view"); break;
    case ViewState::DailyMenu: SetStateDailyMenu(); break;
    case ViewState::Shop: SetStateShop(); break;
    case ViewState::Workshop: SetStateWorkshop(); break;
    case ViewState::Matching: break;   // no screen belongs to it
    case ViewState::Gameplay: SetStateGameplay(); break;
    case ViewState::LeaderBoard: SetStateLeaderboard(); break;
    case ViewState::Social: SetStateSocial(); break;
    case ViewState::Convert: SetStateConvert(); break;
    case ViewState::Init: StartRoutine(SetStateInit(viewChanges), "view"); break;
    case ViewState::Achievement: SetStateAchievement(); break;
    case ViewState::PVP: SetStatePVP(); break;
    case ViewState::PVE: SetStatePVE(); break;
    case ViewState::GauntletMode: SetStateStages(StageType::GauntletMode, isDefault); break;
    case ViewState::BattleMode: SetStateStages(StageType::ArcadeMode, isDefault); break;
    case ViewState::ShadowBattleMode: SetStateShadowBattle(); break;
    case ViewState::SelectGCT: SetStateSelectGCT(); break;
    case ViewState::SelectVovozuv: SetStateSelectVovozuv(); break;
    case ViewState::SelectCodex: SetStateSelectCodex(); break;
    case ViewState::SelectTrail: SetStateSelectTrail(); break;
    case ViewState::SelectServer: StartRoutine(SetStateSelectServer(viewChanges), "view"); break;
    }
}

// Makes a menu the active one and switches the previous one off. It does not switch the target on;
// callers do that with the screen's own Show. The back methods read menuBefore to find their way.
void UIManager::ChangeMenu(engine::Ref<engine::GameObject> targetMenu) {
    // Entering the active menu again must not change menuBefore. After home, shop, shop the menu
    // before is still home; without this test it would be the shop itself, and back would lead
    // nowhere new.
    if (targetMenu == menuActive) return;
    menuBefore = menuActive;
    // The battle screen stays on when another menu replaces it. HomeStep hides it later, in step
    // 8.
    if (menuBefore && !Is(menuBefore, gameplay)) menuBefore->SetActive(false);
    menuActive = targetMenu;
}

// Shows the settings button at home and the back button elsewhere. It reads menuActive, so it must
// run after ChangeMenu or the buttons fit the previous menu.
void UIManager::setSettingsButton() {
    if (!header) return;
    const bool atHome = Is(menuActive, home);
    if (header->settingsButton) header->settingsButton->SetActive(atHome);
    if (header->backButton) header->backButton->SetActive(!atHome);
}

// ---- the immediate view handlers

void UIManager::BeginMenuView(bool arenaCameraOn) {
    if (particleBackground) particleBackground->SetIntensity(false);
    // The camera is optional: with no 3D view, or no camera in it, the step is skipped.
    if (const engine::Ref<engine::GameObject> arena = torqa3DView ? torqa3DView->GetArenaCamera() : nullptr)
        arena->SetActive(arenaCameraOn);
}

void UIManager::EndMenuView() {
    // Undoes the offset of -70 that the battle view gives the broadcast line.
    SetBroadcastY(0);
    SetParticleBackground(true, TorqaRank::Kilo, {});
}

void UIManager::SetHelpTopic(int topic) {
    // The topic travels as a plain number and becomes a HelpState again here, so callers must pass
    // a value of that enum.
    if (helpPopUp) helpPopUp->helpState = static_cast<HelpState>(topic);
}

void UIManager::ResetShopTab() {
    if (shopMenu) shopMenu->stateShowed = UiShopMenu::ShopState::None;
}

void UIManager::SetBroadcastY(int posY) {
    if (uiBroadcast) uiBroadcast->SetPosition(posY, 0);
}

void UIManager::ShowHeader() {
    if (header) header->Show();
}

void UIManager::HideHeader() {
    if (header) header->Hide();
}

bool UIManager::IsShown(const engine::Component* screen) const {
    // Asks for the whole hierarchy: a screen that is on but sits under a parent that is off does
    // not count as shown. A null screen gives false, so callers can pass optional screens.
    return screen && screen->GetGameObject().ActiveInHierarchy();
}

/// The arena camera, the help topic, whether the shop's tab goes back to none, and what the 3D
/// view does (none: unchanged).
struct UIManager::MenuView {
    // Callers fill these fields by position, so their order is part of the contract. For example,
    // {false, HelpState::shop, false} keeps the shop's tab and leaves the preview at its default;
    // a field inserted in between would shift the values in each handler.
    bool arenaCamera = false;
    HelpState topic = HelpState::None;
    bool resetShopTab = true;
    // A pointer to the Torqa3DView method that EnterMenu calls; nullptr leaves the 3D view as it
    // is.
    void (Torqa3DView::*preview)() = &Torqa3DView::DisableHomeCamera;
};

// The shared sequence for most of the immediate views. The caller says how the screen is shown,
// and MenuView says what differs around it. If the screen is missing, the active menu stays, but
// the camera, help topic, shop tab and background are still set.
template <class T, class Show>
void UIManager::EnterMenu(const engine::OptRef<T>& screen, Show show, const MenuView& view) {
    BeginMenuView(view.arenaCamera);
    // The screen shows before it becomes the active menu; the top bar's buttons follow.
    if (screen) {
        show(*screen);
        ChangeMenu(screen->GameObjectRef());
    }
    setSettingsButton();
    SetHelpTopic(static_cast<int>(view.topic));
    if (view.resetShopTab) ResetShopTab();
    if (torqa3DView && view.preview) (torqa3DView.Get()->*view.preview)();
    EndMenuView();
}

namespace {

// Wraps a screen's Show without arguments, so it can be passed to EnterMenu as a function. Screens
// whose Show needs arguments use a lambda instead.
template <class T>
void ShowScreen(T& screen) {
    screen.Show();
}

} // namespace

void UIManager::SetStateSelectMode() {
    EnterMenu(selectMode, ShowScreen<UiSelectMode>, {true, HelpState::selectMode});
    ShowHeader();
    // Clears the quick play flag, as the stage views and the shadow battle view do too.
    SetQuickPlay(false);
}

void UIManager::SetStateDailyMenu() {
    SendMenuTapped(MenuAnalyticType::activity);
    EnterMenu(dailyMenu, ShowScreen<UiDailyMenu>, {false, HelpState::daily});
}

void UIManager::SetStateShop() {
    // The last value keeps the shop's remembered tab, which the other views using EnterMenu set
    // back to None.
    EnterMenu(shopMenu, ShowScreen<UiShopMenu>, {false, HelpState::shop, false});
}

void UIManager::SetStateWorkshop() {
    SendMenuTapped(MenuAnalyticType::workshop);
    // Show needs a tab, hence the lambda. Entering through a view change opens the inventory tab.
    EnterMenu(workshopMenu, [](UiWorkshopMenu& w) { w.Show(UiWorkshopMenu::TabWorkshop::Inventory); },
              {false, HelpState::workshop});
}

// The battle view does not use EnterMenu, since it ends differently: the header goes, the win or
// lose popup is reset, the broadcast line moves to -70, and the particle background is not set up
// again.
void UIManager::SetStateGameplay() {
    BeginMenuView(false);
    if (gameplay) {
        gameplay->Show();
        ChangeMenu(ObjectOf(gameplay));
    }
    HideEquipTorqaOnHeader();
    HideHeader();
    ResetShopTab();
    if (torqa3DView) torqa3DView->DisableHomeCamera();
    if (winLosePopUp) winLosePopUp->ResetState();
    SetBroadcastY(-70);
}

void UIManager::SetStateLeaderboard() {
    if (particleBackground) particleBackground->SetIntensity(false);
    if (shadowBattle) shadowBattle->Hide();
    // Home and the shadow battle screen are hidden directly, whichever of them is active.
    // BackFromLeaderboard later looks at menuBefore to choose between those two.
    if (home) home->Hide();
    if (leaderBoard) ChangeMenu(ObjectOf(leaderBoard));
    setSettingsButton();
    SetHelpTopic(static_cast<int>(HelpState::leaderboard));
    EndMenuView();
}

void UIManager::SetStateSocial() {
    SendMenuTapped(MenuAnalyticType::social);
    EnterMenu(socialMenu, ShowScreen<UiSocialMenu>, {false, HelpState::social});
    // Set after the screen is in place, so the device back key leaves through the social menu's
    // own method.
    if (socialMenu) SetBackButtonDevice(engine::Action<>(*socialMenu, &UiSocialMenu::BackToHome));
}

void UIManager::SetStateConvert() {
    if (particleBackground) particleBackground->SetIntensity(false);
    // If the convert screen is already up, its Show is not called a second time, and the rest of
    // the setup is skipped as well.
    if (convert && convert->IsShown()) return;
    BeginMenuView(false);
    if (convert) {
        // Reads itemSelectedId, so the convert entries must store the item id before they change
        // to this view.
        convert->Show(itemSelectedId);
        ChangeMenu(ObjectOf(convert));
    }
    ResetShopTab();
    if (torqa3DView) torqa3DView->EnabelHomeCamera();
    SetBroadcastY(0);
    SetParticleBackground(false, TorqaRank::Kilo, {});
    // ChangeMenu switches off only the menu that was active, so these two are hidden by name in
    // case they are still on.
    if (manageTorqaInfo) manageTorqaInfo->Hide();
    if (workshopMenu) workshopMenu->Hide();
    MenuTrail("");
}

void UIManager::SetStateAchievement() {
    // The nullptr keeps the home camera as the previous view left it.
    EnterMenu(achievement, ShowScreen<UiAchievement>, {false, HelpState::achievement, true, nullptr});
}

void UIManager::SetStatePVP() {
    ShowHeader();
    EnterMenu(selectPvpMode, ShowScreen<UiSelectPvpMode>, {true, HelpState::selectPvpMode});
}

void UIManager::SetStatePVE() { EnterMenu(selectPveMode, ShowScreen<UiSelectPveMode>, {true, HelpState::selectPveMode}); }

void UIManager::SetStateStages(StageType type, bool isDefault) {
    // The lambda carries the stage type and isDefault into Show. Gauntlet and arcade use the same
    // screen and differ only in that type.
    EnterMenu(pveStageSelection, [type, isDefault](UiPveStageSelection& stages) { stages.Show(type, isDefault); },
              {false, HelpState::pveStageSelection});
    UpdateUserData();
    SetQuickPlay(false);
}

void UIManager::SetStateShadowBattle() {
    // Hidden directly, because ChangeMenu would switch it off only if it were the active menu.
    if (selectPvpMode) selectPvpMode->Hide();
    EnterMenu(shadowBattle, ShowScreen<UIShadowBattle>, {false, HelpState::Shadow});
    ShowHeader();
    UpdateUserData();
    SetQuickPlay(false);
}

void UIManager::SetStateSelectGCT() {
    EnterMenu(selectGCT, ShowScreen<UISelectGCT>, {false, HelpState::SelectGCT, true, &Torqa3DView::EnabelHomeCamera});
}

void UIManager::SetStateSelectVovozuv() {
    EnterMenu(selectVovozuv, ShowScreen<UISelectVovozuv>, {false, HelpState::SelectVovozuv, true, &Torqa3DView::SetHomePreview});
    // Clears the trail by passing an empty id; the home steps set the chosen trail again.
    MenuTrail("");
}

void UIManager::SetStateSelectCodex() {
    EnterMenu(selectCodex, ShowScreen<UISelectCodex>, {false, HelpState::SelectCodex, true, &Torqa3DView::SetHomePreview});
}

void UIManager::SetStateSelectTrail() {
    EnterMenu(selectTrail, ShowScreen<UISelectTrail>, {false, HelpState::SelectTrail, true, &Torqa3DView::SetHomePreview});
    // Must follow EnterMenu, which calls SetHomePreview on the 3D view; switching the Vovozuv
    // preview off is the last word on it here.
    if (torqa3DView) torqa3DView->SetVovozuvPreviewtActive(false);
}

// ---- the deferred view handlers

engine::Routine UIManager::SetStateHome(std::uint64_t view) {
    // Builds home in eight steps, one per fixed update, numbered 2 to 9. Before each step it
    // checks that the manager still exists and that no newer view has come. ShowHomeRoutineTail
    // runs only when all the steps are done.
    const engine::Ref<UIManager> self(this);
    if (particleBackground) particleBackground->SetIntensity(false);
    const engine::Ref<UserDataManager> user = UserDataManager::Instance();
    // Asks for rewarded ads only while their box is hidden and the tutorial phase is 8 or later.
    // It stands before the early return below, so entering home again while it is active still
    // sends the request.
    if (home && home->rewardAdsBox && !home->rewardAdsBox->ActiveSelf() && user && user->TutorialPhase() > 7) {
        if (const engine::Ref<GameManager> game = GameManager::Instance()) game->SendRewardedAdsRequest(false, "");
    }
    // Home is already the active menu, so its steps are skipped and the back target stays as it
    // is.
    if (home && Is(menuActive, home)) co_return;
    // An empty action makes Back return at its first test, so the device key does nothing until
    // step 9 sets the new target.
    backButtonDevice = {};
    // Switched off while home is being put together, and on again in step 7.
    if (home && home->renderTexture) home->renderTexture->GetGameObject().SetActive(false);
    for (int step = 2; step <= 9; ++step) {
        co_await engine::WaitForFixedUpdate();
        if (!self) co_return;
        if (self->IsStale(view)) {
            // A newer view came: home, shown before it became the active menu, goes again.
            if (self->home && !Is(self->menuActive, self->home)) self->home->Hide();
            co_return;
        }
        self->HomeStep(step);
    }
    self->ShowHomeRoutineTail();
}

// The order carries dependencies: home shows in step 3 before it becomes the active menu in step
// 5, and the buttons of step 7 need that active menu. Each step tests its own screens, so a
// missing one skips only its own part.
void UIManager::HomeStep(int step) {
    switch (step) {
    case 2:
        if (torqa3DView && torqa3DView->GetArenaCamera()) torqa3DView->GetArenaCamera()->SetActive(false);
        break;
    case 3:
        if (home) home->Show();
        break;
    case 4:
        if (torqa3DView) {
            torqa3DView->SetVovozuvPreviewPosition(true);
            if (const engine::Ref<engine::GameObject> holder = torqa3DView->GetContainerVovozuv()) holder->SetActive(true);
        }
        break;
    case 5:
        if (home) ChangeMenu(ObjectOf(home));
        SetParticleBackground(true, TorqaRank::Kilo, {});
        break;
    case 6:
        HideEquipTorqaOnHeader();
        if (torqa3DView) {
            // The preview is set up for home before the home camera is switched on.
            torqa3DView->SetHomePreview();
            torqa3DView->EnabelHomeCamera();
        }
        break;
    case 7:
        if (home && home->renderTexture) home->renderTexture->GetGameObject().SetActive(true);
        // The dimmer stays if the Torqa shop is open, since the shop popup is still in front of
        // home.
        if (torqaShop && !torqaShop->IsShown()) RemoveDimmerForPopup();
        setSettingsButton();
        if (achievement) achievement->Hide();
        ShowHeader();
        break;
    case 8:
        UpdateUserData();
        // The battle screen has to be hidden here, because ChangeMenu leaves it on when it stops
        // being the active menu.
        if (gameplay) gameplay->Hide();
        break;
    case 9:
        ResetShopTab();
        SetHelpTopic(static_cast<int>(HelpState::home));
        // Ends the time without a back target that began when the home routine cleared it.
        SetBackButtonDevice(engine::Action<>(*this, &UIManager::CheckBackOnHome));
        SetBroadcastY(0);
        MenuTrail(selectTrail ? selectTrail->GetTrailHeaderID() : std::string());
        if (torqa3DView && torqa3DView->GetContainerTorqa()) torqa3DView->GetContainerTorqa()->SetActive(true);
        if (manageTorqaList) manageTorqaList->SetIsAnimate(true);
        if (home) home->RefreshShop();
        break;
    default: break;
    }
}

// Finishes home once its steps are done. It leaves early while the Torqa shop is open, so
// HidePopup does not run under it, and also when one of the listed screens is missing.
void UIManager::ShowHomeRoutineTail() {
    if ((torqaShop && torqaShop->IsShown()) || !manageTorqaList || !pveStageSelection || !shopMenu || !workshopMenu)
        return;
    if (home && home->IsShown() && selectVovozuv && torqa3DView) {
        // With no Vovozuv chosen the id is empty and the preview is switched off; otherwise the
        // chosen one is put back on display.
        if (selectVovozuv->GetVovozuvID().empty()) torqa3DView->SetVovozuvPreviewtActive(false);
        else selectVovozuv->SetTorqaPreviewed();
    }
    HidePopup(true);
}

// Waits one fixed step before touching any screen and one more before the background and the
// trail. It checks after each wait, so a view change in between leaves the later work undone.
engine::Routine UIManager::SetStateManageTorqa(std::uint64_t view) {
    const engine::Ref<UIManager> self(this);
    co_await engine::WaitForFixedUpdate();
    if (!self || self->IsStale(view)) co_return;
    self->BeginMenuView(false);
    if (self->manageTorqaList) {
        self->manageTorqaList->Show();
        self->ChangeMenu(ObjectOf(self->manageTorqaList));
    }
    self->HideEquipTorqaOnHeader();
    self->ShowHeader();
    self->ResetShopTab();
    self->SetHelpTopic(static_cast<int>(HelpState::torqapedia));
    if (self->torqa3DView) self->torqa3DView->EnabelHomeCamera();
    self->setSettingsButton();
    self->SetBroadcastY(0);
    co_await engine::WaitForFixedUpdate();
    if (!self || self->IsStale(view)) co_return;
    self->SetParticleBackground(true, TorqaRank::Kilo, {});
    MenuTrail("");
    if (self->manageTorqaList) self->manageTorqaList->SetIsAnimate(false);
}

// The first entry after a start or a logout. It runs steps 2 to 16, one per fixed update, then
// hides the title screen and asks the game manager for the refresh that follows a login.
engine::Routine UIManager::SetStateInit(std::uint64_t view) {
    const engine::Ref<UIManager> self(this);
    // Once the first entry is done, Init only leads to home. LogoutReset clears the flag, so the
    // next login goes through all the steps again.
    if (isInited) {
        SetState(ViewState::Home, true);
        co_return;
    }
    if (engine::Engine* engine = engine::Engine::Current()) engine->GetScreen().SetSleepTimeout(engine::Screen::NEVER_SLEEP);
    if (particleBackground) particleBackground->SetIntensity(false);
    if (torqa3DView && torqa3DView->GetArenaCamera()) {
        torqa3DView->GetArenaCamera()->SetActive(false);
        torqa3DView->EnabelHomeCamera();
    }
    bool superseded = false;
    // A newer view ends the loop without leaving the routine. If the manager itself is gone the
    // routine returns, as there is nothing left to finish.
    for (int step = 2; step <= 16 && !superseded; ++step) {
        co_await engine::WaitForFixedUpdate();
        if (!self) co_return;
        superseded = self->IsStale(view);
        if (!superseded) self->InitStep(step);
    }
    // The first entry is done however it ended: a newer view skips the rest of the showing, but
    // the title screen still goes and the post-login refresh burst still goes out, once.
    if (!superseded) co_await engine::WaitForFixedUpdate();
    if (!self) co_return;
    self->isInited = true;
    self->HideTitleScreen();
    if (const engine::Ref<GameManager> game = GameManager::Instance()) game->ReloadPotLoginned();
}

// Here home becomes the active menu in step 2 and shows only in step 6, the reverse of HomeStep.
// The buttons are set in step 6, after the active menu is known.
void UIManager::InitStep(int step) {
    switch (step) {
    case 2:
        if (home) ChangeMenu(ObjectOf(home));
        break;
    case 3: ShowHeader(); break;
    case 4:
        HideEquipTorqaOnHeader();
        SetHelpTopic(static_cast<int>(HelpState::home));
        break;
    case 5: SetParticleBackground(true, TorqaRank::Kilo, {}); break;
    case 6:
        setSettingsButton();
        if (home) home->Show();
        break;
    case 7: ResetShopTab(); break;
    case 8:
        UpdateUserData();
        if (const engine::Ref<X_CommandManager> commands = X_Client::CommandManager())
            commands->DoActivity(Enums::ACTIVITY_COMMAND::M, false, "", nullptr, 0);
        break;
    case 9: SetBroadcastY(0); break;
    case 10:
        if (torqa3DView) {
            torqa3DView->SetVovozuvPreviewPosition(true);
            if (const engine::Ref<engine::GameObject> holder = torqa3DView->GetContainerVovozuv()) holder->SetActive(true);
        }
        break;
    case 11:
        // Until the home view sets its own back target, the device key leads to the settings
        // popup's ExitGame.
        if (settingsPopup) SetBackButtonDevice(engine::Action<>(*settingsPopup, &UiSettingsPopup::ExitGame));
        break;
    case 12:
        // The selection screens are initialised in steps 12 and 13, before step 15 asks the trail
        // screen for its chosen id.
        if (selectVovozuv) selectVovozuv->Init();
        break;
    case 13:
        if (selectTrail) selectTrail->Init();
        break;
    case 14:
        if (manageTorqaList) manageTorqaList->SetIsAnimate(true);
        break;
    case 15: MenuTrail(selectTrail ? selectTrail->GetTrailHeaderID() : std::string()); break;
    case 16:
        if (torqa3DView && torqa3DView->GetContainerTorqa()) torqa3DView->GetContainerTorqa()->SetActive(true);
        if (const engine::Ref<FloatingTextManager> texts = FloatingTextManager::Instance()) texts->Init();
        // Starts the back lock, so the device key opens only after its delay even though the last
        // step is done.
        EnableBackButtonDevice();
        if (const engine::Ref<X_CommandManager> commands = X_Client::CommandManager())
            commands->Chat(nullptr, Enums::CHAT_COMMAND::HISTORY_PUBLIC_CHAT);
        if (const engine::Ref<GameManager> game = GameManager::Instance()) game->RefreshShop({});
        break;
    default: break;
    }
}

// Shows server selection over the title screen and hides both login screens. All of it happens
// after one fixed step, and only if no newer view has come by then.
engine::Routine UIManager::SetStateSelectServer(std::uint64_t view) {
    const engine::Ref<UIManager> self(this);
    co_await engine::WaitForFixedUpdate();
    if (!self || self->IsStale(view)) co_return;
    if (self->particleBackground) self->particleBackground->SetIntensity(false);
    if (self->titleScreen) self->titleScreen->Show();
    if (self->selectServer) self->selectServer->Show();
    if (self->loginPopup) self->loginPopup->Hide();
    if (self->selectLoginMode) self->selectLoginMode->Hide(false);
    // No back target: the device key does nothing on the server screen.
    self->backButtonDevice = {};
}

// ---- the device back key

void UIManager::SetBtnBackCallback(engine::Action<> callback) {
    // This is the callback of the button in the top bar. The device key has its own target,
    // backButtonDevice, and the two are set separately.
    if (header) header->OnBtnBackClicked = callback;
}

engine::Action<> UIManager::GetHeaderBackButtonAction() const {
    return header ? header->OnBtnBackClicked : engine::Action<>();
}

// Handles the device back key. The key is ignored when going back is switched off, no target is
// alive, the client must quit, or a loading screen or the win or lose popup is up. Those cases
// neither play a sound nor start the lock.
void UIManager::Back() {
    if (!isAbleToBack || !backButtonDevice.IsAlive()) return;
    if (const engine::Ref<X_Client> client = X_Client::Instance(); client && client->mustQuit) return;
    // The key stays without effect until these screens have been loaded.
    if (!titleScreen || !loading || !loadingProcess) return;
    if (IsShown(loading.Get()) || IsShown(loadingProcess.Get()) || IsShown(winLosePopUp.Get())) return;
    const engine::Ref<GameManager> game = GameManager::Instance();
    if (game && game->isTutorial) {
        // The tutorial keeps its own way back: no sound, no lock, and the normal back action waits.
        TutorialManager::DeviceBack(game->tutorialManager);
        return;
    }
    // While the lock is closed a press makes no sound and runs no action, but it still starts the
    // lock again below.
    if (canClickBackButtonDevice) {
        PlaySound(SFX::back_button);
        backButtonDevice();
    }
    EnableBackButtonDevice();
}

void UIManager::EnableBackButtonDevice() { StartRoutine(_EnableBackButtonDevice(), "backLock"); }

// Closes the device back key for BACK_LOCK_SECONDS plus one fixed step, so quick repeated presses
// do not go back several times.
engine::Routine UIManager::_EnableBackButtonDevice() {
    const engine::Ref<UIManager> self(this);
    canClickBackButtonDevice = false;
    co_await engine::WaitForSeconds(BACK_LOCK_SECONDS);
    co_await engine::WaitForFixedUpdate();
    if (self) self->canClickBackButtonDevice = true;
}

// The device key's target on home. The popups are tested in order of priority: news, reward, rate
// us, Torqa shop, and with none of them open the exit prompt of the settings popup.
void UIManager::CheckBackOnHome() {
    if (!home || !newsPopup || !rewardPopup || !rateUsPopup) return;
    if (newsPopup->IsShown()) {
        // The press does not close the popup itself; it makes the popup's own method the new
        // target, which a later press runs. The reward and rate us popups work the same way.
        SetBackButtonDevice(engine::Action<>(*newsPopup, &UiNewsPopup::Hide));
    } else if (rewardPopup->IsShown()) {
        SetBackButtonDevice(engine::Action<>(*rewardPopup, &UiRewardPopup::Hide));
    } else if (rateUsPopup->IsShown()) {
        SetBackButtonDevice(engine::Action<>(*rateUsPopup, &UiRateUsPopup::NotNowButton));
    } else if (torqaShop && torqaShop->IsShown()) {
        torqaShop->Hide(false);
    } else if (settingsPopup) {
        settingsPopup->ExitGame();
    }
    CheckHome();
}

void UIManager::CheckHome() {
    // Shows home again if it is the active menu but has been hidden.
    if (home && Is(menuActive, home) && !home->IsShown()) home->Show();
}

void UIManager::ForceQuit() {
    if (quit) quit->Yes();
}

// ---- back targets of the top bar

void UIManager::BackToMenu() {
    PlaySound(SFX::back_button);
    // Held in a local because the view changes below go through ChangeMenu, which overwrites
    // menuBefore.
    const engine::Ref<engine::GameObject> before = menuBefore;
    // With no distinct menu to return to, as when both are empty, home is the way out.
    if (before == menuActive || Is(before, home)) return SetState(ViewState::Home, true);
    // Goes through the entry point with the screen's current stage type, so the battle's gameplay
    // type is set again together with the view.
    if (Is(before, pveStageSelection))
        return ShowPveStageSelectionMode(static_cast<int>(pveStageSelection->GetStageType()), true);
    if (Is(before, selectPvpMode)) return ShowSelectPVPMode();
    if (Is(before, shadowBattle)) {
        if (selectPvpMode) selectPvpMode->GoToShadowBattleMode();
        return;
    }
    ViewState target = ViewState::Home;
    // The cases that look at menuActive too stop the player from going round in circles. Back from
    // the detail screen to the list leaves the detail screen as menuBefore; a second back would
    // open ManageTorqa again, but the pair of detail screen and list leads to home. These pairs
    // must stand before the broader tests.
    if (Is(before, selectGCT)) target = ViewState::SelectGCT;
    else if (Is(before, manageTorqaInfo) && Is(menuActive, manageTorqaList)) target = ViewState::Home;
    else if (Is(before, manageTorqaInfo) || Is(before, manageTorqaList)) target = ViewState::ManageTorqa;
    else if (Is(before, shopMenu) && Is(menuActive, manageTorqaList)) target = ViewState::Home;
    else if (Is(before, shopMenu)) target = ViewState::Shop;
    else if (Is(before, socialMenu)) target = ViewState::Social;
    else if (Is(before, workshopMenu) && Is(menuActive, shopMenu)) target = ViewState::Home;
    else if (Is(before, workshopMenu)) target = ViewState::Workshop;
    else if (Is(before, dailyMenu)) target = ViewState::DailyMenu;
    else if (Is(before, achievement)) target = ViewState::Achievement;
    SetState(target, true);
}

void UIManager::BackFromLeaderboard() {
    // Returns to the shadow battle if the leaderboard was opened from there, and otherwise to
    // home.
    SetState(Is(menuBefore, shadowBattle) ? ViewState::ShadowBattleMode : ViewState::Home, true);
}

void UIManager::BackFromConvertMenu() {
    // The convert entries hide the header, so it has to come back whichever way is taken below.
    ShowHeader();
    if (torqa3DView) torqa3DView->SetManagePreview();
    // The way out depends on the menu that was active before the convert screen. The Torqa shop is
    // a popup and not a view, so it opens through ShowPopup. A menu not named here leads to the
    // workshop.
    if (Is(menuBefore, manageTorqaInfo)) ShowManageTorqaList();
    else if (Is(menuBefore, selectVovozuv)) SetState(ViewState::SelectVovozuv, true);
    else if (Is(menuBefore, home)) SetState(ViewState::Home, true);
    else if (Is(menuBefore, torqaShop)) ShowPopup(Popup::TorqaShop);
    else ShowWorkshopMenu(static_cast<int>(UiWorkshopMenu::TabWorkshop::Convert));
    if (torqa3DView) {
        // The built Torqa and the remembered one are cleared last, after the target view has been
        // requested.
        torqa3DView->ClearLastTorqa();
        torqa3DView->DestroyBuildedTorqa();
    }
}

void UIManager::BackToManageTorqaList() {
    if (manageTorqaList) manageTorqaList->Show();
}

// ---- navigation entry points

void UIManager::ShowBattleMenu() {
    // Already there: no second view change and no button sound.
    if (Is(menuActive, selectMode)) return;
    SetState(ViewState::SelectMode, true);
    PlaySound(SFX::button);
}

void UIManager::ShowSelectMode() { SetState(ViewState::SelectMode, true); }

void UIManager::ShowSelectPVEMode() {
    SetState(ViewState::PVE, true);
    PlaySound(SFX::button);
}

void UIManager::ShowSelectPVPMode() {
    SetState(ViewState::PVP, true);
    PlaySound(SFX::button);
}

void UIManager::ShowPVEMode() {
    // Shows the screen directly, without a view change, so the active menu and the current view
    // stay as they are.
    if (selectPveMode) selectPveMode->Show();
}

void UIManager::ShowPveStageSelectionMode(int pveMode, bool isDefault) {
    // The battle gets its gameplay type before the stage view is entered. A mode that is neither
    // gauntlet nor arcade still sets that type but changes no view.
    if (const engine::Ref<GameplayManager> battle = GameplayManager::Instance())
        battle->SetGameplayType(static_cast<StageType>(pveMode));
    if (pveMode == static_cast<int>(StageType::GauntletMode)) SetState(ViewState::GauntletMode, isDefault);
    else if (pveMode == static_cast<int>(StageType::ArcadeMode)) SetState(ViewState::BattleMode, isDefault);
    RemoveDimmerForPopup();
    if (header && !header->IsShown()) header->Show();
    PlaySound(SFX::button);
}

void UIManager::ShowManageTorqaList() {
    PlaySound(SFX::button);
    // The rank filter is cleared before the view change, so the list opens showing no particular
    // rank.
    if (manageTorqaList) manageTorqaList->SetCurrentView(TorqaRank::None);
    SetState(ViewState::ManageTorqa, true);
    if (pveStageSelection) pveStageSelection->ClearStageList();
}

void UIManager::ShowWorkshopMenu(int tab) {
    if (!workshopMenu) return;
    // When the workshop is already the active menu, only its tab changes and no view change runs.
    if (!Is(menuActive, workshopMenu)) SetState(ViewState::Workshop, true);
    else workshopMenu->Show(static_cast<UiWorkshopMenu::TabWorkshop>(tab));
}

void UIManager::ShowShopMenu() {
    if (Is(menuActive, shopMenu)) return;
    SetState(ViewState::Shop, true);
    PlaySound(SFX::button);
}

void UIManager::ShowSocialMenu() {
    if (!Is(menuActive, socialMenu)) SetState(ViewState::Social, true);
}

void UIManager::ShowAchievement() {
    if (Is(menuActive, achievement)) return;
    PlaySound(SFX::button);
    SetState(ViewState::Achievement, true);
}

void UIManager::ShowDailyMenu() {
    if (Is(menuActive, dailyMenu)) return;
    PlaySound(SFX::button);
    SetState(ViewState::DailyMenu, true);
}

// These four have no test for the active menu, so each call runs a full view change.
void UIManager::ShowSelectGCT() { SetState(ViewState::SelectGCT, true); }
void UIManager::ShowSelectVovozuv() { SetState(ViewState::SelectVovozuv, true); }
void UIManager::ShowSelectCodex() { SetState(ViewState::SelectCodex, true); }
void UIManager::ShowSelectTrail() { SetState(ViewState::SelectTrail, true); }

void UIManager::ShowMailbox() {
    if (mailbox) mailbox->Show();
}

void UIManager::ShowServSelect() {
    const engine::Ref<X_Client> client = X_Client::Instance();
    // A player who is logged in gets a new connection attempt instead of the server list.
    if (client && client->isLoggedIn) {
        if (const engine::Ref<GameManager> game = GameManager::Instance()) game->RetryConnection();
        return;
    }
    // The screen is loaded on first use and kept for later calls.
    if (!selectServer) selectServer = Load<ServerSelect>(MakeScreen(SERVER_SELECT_TEMPLATE, true));
    SetState(ViewState::SelectServer, true);
}

void UIManager::ShowSelectLoginMode() {
    if (const engine::Ref<X_Client> client = X_Client::Instance(); client && client->isLoggedIn) return;
    // The server and login screens must be loaded but not showing; while either is up, the choice
    // of login mode does not open over it.
    if (!selectServer || !loginPopup || IsShown(selectServer.Get()) || IsShown(loginPopup.Get())) return;
    // The game's own screen comes first; the platform's login is used only when that screen is
    // missing.
    if (selectLoginMode) {
        selectLoginMode->Show();
    } else if (const engine::Ref<PlatformScript> platform = PlatformScript::Instance()) {
        platform->showLogin();
    }
}

void UIManager::LoadToBattle() {
    ShowLoading();
    if (pveStageSelection) pveStageSelection->Hide();
}

// ---- the convert entries

void UIManager::ShowConvertMenu(std::string id) {
    // Stored before the item is used, because the convert view reads it later. The view does not
    // change here: DoUseItem gets ItemConvertUsed as its callback, and only a true answer opens
    // the convert screen. The id is moved away last, after both copies are made.
    itemSelectedId = id;
    if (workshopMenu) workshopMenu->SetItemSelectedId(id);
    if (const engine::Ref<GameManager> game = GameManager::Instance())
        game->DoUseItem(std::move(id), engine::Action<bool>(*this, &UIManager::ItemConvertUsed), 0);
}

void UIManager::ItemConvertUsed(bool used) {
    // If the item was not used, the player stays on the current screen.
    if (!used) return;
    PlaySound(SFX::button);
    SetState(ViewState::Convert, true);
    HideHeader();
    if (torqa3DView) {
        torqa3DView->SetConvertPreview();
        if (const engine::Ref<engine::GameObject> holder = torqa3DView->GetContainerTorqa()) holder->SetActive(false);
    }
    // The device key has no target while the item is converted; the header with its back button is
    // hidden too.
    backButtonDevice = {};
}

// Opens the convert view for a Vovozuv without using an item first, so there is no answer to wait
// for. The id is stored before the view change, since the convert screen reads it when it shows.
void UIManager::ShowConvertMenuVovozuv(std::string itemId, int level, bool isBuild) {
    itemSelectedId = std::move(itemId);
    PlaySound(SFX::button);
    SetState(ViewState::Convert, true);
    HideHeader();
    if (torqa3DView) {
        torqa3DView->SetVovozuvPreview();
        if (const engine::Ref<engine::GameObject> holder = torqa3DView->GetContainerTorqa()) holder->SetActive(false);
    }
    // Comes after the view change has been asked for. Without the selection screen, the convert
    // screen gets an empty id.
    if (convert) convert->SetVovozuvConvert(selectVovozuv ? selectVovozuv->GetPreviewVovozuvHeaderID() : std::string(), level, isBuild);
}

// ---- logout

engine::Routine UIManager::Logout(bool showLogin) {
    const engine::Ref<UIManager> self(this);
    // Lets the current fixed step finish before the screens are reset, then checks that the
    // manager still exists.
    co_await engine::WaitForFixedUpdate();
    if (!self) co_return;
    self->LogoutReset();
    // The screens are reset in either case; the game manager's own logout runs only when the login
    // is to be shown.
    if (!showLogin) co_return;
    if (const engine::Ref<GameManager> game = GameManager::Instance()) co_await game->Logout();
}

void UIManager::LogoutReset() {
    // Everything under the canvas goes off first, whatever was open. The title screen and home are
    // shown again further down, so this has to stay ahead of them.
    if (const engine::Ref<engine::Transform> parent = CanvasTransform()) {
        for (engine::Transform* child : parent->Children()) child->GetGameObject().SetActive(false);
    }
    // Makes the next Init view run its full first entry instead of going straight to home.
    isInited = false;
    if (socialChat) socialChat->inited = false;
    if (achievement) achievement->LogOut();
    if (workshopMenu) workshopMenu->LogOut();
    if (home) home->LogOut();
    if (achievement) achievement->ClearList();
    if (dailyMenu) dailyMenu->LogOut();
    if (manageTorqaList) manageTorqaList->LogOut();
    // Shown after the canvas has been cleared; the title screen stays up until the next first
    // entry hides it.
    if (titleScreen) titleScreen->Show();
    if (home) home->Show();
    HideHeader();
    if (pveStageSelection) pveStageSelection->LogOut();
    if (shopMenu) shopMenu->LogOut();
    if (shadowBattle) shadowBattle->LogOut();
    if (selectVovozuv) selectVovozuv->LogOut();
    if (selectTrail) selectTrail->LogOut();
    if (selectCodex) selectCodex->LogOut();
    if (leaderBoard) {
        leaderBoard->ClearLeaderboard();
        leaderBoard->isOpened = false;
    }
    if (torqa3DView && torqa3DView->GetArenaCamera()) torqa3DView->GetArenaCamera()->SetActive(true);
    // Allows the chat history to be fetched again for the next login.
    if (const engine::Ref<X_CommandManager> commands = X_Client::CommandManager()) commands->canRetrieveHistoryChat = true;
    if (const engine::Ref<DataViewManager> views = DataViewManager::Instance()) views->ClearPushedLists();
    if (const engine::Ref<X_Client> client = X_Client::Instance()) {
        // The old server address is removed before CheckConfig runs, so the check does not start
        // from the previous session's server.
        client->serverAddress.clear();
        client->CheckConfig();
    }
}
