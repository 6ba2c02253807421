// The screen manager's start-up: the first page, the full load of every screen in its groups,
// the title screen's bar and status texts, and the tutorial's load.
#include <algorithm>

#include "battle/MainCamera.h"
#include "control/GameManager.h"
#include "data/DataManager.h"
#include "data/UserDataManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/io/Resources.h"
#include "engine/template/Template.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "foundation/N_Constants.h"
#include "net/ServerSelect.h"
#include "platform/UIAdsPopUp.h"
#include "platform/UISelectLoginMode.h"
#include "platform/UiLogin.h"
#include "services/AudioManager.h"
#include "tutorial/TutorialManager.h"
#include "ui/battle/UIShadowBattle.h"
#include "ui/battle/UiGameplay.h"
#include "ui/battle/UiNotEnoughtEnergyPopUp.h"
#include "ui/battle/UiPause.h"
#include "ui/battle/UiPveStageSelection.h"
#include "ui/battle/UiQuit.h"
#include "ui/battle/UiSelectMode.h"
#include "ui/battle/UiSelectPveMode.h"
#include "ui/battle/UiSelectPvpMode.h"
#include "ui/battle/UiWinLosePopUp.h"
#include "ui/framework/UIBackground.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UiHelp.h"
#include "ui/framework/UiItemInfo.h"
#include "ui/framework/UiLoading.h"
#include "ui/framework/UiLoadingProcess.h"
#include "ui/framework/UiMessagePopup.h"
#include "ui/framework/UiRewardPopup.h"
#include "ui/framework/UiSettingsPopup.h"
#include "ui/framework/UiUpdatePopup.h"
#include "ui/meta/UINavigationPopUp.h"
#include "ui/meta/UIRenamePopup.h"
#include "ui/meta/UIRewardedAds.h"
#include "ui/meta/UITorqaShop.h"
#include "ui/meta/UiAchievement.h"
#include "ui/meta/UiBroadcast.h"
#include "ui/meta/UiDailyMenu.h"
#include "ui/meta/UiLeaderBoard.h"
#include "ui/meta/UiMailbox.h"
#include "ui/meta/UiNewsPopup.h"
#include "ui/meta/UiPlayerInfo.h"
#include "ui/meta/UiPublicBroadcast.h"
#include "ui/meta/UiRateUsPopup.h"
#include "ui/meta/UiRedeemPopup.h"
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

namespace {

using Loader = engine::Routine (UIManager::*)();

// Groups 1 to 16 of the full load, in load order; each runs between two physics steps.
constexpr Loader LOAD_GROUPS[16][4] = {
    {&UIManager::LoadAssetParticleBackground, &UIManager::LoadAssetPlayerInfo, &UIManager::LoadAssetRewardPopUp},
    {&UIManager::LoadAssetHome, &UIManager::LoadAssetSelectMode, &UIManager::LoadAssetPVEMode},
    {&UIManager::LoadAssetPVPMode, &UIManager::LoadAssetPVEStageSelection, &UIManager::LoadAssetShadowBattle},
    {&UIManager::LoadAssetManageTorqaList, &UIManager::LoadAssetManageTorqaInfo, &UIManager::LoadAssetWorkshopMenu},
    {&UIManager::LoadAssetDailyMenu, &UIManager::LoadAssetShopMenu, &UIManager::LoadAssetSocialMenu},
    {&UIManager::LoadAssetLeaderBoard, &UIManager::LoadAssetAchievement, &UIManager::LoadAssetSelectGCT},
    {&UIManager::LoadAssetSelectVovozuv, &UIManager::LoadAssetSelectCodex, &UIManager::LoadAssetSelectTrail},
    {&UIManager::LoadAssetHeader, &UIManager::LoadAssetMailbox, &UIManager::LoadAssetGameplayUi},
    {&UIManager::LoadAssetNewsPopup, &UIManager::LoadAssetSettingsPopup},
    {&UIManager::LoadAssetPausePopup, &UIManager::LoadAssetWinLosePopUp, &UIManager::LoadAssetNotEnoughtEnergyPopUp},
    {&UIManager::LoadAssetSocialChatPopUp, &UIManager::LoadAssetConvert, &UIManager::LoadAssetQuitPopUp},
    {&UIManager::LoadAssetRateUsPopUp, &UIManager::LoadAssetHelpPopUp, &UIManager::LoadAssetLoadingProcess},
    {&UIManager::LoadAssetBroadcast, &UIManager::LoadAssetLoading, &UIManager::LoadAssetLoginPopUp},
    {&UIManager::LoadAssetSelectServer, &UIManager::LoadAssetSelectLoginMode, &UIManager::LoadAssetRenamePopup},
    {&UIManager::LoadAssetPublicBroadcast, &UIManager::LoadAssetAdsPopUp, &UIManager::LoadAssetTorqaShopPopUp},
    {&UIManager::LoadAssetRedeemPopup, &UIManager::LoadAssetNavigationPopup, &UIManager::LoadAssetItemInfoPopup,
     &UIManager::LoadAssetRewardedAdsPopup},
};

// Falls back to the key itself when there is no DataManager, so a text field shows something like
// lbl_retrying_title rather than nothing.
std::string Label(std::string_view key) {
    const engine::Ref<DataManager> data = DataManager::Instance();
    return data ? data->GetLabel(key) : std::string(key);
}

// A screen that has not been loaded, or whose load failed, is skipped, so callers may pass the
// manager's fields without checking them first.
template <class T>
void ToLast(const engine::OptRef<T>& screen) {
    if (screen) screen->GetTransform().SetAsLastSibling();
}

} // namespace

// ---- one resource load

engine::Routine UIManager::LoadAssetObject(std::string path, engine::Action<engine::Ref<engine::GameObject>> onLoaded,
                                           bool isUI) {
    // The manager can be destroyed while a routine waits. This reference then tests false, where a
    // plain use of this would reach a dead object. The routines here follow the same pattern: take
    // self first, and test it after a wait before touching the manager again.
    const engine::Ref<UIManager> self(this);
    co_await engine::WaitForFixedUpdate();
    std::shared_ptr<const engine::Template> tpl = engine::Resources::Load(path);
    co_await engine::WaitForFixedUpdate();
    engine::Ref<engine::GameObject> made;
    // Only UI objects get the canvas as parent; the others are made without a parent. The object
    // stays null if the template was not found or the manager has gone.
    if (tpl && self) made = engine::Instantiate(tpl, isUI ? self->ScreenParent() : engine::Ref<engine::Transform>());
    // Gives up this routine's share of the template before the next wait, since the finished
    // instance is all that is needed from here on.
    tpl.reset();
    co_await engine::WaitForFixedUpdate();
    if (onLoaded) onLoaded(made);
}

// Only looks the canvas up and returns null if there is none yet. ScreenParent is the variant that
// creates it.
engine::Ref<engine::Transform> UIManager::CanvasTransform() {
    return canvas ? canvas->GetGameObject().GetTransform() : engine::Ref<engine::Transform>();
}

// Creates the canvas on first use and hands out the same one afterwards. It is a child of the
// manager's own transform, so the screens placed in it also stay with the manager's object when
// Init marks that to outlive scene changes.
engine::Ref<engine::Transform> UIManager::ScreenParent() {
    if (!canvas) {
        // Made without its template: the manager makes its own screen canvas.
        const engine::Ref<engine::GameObject> object = engine::RectTransform::CreateObject("Canvas", GetTransform());
        canvas = object->AddComponent<engine::Canvas>();
    }
    return CanvasTransform();
}

// The immediate counterpart of LoadAssetObject: lookup and instantiation happen in the same call,
// without waits and without passing through loadedScreens. Returns null if the template is
// missing, and leaves it to the caller to store the object.
engine::Ref<engine::GameObject> UIManager::MakeScreen(const std::string& path, bool isUI) {
    const std::shared_ptr<const engine::Template> tpl = engine::Resources::Load(path);
    return tpl ? engine::Instantiate(tpl, isUI ? ScreenParent() : engine::Ref<engine::Transform>()) : nullptr;
}

// Turns the callback style of LoadAssetObject into something that can be awaited: the object is
// parked in loadedScreens under the load number, and the awaiting routine collects it with
// TakeLoaded. With the wait here and the three in LoadAssetObject, one screen takes at least four
// waits for a physics step.
engine::Routine UIManager::LoadScreenObject(std::string name, bool isUI, std::uint64_t load) {
    const engine::Ref<UIManager> self(this);
    co_await engine::WaitForFixedUpdate();
    if (!self) co_return;
    // The callback only keeps the object, under this load's own key.
    co_await self->LoadAssetObject(SCREEN_FOLDER + name,
                                   engine::Action<engine::Ref<engine::GameObject>>(
                                       *self, [self, load](engine::Ref<engine::GameObject> go) { self->loadedScreens[load] = go; }),
                                   isUI);
}

// Hands over the object of one load and removes its entry, so a second call with the same number
// gets an empty reference. A number with no entry gives the same empty result, which callers treat
// like a failed load.
engine::Ref<engine::GameObject> UIManager::TakeLoaded(std::uint64_t load) {
    const auto found = loadedScreens.find(load);
    if (found == loadedScreens.end()) return {};
    // Copied out before the erase, because the erase destroys the map entry that found points to.
    const engine::Ref<engine::GameObject> object = found->second;
    loadedScreens.erase(found);
    return object;
}

// Loads one screen and stores its T component in the manager field named by the template argument.
// The field is assigned after each completed load, so loading a screen again replaces the earlier
// reference. Type and field are checked against each other at compile time; the template name is
// only a string, and a wrong one shows up when the load runs.
template <class T, engine::OptRef<T> UIManager::*Field>
engine::Routine UIManager::LoadScreen(std::string name, bool isUI) {
    const engine::Ref<UIManager> self(this);
    // Each load gets its own number, so loads that overlap cannot collect each other's objects. If
    // the counter stands at 4, this load uses 5 and one started while it waits uses 6;
    // TakeLoaded(5) then leaves entry 6 alone.
    const std::uint64_t load = ++screenLoads;
    co_await LoadScreenObject(name, isUI, load);
    if (!self) co_return;
    const engine::Ref<engine::GameObject> object = self->TakeLoaded(load);
    (self.Get()->*Field) = Load<T>(object);
    // A missing template was reported when it was looked up; the screen then stays out.
    if (object && !(self.Get()->*Field))
        engine::LogError("screen template " + std::string(SCREEN_FOLDER) + name + " carries no " + engine::ReadableTypeName(typeid(T)));
}

// ---- the first page and the full load

engine::Routine UIManager::InitFirstPage() {
    const engine::Ref<UIManager> self(this);
    co_await LoadScreen<UiTitleScreen, &UIManager::titleScreen>("TitleScreen", true);
    if (!self) co_return;
    if (self->titleScreen) self->titleScreen->Show();
    co_await self->LoadScreen<UiMessagePopup, &UIManager::messagePopup>("MessagePopUp", true);
    if (!self) co_return;
    co_await self->LoadScreen<UiUpdatePopup, &UIManager::updatePopup>("UpdatePopup", true);
}

// The three status texts are looked up before the load starts, because SetLastSibling puts the
// connecting text on the title screen at the end of it. The load itself goes on as a routine over
// many physics steps, so the screens are not ready when this returns.
void UIManager::InitUIManager() {
    connecting = Label("lbl_connecting_to_server");
    authenticating = Label("lbl_authenticating");
    retryng = Label("lbl_retrying_title");
    StartRoutine(Init(), "load");
}

// Runs the whole load strictly in sequence. The bar moves by LOAD_BAR_STEP 21 times: four times
// before the groups, once for each of the 16 groups and once after them. SetLastSibling then fills
// whatever is left, so the bar ends full even if the steps add up to less than 1. When adding a
// group, adjust the table size, the loop bound and the step together.
engine::Routine UIManager::Init() {
    const engine::Ref<UIManager> self(this);
    engine::DontDestroyOnLoad(GetGameObject());
    AddFillAmountTitleScreen(LOAD_BAR_STEP);
    GetLanguageSettings();
    AddFillAmountTitleScreen(LOAD_BAR_STEP);
    co_await LoadAssetDimmer();
    if (!self) co_return;
    self->AddFillAmountTitleScreen(LOAD_BAR_STEP);
    // The title screen supplies the label key and Label turns it into text. This is skipped if the
    // first page did not load.
    if (self->titleScreen) self->titleScreen->SetBottomLabel(Label(self->titleScreen->GetBottomLabelName()));
    self->AddFillAmountTitleScreen(LOAD_BAR_STEP);
    // If the 3D view cannot be loaded, its loader just ends early and the groups still follow.
    co_await self->LoadAssetTorqa3dView();
    co_await engine::WaitForFixedUpdate();
    for (int group = 0; group < 16; ++group) {
        if (!self) co_return;
        self->AddFillAmountTitleScreen(LOAD_BAR_STEP);
        // Index 1 is the second group, so at this point the 3D view's loader and the first group
        // (particle background, player info and reward popup) have finished.
        if (group == 1 && self->titleScreen) self->titleScreen->ArenaPreviewLoaded();
        for (const Loader loader : LOAD_GROUPS[group]) {
            // Rows with fewer than four loaders are padded with null pointers: the group with the
            // news and settings popups has two such slots, the last group none. The self test is
            // repeated here because each loader waits, and the manager may be destroyed between
            // two loaders of one group.
            if (!loader || !self) continue;
            // Awaited one at a time, so a loader can count on those before it in the table having
            // finished, though not on their screens having been found.
            co_await (self.Get()->*loader)();
        }
        co_await engine::WaitForFixedUpdate();
    }
    if (!self) co_return;
    self->AddFillAmountTitleScreen(LOAD_BAR_STEP);
    // Has to follow the groups: the broadcast, login, server and login mode screens arrive only in
    // groups 13 and 14, and before that ToLast would skip them.
    self->SetLastSibling();
    if (self->titleScreen) self->titleScreen->ShowEula();
    // Comes last, when the routines above have dropped their shares of the templates they loaded.
    engine::Resources::UnloadUnusedAssets();
}

// ---- the loaders

engine::Routine UIManager::LoadAssetDimmer() {
    const engine::Ref<UIManager> self(this);
    const std::uint64_t load = ++screenLoads;
    co_await LoadScreenObject("Dimmer", true, load);
    if (!self) co_return;
    if (const engine::Ref<engine::GameObject> object = self->TakeLoaded(load))
        self->dimmer = engine::RefCast<engine::RectTransform>(engine::Ref<engine::Transform>(object->GetTransform()));
}

// Loads the 3D view outside the canvas and sets it up in small steps, one per physics step. The
// arena camera is off while the home preview and target distance are set, and comes back on
// afterwards. Manager and view are tested again after each wait, since either may be destroyed in
// between.
engine::Routine UIManager::LoadAssetTorqa3dView() {
    const engine::Ref<UIManager> self(this);
    co_await LoadScreen<Torqa3DView, &UIManager::torqa3DView>("Torqa3DView", false);
    if (!self || !self->torqa3DView) co_return;
    co_await engine::WaitForFixedUpdate();
    if (!self || !self->torqa3DView) co_return;
    if (self->torqa3DView->GetArenaCamera()) self->torqa3DView->GetArenaCamera()->SetActive(false);
    co_await engine::WaitForFixedUpdate();
    if (!self || !self->torqa3DView) co_return;
    self->torqa3DView->SetHomePreview();
    co_await engine::WaitForFixedUpdate();
    if (!self || !self->torqa3DView) co_return;
    self->torqa3DView->SetTargetDistance(Torqa3DView::RESTING_TARGET_DISTANCE);
    co_await engine::WaitForFixedUpdate();
    if (!self || !self->torqa3DView) co_return;
    if (self->torqa3DView->GetArenaCamera()) self->torqa3DView->GetArenaCamera()->SetActive(true);
    // A copy, because the loop waits after each entry. Iterating over the view's own list would
    // break if the list changed or the view was destroyed during a wait.
    const std::vector<engine::OptRef<engine::GameObject>> switchOn = self->torqa3DView->firstObjectInit;
    for (const engine::OptRef<engine::GameObject>& entry : switchOn) {
        if (entry) entry->SetActive(true);
        co_await engine::WaitForFixedUpdate();
        if (!self || !self->torqa3DView) co_return;
    }
    // Done last, once the objects are switched on. Without a GameManager or root object the view
    // stays without a parent.
    const engine::Ref<GameManager> game = GameManager::Instance();
    if (const engine::Ref<engine::GameObject> root = game ? game->GetRootObject() : nullptr)
        self->torqa3DView->GetTransform().SetParent(root->GetTransform(), true);
}

engine::Routine UIManager::LoadAssetParticleBackground() {
    const engine::Ref<UIManager> self(this);
    co_await LoadScreen<UIBackground, &UIManager::particleBackground>("ParticleBackground", true);
    if (!self || !self->particleBackground) co_return;
    // Depends on the child order in the template: index 1, the second child, must be the one
    // carrying the Image. If children are reordered there, this index has to follow.
    const engine::Ref<engine::Transform> second = self->particleBackground->GetTransform().GetChild(1);
    if (second) self->particleBackgroundImage = second->GetGameObject().GetComponent<engine::Image>();
}

// The one-line loaders here are not coroutines themselves; they hand back LoadScreen's routine for
// Init to await. To add a screen, give it a field, a loader like these and a slot in LOAD_GROUPS,
// as Init only runs what the table lists.
engine::Routine UIManager::LoadAssetPlayerInfo() { return LoadScreen<UiPlayerInfo, &UIManager::playerInfo>("PlayerInfo", true); }
engine::Routine UIManager::LoadAssetRewardPopUp() { return LoadScreen<UiRewardPopup, &UIManager::rewardPopup>("RewardPopUp", true); }
engine::Routine UIManager::LoadAssetHome() { return LoadScreen<UiHome, &UIManager::home>("Home", true); }
engine::Routine UIManager::LoadAssetSelectMode() { return LoadScreen<UiSelectMode, &UIManager::selectMode>("SelectMode", true); }
engine::Routine UIManager::LoadAssetPVEMode() { return LoadScreen<UiSelectPveMode, &UIManager::selectPveMode>("SelectPVEMode", true); }
engine::Routine UIManager::LoadAssetPVPMode() { return LoadScreen<UiSelectPvpMode, &UIManager::selectPvpMode>("SelectPVPMode", true); }
// The string is the template's name and does not always follow the method's spelling: here it is
// PveStageSelection, not PVEStageSelection. Keep such differences when editing.
engine::Routine UIManager::LoadAssetPVEStageSelection() {
    return LoadScreen<UiPveStageSelection, &UIManager::pveStageSelection>("PveStageSelection", true);
}
engine::Routine UIManager::LoadAssetShadowBattle() { return LoadScreen<UIShadowBattle, &UIManager::shadowBattle>("ShadowBattle", true); }
engine::Routine UIManager::LoadAssetManageTorqaList() {
    return LoadScreen<UiManageTorqaList, &UIManager::manageTorqaList>("ManageTorqaList", true);
}
engine::Routine UIManager::LoadAssetManageTorqaInfo() {
    return LoadScreen<UiManageTorqaInfo, &UIManager::manageTorqaInfo>("ManageTorqaInfo", true);
}
engine::Routine UIManager::LoadAssetWorkshopMenu() { return LoadScreen<UiWorkshopMenu, &UIManager::workshopMenu>("WorkshopMenu", true); }
engine::Routine UIManager::LoadAssetDailyMenu() { return LoadScreen<UiDailyMenu, &UIManager::dailyMenu>("DailyMenu", true); }
engine::Routine UIManager::LoadAssetShopMenu() { return LoadScreen<UiShopMenu, &UIManager::shopMenu>("ShopMenu", true); }
engine::Routine UIManager::LoadAssetSocialMenu() { return LoadScreen<UiSocialMenu, &UIManager::socialMenu>("SocialMenu", true); }
engine::Routine UIManager::LoadAssetLeaderBoard() { return LoadScreen<UiLeaderBoard, &UIManager::leaderBoard>("LeaderBoard", true); }
engine::Routine UIManager::LoadAssetAchievement() { return LoadScreen<UiAchievement, &UIManager::achievement>("Achievement", true); }
engine::Routine UIManager::LoadAssetSelectGCT() { return LoadScreen<UISelectGCT, &UIManager::selectGCT>("SelectGCT", true); }
engine::Routine UIManager::LoadAssetSelectVovozuv() {
    return LoadScreen<UISelectVovozuv, &UIManager::selectVovozuv>("SelectVovozuv", true);
}
engine::Routine UIManager::LoadAssetSelectCodex() { return LoadScreen<UISelectCodex, &UIManager::selectCodex>("SelectCodex", true); }
engine::Routine UIManager::LoadAssetSelectTrail() { return LoadScreen<UISelectTrail, &UIManager::selectTrail>("SelectTrail", true); }
engine::Routine UIManager::LoadAssetHeader() { return LoadScreen<UiHeader, &UIManager::header>("Header", true); }
engine::Routine UIManager::LoadAssetMailbox() { return LoadScreen<UiMailbox, &UIManager::mailbox>("Mailbox", true); }
engine::Routine UIManager::LoadAssetGameplayUi() { return LoadScreen<UiGameplay, &UIManager::gameplay>("GameplayUi", true); }
engine::Routine UIManager::LoadAssetNewsPopup() { return LoadScreen<UiNewsPopup, &UIManager::newsPopup>("NewsPopup", true); }

// Init runs as soon as the popup is stored and before the next loader starts. A popup that failed
// to load is skipped.
engine::Routine UIManager::LoadAssetSettingsPopup() {
    const engine::Ref<UIManager> self(this);
    co_await LoadScreen<UiSettingsPopup, &UIManager::settingsPopup>("SettingsPopup", true);
    if (self && self->settingsPopup) self->settingsPopup->Init();
}

engine::Routine UIManager::LoadAssetPausePopup() { return LoadScreen<UiPause, &UIManager::pausePopup>("PausePopup", true); }
engine::Routine UIManager::LoadAssetWinLosePopUp() { return LoadScreen<UiWinLosePopUp, &UIManager::winLosePopUp>("WinLosePopUp", true); }
// The spelling NotEnought is part of the resource path, so changing it here without renaming the
// template would make the load fail.
engine::Routine UIManager::LoadAssetNotEnoughtEnergyPopUp() {
    return LoadScreen<UiNotEnoughtEnergyPopUp, &UIManager::notEnoughtPopup>("NotEnoughtEnergyPopUp", true);
}

// Like the settings popup, the chat needs its Init call right after loading, so it cannot be a
// plain one-line loader.
engine::Routine UIManager::LoadAssetSocialChatPopUp() {
    const engine::Ref<UIManager> self(this);
    co_await LoadScreen<UiSocialChatPopUp, &UIManager::socialChat>("SocialChatPopUp", true);
    if (self && self->socialChat) self->socialChat->Init();
}

engine::Routine UIManager::LoadAssetConvert() { return LoadScreen<UiConvert, &UIManager::convert>("Convert", true); }
engine::Routine UIManager::LoadAssetQuitPopUp() { return LoadScreen<UiQuit, &UIManager::quit>("QuitPopUp", true); }
engine::Routine UIManager::LoadAssetRateUsPopUp() { return LoadScreen<UiRateUsPopup, &UIManager::rateUsPopup>("RateUsPopUp", true); }
engine::Routine UIManager::LoadAssetHelpPopUp() { return LoadScreen<UiHelp, &UIManager::helpPopUp>("HelpPopUp", true); }
engine::Routine UIManager::LoadAssetLoadingProcess() {
    return LoadScreen<UiLoadingProcess, &UIManager::loadingProcess>("LoadingProcess", true);
}
engine::Routine UIManager::LoadAssetBroadcast() { return LoadScreen<UiBroadcast, &UIManager::uiBroadcast>("Broadcast", true); }
engine::Routine UIManager::LoadAssetLoading() { return LoadScreen<UiLoading, &UIManager::loading>("Loading", true); }
engine::Routine UIManager::LoadAssetLoginPopUp() { return LoadScreen<UiLogin, &UIManager::loginPopup>("LoginPopUp", true); }
engine::Routine UIManager::LoadAssetSelectServer() { return LoadScreen<ServerSelect, &UIManager::selectServer>("SelectServer", true); }
engine::Routine UIManager::LoadAssetSelectLoginMode() {
    return LoadScreen<UISelectLoginMode, &UIManager::selectLoginMode>("SelectLoginMode", true);
}
engine::Routine UIManager::LoadAssetRenamePopup() { return LoadScreen<UIRenamePopup, &UIManager::renamePopup>("RenamePopup", true); }
engine::Routine UIManager::LoadAssetPublicBroadcast() {
    return LoadScreen<UiPublicBroadcast, &UIManager::publicBroadcastPopup>("PublicBroadcast", true);
}
engine::Routine UIManager::LoadAssetAdsPopUp() { return LoadScreen<UIAdsPopUp, &UIManager::adsPopUp>("AdsPopUp", true); }
engine::Routine UIManager::LoadAssetTorqaShopPopUp() { return LoadScreen<UITorqaShop, &UIManager::torqaShop>("TorqaShop", true); }
engine::Routine UIManager::LoadAssetRedeemPopup() { return LoadScreen<UiRedeemPopup, &UIManager::redeemPopup>("RedeemPopup", true); }
engine::Routine UIManager::LoadAssetNavigationPopup() {
    return LoadScreen<UINavigationPopUp, &UIManager::navigationPopUp>("NavigationPopup", true);
}

// Adds one more physics step after the load. No self reference is needed because nothing of the
// manager is touched after the waits.
engine::Routine UIManager::LoadAssetItemInfoPopup() {
    co_await LoadScreen<UiItemInfo, &UIManager::itemInfo>("ItemInfo", true);
    co_await engine::WaitForFixedUpdate();
}

engine::Routine UIManager::LoadAssetRewardedAdsPopup() {
    co_await LoadScreen<UIRewardedAds, &UIManager::uiRewardedAds>("RewardedAdsPopup", true);
    co_await engine::WaitForFixedUpdate();
}

// Not part of LOAD_GROUPS, so the tutorial is loaded only when this routine is started. The
// analytics event is sent only if the tutorial really loaded.
engine::Routine UIManager::LoadTutorial() {
    const engine::Ref<UIManager> self(this);
    co_await LoadScreen<TutorialManager, &UIManager::tutorial>("Tutorial", true);
    if (!self || !self->tutorial) co_return;
    // CanvasTransform is enough here, since loading the tutorial as a UI screen has already made
    // ScreenParent create the canvas if needed.
    if (const engine::Ref<engine::Transform> parent = self->CanvasTransform())
        self->tutorial->GetTransform().SetParent(parent, false);
    // The event is still sent when there is no user data, with an empty nickname.
    const engine::Ref<UserDataManager> user = UserDataManager::Instance();
    GameManager::SendAnalyticEvent(N_Constants::AnalyticsName(N_Constants::ANALYTICS::ON_TUTORIAL_LOADED), "Nickname",
                                   user ? user->Nickname() : std::string());
}

// ---- the title screen's bar and texts

void UIManager::AddFillAmountTitleScreen(float val) {
    if (!titleScreen || !titleScreen->loadingBarFill) return;
    engine::Image& bar = *titleScreen->loadingBarFill;
    bar.fillAmount = std::min(1.0f, bar.fillAmount + val);
}

// Changes the text only while the title screen's own object is active, so a late connection change
// does not touch a hidden title screen. The retrying and authenticating variants keep the same
// rule.
void UIManager::setConnectingTitleScreen() {
    if (titleScreen && titleScreen->GetGameObject().ActiveSelf()) titleScreen->SetTopLabel(connecting);
}

void UIManager::setRetryingTitleScreen() {
    if (titleScreen && titleScreen->GetGameObject().ActiveSelf()) titleScreen->SetTopLabel(retryng);
}

void UIManager::setAuthenticatingTitleScreen() {
    if (titleScreen && titleScreen->GetGameObject().ActiveSelf()) titleScreen->SetTopLabel(authenticating);
}

// Each call moves its screen behind all its siblings, so the order of the calls is the final
// order: the title screen comes first of these seven and the login mode selection ends up last.
// Swapping two lines swaps the two screens.
void UIManager::SetLastSibling() {
    ToLast(titleScreen);
    ToLast(loginPopup);
    ToLast(uiBroadcast);
    ToLast(messagePopup);
    ToLast(updatePopup);
    ToLast(selectServer);
    ToLast(selectLoginMode);
    // Adding a whole 1 fills the bar from any level, because the sum is capped at 1.
    AddFillAmountTitleScreen(1);
    if (titleScreen) titleScreen->SetTopLabel(connecting);
}

// Leaves the title screen for the menu: fills the bar, hides the screen, switches the music and
// has the energy synced. Without a title screen none of this happens, the music and the sync
// included. The field is kept, so a second call repeats all the steps.
void UIManager::HideTitleScreen() {
    if (!titleScreen) return;
    if (titleScreen->loadingBarFill) titleScreen->loadingBarFill->fillAmount = 1;
    titleScreen->Hide();
    if (const engine::Ref<AudioManager> audio = AudioManager::Instance()) audio->ChangeBGMClip(BGM::menu);
    if (const engine::Ref<GameManager> game = GameManager::Instance()) game->SyncEnergy();
}

// Does nothing for a null transform or one already at index 0. From index 3, one successful move
// brings it to 0 and the loop ends after a single pass.
void UIManager::SetFirstSibling(engine::Ref<engine::Transform> transform) {
    // Bounded: a sibling list only gets shorter while the object moves to its front.
    for (int tries = 0; transform && transform->GetSiblingIndex() != 0 && tries < 8; ++tries) transform->SetAsFirstSibling();
}

// Passes the chat message on to whoever has subscribed, and does nothing when there are no
// subscribers.
void UIManager::OnSendPrivateChatHandler(const N_Chat& chat) {
    if (onSendPrivateChat.Count() > 0) onSendPrivateChat.Invoke(chat);
}

// Applies the render textures in order: first the 3D view's two targets, then, a physics step
// later each, the home screen and the tutorial, which therefore run after the targets have been
// set. It ends at once if the settings popup is not loaded, while a missing 3D view only skips the
// first part.
engine::Routine UIManager::StartSetQualityRenderTexture() {
    const engine::Ref<UIManager> self(this);
    co_await engine::WaitForFixedUpdate();
    if (!self || !self->settingsPopup) co_return;
    if (self->torqa3DView) {
        // Uses the first texture of each list. The empty test has to come before front(), which
        // has no valid result on an empty list.
        if (self->torqa3DView->renderTextureArena && !self->arenaRenderTexture.empty())
            self->torqa3DView->renderTextureArena->targetTexture = self->arenaRenderTexture.front();
        if (self->torqa3DView->renderTextureTorqa && !self->torqaRenderTexture.empty())
            self->torqa3DView->renderTextureTorqa->targetTexture = self->torqaRenderTexture.front();
    }
    co_await engine::WaitForFixedUpdate();
    if (!self) co_return;
    if (self->home) self->home->SetrenderTexture();
    co_await engine::WaitForFixedUpdate();
    // The manager itself is not used after this last wait, so only the GameManager and its
    // tutorial are tested.
    const engine::Ref<GameManager> game = GameManager::Instance();
    if (game && game->tutorialManager) game->tutorialManager->SetrenderTexture();
}
