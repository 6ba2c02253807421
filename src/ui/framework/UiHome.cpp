/*
 * Runs the home screen: its menu buttons, sliding sub-menus, quick battle, rewarded adverts and
 * the cross-promotion video. Start wires buttons and records where the quick-battle button rests;
 * Show resets the sub-menus and readies a quick battle. Many buttons go through UIManager, and
 * some then hide this screen. Choosing the PVE mode draws a stage into `ran`, `lastStage` and
 * `stageSelected`, which QuickBattle later uses to start the fight. Delayed steps run as routines
 * that check after waiting that the screen still exists.
 */
#include "ui/framework/UiHome.h"

#include <utility>

#include "battle/GameplayManager.h"
#include "control/ControlMessages.h"
#include "control/GameManager.h"
#include "control/NotificationManager.h"
#include "data/DataViewManager.h"
#include "data/N_Daily.h"
#include "data/P_Item.h"
#include "data/P_Stage.h"
#include "data/UserDataManager.h"
#include "data/X_DatabaseManager.h"
#include "engine/anim/Tween.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/TextHelper.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "foundation/N_Constants.h"
#include "net/X_Client.h"
#include "platform/CPMenu.h"
#include "platform/CPVideo.h"
#include "platform/PlatformScript.h"
#include "platform/ThirdParty.h"
#include "services/ResourceManager.h"
#include "ui/framework/AnalyticTypes.h"
#include "ui/framework/ScreenActions.h"
#include "ui/framework/ScreenVisibility.h"
#include "ui/framework/ScreenWaits.h"
#include "ui/battle/UiWinLosePopUp.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UiHeader.h"
#include "ui/framework/UiSettingsPopup.h"
#include "ui/meta/UiNewsPopup.h"
#include "ui/meta/UiShopMenu.h"
#include "ui/torqa/Torqa3DView.h"
#include "ui/torqa/UiManageTorqaList.h"

namespace {

constexpr engine::Color WHITE = engine::Color::FromBytes(255, 255, 255, 255);

void SendMenuAnalytics(MenuAnalyticType menu) {
    GameManager::SendAnalyticEvent(AnalyticName(AnalyticType::menu_tapped), "MenuName", std::string(AnalyticName(menu)));
}

engine::Ref<UIManager> Screens() { return UIManager::Instance(); }

// These helpers skip an unset reference, so a template that lacks an object, image or label does
// not stop the callers.
void SetActive(const engine::OptRef<engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

void SetColor(const engine::OptRef<engine::Image>& image, engine::Color color) {
    if (image) image->color = color;
}

void SetColor(const engine::OptRef<engine::Text>& label, engine::Color color) {
    if (label) label->color = color;
}

// The equipped Torqa's id, "" without one.
std::string EquippedTorqaId() {
    const engine::Ref<UserDataManager> users = UserDataManager::Instance();
    const std::shared_ptr<P_Torqa> equipped = users ? users->TorqaEquipped() : nullptr;
    return equipped ? equipped->id : std::string();
}

// A null entry, one without an id and one marked NO_STAGE are all refused. DrawQuickStage and
// TakeDrawnStage share this test, so they agree on which entries may be played.
bool IsQuickStage(const std::shared_ptr<N_TrStage>& entry) {
    return entry && !entry->StageID().empty() && entry->StageID() != UiHome::NO_STAGE;
}

// Energy of -1 stands for unknown and counts as short, even for a stage that costs nothing.
// Otherwise an amount equal to the cost is enough: with cost 5, energy 4 is short and 5 is not.
bool EnergyShortFor(const P_Stage& stage) {
    const engine::Ref<UserDataManager> users = UserDataManager::Instance();
    const int energy = users ? users->Energy() : -1;
    return energy == -1 || energy < stage.cost;
}

} // namespace

// A sub-menu of the home screen with its toggle, as the three toggle handlers use them.
struct UiHome::SubMenu {
    // Pointers to members, not to objects, let one static table serve the screen:
    // `this->*menu.container` finds the field in the instance at hand, and that field may still be
    // unset.
    engine::OptRef<engine::RectTransform> UiHome::*container;
    engine::OptRef<engine::Image> UiHome::*toggle;
    engine::OptRef<engine::Text> UiHome::*label;
    // Anchored x of the opened container; the closed position is SUBMENU_CLOSED_X for all three.
    float openX;
    // Whether opening this sub-menu also slides the quick-battle button aside, and closing it
    // brings the button back.
    bool movesQuickBattle;
    // The number CloseToggle finds the row by. ToggleSubMenu also tests it: 1 drives the HD
    // toggle, 2 picks the object that runs the closing.
    int box;
};

// The toggle handlers pick their row by index, so the order here must match them: activity 0, rank
// 1, contact 2. `box` is the index plus one.
const UiHome::SubMenu UiHome::SUB_MENUS[3] = {
    {&UiHome::containerActivity, &UiHome::toggleActivity, &UiHome::labelToggleActivity, -131.0f, false, 1},
    {&UiHome::containerRank, &UiHome::toggleRank, &UiHome::labelToggleRank, -125.0f, true, 2},
    {&UiHome::containerContactUs, &UiHome::toggleRateUs, &UiHome::labelToggleRateUs, -98.5f, true, 3},
};

// The video is initialised before `isHaveVideo` is read to decide whether the cross-promotion
// button appears.
void UiHome::Start() {
    if (cpMenu) cpMenu->Init();
    if (cpVideo) cpVideo->Init();
    ReadShopBadges();
    SetActive(btnContactUs, true);
    SetActive(btnPrivacyPolicy, false);
    SetActive(btnGoogleAchievement, true);
    SetActiveCrossPromote(cpVideo && cpVideo->isHaveVideo);
    if (btnMailbox) {
        btnMailbox->onClick.Add(*this, [] {
            if (const engine::Ref<UIManager> ui = Screens()) ui->ShowMailbox();
        });
    }
    if (labelVovozuvBaloon) labelVovozuvBaloon->SetText(ControlLabel("lbl_check_our_game"));
    if (crossPromotButton) crossPromotButton->onClick.Add(*this, &UiHome::ShowCrossPromoteVideo);
    // Must follow the default balloon text set above, because a needed update replaces that text;
    // the other way round the notice would be overwritten.
    CheckUpdate();
    if (labelGoogleAchievement) labelGoogleAchievement->SetText(ControlLabel("lbl_googlesb"));
    // The resting x is the base for both ends of the button's slide in ToggleSubMenu, so it has to
    // be read before a slide has moved the button.
    if (quickBattleUI) startPosQuickBattleButton = quickBattleUI->anchoredPosition.x;
}

// Does nothing during the tutorial, so the shop button gets no badge from here then.
void UiHome::ReadShopBadges() {
    const engine::Ref<GameManager> game = GameManager::Instance();
    if (game && game->isTutorial) return;
    // The shop's lists keep their counters and their elite badge themselves; the home screen only
    // puts the "new" badge on the shop button, gone when the button's parent hides.
    NotificationManager::SetNotification(notificationShopParent, NotificationManager::DisableBy::ByOnDisable, 0);
}

// The screen is marked shown first because SetActiveHDMode does nothing on a hidden screen.
// Clearing `isMenuButtonOpened` makes the next tap on the menu button an opening one. The last
// step also picks a new quick-battle stage when the mode is PVE.
void UiHome::Show() {
    isMenuButtonOpened = false;
    SetScreenShown(*this, true);
    ResetSubMenus();
    if (const engine::Ref<UIManager> ui = Screens()) ui->SetParticleBackground(true, TorqaRank::Kilo, {});
    if (const engine::Ref<PlatformScript> platform = FindSingleton<PlatformScript>()) platform->HideBanner();
    SetActiveCrossPromote(cpVideo && cpVideo->isHaveVideo);
    SetActiveHDMode(false);
    CheckCanDoQuickBattle();
}

void UiHome::Hide() {
    SetScreenShown(*this, false);
    ResetSubMenus();
    if (const engine::Ref<UIManager> ui = Screens()) ui->SetBackButtonDevice(ui->GetHeaderBackButtonAction());
    HideCrossPromoteVideo();
    SetActiveHDMode(false);
}

bool UiHome::IsShown() const { return IsScreenShown(*this); }

// Used on both Show and Hide, so a sub-menu left open does not reappear with the screen.
void UiHome::ResetSubMenus() {
    for (const SubMenu& menu : SUB_MENUS) CloseSubMenuAtOnce(menu);
}

// Closes without a slide: the container goes inactive and the toggle and its label return to
// white. It leaves the quick-battle button where it is; moving that is ToggleSubMenu's part.
void UiHome::CloseSubMenuAtOnce(const SubMenu& menu) {
    if (const engine::OptRef<engine::RectTransform>& container = this->*menu.container) container->GetGameObject().SetActive(false);
    SetColor(this->*menu.toggle, WHITE);
    SetColor(this->*menu.label, WHITE);
}

// `active` means that a sub-menu takes the toggle's place, so true plays the hiding animation and
// false the showing one.
void UiHome::SetActiveHDMode(bool active) {
    if (!IsShown() || !animatorHDMode) return;
    animatorHDMode->Play(active ? "HideHDModeToggle" : "ShowHDModeToggle");
}

// Starts the 3D preview of the equipped Torqa and, while the screen is shown, the routine that
// writes its name. With none equipped it previews a fixed id instead and returns early, so the
// name label keeps its old text.
void UiHome::SetData() {
    const engine::Ref<UIManager> ui = Screens();
    const engine::Ref<Torqa3DView> view = ui ? ui->GetTorqa3dView() : engine::Ref<Torqa3DView>();
    const std::string equipped = EquippedTorqaId();
    if (equipped.empty()) {
        if (view) view->SetHomePreview();
        if (ui) ui->StartRoutine(ui->DisplayTorqaPreview("GD999", 0, 0, {}), "preview");
        return;
    }
    if (IsShown()) StartRoutine(WriteTorqaName(), "name");
    if (view && ui) {
        view->SetHomePreview();
        ui->StartRoutine(ui->DisplayTorqaPreview(equipped, 0, 0, {}), "preview");
    }
}

// Waits a tenth of a second before writing. The screen may be gone by then, so `self` is tested
// after the wait, and the equipped Torqa is read only then, which gives the name of the one
// equipped at that moment.
engine::Routine UiHome::WriteTorqaName() {
    const engine::Ref<UiHome> self(this);
    co_await engine::WaitForSeconds(0.1);
    if (!self || !self->lblTorqaName) co_return;
    const engine::Ref<UserDataManager> users = UserDataManager::Instance();
    const std::shared_ptr<P_Torqa> equipped = users ? users->TorqaEquipped() : nullptr;
    if (equipped) self->lblTorqaName->SetText(engine::text::ToUpper(equipped->Name()));
}

// Only the offer's objects are hidden; the reward and quantity kept by SetSingleRewardedAds stay
// as they were.
void UiHome::LogOut() {
    SetActive(rewardAdsBox, false);
    SetActive(freeCrystal, false);
}

// ---- menu buttons

void UiHome::ShowBattleMenu() {
    SendMenuAnalytics(MenuAnalyticType::battle);
    if (const engine::Ref<UIManager> ui = Screens()) ui->ShowBattleMenu();
    Hide();
}

void UiHome::ShowManageTorqaList() {
    if (const engine::Ref<UIManager> ui = Screens()) ui->ShowManageTorqaList();
    Hide();
}

void UiHome::ShowWorkshopMenu() {
    if (const engine::Ref<UIManager> ui = Screens()) ui->ShowWorkshopMenu(0);
    Hide();
}

// The tab is chosen before the shop opens, so the shop can read it while opening. This handler
// does not hide the home screen itself.
void UiHome::ShowShopMenu() {
    const engine::Ref<UIManager> ui = Screens();
    if (!ui) return;
    if (ui->shopMenu) ui->shopMenu->stateShowed = UiShopMenu::ShopState::Recommend;
    ui->ShowShopMenu();
}

void UiHome::ShowDailyMenu() {
    if (const engine::Ref<UIManager> ui = Screens()) ui->ShowDailyMenu();
}

void UiHome::ShowLeaderBoard() {
    PlayScreenSound(SFX::button);
    // The leaderboard opens on the top-ten answer, which takes the busy overlay down.
    const engine::Ref<GameManager> game = GameManager::Instance();
    // Checked before the busy overlay goes up: without a game manager no request is sent, and no
    // answer would come to take the overlay down.
    if (!game) return;
    if (const engine::Ref<UIManager> ui = Screens()) ui->ActivateLoadingProcess(true, false);
    game->ShadowBattleGetTopTen();
}

void UiHome::ShowSocialMenu() {
    if (const engine::Ref<UIManager> ui = Screens()) ui->ShowSocialMenu();
    Hide();
}

void UiHome::ShowAchievment() {
    SendMenuAnalytics(MenuAnalyticType::achievement);
    if (const engine::Ref<UIManager> ui = Screens()) ui->ShowAchievement();
    Hide();
}

void UiHome::ShowGoogleAchievement() {
    PlayScreenSound(SFX::button);
    SendMenuAnalytics(MenuAnalyticType::google_watch);
    if (const engine::Ref<PlatformScript> platform = FindSingleton<PlatformScript>()) platform->OpenAchievement();
}

void UiHome::ShowChatPopUp() {
    PlayScreenSound(SFX::button);
    if (const engine::Ref<UIManager> ui = Screens()) ui->ShowPopup(UIManager::Popup::SocialChat);
}

void UiHome::ShowMenuGCT() {
    PlayScreenSound(SFX::button);
    if (const engine::Ref<UIManager> ui = Screens()) ui->ShowSelectGCT();
    Hide();
}

void UiHome::OpenVovozuvMenu() {
    PlayScreenSound(SFX::button);
    if (const engine::Ref<UIManager> ui = Screens()) ui->SetState(UIManager::ViewState::SelectVovozuv, true);
}

void UiHome::ShowTorqaShop() {
    if (const engine::Ref<UIManager> ui = Screens()) ui->ShowPopup(UIManager::Popup::TorqaShop);
    const engine::Ref<UserDataManager> users = UserDataManager::Instance();
    GameManager::SendAnalyticEvent(N_Constants::AnalyticsName(N_Constants::ANALYTICS::OPEN_TORQA_SHOP), "Nickname",
                                   users ? users->Nickname() : std::string());
}

void UiHome::ShowRedeemPopUp() {
    if (const engine::Ref<UIManager> ui = Screens()) ui->ShowPopup(UIManager::Popup::RedeemPopup);
}

void UiHome::OpenNews() {
    PlayScreenSound(SFX::button);
    const engine::Ref<UIManager> ui = Screens();
    if (const engine::Ref<UiNewsPopup> news = ui ? ui->GetPopUpNews() : engine::Ref<UiNewsPopup>()) news->Show();
}

void UiHome::EvolveButton() {
    const engine::Ref<UIManager> ui = Screens();
    if (!ui || !ui->GetManageTorqaList() || !ui->GetTorqa3dView()) return;
    PlayScreenSound(SFX::button);
    // TODO: open the shown Torqa's detail through the Torqa list screen once it has its evolve step.
}

void UiHome::RotateTorqa() {
    // TODO: turn the 3D view's Torqa once the view has its rotation step.
}

void UiHome::OpenSocialPage() {
    PlayScreenSound(SFX::button);
    SendMenuAnalytics(MenuAnalyticType::fb_page);
    OpenConfiguredPage("app.socialPageUrl");
}

// The platform's mail call needs a nickname, a user record and the platform object. If one of them
// is missing, the general mail call is used, which carries no player details.
void UiHome::ClickContactUs() {
    PlayScreenSound(SFX::button);
    SendMenuAnalytics(MenuAnalyticType::contact_us);
    const engine::Ref<UserDataManager> users = UserDataManager::Instance();
    const std::string nickname = users ? users->Nickname() : std::string();
    const engine::Ref<PlatformScript> platform = FindSingleton<PlatformScript>();
    if (nickname.empty() || !platform || !users) {
        Kv::ThirdParty::ThirdParty::SendEmail();
        return;
    }
    platform->SendEmail(users->GetDefReg(), nickname, users->UniqueId());
}

void UiHome::OpenPrivacyPolicy() { OpenConfiguredPage("app.privacyPolicyUrl"); }

void UiHome::GoToYoutube() { OpenConfiguredPage("app.videoChannelUrl"); }

void UiHome::UpdateGame() { OpenConfiguredPage("app.storeUrl"); }

// Turns the cross-promotion button into an update button. The label is written before the button
// is tested, so the text changes even when no button is set.
void UiHome::UpdateAvailable() {
    if (labelVovozuvBaloon) labelVovozuvBaloon->SetText(ControlLabel("lbl_check_our_game"));
    if (!crossPromotButton) return;
    // Every click action goes: the template's calls and the listeners added at start.
    crossPromotButton->onClick.calls.clear();
    crossPromotButton->onClick.Clear();
    crossPromotButton->onClick.Add(*this, &UiHome::UpdateGame);
}

// A missing toggle counts as off: 60 is passed only when the toggle exists and is on, otherwise
// 30.
void UiHome::SetFramerateSettings() {
    PlayScreenSound(SFX::button);
    const engine::Ref<UIManager> ui = Screens();
    if (ui && ui->settingsPopup) ui->settingsPopup->SetFramerateSettings(highFramerateToggle && highFramerateToggle->IsOn() ? 60 : 30, true);
}

void UiHome::SetActiveVovozuvButton(bool active) { SetActive(selectVovozuvButton, active); }

void UiHome::SetActiveTorqaShopButton(bool active) { SetActive(torqaShopButton, active); }

// Returns an empty reference for an index outside the list, so callers must test the result. The
// negative case is tested before the cast, which would turn -1 into a huge number.
engine::Ref<engine::GameObject> UiHome::GetButton(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= bottomButton.size()) return {};
    return bottomButton[static_cast<size_t>(index)];
}

// ---- sliding menu group and sub-menus

void UiHome::ToggleMenuButton() {
    isMenuButtonOpened = !isMenuButtonOpened;
    if (buttonAnimate.empty() || !buttonAnimate.front()) return;
    const float from = isMenuButtonOpened ? MENU_CLOSED_X : MENU_OPEN_X;
    const float to = isMenuButtonOpened ? MENU_OPEN_X : MENU_CLOSED_X;
    // A slide still running is stopped first, or two tweens would move the same object. The new
    // one starts from the fixed end position, not from where the old one stopped.
    engine::Tweens::Kill(*buttonAnimate.front());
    engine::Tweens::MoveAnchored(buttonAnimate.front(), {to, MENU_Y}, 0.2f).From(glm::vec2(from, MENU_Y));
}

void UiHome::ToggleButtonActivity() { ToggleSubMenu(SUB_MENUS[0]); }
void UiHome::ToggleButtonRank() { ToggleSubMenu(SUB_MENUS[1]); }
void UiHome::ToggleButtonContactUs() { ToggleSubMenu(SUB_MENUS[2]); }

// Opens or closes one sub-menu and closes the others at once. `menu` must be an element of
// SUB_MENUS itself, since the loop tells it from the others by address; a copy would be closed
// along with them.
void UiHome::ToggleSubMenu(const SubMenu& menu) {
    PlayScreenSound(SFX::button);
    for (const SubMenu& other : SUB_MENUS) {
        if (&other != &menu) CloseSubMenuAtOnce(other);
    }
    const engine::OptRef<engine::RectTransform>& container = this->*menu.container;
    if (!container) return;
    // The container's own active flag is the open state; there is no separate one. It is read
    // before the steps below change it.
    const bool opening = !container->GetGameObject().ActiveSelf();
    engine::Tweens::Kill(*container);
    if (opening) {
        engine::Tweens::MoveAnchored(container, {menu.openX, 0.0f}, 0.1f).From(glm::vec2(SUBMENU_CLOSED_X, 0.0f));
        engine::Tweens::Alpha(container->GameObjectRef(), 1.0f, 0.3f).From(0.0f).SetEase(engine::Ease::IN_QUAD);
        // Opening activates the container right away so that the slide can be seen. Closing leaves
        // it active for now, because deactivating it here would cut off the slide; CloseToggle
        // does that later.
        container->GetGameObject().SetActive(true);
        SetColor(this->*menu.toggle, engine::Color::FromBytes(100, 100, 100, 0));
        SetColor(this->*menu.label, engine::Color::FromBytes(185, 185, 185, 0));
    } else {
        engine::Tweens::MoveAnchored(container, {SUBMENU_CLOSED_X, 0.0f}, 0.1f).From(glm::vec2(menu.openX, 0.0f));
        engine::Tweens::Alpha(container->GameObjectRef(), 0.0f, 0.3f).From(1.0f).SetEase(engine::Ease::IN_QUAD);
    }
    if (menu.movesQuickBattle && quickBattleUI) {
        // Both ends derive from the recorded resting x. With a resting x of 200 and a shift of 50,
        // opening moves the button from 200 to 250 and closing from 250 to 200.
        const float out = startPosQuickBattleButton + QUICK_BATTLE_SHIFT;
        engine::Tweens::Kill(*quickBattleUI);
        engine::Tweens::MoveAnchored(quickBattleUI, {opening ? out : startPosQuickBattleButton, 0.0f}, 0.1f)
            .From(glm::vec2(opening ? startPosQuickBattleButton : out, 0.0f));
    }
    if (!opening) {
        // The ranking sub-menu's closing runs on the screen manager, the others on this screen.
        const engine::Ref<UIManager> ui = Screens();
        if (menu.box == 2 && ui) ui->StartRoutine(CloseToggle(engine::Ref<UiHome>(*this), menu.box), "homeToggle");
        else StartRoutine(CloseToggle(engine::Ref<UiHome>(*this), menu.box), "toggle");
    }
    // Only opening the activity sub-menu hides the HD toggle. Opening another one, or closing any,
    // plays the showing animation.
    SetActiveHDMode(opening && menu.box == 1);
}

// Takes the screen by value: a routine's parameters live on in its frame, while a reference to the
// caller's temporary would dangle after the first wait.
engine::Routine UiHome::CloseToggle(engine::Ref<UiHome> home, int box) {
    if (!home || !home->IsShown()) co_return;
    // The wait equals the 0.1 second slide, so the container goes inactive as the slide ends,
    // before the 0.3 second fade is through.
    co_await engine::WaitForSeconds(0.1);
    // Tested again because the screen can be hidden or destroyed during the wait. Hide has then
    // already reset the sub-menus.
    if (!home || !home->IsShown()) co_return;
    for (const SubMenu& menu : SUB_MENUS) {
        if (menu.box == box) home->CloseSubMenuAtOnce(menu);
    }
}

// ---- quick battle

void UiHome::CheckCanDoQuickBattle() {
    const engine::Ref<UserDataManager> users = UserDataManager::Instance();
    const bool tutorialRuns = !users || users->TutorialPhase() < QUICK_BATTLE_FROM_STEP;
    if (quickBattleUI) quickBattleUI->GetGameObject().SetActive(!tutorialRuns);
    if (tutorialRuns) return;
    SetModeQuickBattle(quickBattleType == Enums::QUICK_BATTLE_TYPE::PVP ? Enums::QUICK_BATTLE_TYPE::PVP
                                                                       : Enums::QUICK_BATTLE_TYPE::PVE);
}

// Swaps the two modes through SetModeQuickBattle, so each return to PVE draws a new stage.
void UiHome::ChangeModeQuickBattle() {
    SetModeQuickBattle(quickBattleType == Enums::QUICK_BATTLE_TYPE::PVP ? Enums::QUICK_BATTLE_TYPE::PVE
                                                                       : Enums::QUICK_BATTLE_TYPE::PVP);
}

// Returns an index into `unlocked`, not into the filtered list, or -1 when nothing can be played.
// With playable entries at 1 and 3, `draw` is called with 2; an answer of 1 gives index 3. The
// random source is passed in, so the choice can be repeated with a fixed one.
int UiHome::DrawQuickStage(const std::vector<std::shared_ptr<N_TrStage>>& unlocked, const std::function<int(int)>& draw) {
    std::vector<int> candidates;
    for (size_t i = 0; i < unlocked.size(); ++i) {
        if (IsQuickStage(unlocked[i])) candidates.push_back(static_cast<int>(i));
    }
    if (candidates.empty()) return -1;
    const int pick = draw(static_cast<int>(candidates.size()));
    // An answer outside the candidates falls back to the first one, so `draw` cannot cause a read
    // past the list.
    return candidates[static_cast<size_t>(pick >= 0 && pick < static_cast<int>(candidates.size()) ? pick : 0)];
}

void UiHome::SetModeQuickBattle(Enums::QUICK_BATTLE_TYPE mode) {
    const bool pvp = mode == Enums::QUICK_BATTLE_TYPE::PVP;
    // Face 0 belongs to PVE and face 1 to PVP; further entries are switched off.
    for (size_t face = 0; face < QuickBattleMode.size(); ++face) {
        if (QuickBattleMode[face]) QuickBattleMode[face]->SetActive(face == (pvp ? 1u : 0u));
    }
    if (pvp) {
        if (const engine::Ref<GameplayManager> battle = GameplayManager::Instance()) battle->isQuickPlay = true;
        // TODO: ask for the player's shadow-battle information, and for an opponent while the
        // lobby has none, once the shadow-battle requests exist.
    } else {
        ChooseQuickStage();
        // Must come after the draw, because the hint compares the player's energy with the cost of
        // the stage just chosen.
        SetActive(QuickBattleNotEnoughEnergy, stageSelected && EnergyShortFor(*stageSelected));
    }
    quickBattleType = mode;
}

// Sets the first stage as the fallback, then tries to replace it with a random unlocked one. If
// even the first stage is not in the tables, `stageSelected` stays null, `ran` stays -1 and
// QuickBattle starts no PVE fight.
void UiHome::ChooseQuickStage() {
    const engine::Ref<UserDataManager> users = UserDataManager::Instance();
    const engine::Ref<X_DatabaseManager> tables = X_DatabaseManager::Instance();
    UnlockedStages.clear();
    // The list is copied, so `ran` keeps pointing at the same entry when the player's own list
    // grows or is replaced.
    if (users && users->UnlockedStages()) UnlockedStages = *users->UnlockedStages();
    lastStage = FIRST_STAGE;
    stageSelected = tables ? tables->GetPStageByID(FIRST_STAGE) : nullptr;
    rankQuickBattle = TorqaRank::Kilo;
    ran = -1;
    if (!stageSelected) return;
    if (!stageSelected->enemies.empty() && stageSelected->enemies.front() && stageSelected->enemies.front()->rank)
        rankQuickBattle = static_cast<TorqaRank>(stageSelected->enemies.front()->rank->id);
    engine::Engine* engine = engine::Engine::Current();
    // Without a running engine the draw answers 0, which takes the first playable entry.
    ran = DrawQuickStage(UnlockedStages, [engine](int count) { return engine ? engine->GetRandom().Range(0, count) : 0; });
    TakeDrawnStage();
}

// Puts the stage at `ran` into `lastStage` and `stageSelected`. Both change together and only
// after the lookup succeeds; a bad index, an unplayable entry or an unknown id leaves the previous
// choice in place.
void UiHome::TakeDrawnStage() {
    if (ran < 0 || static_cast<size_t>(ran) >= UnlockedStages.size() || !IsQuickStage(UnlockedStages[static_cast<size_t>(ran)]))
        return;
    const engine::Ref<X_DatabaseManager> tables = X_DatabaseManager::Instance();
    const std::string& id = UnlockedStages[static_cast<size_t>(ran)]->StageID();
    std::shared_ptr<P_Stage> stage = tables ? tables->GetPStageByID(id) : nullptr;
    if (!stage) return;
    lastStage = id;
    stageSelected = std::move(stage);
}

// Starts the fight for the current mode. The arena follows `rankQuickBattle`, and a rank not
// listed keeps the arena as it is.
void UiHome::QuickBattle() {
    const engine::Ref<UIManager> ui = Screens();
    if (const engine::Ref<Torqa3DView> view = ui ? ui->GetTorqa3dView() : engine::Ref<Torqa3DView>()) {
        switch (rankQuickBattle) {
        case TorqaRank::Giga: view->ChangeArena(Torqa3DView::ARENA::AncientColoseum); break;
        case TorqaRank::Mega: view->ChangeArena(Torqa3DView::ARENA::GhoulPalace); break;
        case TorqaRank::Kilo: view->ChangeArena(Torqa3DView::ARENA::Stadium); break;
        default: break;
        }
    }
    const engine::Ref<GameplayManager> battle = GameplayManager::Instance();
    // Holds the PVP name from the start; the PVE branch replaces it only once it has passed the
    // energy check.
    AnalyticType event = AnalyticType::QUICK_BATTLE_PVP;
    if (quickBattleType == Enums::QUICK_BATTLE_TYPE::PVP) {
        if (battle) {
            battle->battleType = Enums::BATTLE_TYPE::SHADOW_BATTLE;
            battle->isQuickPlay = true;
        }
        // TODO: start the fight through the shadow-battle lobby once it has its fight steps.
    } else {
        if (!stageSelected) return;
        // Looks up the entry already drawn, without drawing again, so the fight uses the stage
        // whose cost the energy hint was based on. It never clears `stageSelected`, so the null
        // test above still holds below.
        TakeDrawnStage();
        if (battle) battle->battleType = Enums::BATTLE_TYPE::NORMAL_MODE;
        if (EnergyShortFor(*stageSelected)) {
            if (const engine::Ref<UiHeader> header = ui ? ui->GetHeaderUI() : engine::Ref<UiHeader>()) header->ShowChooseEnergy();
            // Leaves before the quick-play flag, the fight and the analytics event, so an attempt
            // without enough energy is not reported as a battle.
            return;
        }
        if (battle) battle->isQuickPlay = true;
        if (const engine::Ref<GameManager> game = GameManager::Instance()) game->GoToBattle(stageSelected->id, stageSelected->cost);
        event = AnalyticType::QUICK_BATTLE_PVE;
    }
    GameManager::SendAnalyticEvent(AnalyticName(event), "TorqaId", EquippedTorqaId());
}

// ---- rewarded adverts

void UiHome::SetSingleRewardedAds(const N_RewardedAds& reward) {
    const engine::Ref<DataViewManager> views = DataViewManager::Instance();
    std::shared_ptr<const P_Item> item = views ? views->GetItemByID(reward.ItemID()) : nullptr;
    // The lookup answers an unknown id with its placeholder item: that offers nothing.
    if (!item || item->id != reward.ItemID()) return;
    singleRewardedAdsReward = std::move(item);
    singleRewardedAdsQuantity = reward.Quantity();
    if (singleRewardedAdsIcon) {
        const engine::Ref<ResourceManager> resources = ResourceManager::Instance();
        // Without a sprite for the item the icon keeps its current picture.
        if (const std::optional<std::string> sprite = resources ? resources->GetSprite(singleRewardedAdsReward->id) : std::nullopt)
            singleRewardedAdsIcon->sprite = *sprite;
    }
    // The label shows the amount in green before the name, so a quantity of 3 reads as "3x"
    // followed by the item's name.
    if (singleRewardedAdsItemName)
        singleRewardedAdsItemName->SetText("<color=green>" + std::to_string(reward.Quantity()) + "x</color> " +
                                           singleRewardedAdsReward->name);
    SetActive(rewardAdsBox, true);
    SetActive(freeCrystal, true);
    const engine::Ref<UIManager> ui = Screens();
    if (const engine::Ref<UiWinLosePopUp> result = ui ? ui->GetWinLosePopUp() : engine::Ref<UiWinLosePopUp>())
        SetActive(result->freeCrystalButton, true);
}

// Takes the offer down in each place that shows it, the result popup, this screen and the shop,
// before asking for the advert. It cannot be tapped a second time from there while the advert
// starts.
void UiHome::WatchAdsSingleRewardedAds() {
    const engine::Ref<UIManager> ui = Screens();
    if (const engine::Ref<UiWinLosePopUp> result = ui ? ui->GetWinLosePopUp() : engine::Ref<UiWinLosePopUp>()) {
        SetActive(result->rewardBox, false);
        SetActive(result->freeCrystalButton, false);
    }
    SetActive(freeCrystal, false);
    SetActive(rewardAdsBox, false);
    if (ui && ui->shopMenu) ui->shopMenu->SetLeftButtonDisplay(false);
    if (const engine::Ref<GameManager> game = GameManager::Instance())
        game->StartRewardedAds(rewardAdsBox, static_cast<int>(RewardedAdsMenu::home), false, "", 0);
    GameManager::SendAnalyticEvent(N_Constants::AnalyticsName(N_Constants::ANALYTICS::WATCH_ADS_FROM_HOME), "watchSingleAds",
                                   std::int64_t{1});
}

void UiHome::WatchAdsFreeCrystal() {
    if (const engine::Ref<GameManager> game = GameManager::Instance())
        game->StartRewardedAds(freeCrystal, static_cast<int>(RewardedAdsMenu::home), false, "", 21);
    GameManager::SendAnalyticEvent("ClickWatchAdsFreeCrystalOnHome", "Crystal", std::int64_t{5});
}

// ---- cross-promotion video

void UiHome::SetActiveCrossPromote(bool active) {
    if (!crossPromotButton) return;
    if (engine::Transform* parent = crossPromotButton->GetTransform().GetParent().Get()) parent->GetGameObject().SetActive(active);
}

void UiHome::ShowCrossPromoteVideo() {
    const engine::Ref<UIManager> ui = Screens();
    // Everything needed is tested before `canShowPopup` is cleared; leaving after that point would
    // block popups with no video open.
    if (!ui || !ui->canShowPopup || !cpVideo) return;
    ui->canShowPopup = false;
    ui->timerCanShowPopup = 0;
    PlayScreenSound(SFX::button);
    ui->SetBackButtonDevice(engine::Action<>(*this, &UiHome::HideCrossPromoteVideo));
    ui->makeDimmerForPopup();
    // The video leaves this screen for the canvas while it plays; CloseCrossPromoteVideo moves it
    // back. It becomes the last child after the dimmer call, so anything that call adds among the
    // canvas's children comes before it.
    if (ui->canvas) cpVideo->GetTransform().SetParent(engine::Ref<engine::Transform>(ui->canvas->GetTransform()), false);
    cpVideo->GetTransform().SetAsLastSibling();
    cpVideo->GetGameObject().SetActive(true);
    if (animatorCpVideo) animatorCpVideo->Play("ShowCPVideo");
    cpVideo->ShowCPVideo();
    GameManager::SendAnalyticEvent(N_Constants::AnalyticsName(N_Constants::ANALYTICS::OPEN_CROSS_PROMOTION_VIDEO), "Click",
                                   std::string("Clicked"));
}

// Also called by Hide, so it has to cope with a video that is not open: only the sound plays then.
// For an open one it starts the closing animation and leaves the clean-up to the routine.
void UiHome::HideCrossPromoteVideo() {
    PlayScreenSound(SFX::back_button);
    if (!cpVideo || !cpVideo->GetGameObject().ActiveInHierarchy()) return;
    const engine::Ref<UIManager> ui = Screens();
    if (ui && ui->settingsPopup) ui->SetBackButtonDevice(engine::Action<>(*ui->settingsPopup, &UiSettingsPopup::ExitGame));
    if (animatorCpVideo) animatorCpVideo->Play("HideCPVideo");
    // Runs on the battle manager's object, which stays active while this screen is hidden.
    const engine::Ref<GameplayManager> battle = GameplayManager::Instance();
    if (battle) battle->StartRoutine(CloseCrossPromoteVideo(engine::Ref<UiHome>(*this)), "cpVideo");
}

engine::Routine UiHome::CloseCrossPromoteVideo(engine::Ref<UiHome> home) {
    co_await engine::WaitForSeconds(0.25);
    co_await engine::WaitForFixedUpdate();
    // If closing was asked for twice, the second routine finds the video already inactive and
    // stops here, so the dimmer is removed only once.
    if (!home || !home->cpVideo || !home->cpVideo->GetGameObject().ActiveInHierarchy()) co_return;
    home->cpVideo->GetTransform().SetParent(engine::Ref<engine::Transform>(home->GetTransform()), false);
    home->cpVideo->GetTransform().SetAsLastSibling();
    home->cpVideo->GetGameObject().SetActive(false);
    home->cpVideo->HideCPVideo();
    if (const engine::Ref<UIManager> ui = Screens()) ui->RemoveDimmerForPopup();
}

// Shows the target texture of the 3D view's camera in this screen's picture. It can be called
// before that texture exists: the picture then has alpha 0, and a later call with a texture makes
// it opaque.
void UiHome::SetrenderTexture() {
    const engine::Ref<UIManager> ui = UIManager::Instance();
    const engine::Ref<Torqa3DView> view = ui ? ui->GetTorqa3dView() : engine::Ref<Torqa3DView>();
    if (!renderTexture || !view || !view->renderTextureTorqa) return;
    renderTexture->renderTexture = view->renderTextureTorqa->targetTexture;
    // The picture stays clear until it has something to show.
    renderTexture->color = engine::Color::FromBytes(255, 255, 255, renderTexture->renderTexture ? 255 : 0);
}

// Limits how often the shop is asked for. A negative `lastRefresh` means no request yet and lets
// the call through at once; after that a call passes once LIMIT_REFRESH has fully elapsed. The
// time is stored before the request, so the limit counts attempts, not successes.
void UiHome::RefreshShop() {
    const double now = engine::Time::UnscaledTime();
    if (lastRefresh >= 0 && now - lastRefresh < LIMIT_REFRESH) return;
    lastRefresh = now;
    if (const engine::Ref<GameManager> game = GameManager::Instance()) game->RefreshShop({});
}

// Changes only the balloon's text; the button's click action stays as it is until UpdateAvailable
// replaces it.
void UiHome::CheckUpdate() {
    const engine::Ref<X_Client> client = X_Client::Instance();
    if (client && client->NEED_UPDATE() && labelVovozuvBaloon) labelVovozuvBaloon->SetText("New Update Available\nClick Me!");
}
