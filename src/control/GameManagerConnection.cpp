// How the controller leaves and re-enters a connection: each disconnection reason, the quiet
// and the visible reconnection, ending a battle the connection lost, and the way back to the login.
#include "battle/GameplayManager.h"
#include "battle/MainCamera.h"
#include "control/ControlMessages.h"
#include "control/GameManager.h"
#include "data/UserDataManager.h"
#include "engine/core/Engine.h"
#include "engine/io/PlayerPrefs.h"
#include "net/X_Client.h"
#include "net/X_CommandManager.h"
#include "services/AudioManager.h"
#include "tutorial/TutorialManager.h"
#include "ui/battle/UiGameplay.h"
#include "ui/battle/UiPause.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UiLoading.h"
#include "ui/framework/UiSettingsPopup.h"
#include "ui/meta/UiMailbox.h"
#include "ui/meta/UiRateUsPopup.h"
#include "ui/torqa/Torqa3DView.h"

using DISCONNECTED_REASON = NetworkEnum::DISCONNECTED_REASON;

namespace {

void PlayNegative() {
    if (const engine::Ref<AudioManager> audio = AudioManager::Instance()) audio->PlaySFX(SFX::negative_button);
}

} // namespace

// KICKED, DUAL_LOGIN, BANNED and MANUAL return from inside the switch, so only the other reasons
// reach the overlay lines after it. IDLE and UNKNOWN ask for a retry first; a reason without a
// case of its own gets the overlay alone.
void GameManager::OnDisconnected(DISCONNECTED_REASON reason, const std::string& message) {
    const engine::Ref<X_Client> client = X_Client::Instance();
    const engine::Ref<UIManager> ui = UIManager::Instance();
    switch (reason) {
    case DISCONNECTED_REASON::KICKED:
        PlayNegative();
        ShowControlMessage("lbl_kicked", message, "lbl_okay", engine::Action<>(*this, &GameManager::QuitGame), true, true);
        if (client) client->mustQuit = true;
        return;
    case DISCONNECTED_REASON::DUAL_LOGIN: {
        const engine::Ref<UserDataManager> users = UserDataManager::Instance();
        if (users) users->DeleteStoredRecord();
        PlayNegative();
        // An active controller takes the session apart here, so the client keeps neither id nor
        // token of the account now in use elsewhere. With the object inactive, the logout routine
        // is UIManager's own and is started on UIManager, not on this object.
        if (GetGameObject().ActiveInHierarchy()) {
            if (ui && ui->settingsPopup) ui->settingsPopup->ForceLogout();
            if (client) client->resetConnection();
            if (users) users->DeleteStoredRecord();
            if (client) {
                client->uniqueId.clear();
                client->token.clear();
            }
        } else if (ui) {
            ui->StartRoutine(ui->Logout(true), "logout");
        }
        if (client) client->mustQuit = true;
        ShowControlMessage("lbl_disc", ControlLabel("lbl_dual_login"), "lbl_okay", engine::Action<>(*this, &GameManager::QuitGame),
                           false, true);
        return;
    }
    case DISCONNECTED_REASON::BANNED:
        // Shown as a kick: the player learns why and the app ends, instead of an endless overlay.
        if (client) client->mustQuit = true;
        PlayNegative();
        ShowControlMessage("lbl_kicked", message, "lbl_okay", engine::Action<>(*this, &GameManager::QuitGame), true, true);
        return;
    case DISCONNECTED_REASON::MANUAL:
        // Asked for on this side (a reset or a logout): nothing to show.
        return;
    case DISCONNECTED_REASON::IDLE:
    case DISCONNECTED_REASON::UNKNOWN: RetryConnection(); break;
    default: break;
    }
    // The flag tells OnLoginCompleted that this overlay came from a disconnection; the next login
    // that does not fail clears the flag and takes the overlay down.
    disconnectOverlay = true;
    if (ui) ui->ActivateLoadingProcess(true, false);
}

// RetryConnection and ClearData both come through here, so a reconnection and a logout forget the
// same pending answers.
void GameManager::ClearOneShotCallbacks() {
    onRefreshShopFinish = {};
    // A purchase of the connection that is gone gets no answer.
    isBuyItem = false;
    onTorqaChanged = {};
    onClaimed = {};
    claimPending = false;
    onOpenedSlot = {};
    onUsedItem = {};
    // The friend operations' callback goes too: its answer belongs to the connection that is gone.
    onSocialActivity = {};
    onBoughtItemWithBit = {};
    onSyncSocialFinished = {};
    // So do the mailbox's claims and send: left waiting, they would refuse every later press.
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (const engine::Ref<UiMailbox> mailbox = ui ? ui->GetMailbox() : engine::Ref<UiMailbox>()) mailbox->DropRequestsInFlight();
}

// The quiet reconnection: it changes no screen itself. With tutorialCheckStarted cleared, the next
// login may start the tutorial check again. hasCalledPostLogin is left alone, so after an earlier
// PostLogin the call is repeated only for a record that reports a new connection.
void GameManager::RetryConnection() {
    postLogined = false;
    tutorialCheckStarted = false;
    burstSent = false;
    ClearOneShotCallbacks();
    if (const engine::Ref<X_Client> client = X_Client::Instance()) client->Retry();
}

// The visible reconnection, started by a RETRY result while the client is logged in. inRetry makes
// a second start end at once, and it falls only after the last wait, so two of these routines do
// not overlap.
engine::Routine GameManager::_DoRetry() {
    const engine::Ref<GameManager> self(this);
    if (inRetry) co_return;
    inRetry = true;
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (ui) {
        if (ui->loading && ui->loading->IsShown()) ui->SetState(UIManager::ViewState::Home, true);
        ui->HidePopup(false);
        ui->ActivateLoadingProcess(true, true);
    }
    if (const engine::Ref<X_Client> client = X_Client::Instance()) client->FailedReconnection();
    co_await engine::WaitForFixedUpdate();
    co_await engine::WaitForFixedUpdate();
    // Fetched again, since other code has run during the two waits and the client may be gone by
    // now.
    if (const engine::Ref<X_Client> client = X_Client::Instance()) client->Retry();
    if (ui) ui->setRetryingTitleScreen();
    co_await engine::WaitForFixedUpdate();
    if (self) self->inRetry = false;
}

// OnConnectionCompleted comes here when a new connection finds a battle or the loading screen
// still up. The game is reset before the view state goes to Home. Without a UIManager nothing
// happens at all, and the two flags at the end stay as they were.
void GameManager::KickFromGameplay() {
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (!ui) return;
    if (GetGameObject().ActiveInHierarchy()) SyncEnergy();
    if (const engine::Ref<GameplayManager> gameplay = GameplayManager::Instance()) gameplay->ResetGame(false, false);
    if (ui->pausePopup) ui->pausePopup->HideGameplayUI(true, false);
    if (ui->rateUsPopup) ui->rateUsPopup->TriggerRateUs();
    if (ui->gameplay) ui->gameplay->EnableBasicAttack();
    ui->SetState(UIManager::ViewState::Home, true);
    if (const engine::Ref<AudioManager> audio = AudioManager::Instance()) audio->ChangeBGMClip(BGM::menu);
    afterBattle = true;
    battleLeft = true;
}

// The answer to a refused token or unique id. The connection is reset at once, while the account
// data goes a fixed update later, inside the Logout routine.
void GameManager::BackToLogin() {
    const engine::Ref<X_Client> client = X_Client::Instance();
    if (client) client->resetConnection();
    if (const engine::Ref<X_CommandManager> commands = X_Client::CommandManager()) commands->canRetrieveHistoryChat = true;
    if (client) {
        client->serverAddress.clear();
        client->CheckConfig();
    }
    StartRoutine(Logout(), "logout");
}

engine::Routine GameManager::Logout() {
    const engine::Ref<GameManager> self(this);
    co_await engine::WaitForFixedUpdate();
    if (!self) co_return;
    self->isDailyRewardWait = false;
    self->gotChat = false;
    self->afterBattle = false;
    self->newsAlreadyOpened = false;
    // A time of zero or less makes Update return at once, which stops the countdown. The -9999
    // lies far from any second a new countdown starts at, so its first tick is not taken for a
    // repeat and the label gets written.
    self->energyTimeLeft = -1;
    self->energyLastTicking = -9999;
    self->tempRename.clear();
    if (const engine::Ref<UserDataManager> users = UserDataManager::Instance()) users->ClearCredential();
    self->ClearData();
    co_await engine::WaitForFixedUpdate();
    if (self) self->ShowLogin();
}

void GameManager::ClearData() {
    isTutorial = false;
    lastItemUsedId.clear();
    postLogined = false;
    hasCalledPostLogin = false;
    tutorialCheckStarted = false;
    burstSent = false;
    ClearOneShotCallbacks();
    if (tutorialManager) tutorialManager->SetBtnSubmitPressed(false);
    if (const engine::Ref<UserDataManager> users = UserDataManager::Instance()) users->LogOut();
    // ShowLogin follows in Logout and, unless BA is set, reads the mode from the preference: 1
    // opens the platform login, while 0 would create a new guest. That is why the value is also
    // stored below and not just kept in the field.
    intSavedLoginMode = 1;
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (ui && ui->torqa3DView) {
        if (const engine::Ref<MainCamera> camera = ui->GetMainCamera()) camera->SetFovCamera(camera->GetFovCamera());
    }
    if (engine::Engine* engine = engine::Engine::Current()) {
        engine->GetPrefs().SetInt(SAVED_LOGIN_MODE_KEY, 1);
        engine->GetPrefs().Save();
    }
}
