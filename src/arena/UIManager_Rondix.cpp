/*
 * Builds the arena's screens one by one at start and afterwards switches between them as menu
 * states. Init awaits Load for each template, keeps the object and its component, and raises the
 * loading bar along the way. ChangeMenu then shows and hides those components and records
 * currentState, which OnBackKey reads to pick the next state. Reward refreshes and notifications
 * are deferred: RefreshRewarded sets a flag that LateUpdate turns into a routine, and RewardNotif
 * queues a routine that Update starts. A screen may be absent, so its pointer is tested before
 * use.
 */
#include "arena/UIManager_Rondix.h"

#include <algorithm>

#include "arena/AchievementUI.h"
#include "arena/AdsManager_Rondix.h"
#include "arena/ArenaScreen.h"
#include "arena/AudioManager_Rondix.h"
#include "arena/DailyLoginUI.h"
#include "arena/DailyQuestUI.h"
#include "arena/DatabaseManager_Rondix.h"
#include "arena/GameManager_Rondix.h"
#include "arena/Orvex_Rondix.h"
#include "arena/SDKController.h"
#include "arena/UIGameplayMenu.h"
#include "arena/UIHomeMenu.h"
#include "arena/UILeave.h"
#include "arena/UILoading.h"
#include "arena/UIMatchmaking.h"
#include "arena/UIPause.h"
#include "arena/UIResult.h"
#include "arena/UIReward.h"
#include "arena/UISettings.h"
#include "arena/UITorqaMenu.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/template/Template.h"
#include "engine/template/TemplateRequest.h"
#include "engine/ui/Animator.h"
#include "engine/ui/UiSystem.h"
#include "foundation/SceneSingleton.h"

namespace arena {

namespace {

/// How long the loading screen shows why the tables failed before home opens.
constexpr double TABLE_ERROR_SECONDS = 3.0;

engine::Ref<engine::Transform> TransformOf(const engine::OptRef<engine::GameObject>& object) {
    return object ? engine::Ref<engine::Transform>(object->GetTransform()) : engine::Ref<engine::Transform>();
}

} // namespace

void UIManager_Rondix::Awake() {
    if (engine::UiSystem* ui = engine::UiSystem::Current()) ui->onBackKey.Add(*this, &UIManager_Rondix::OnBackKey);
}

void UIManager_Rondix::Update() {
    // One request starts per frame, so five queued together take five updates to start. The
    // routine is moved out before its slot is popped.
    if (!notificationQueue.empty()) {
        engine::Routine next = std::move(notificationQueue.front());
        notificationQueue.pop_front();
        StartRoutine(std::move(next), "notification");
    }
    if (loading && loading->GetGameObject().ActiveInHierarchy()) {
        engine::Transform& screen = loading->GetTransform();
        const engine::Transform* parent = screen.ParentPtr();
        // Screens that Init adds under the same parent may land after the loading screen, so it is
        // moved back to the end; with 4 children its index must be 3.
        if (parent && screen.GetSiblingIndex() != parent->ChildCount() - 1) screen.SetAsLastSibling();
    }
}

void UIManager_Rondix::LateUpdate() {
    // After this frame's writes: one refresh of each kind asked for.
    for (const bool isNewLogin : {true, false}) {
        if (!pendingRefresh[isNewLogin]) continue;
        // The flag is cleared before the routine starts, so a request made while the refresh runs
        // sets it again and gets a refresh of its own.
        pendingRefresh[isNewLogin] = false;
        ++refreshesStarted;
        StartRoutine(RefreshRewardedSteps(isNewLogin), "reward");
    }
}

void UIManager_Rondix::AddFill() {
    if (loading) loading->AddFillAmount(BAR_STEP);
}

// The strings and the callback are taken by value because the routine still uses them after its
// waits. The callback runs on failure too, with an empty reference, so a caller has to test what
// it receives.
engine::Routine UIManager_Rondix::Load(std::string path, std::string name,
                                       engine::Action<engine::Ref<engine::GameObject>> callback,
                                       engine::Ref<engine::Transform> parent, bool setActive) {
    const engine::TemplateRequest request = engine::LoadTemplateAsync(path + name);
    while (!request.IsDone()) co_await engine::WaitForFixedUpdate();
    engine::Ref<engine::GameObject> created;
    if (request.Asset()) created = engine::Instantiate(request.Asset(), parent, false);
    if (created) created->SetActive(setActive);
    else Orvex_Rondix::LogWarning("This Path: " + path + name + " may not be found, therefore return null");
    callback(created);
}

// The bar gets nine steps up to the Leave screen, about 0.9, a tenth once home is chosen and an
// eleventh that the bar's own limit absorbs. Pause and InGameNotification load without a step. A
// missing template leaves its field empty and the sequence goes on.
engine::Routine UIManager_Rondix::Init() {
    const engine::Ref<UIManager_Rondix> self(this);
    using GoRef = engine::Ref<engine::GameObject>;
    using Loaded = engine::Action<GoRef>;
    const engine::Ref<engine::Transform> parent = TransformOf(self->canvas);
    self->AddFill();
    co_await engine::WaitForFixedUpdate();
    co_await Load(self->PATH, "Home", Loaded(*self, [this](GoRef go) { home = go; }), parent, false);
    self->uiHome = Get<UIHomeMenu>(self->home);
    self->AddFill();
    co_await Load(self->PATH, "Matchmaking", Loaded(*self, [this](GoRef go) { matchmaking = go; }), parent, false);
    self->uiMatchmaking = Get<UIMatchmaking>(self->matchmaking);
    self->AddFill();
    co_await Load(self->PATH, "Gameplay", Loaded(*self, [this](GoRef go) { gameplay = go; }), parent, false);
    self->uiGameplay = Get<UIGameplayMenu>(self->gameplay);
    self->AddFill();
    co_await Load(self->PATH, "Result", Loaded(*self, [this](GoRef go) { result = go; }), parent, false);
    self->uiResult = Get<UIResult>(self->result);
    self->AddFill();
    co_await Load(self->PATH, "Settings", Loaded(*self, [this](GoRef go) { settings = go; }), parent, false);
    self->uiSettings = Get<UISettings>(self->settings);
    self->AddFill();
    co_await Load(self->PATH, "TorqaMenu", Loaded(*self, [this](GoRef go) { torqaMenu = go; }), parent, false);
    self->uiTorqaMenu = Get<UITorqaMenu>(self->torqaMenu);
    if (self->uiTorqaMenu) self->uiTorqaMenu->Init();
    self->AddFill();
    co_await Load(self->PATH, "Rewards", Loaded(*self, [this](GoRef go) { rewards = go; }), parent, false);
    self->uiRewards = Get<UIReward>(self->rewards);
    self->AddFill();
    co_await Load(self->PATH, "Leave", Loaded(*self, [this](GoRef go) { leave = go; }), parent, false);
    self->uiLeave = Get<UILeave>(self->leave);
    self->AddFill();
    co_await Load(self->PATH, "Pause", Loaded(*self, [this](GoRef go) { pause = go; }), parent, false);
    self->uiPause = Get<UIPause>(self->pause);
    co_await Load(self->PATH, "InGameNotification", Loaded(*self, [this](GoRef go) { inGameNotification = go; }), parent,
                  false);
    self->uiInGameNotificationUI = Get<InGameNotification>(self->inGameNotification);
    // This just marks the request; LateUpdate starts the refresh. By now the rewards screen exists
    // if its template was found.
    self->RefreshRewarded(true);
    co_await engine::WaitForFixedUpdate();
    co_await engine::WaitForSeconds(0.5);
    self->ChangeMenu(MENU_STATE::HOME);
    self->AddFill();
    co_await engine::WaitForFixedUpdate();
    co_await engine::WaitForSeconds(0.1);
    self->AddFill();
    const engine::Ref<DatabaseManager_Rondix> database = DatabaseManager_Rondix::Instance();
    // Failed tables do not stop the start: the message stays for 3 seconds of real time, whatever
    // the time scale, and then the same closing steps run.
    if (database && database->initFailed && self->loading) {
        self->loading->ShowError("The arena's data could not be loaded.\n" + database->initError);
        co_await engine::WaitForSecondsRealtime(TABLE_ERROR_SECONDS);
    }
    if (self->loading && self->loading->animator) self->loading->animator->Play("loadingHide");
    co_await engine::WaitForSeconds(0.5);
    if (self->loading) self->loading->GetGameObject().SetActive(false);
    co_await engine::WaitForFixedUpdate();
    if (const engine::Ref<AudioManager_Rondix> audio = AudioManager_Rondix::Instance()) audio->Init();
    // The request made earlier in this routine was taken by LateUpdate during the waits since, so
    // this one starts another refresh.
    self->RefreshRewarded(true);
}

void UIManager_Rondix::GoTo(MENU_STATE state) {
    if (const engine::Ref<UIManager_Rondix> ui = FindSingleton<UIManager_Rondix>()) ui->ChangeMenu(state);
}

// Every switch starts from the same base, with the banner hidden and the time scale at 1. The case
// then changes the screens it names, so a screen it leaves out stays as it was. HOME, MATCHMAKING
// and GAMEPLAY bring the banner back. currentState is written last, so code called during the
// switch still sees the previous state.
void UIManager_Rondix::ChangeMenu(MENU_STATE state, bool isEndGame, bool isWin) {
    const engine::Ref<SDKController> sdk = SDKController::Instance();
    const engine::Ref<AdsManager_Rondix> ads = sdk ? engine::Ref<AdsManager_Rondix>(sdk->adsManager) : nullptr;
    const engine::Ref<GameManager_Rondix> game = GameManager_Rondix::Instance();
    const auto showDisplayTop = [&](bool shown) {
        if (game && game->parentDisplayTorqa) game->parentDisplayTorqa->GetGameObject().SetActive(shown);
    };
    const auto obstaclesOff = [&] {
        if (game) game->SetActiveObstacle(false);
    };
    const auto hideVideo = [&] {
        if (sdk) sdk->HideCPVideo();
    };
    const auto showBanner = [&] {
        if (ads) ads->ShowBanner();
    };
    const auto homeBehind = [&] {
        if (home) home->GetTransform().SetAsFirstSibling();
    };
    if (ads) ads->HideBanner();
    // Must come before the switch: showing the pause popup sets the scale to 0, and a reset after
    // it would unfreeze the match.
    engine::Time::SetTimeScale(1.0f);
    switch (state) {
        case MENU_STATE::HOME:
            if (uiPause) uiPause->Hide();
            if (uiLeave) uiLeave->Hide();
            if (uiTorqaMenu) uiTorqaMenu->Hide();
            if (uiSettings) uiSettings->Hide();
            if (uiGameplay) uiGameplay->Hide();
            // The result screen is not hidden in this case, since UIResult turns its own object
            // off before it asks for HOME.
            if (uiRewards) uiRewards->BackToMenu();
            if (uiHome) {
                uiHome->Show();
                SetShown(uiHome->bottom, true);
                SetShown(uiHome->left, true);
                SetShown(uiHome->right, true);
            }
            RefreshRewarded(false);
            showDisplayTop(true);
            obstaclesOff();
            if (game) game->SetAmbient(true);
            showBanner();
            if (game && game->isUnlockNewSkin) {
                // Cleared before the banner is asked for, so a second switch to HOME does not
                // announce the same skin again.
                game->isUnlockNewSkin = false;
                if (uiInGameNotificationUI) uiInGameNotificationUI->ShowNotification(InGameNotification::STATE::NEW_SKIN);
            }
            break;
        case MENU_STATE::MATCHMAKING:
            if (uiMatchmaking) uiMatchmaking->Show();
            showDisplayTop(false);
            hideVideo();
            obstaclesOff();
            if (game) game->SetAmbient(false);
            showBanner();
            break;
        case MENU_STATE::GAMEPLAY:
            // Resuming from pause comes through here as well, so the popup is hidden along with
            // matchmaking and home.
            if (uiPause) uiPause->Hide();
            if (uiMatchmaking) uiMatchmaking->Hide();
            if (uiHome) uiHome->Hide();
            if (uiGameplay) uiGameplay->Show();
            showDisplayTop(false);
            hideVideo();
            obstaclesOff();
            showBanner();
            break;
        case MENU_STATE::RESULT:
            if (uiGameplay) uiGameplay->Hide();
            if (uiHome) uiHome->Hide();
            if (uiResult) uiResult->Show(isEndGame, isWin);
            hideVideo();
            break;
        case MENU_STATE::LEAVE:
            if (uiLeave) uiLeave->Show();
            homeBehind();
            hideVideo();
            obstaclesOff();
            break;
        case MENU_STATE::TORQAMENU:
            if (uiTorqaMenu) uiTorqaMenu->Show();
            hideVideo();
            obstaclesOff();
            break;
        case MENU_STATE::SETTINGS:
            if (uiSettings) uiSettings->Show();
            obstaclesOff();
            break;
        case MENU_STATE::REWARD:
            if (uiRewards) uiRewards->Show();
            if (uiHome) {
                SetShown(uiHome->bottom, false);
                SetShown(uiHome->left, false);
            }
            hideVideo();
            obstaclesOff();
            break;
        case MENU_STATE::PAUSE:
            if (uiPause) uiPause->Show();
            homeBehind();
            hideVideo();
            break;
        case MENU_STATE::NONE:
        case MENU_STATE::LOADING:
            break;
    }
    currentState = state;
}

// MATCHMAKING, RESULT, LOADING and NONE ignore the key. On HOME it toggles the select-game popup
// and the state stays HOME; from PAUSE it resumes the match, as the popup's Yes does.
void UIManager_Rondix::OnBackKey() {
    switch (currentState) {
        case MENU_STATE::HOME:
            if (!uiHome) return;
            if (uiHome->IsSelectGamePopupOpen()) uiHome->CloseSelectGamePopup();
            else uiHome->GoToSelectGamePopup();
            break;
        case MENU_STATE::GAMEPLAY: ChangeMenu(MENU_STATE::PAUSE); break;
        case MENU_STATE::LEAVE:
        case MENU_STATE::TORQAMENU:
        case MENU_STATE::SETTINGS:
        case MENU_STATE::REWARD: ChangeMenu(MENU_STATE::HOME); break;
        case MENU_STATE::PAUSE: ChangeMenu(MENU_STATE::GAMEPLAY); break;
        default: break;
    }
}

// The bool picks the slot: false is 0 and true is 1. Setting a flag that is already set changes
// nothing, which is how several requests in one frame become one refresh.
void UIManager_Rondix::RefreshRewarded(bool isNewLogin) { pendingRefresh[isNewLogin] = true; }

// Refreshes daily login, achievements and daily quests in turn, one fixed update apart, which
// spreads the work. Without a database it ends before touching a screen, and a missing sub-screen
// is skipped.
engine::Routine UIManager_Rondix::RefreshRewardedSteps(bool isNewLogin) {
    const engine::Ref<UIManager_Rondix> self(this);
    co_await engine::WaitForFixedUpdate();
    const engine::Ref<DatabaseManager_Rondix> database = DatabaseManager_Rondix::Instance();
    if (!database) co_return;
    if (self->uiRewards && self->uiRewards->dailyLoginUI)
        self->uiRewards->dailyLoginUI->RefreshDailyLogin(database->dailyLogins.c, isNewLogin);
    co_await engine::WaitForFixedUpdate();
    if (self->uiRewards && self->uiRewards->achievementUI)
        self->uiRewards->achievementUI->RefreshAchievement(database->achievements.c);
    co_await engine::WaitForFixedUpdate();
    if (self->uiRewards && self->uiRewards->dailyQuestUI) self->uiRewards->dailyQuestUI->RefreshDailyQuest(database->dailyQuests.c);
}

// Repeated ids are filtered in Notify and not here, so a duplicate still takes a place in the
// queue and one frame.
void UIManager_Rondix::RewardNotif(std::string id, bool isNotif, InGameNotification::STATE state) {
    notificationQueue.push_back(Notify(std::move(id), isNotif, state));
}

engine::Routine UIManager_Rondix::Notify(std::string id, bool isNotif, InGameNotification::STATE state) {
    const engine::Ref<UIManager_Rondix> self(this);
    // An empty or already known id ends here. The id is stored before the wait, so a second
    // request is refused even while the first one waits. Storing also comes before the isNotif
    // test: after ("q1", false), a later ("q1", true) shows no banner.
    if (id.empty() || std::ranges::find(self->notificationShowed, id) != self->notificationShowed.end()) co_return;
    self->notificationShowed.push_back(id);
    if (!isNotif) co_return;
    co_await engine::WaitForFixedUpdate();
    if (self->uiInGameNotificationUI) self->uiInGameNotificationUI->ShowNotification(state);
}

void UIManager_Rondix::ResetQuestCount() {
    const engine::Ref<GameManager_Rondix> game = GameManager_Rondix::Instance();
    if (!game) return;
    game->SetUnlockedDailyQuests({});
    game->SetDailyKill(0);
    game->SetDailyWin(0);
    game->SetDailyUseMaxSpinPower(0);
    game->SetDailyCollectXp(0);
    game->SetDailyBattleTime(0);
    game->SetDailyCollectBit(0);
}

void UIManager_Rondix::ShowRateUs() {
    const engine::Ref<GameManager_Rondix> game = GameManager_Rondix::Instance();
    if (game && !game->isAlreadyRateUs()) game->SetIsAlreadyRateUs(true);
}

} // namespace arena
