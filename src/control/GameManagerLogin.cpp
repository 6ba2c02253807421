// The controller's start (`Init`) and the login road: stored account, platform login or guest,
// the server-status check, the server choice, the connection and login results, the tutorial.
#include <array>

#include "control/ControlMessages.h"
#include "control/GameManager.h"
#include "control/LoginFailure.h"
#include "battle/GameplayManager.h"
#include "data/N_Login.h"
#include "data/P_User.h"
#include "data/UserDataManager.h"
#include "data/X_DatabaseManager.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Ticks.h"
#include "engine/core/Transform.h"
#include "engine/device/DeviceInfo.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/net/HttpClient.h"
#include "foundation/N_Constants.h"
#include "foundation/SLogger.h"
#include "net/X_Client.h"
#include "net/X_CommandManager.h"
#include "platform/PlatformScript.h"
#include "tutorial/TutorialManager.h"
#include "ui/battle/UIShadowBattle.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UiLoading.h"
#include "ui/framework/UiLoadingProcess.h"
#include "ui/framework/UiMessagePopup.h"
#include "ui/framework/UiTitleScreen.h"
#include "ui/framework/UiUpdatePopup.h"

using CONNECTION_RESULT = NetworkEnum::CONNECTION_RESULT;
using LOGIN_RESULT = NetworkEnum::LOGIN_RESULT;

namespace {

// By `UIManager::Language` (the table folders are the loader's, by the same index): the language
// code sent to the server.
constexpr std::array<const char*, 11> LANGUAGE_CODES = {"en", "en", "jp", "kr", "en", "en", "en", "en", "en", "br", "hi"};
// Init uses one saved language number as the index into both tables, so their lengths must agree;
// a language added to only one of them stops the build here.
static_assert(LANGUAGE_CODES.size() == std::size(X_DatabaseManager::LANGUAGE_FOLDERS));

// Null while no engine is running. The callers test for it and then work with a default or leave
// the saving out.
engine::PlayerPrefs* Prefs() {
    engine::Engine* engine = engine::Engine::Current();
    return engine ? &engine->GetPrefs() : nullptr;
}

engine::Ref<UiTitleScreen> TitleScreen() {
    const engine::Ref<UIManager> ui = UIManager::Instance();
    return ui ? engine::Ref<UiTitleScreen>(ui->titleScreen) : engine::Ref<UiTitleScreen>();
}

void MarkTitleAnswered() {
    if (const engine::Ref<UiTitleScreen> title = TitleScreen()) title->hasConnection = true;
}

} // namespace

// The suffix alone marks a guest. An empty id therefore does not count as one, which is why a
// missing id ends up on the same road as a platform account in AuthenticateUser.
bool GameManager::IsGuest(const std::string& uniqueId) { return uniqueId.ends_with(UserDataManager::GUEST_SUFFIX); }

// ---- Init

void GameManager::Init(engine::Action<int> progress) {
    // Stored before the test of initialized, so the callback of a second call replaces the first
    // one and is the one that hears the 100, or the remaining steps if the tables are still
    // loading.
    onInitProgress = progress;
    const engine::Ref<X_DatabaseManager> tables = X_Client::DatabaseManager();
    if (initialized) {
        // A second start-up (the language picked twice, the main game entered again) keeps the
        // subscriptions and the tables; it only needs to hear that they are in.
        if (tables && tables->State() == X_DatabaseManager::LoadState::LOADED) InitProgress(100);
        return;
    }
    initialized = true;
    if (const engine::Ref<X_Client> client = X_Client::Instance()) {
        client->onConnectionCompleted.Add(*this, &GameManager::OnConnectionCompleted);
        client->onLoginCompleted.Add(*this, &GameManager::OnLoginCompleted);
        client->onPacketReceived.Add(*this, &GameManager::OnPacketReceived);
        client->onDisconnected.Add(*this, &GameManager::OnDisconnected);
    }
    N_Constants::REQUEST::InitDict();
    afterBattle = false;
    if (tables) {
        // Both are added before tables->Init runs further down, so progress or a failure reported
        // from inside that call is not missed.
        tables->initProgress.Add(*this, &GameManager::InitProgress);
        tables->initFailed.Add(*this, &GameManager::InitFailed);
    }
    const engine::Ref<PlatformScript> platform = PlatformScript::Instance();
    engine::PlayerPrefs* prefs = Prefs();
    const int language = prefs ? prefs->GetInt(SAVED_LANGUAGE_KEY, 0) : 0;
    // The saved number is checked before it indexes either table: 2 gives the code jp and 9 gives
    // br. A number such as -1 or 11 leaves dbPath and langUsed at the values they had, and the
    // tables are then loaded from that dbPath.
    if (language >= 0 && language < static_cast<int>(LANGUAGE_CODES.size())) {
        dbPath = X_DatabaseManager::LANGUAGE_FOLDERS[language];
        langUsed = LANGUAGE_CODES[static_cast<std::size_t>(language)];
        if (platform) platform->Init(PlatformScript::AppKey(), langUsed, true);
    }
    if (tables) tables->Init(dbPath);
    if (platform) {
        platform->authenticateUser = engine::Action<std::string, std::string, std::string>(*this, &GameManager::AuthenticateUser);
        platform->_LoginSuccess.Add(*this, &GameManager::OnPlatformLoginSuccess);
    }
}

void GameManager::InitProgress(int percent) {
    // Without a callback the title label is not touched either, so progress shows only while
    // somebody has asked for it through Init.
    if (!onInitProgress) return;
    if (const engine::Ref<UiTitleScreen> title = TitleScreen())
        title->SetBottomLabel("Loading Resources (" + std::to_string(percent) + " / 100)");
    onInitProgress(percent);
}

void GameManager::InitFailed(std::string reason) {
    // The labels are part of the tables: without them the popup speaks English.
    engine::LogError("the tables could not be loaded: " + reason);
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (!ui) return;
    ui->ShowMessagePopUp(ControlLabel("lbl_error_occured", "Error"), reason, ControlLabel("lbl_quit", "Quit"), "",
                         engine::Action<>(*this, &GameManager::QuitGame), false, false, 1, false, "", true, true, true);
}

// ---- the road

void GameManager::CheckAuthentication() {
    const engine::Ref<UserDataManager> user = UserDataManager::Instance();
    // Both tests are needed: an account that has logged in before but whose stored id is now empty
    // has nothing to log in with, so it goes to ShowLogin like a new player.
    if (user && user->IsUserEverLoggedIn() && !user->UniqueId().empty()) {
        CheckCGID({user->UniqueId(), user->UserToken()});
        return;
    }
    ShowLogin();
}

// Settles cgid, which BuildLogin sends as the device id, before the login goes on. The saved
// preference wins, then the value already in the field, then the client's DEVICE_ID, then the
// device itself. A value found in the last two places is saved, so later starts reuse it even if
// the device would report another one.
void GameManager::CheckCGID(std::vector<std::string> uniqueIdToken) {
    engine::PlayerPrefs* prefs = Prefs();
    cgid = prefs ? prefs->GetString(SAVED_GCID_KEY, cgid) : cgid;
    if (cgid.empty()) {
        if (const engine::Ref<X_Client> client = X_Client::Instance()) cgid = client->DEVICE_ID;
        if (cgid.empty()) {
            // The client reads the device at its start; before that, ask the device directly.
            if (engine::Engine* engine = engine::Engine::Current()) cgid = engine->GetDeviceInfo().DeviceUniqueIdentifier();
        }
        if (prefs) {
            prefs->SetString(SAVED_GCID_KEY, cgid);
            prefs->Save();
        }
    }
    OnPlatformLoginSuccess(std::move(uniqueIdToken));
}

void GameManager::ShowLogin() {
    const engine::Ref<UIManager> ui = UIManager::Instance();
    const engine::Ref<PlatformScript> platform = PlatformScript::Instance();
    // With BA set, the connection and the stored credentials are kept and only the platform login
    // opens. Otherwise both are cleared first, so the login that follows starts from nothing.
    if (BA) {
        MarkTitleAnswered();
        if (platform) platform->showLogin();
    } else {
        if (const engine::Ref<X_Client> client = X_Client::Instance()) client->resetConnection();
        if (const engine::Ref<UserDataManager> user = UserDataManager::Instance()) {
            user->ClearInitReg();
            user->ClearCredential();
        }
        MarkTitleAnswered();
        engine::PlayerPrefs* prefs = Prefs();
        intSavedLoginMode = prefs ? prefs->GetInt(SAVED_LOGIN_MODE_KEY, 0) : 0;
        if (intSavedLoginMode == 1) {
            if (platform) platform->showLogin();
        } else {
            // Mode 0 is a start with no login choice saved yet: the player gets a guest account
            // without being asked. The 1 is saved before AuthenticateUser, so the next ShowLogin
            // opens the platform login and does not create a second guest.
            intSavedLoginMode = 1;
            if (prefs) {
                prefs->SetInt(SAVED_LOGIN_MODE_KEY, 1);
                prefs->Save();
            }
            AuthenticateUser(UserDataManager::GenerateGuestUniqueID(), "", "");
        }
    }
    if (ui) ui->HideLoading();
}

// The retry button of a failed status check leads here. Unlike ShowLogin it does not look at the
// saved login mode, so it opens the platform login even where ShowLogin would have created a
// guest.
void GameManager::ForceShowLogin() {
    if (!BA) {
        if (const engine::Ref<X_Client> client = X_Client::Instance()) client->resetConnection();
        if (const engine::Ref<UserDataManager> user = UserDataManager::Instance()) {
            user->ClearInitReg();
            user->ClearCredential();
        }
    }
    MarkTitleAnswered();
    if (const engine::Ref<PlatformScript> platform = PlatformScript::Instance()) platform->showLogin();
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) ui->HideLoading();
}

void GameManager::AuthenticateUser(std::string uniqueId, std::string token, [[maybe_unused]] std::string email) {
    // A guest id takes the detour through CheckCGID, which makes sure of cgid and then calls
    // OnPlatformLoginSuccess itself. Both roads meet there, with the same pair of id and token.
    if (uniqueId.empty() || !IsGuest(uniqueId)) {
        OnPlatformLoginSuccess({std::move(uniqueId), std::move(token)});
        return;
    }
    CheckCGID({std::move(uniqueId), std::move(token)});
}

// Shared by the account binding and the normal login, so both send the same device data. Without a
// client the device name and system are left unset.
server::N_Login GameManager::BuildLogin(const std::string& uniqueId, const std::string& token) const {
    server::N_Login login;
    login.token(token);
    login.uniqueId(uniqueId);
    login.deviceId(cgid);
    if (const engine::Ref<X_Client> client = X_Client::Instance()) {
        login.deviceName(client->DEVICE_NAME);
        login.deviceOS(client->DEVICE_OS);
    }
    login.VERSION(X_Client::GetVersion());
    engine::PlayerPrefs* prefs = Prefs();
    // The push id is optional: it goes into the record only if there is a key to look under and
    // the value found there is not empty.
    if (prefs && !pushIdKey.empty()) {
        const std::string pushId = prefs->GetString(pushIdKey, "");
        if (!pushId.empty()) login.GCM_ID(pushId);
    }
    return login;
}

// The meeting point of stored, guest and platform logins. It settles the id and token, then either
// sends an account binding or starts the status check that leads to the server choice.
void GameManager::OnPlatformLoginSuccess(std::vector<std::string> data) {
    if (const engine::Ref<PlatformScript> platform = PlatformScript::Instance()) platform->isShowLogin = false;
    MarkTitleAnswered();
    server::SLogger::isDebug = false;
    const engine::Ref<UserDataManager> user = UserDataManager::Instance();
    std::string uid;
    std::string token;
    // An empty unique id counts as no data: nothing could log in with it.
    if (data.size() >= 2 && !data[0].empty()) {
        uid = data[0];
        token = data[1];
        // With BA set the stored account is left alone at this point, as the new id is only about
        // to be sent for binding.
        if (!BA && user) user->SetUniqueIdTokenEmail(uid, token, "");
    } else {
        uid = UserDataManager::GenerateGuestUniqueID();
        if (user) user->SetUniqueIdTokenEmail(uid, GUEST_PLACEHOLDER_TOKEN, "");
    }
    if (BA) {
        // The time limit is set on the client before the command is sent, so that it is in place
        // for this request. The return keeps a binding away from the status check and the server
        // choice.
        if (!uid.empty() && !token.empty() && !IsGuest(uid)) {
            const server::N_Login login = BuildLogin(uid, token);
            if (const engine::Ref<X_Client> client = X_Client::Instance()) client->LIMIT_SENDING_TIME = BIND_SENDING_TIME;
            if (const engine::Ref<X_CommandManager> commands = X_Client::CommandManager())
                commands->DoActivity(Enums::ACTIVITY_COMMAND::BIND_ACCOUNT, false, "", &login, 0);
            if (const engine::Ref<UIManager> ui = UIManager::Instance()) ui->HidePopup(false);
            return;
        }
        // A guest id cannot be the target of a binding. The message's button leads back to
        // ShowLogin, where another account can be picked.
        if (IsGuest(uid)) {
            ShowControlMessage("lbl_bind_fail_title", ControlLabel("lbl_bind_fail_guest"), "lbl_okay",
                               engine::Action<>(*this, &GameManager::ShowLogin), false, false);
            return;
        }
    }
    // A check still waiting for its answer is stopped first; otherwise two of them could each
    // reach Connect, the older one with an outdated id.
    engine::StopRoutine(statusCheck);
    statusCheck = StartRoutine(readyToConnect(uid, token), "status");
}

// The id and token are taken by value because the routine goes on after its caller has returned,
// when references to the caller's strings would be dangling.
engine::Routine GameManager::readyToConnect(std::string uid, std::string token) {
    const engine::Ref<GameManager> self(this);
    for (int attempt = 1; attempt <= STATUS_TRIES; ++attempt) {
        engine::Engine* engine = engine::Engine::Current();
        engine::HttpClient* http = engine ? engine->GetSystem<engine::HttpClient>() : nullptr;
        if (!http) co_return;
        // The current time in the query makes the address differ from earlier ones, so a cached
        // reply does not stand in for the server's present status.
        engine::HttpRequest request = http->Get(PlatformScript::TORQA_STATUS() + "a=" + std::to_string(engine::Ticks::UtcNow()));
        co_await request.Operation();
        if (!self) co_return;
        if (request.Succeeded()) {
            // An empty reply means the way is clear. With text in it, the reply is shown to the
            // player word for word, the button quits the game and no connection is made. Either
            // way the tries end, since only a failed request is repeated.
            if (request.Text().empty()) {
                self->Connect(uid, token);
            } else {
                ShowControlMessage("lbl_warning", request.Text(), "lbl_quit", engine::Action<>(*self, &GameManager::QuitGame),
                                   true, true);
            }
            co_return;
        }
        engine::LogWarning("server status: " + request.Error() + " (try " + std::to_string(attempt) + ")");
    }
    // Reached only when all the tries have failed. self can still be used here, as it was tested
    // after the last request and nothing has waited since.
    ShowControlMessage("lbl_warning", ControlLabel("lbl_check_connection"), "lbl_retry",
                       engine::Action<>(*self, &GameManager::ForceShowLogin), false, true);
}

// Makes no connection itself: it leaves the id and token on the client, where
// OnConnectionCompleted finds them for the login record, and opens the server choice. A client
// that is not set up yet, or is still connected, is reset before the player chooses.
void GameManager::Connect(std::string uniqueId, std::string token) {
    if (const engine::Ref<X_Client> client = X_Client::Instance()) {
        client->uniqueId = std::move(uniqueId);
        client->token = std::move(token);
        if (!client->isInit || client->IsConnected()) client->resetConnection();
    }
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) ui->ShowServSelect();
}

void GameManager::OnConnectionCompleted(CONNECTION_RESULT result) {
    const engine::Ref<X_Client> client = X_Client::Instance();
    const engine::Ref<UIManager> ui = UIManager::Instance();
    switch (result) {
    case CONNECTION_RESULT::SUCCESS: {
        // A success ends the series of failures, so the next lost connection gets the full number
        // of quiet retries again.
        retryCount = 0;
        isShadowFightOpened = false;
        // A retry of the opponent request belongs to the connection that was refused.
        getEnemyRefusals = 0;
        engine::StopRoutine(getEnemyRetry);
        if (client) {
            const server::N_Login login = BuildLogin(client->uniqueId, client->token);
            if (const engine::Ref<X_CommandManager> commands = X_Client::CommandManager()) commands->Login(login, langUsed);
        }
        // The login has already gone out by now; what follows only puts the screens in order and
        // is left out without a UIManager.
        if (!ui) break;
        ui->setAuthenticatingTitleScreen();
        if (ui->shadowBattle) {
            // BackFromError is meant for a screen that is showing, while isOpened is cleared in
            // either case.
            if (ui->shadowBattle->IsShown()) ui->shadowBattle->BackFromError();
            ui->shadowBattle->isOpened = false;
        }
        // During the tutorial a running battle is left alone, so a reconnection does not throw the
        // player out of it.
        if (!isTutorial && ui->loading) {
            // A running battle or a loading screen end once, whichever shows it.
            const engine::Ref<GameplayManager> gameplay = GameplayManager::Instance();
            const bool battle = gameplay && gameplay->IsGameplay();
            if (ui->loading->IsShown() || battle) KickFromGameplay();
        }
        break;
    }
    case CONNECTION_RESULT::FAILED: OnFailedConnection(); break;
    case CONNECTION_RESULT::RETRY:
        // Without an earlier login there is no session to restore, so a RETRY result is then
        // ignored.
        if (client && client->isLoggedIn) StartRoutine(_DoRetry(), "retry");
        break;
    default: break;
    }
}

// Failures below the limit are retried without a word. Were the limit 3, the first two would each
// call RetryConnection and the third would go on to the login or to the message, depending on
// whether the title screen is showing.
void GameManager::OnFailedConnection() {
    retryCount += 1;
    if (retryCount < FAILED_CONNECTIONS_LIMIT) {
        RetryConnection();
        return;
    }
    const engine::Ref<UIManager> ui = UIManager::Instance();
    const engine::Ref<UiTitleScreen> title = TitleScreen();
    if (title && title->IsShown()) {
        if (const engine::Ref<X_Client> client = X_Client::Instance()) client->Disconnect();
        if (ui) ui->HidePopup(false);
        ShowLogin();
        // Set after ShowLogin, so the failure just handled still counts as the first of the next
        // series.
        retryCount = 1;
        return;
    }
    // Past the title screen the player chooses: the count starts again with the retry.
    ShowControlMessage("lbl_warning", ControlLabel("lbl_check_connection"), "lbl_retry",
                       engine::Action<>(*this, &GameManager::RetryAfterFailures), false, true, true);
}

// The count has to be cleared before the retry; left at the limit, the very next failure would
// bring the message back without a quiet try.
void GameManager::RetryAfterFailures() {
    retryCount = 0;
    RetryConnection();
}

// What data holds depends on the result: a string for a failure, a shared P_User otherwise. The
// pointer form of any_cast gives null for another type instead of throwing, so each use tests it.
void GameManager::OnLoginCompleted(LOGIN_RESULT result, const std::any& data) {
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (result == LOGIN_RESULT::FAILED) {
        const std::string* text = std::any_cast<std::string>(&data);
        // A failure that carries no string is parsed as an empty one, so the switch below still
        // gets an error to choose by.
        const LoginFailure failure = LoginFailure::Parse(text ? *text : std::string());
        switch (failure.error) {
        case Enums::LOGIN_ERROR::UPDATE_CLIENT:
            if (ui) ui->ShowUpdatePopup(std::to_string(X_Client::GetVersion()), failure.argument);
            break;
        case Enums::LOGIN_ERROR::INVALID_TOKEN:
        case Enums::LOGIN_ERROR::INVALID_UNIQUEID: BackToLogin(); break;
        case Enums::LOGIN_ERROR::SERVER_MAINTENANCE:
            if (ui) ShowControlMessage("lbl_warning", failure.argument, "lbl_retry", engine::Action<>(*ui, &UIManager::ShowServSelect), true, true);
            break;
        default:
            // The client's own text for an unreadable record is a label key; the server's names
            // show as they are.
            if (ui)
                ShowControlMessage("lbl_warning",
                                   failure.name == X_Client::LOGIN_RECORD_UNREADABLE ? ControlLabel(failure.name) : failure.name,
                                   "lbl_retry", engine::Action<>(*ui, &UIManager::ShowServSelect), true, true);
            break;
        }
        return;
    }
    if (result == LOGIN_RESULT::SUCCESS && ui && ui->messagePopup && ui->messagePopup->IsShown()) ui->messagePopup->Hide();
    // The flag keeps this from hiding an overlay that something other than a disconnection put up.
    if (disconnectOverlay) {
        // The connection is back: the busy overlay a disconnection put up goes.
        disconnectOverlay = false;
        if (ui) ui->ActivateLoadingProcess(false, false);
    }
    if (ui) ui->setConnectingTitleScreen();
    const std::shared_ptr<P_User>* record = std::any_cast<std::shared_ptr<P_User>>(&data);
    // A result without a user record ends here: the overlay is already gone, but neither the user
    // data nor the post-login steps are touched.
    if (!record || !*record) return;
    const std::shared_ptr<P_User> user = *record;
    if (const engine::Ref<UserDataManager> users = UserDataManager::Instance()) users->UpdateUser(user);
    // After a quiet reconnection hasCalledPostLogin is still true, so a record that is not a new
    // connection skips this block. After a logout ClearData has cleared it, and the block runs
    // whatever the record says.
    if (user->IsNewConnection() || !hasCalledPostLogin) {
        if (const engine::Ref<X_Client> client = X_Client::Instance()) client->PostLogin();
        hasCalledPostLogin = true;
        if (user->Nickname().empty()) StartTutorialCheck();
        // Both conditions can hold for one user; StartTutorialCheck ignores the second call.
        if (user->PendingAction() == 1) StartTutorialCheck();
    }
}

// ---- tutorial or home

void GameManager::CheckIfTutorial() { StartTutorialCheck(); }

void GameManager::StartTutorialCheck() {
    // Once a login, whichever of its callers comes first.
    if (tutorialCheckStarted) return;
    tutorialCheckStarted = true;
    StartRoutine(_CheckIfTutorial(), "tutorial");
}

engine::Routine GameManager::_CheckIfTutorial() {
    const engine::Ref<GameManager> self(this);
    const engine::Ref<UIManager> ui = UIManager::Instance();
    const engine::Ref<UserDataManager> users = UserDataManager::Instance();
    const std::shared_ptr<P_User> user = users ? users->GetPuser() : nullptr;
    // A step of 8 or more goes home, while 7 still leads to the tutorial. A missing user record
    // takes the tutorial road as well.
    if (user && user->TutorialStep() > 7) {
        if (ui) ui->SetState(UIManager::ViewState::Init, true);
        const engine::Ref<PlatformScript> platform = PlatformScript::Instance();
        if (platform && platform->isAutoLogin && platform->IsAllowedAutoGPGS) platform->SignInGooglePlatform();
        // The public chat history is asked for only while gotChat is false; Logout clears that
        // flag, so the next account asks again.
        if (!gotChat) {
            if (const engine::Ref<X_CommandManager> commands = X_Client::CommandManager())
                commands->Chat(nullptr, Enums::CHAT_COMMAND::HISTORY_PUBLIC_CHAT);
        }
        co_return;
    }
    // The tutorial is loaded once: if UIManager already holds it, the wait is skipped. After the
    // loading both self and ui are tested again, since either may have gone in the meantime.
    if (ui && !ui->tutorial) {
        if (ui->titleScreen) ui->titleScreen->SetTopLabel(ControlLabel("lbl_preparing_tutorial"));
        co_await ui->LoadTutorial();
        if (!self || !ui) co_return;
        if (ui->titleScreen) ui->titleScreen->SetTopLabel(ControlLabel("lbl_connecting_to_server"));
    }
    if (!self) co_return;
    self->isTutorial = true;
    self->StartRoutine(self->EnableTutorial(), "tutorial");
}

// The busy overlay covers the whole set-up, from before the first wait until shortly after the
// tutorial object is switched on, so the player cannot act on a half-prepared screen.
engine::Routine GameManager::EnableTutorial() {
    const engine::Ref<GameManager> self(this);
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (ui) ui->ActivateLoadingProcess(true, false);
    co_await engine::WaitForFixedUpdate();
    const engine::Ref<UserDataManager> users = UserDataManager::Instance();
    [[maybe_unused]] const std::shared_ptr<P_User> user = users ? users->GetPuser() : nullptr;
    co_await engine::WaitForFixedUpdate();
    if (!self || !ui) co_return;
    self->tutorialManager = ui->tutorial;
    if (self->tutorialManager) self->tutorialManager->GetTransform().SetAsLastSibling();
    self->isTutorial = true;
    co_await engine::WaitForFixedUpdate();
    if (!self) co_return;
    if (self->tutorialManager) self->tutorialManager->GetGameObject().SetActive(true);
    // The overlay stays for another tenth of a second after the activation.
    co_await engine::WaitForSeconds(0.1);
    if (ui) ui->ActivateLoadingProcess(false, false);
}

// The action behind the quit buttons of this controller's messages. With a client the exit is
// handed to its OnApplicationQuit; Application::Quit is called directly only when there is none.
void GameManager::QuitGame() {
    if (const engine::Ref<X_Client> client = X_Client::Instance()) client->OnApplicationQuit();
    else engine::Application::Quit();
}
