/*
 * Brings up the main game through routines and callbacks that hand over to one another, and deals
 * with the server lists the client announces. Begin starts StartChain, which branches into the
 * table load or the language question; a progress of 100 then leads through OnInitProgress and
 * OnLabelsReady to InitRoutine. InitRoutine asks the client for the server list, whose text
 * arrives at OnConfig and is either applied or answered with the retry popup. The popup and the
 * ways out of it share retryPopupShown and the time scale.
 */
#include "control/Initializer.h"

#include "battle/GameplayManager.h"
#include "battle/SpawnManager.h"
#include "control/ControlMessages.h"
#include "control/GameManager.h"
#include "control/NotificationManager.h"
#include "data/B_UI.h"
#include "data/DataManager.h"
#include "data/DataViewManager.h"
#include "data/DatabaseTables.h"
#include "data/UserDataManager.h"
#include "data/X_DatabaseManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/device/DeviceInfo.h"
#include "engine/device/DisplaySettings.h"
#include "engine/device/Input.h"
#include "engine/device/OutsideServices.h"
#include "engine/device/Screen.h"
#include "engine/device/SocialSdk.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/render/RenderSystem.h"
#include "foundation/N_Constants.h"
#include "foundation/SLogger.h"
#include "net/X_Client.h"
#include "net/X_CommandManager.h"
#include "platform/PlatformScript.h"
#include "platform/ThirdParty.h"
#include "services/AudioManager.h"
#include "services/FloatingTextManager.h"
#include "services/ResourceManager.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UiMessagePopup.h"
#include "ui/framework/UiTitleScreen.h"

namespace {

// Null when no engine is running; SendOnce and SaveLanguage then do nothing.
engine::PlayerPrefs* Prefs() {
    engine::Engine* engine = engine::Engine::Current();
    return engine ? &engine->GetPrefs() : nullptr;
}

bool SocialInitialized() {
    engine::Engine* engine = engine::Engine::Current();
    auto* services = engine ? engine->GetSystem<engine::OutsideServices>() : nullptr;
    return services && services->Social().IsInitialized();
}

} // namespace

void Initializer::Awake() {
    if (const engine::Ref<X_Client> client = X_Client::Instance()) client->onConfig.Add(*this, &Initializer::OnConfig);
}

// Undoes the subscription made in Awake, so the client keeps no handler that points at a destroyed
// start-up. The client may be gone by now, hence the test.
void Initializer::OnDestroy() {
    if (const engine::Ref<X_Client> client = X_Client::Instance()) client->onConfig.RemoveOwner(*this);
}

void Initializer::Begin() { StartRoutine(StartChain(), "start"); }

void Initializer::SendOnce(const char* key) {
    engine::PlayerPrefs* prefs = Prefs();
    // When the social SDK is not up yet, the method returns before the key is marked, so a later
    // start can still send the event.
    if (!prefs || !SocialInitialized() || prefs->GetInt(key, 0) != 0) return;
    // Marked and saved before sending: once the stored value is 1, later calls with this key stop
    // at the test above.
    prefs->SetInt(key, 1);
    prefs->Save();
    GameManager::SendAnalyticEvent(key, key, std::int64_t{1});
}

engine::Routine Initializer::StartChain() {
    const engine::Ref<Initializer> self(this);
    engine::Engine* engine = engine::Engine::Current();
    if (!engine) co_return;
    if (auto* render = engine->GetSystem<engine::RenderSystem>()) {
        const glm::vec4 sky = matFXSkyBox.color;
        render->clearColor = engine::Color(sky.r, sky.g, sky.b, sky.a);
    }
    if (const engine::Ref<GameManager> game = GameManager::Instance()) game->pushIdKey = PUSH_ID_KEY;
    // Has to be read before InitDatabase below, which branches on it.
    isSavedLanguage = engine->GetPrefs().GetInt(SAVEDLANGUAGE, 0);
    if (const engine::Ref<PlatformScript> platform = PlatformScript::Instance()) platform->Init(PlatformScript::AppKey(), true);
    SendOnce(INIT_FIRST_PAGE_KEY);
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) co_await ui->InitFirstPage();
    // The start-up may have been destroyed while the first page was loading, so it is tested
    // before any member is used again.
    if (!self) co_return;

    SendOnce(BEFORE_INIT_DATABASE_KEY);
    self->InitDatabase();
    NotificationManager::Instance();
    DataManager::Instance();
    GameManager::Instance();
    SpawnManager::Instance();
    GameplayManager::Instance();
    FloatingTextManager::Instance();
    ResourceManager::Instance();
    const engine::Ref<UserDataManager> users = UserDataManager::Instance();
    Kv::ThirdParty::ThirdParty::Init();
    // The engine is looked up afresh here because the pointer at the top was taken before the
    // wait.
    if (engine::Engine* current = engine::Engine::Current()) current->GetInput().SetMultiTouchEnabled(true);
    GameManager::SendAnalyticEvent(N_Constants::AnalyticsName(N_Constants::ANALYTICS::INITIALIZER_START), "NickName",
                                   users ? users->Nickname() : std::string());
    if (engine::Engine* current = engine::Engine::Current()) current->GetScreen().SetFullScreen(true);
}

void Initializer::SaveLanguage() {
    if (engine::PlayerPrefs* prefs = Prefs()) {
        // Only the stored setting changes; isSavedLanguage keeps the value StartChain read, so it
        // is the next start that sees the choice there.
        prefs->SetInt(SAVEDLANGUAGE, 1);
        prefs->Save();
    }
}

void Initializer::InitDatabase() {
    // Any stored value other than 1 counts as no choice made, and the title screen is asked.
    if (isSavedLanguage == 1) {
        if (const engine::Ref<GameManager> game = GameManager::Instance())
            game->Init(engine::Action<int>(*this, &Initializer::OnInitProgress));
        return;
    }
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (!ui || !ui->titleScreen) {
        engine::LogError("start-up: no title screen to ask for the language");
        return;
    }
    // The title screen gets its reference to this start-up before the language choice is shown, so
    // the choice has somewhere to report to.
    ui->titleScreen->SetInitializer(engine::Ref<Initializer>(this));
    ui->titleScreen->ShowLanguage(true);
}

void Initializer::OnInitProgress(int percent) {
    // Progress of 40 returns here, the first 100 goes on, and a second 100 is stopped by
    // tablesReady, which is set before the work so that a repeated report cannot start it twice.
    if (percent < 100 || tablesReady) return;
    tablesReady = true;
    if (camera) engine::Destroy(*camera);
    GameManager::SendAnalyticEvent(N_Constants::AnalyticsName(N_Constants::ANALYTICS::LOADING_COMPLETED), "LoadingCompleted",
                                   std::int64_t{1});
    if (const engine::Ref<DataViewManager> views = DataViewManager::Instance()) views->Init();
    if (const engine::Ref<DataManager> data = DataManager::Instance()) data->Init(engine::Action<>(*this, &Initializer::OnLabelsReady));
}

void Initializer::OnLabelsReady() {
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (ui) ui->GetLanguageSettings();
    if (ui && ui->language == UIManager::Language::Hindi) {
        // Done before InitRoutine is started, so the screens it loads come after the glyph change.
        if (DatabaseTables* tables = X_DatabaseManager::RunningTables()) tables->uis.ChangeHindiGlyphs();
    }
    StartRoutine(InitRoutine(), "start");
}

engine::Routine Initializer::InitRoutine() {
    co_await engine::WaitForEndOfFrame();
    if (const engine::Ref<X_Client> client = X_Client::Instance()) client->CheckConfig();
    const engine::Ref<UserDataManager> users = UserDataManager::Instance();
    // Comes before the audio set-up, which reads the player's sound and music switches; with no
    // user data both default to on.
    if (users) users->Init();
    if (const engine::Ref<AudioManager> audio = AudioManager::Instance()) {
        audio->Init(users ? users->SFXEnabled() : true, users ? users->BGMEnabled() : true);
        audio->ChangeBGMClip(BGM::startscreen);
    }
    engine::Engine* engine = engine::Engine::Current();
    if (engine) {
        engine::PlayerPrefs& prefs = engine->GetPrefs();
        int level = prefs.GetInt(GRAPHIC_SAVED_KEY, -1);
        // -1 means no level was ever stored. Only then is one picked from memory and the engine
        // quality set here; 3072 MB, for example, stores level 2 and sets quality 8. A stored
        // level is kept as it is.
        if (level == -1) {
            int quality = QUALITY_HIGH;
            level = GraphicsLevelFor(engine->GetDeviceInfo().SystemMemoryMB(), quality);
            engine->GetQuality().SetQualityLevel(quality);
        }
        prefs.SetInt(GRAPHIC_SAVED_KEY, level);
        prefs.Save();
    }
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) ui->InitUIManager();
}

// Both bounds are inclusive: 1024 MB gives level 0 with quality 6, 1025 and 2048 give level 1 with
// quality 7, and 2049 gives level 2 with quality 8.
int Initializer::GraphicsLevelFor(int memoryMb, int& quality) {
    if (memoryMb <= 1024) {
        quality = QUALITY_LOW;
        return 0;
    }
    if (memoryMb <= 2048) {
        quality = QUALITY_MEDIUM;
        return 1;
    }
    quality = QUALITY_HIGH;
    return 2;
}

// ---- the server list

void Initializer::OnConfig(const std::string& text) {
    // Kept in the member and not passed to the routine, so a check still waiting for its fixed
    // update reads the latest text.
    configResult = text;
    StartRoutine(CheckConfigResult(), "config");
}

engine::Routine Initializer::CheckConfigResult() {
    const engine::Ref<Initializer> self(this);
    co_await engine::WaitForFixedUpdate();
    const engine::Ref<X_Client> client = X_Client::Instance();
    if (!client || !self) co_return;
    // Emptied before the text is judged, so an unusable list does not leave the old address and
    // port standing.
    client->serverAddress.clear();
    client->serverPortTCP = 0;
    std::vector<std::string> parts = X_Client::SplitServerList(self->configResult);
    server::SLogger::D("configResult: " + self->configResult + " (" + std::to_string(parts.size()) + ")");
    // Four fields are the least that is accepted: three lead to the retry popup, four or more go
    // on to GetIPFromDNS.
    if (parts.size() >= 4) {
        // An earlier RetryPopupSteps may have stopped time; a usable list lets it run again.
        engine::Time::SetTimeScale(1);
        if (self->retryPopupShown) {
            self->retryPopupShown = false;
            const engine::Ref<UIManager> ui = UIManager::Instance();
            if (ui && ui->messagePopup && ui->messagePopup->IsShown()) ui->messagePopup->ForceHide();
        }
        co_await self->GetIPFromDNS(std::move(parts));
        co_await engine::WaitForFixedUpdate();
        co_return;
    }
    // Too few fields: the player retries; time stands still until then.
    co_await self->RetryPopupSteps();
}

engine::Routine Initializer::RetryPopupSteps() {
    const engine::Ref<Initializer> self(this);
    const engine::Ref<UIManager> ui = UIManager::Instance();
    // Closes whatever message is up, then lets a fixed update pass before the retry popup takes
    // its place.
    if (ui && ui->messagePopup) ui->messagePopup->ForceHide();
    co_await engine::WaitForFixedUpdate();
    if (!self) co_return;
    self->OpenRetryPopup();
    co_await engine::WaitForSeconds(0.5);
    engine::Time::SetTimeScale(0);
    co_await engine::WaitForFixedUpdate();
}

void Initializer::OpenRetryPopup() {
    // The flag still holds its old value here, so reopening a popup that is already up logs
    // nothing more.
    if (!retryPopupShown) engine::LogWarning("start-up: the server list cannot be used (lbl_conn_error)");
    retryPopupShown = true;
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (!ui) return;
    ShowControlMessage("lbl_error_occured", ControlLabel("lbl_conn_error"), "lbl_retry",
                       engine::Action<>(*this, &Initializer::CheckConfig), false, false);
    // The back key retries too: closing the popup alone would leave the game standing still.
    ui->SetBackButtonDevice(engine::Action<>(*this, &Initializer::RetryFromBack));
}

// Does by hand what pressing the popup's button would: hides the popup, replaces the back handler
// with an empty one, then retries through the same CheckConfig.
void Initializer::RetryFromBack() {
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (ui && ui->messagePopup) ui->messagePopup->ForceHide();
    if (ui) ui->SetBackButtonDevice({});
    CheckConfig();
}

void Initializer::ShowRetryPopup() {
    // RetryPopupSteps reopens the popup each time, but this path leaves one that is already up
    // alone, so repeated fetch failures do not stack.
    if (!retryPopupShown) OpenRetryPopup();
}

// Makes no lookup itself but hands the fields to the client. They are taken by value, so the
// routine owns them across its waits.
engine::Routine Initializer::GetIPFromDNS(std::vector<std::string> fields) {
    if (fields.empty()) co_return;
    server::SLogger::D("<color=green> Getting IP from DNS. . . </color>");
    const engine::Ref<X_Client> client = X_Client::Instance();
    if (!client) co_return;
    // Stored before the list is applied, so the client holds these fields even when
    // ApplyServerList refuses them.
    client->configs = fields;
    if (!client->ApplyServerList(fields)) {
        engine::LogWarning("server list: the port is not a number from 1 to 65535; fetching it again");
        client->ServerListRejected();
        co_return;
    }
    co_await engine::WaitForFixedUpdate();
}

void Initializer::CheckConfig() {
    // Cleared before the fetch, so that a failure reported during the call can open the popup
    // again through ShowRetryPopup.
    retryPopupShown = false;
    if (const engine::Ref<X_Client> client = X_Client::Instance()) client->CheckConfig();
    engine::Time::SetTimeScale(1);
}

void Initializer::Test() {
#ifndef NDEBUG
    if (const engine::Ref<X_CommandManager> commands = X_Client::CommandManager()) commands->SyncTime();
#endif
}
