/*
 * Keeps the game's session with the server running: it finds an address, connects, passes the
 * real-time client's events on as the game's own and rebuilds the connection when it fails. Update
 * drives this each frame by pumping the client's events and running the timers, while routines do
 * the steps that must wait, such as retries, the region lookup and the list fetch. Init must have
 * made the client before Connect can dial, and Connect does nothing while uniqueId is empty. The
 * flags isInit, isLoggedIn and mustQuit are shared by these paths and decide which steps may run.
 */
#include "net/X_Client.h"

#include <charconv>
#include <limits>
#include <typeinfo>

#include "control/GameManager.h"
#include "control/Initializer.h"
#include "data/P_User.h"
#include "data/UserDataManager.h"
#include "data/X_DatabaseManager.h"
#include "engine/core/Application.h"
#include "engine/core/Configuration.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/device/DeviceInfo.h"
#include "engine/core/Time.h"
#include "engine/device/OutsideServices.h"
#include "engine/device/Screen.h"
#include "engine/io/JsonRecord.h"
#include "engine/net/DnsClient.h"
#include "engine/net/HttpClient.h"
#include "engine/net/IpAddress.h"
#include "engine/realtime/RealtimeClient.h"
#include "foundation/N_Constants.h"
#include "foundation/SceneSingleton.h"
#include "foundation/SLogger.h"
#include "foundation/Util.h"
#include "net/ResponseDecoder.h"
#include "net/X_CommandManager.h"
#include "platform/PlatformScript.h"
#include "platform/SocialMedia.h"
#include "ui/framework/UIManager.h"

using engine::realtime::EventType;
using engine::realtime::RealtimeClient;
using engine::realtime::RealtimeEvent;
using CONNECTION_RESULT = NetworkEnum::CONNECTION_RESULT;
using DISCONNECTED_REASON = NetworkEnum::DISCONNECTED_REASON;
using LOGIN_RESULT = NetworkEnum::LOGIN_RESULT;

namespace {

// Finds the direct child called `name` and returns its T, adding the component if the child lacks
// it and creating the child if there is none. Repeated calls reuse the same child, so the
// accessors below can call it every time.
template <class T>
engine::Ref<T> EnsureChild(X_Client& client, const char* name) {
    engine::Transform& parent = client.GetTransform();
    for (engine::Transform* childTransform : parent.Children()) {
        engine::GameObject& child = childTransform->GetGameObject();
        // A child already marked as destroyed is passed over, so a fresh one is made instead of
        // handing out a dying object.
        if (child.IsDestroyed() || child.name != name) continue;
        if (auto existing = child.GetComponent<T>()) return existing;
        return child.AddComponent<T>();
    }
    const engine::Ref<engine::GameObject> child =
        engine::GameObject::Create(name, engine::Ref<engine::Transform>(parent));
    return child->AddComponent<T>();
}

const char* Flag(bool value) { return value ? "True" : "False"; }

} // namespace

// Defined here because the header only forward-declares RealtimeClient and SocialMedia, and a
// unique_ptr needs the complete type to destroy its object.
X_Client::X_Client() = default;
X_Client::~X_Client() = default;

engine::Ref<X_Client> X_Client::Instance() {
    engine::Ref<X_Client> client = FindOrCreateSingleton<X_Client>(OBJECT_NAME);
    if (!client) return {};
    EnsureChild<X_CommandManager>(*client, COMMAND_MANAGER_NAME);
    // One holder of the tables a run: the client makes it only while there is none.
    if (!X_DatabaseManager::Instance()) EnsureChild<X_DatabaseManager>(*client, DATABASE_MANAGER_NAME);
    return client;
}

engine::Ref<X_CommandManager> X_Client::CommandManager() {
    const engine::Ref<X_Client> client = Instance();
    if (!client) return {};
    return EnsureChild<X_CommandManager>(*client, COMMAND_MANAGER_NAME);
}

engine::Ref<X_DatabaseManager> X_Client::DatabaseManager() {
    // Called for its side effect as well: it makes the tables' holder when the run has none, so
    // the lookup on the next line can find it.
    if (!Instance()) return {};
    return X_DatabaseManager::Instance();
}

void X_Client::Awake() { ApplyConfiguration(); }

void X_Client::ApplyConfiguration() {
    const engine::Engine* engine = engine::Engine::Current();
    // Without a running engine the address, list URL and TLS settings keep their defaults.
    if (!engine) return;
    const engine::Configuration& config = engine->GetConfiguration();
    SERVER_ADDRESS_SEA = config.GetString("services.gameServerAddress");
    URL_CONFIG = PlatformScript::BaseLink() + SERVER_LIST_PATH + "?v=";
    gameServerTls = config.GetBool("net.gameServerTls", false);
    extraCaFile = config.GetString("net.extraCaFile");
}

void X_Client::Start() {
    socialMedia = std::make_unique<SocialMedia>();
    PlatformScript::SetVersion(VERSION);
    if (engine::Engine* engine = engine::Engine::Current())
        engine->GetScreen().SetSleepTimeout(engine::Screen::NEVER_SLEEP);
    engine::DontDestroyOnLoad(GetGameObject());
}

bool X_Client::IsConnected() const { return socketClient && socketClient->IsConnected(); }

// ---------------------------------------------------------------------------------------------
// Life cycle

void X_Client::Init() {
    server::SLogger::D(std::string("init X_Client  : ") + (isInit ? "false" : "true"));
    // A second call returns here and leaves the live client alone. To get a new client, isInit
    // must be cleared first, as resetConnectionNoInit does.
    if (isInit || mustQuit) return;
    isInit = true;
    if (engine::Engine* engine = engine::Engine::Current()) {
        engine::DeviceInfo& device = engine->GetDeviceInfo();
        DEVICE_ID = device.DeviceUniqueIdentifier();
        DEVICE_OS = device.OperatingSystem();
        DEVICE_NAME = device.DeviceModel();
    }
    socketClient = std::make_unique<RealtimeClient>();
    socketClient->SetReconnectionSeconds(30);
    using Listener = void (X_Client::*)(const RealtimeEvent&);
    // Pairs each event type with its handler. A newly handled event needs a row here, because the
    // loop below is where this class adds its listeners.
    const std::pair<EventType, Listener> listeners[] = {
        {EventType::CONNECTION, &X_Client::OnConnection},
        {EventType::UDP_INIT, &X_Client::OnConnectionUDP},
        {EventType::CONNECTION_LOST, &X_Client::OnConnectionLost},
        {EventType::EXTENSION_RESPONSE, &X_Client::OnExtensionResponse},
        {EventType::CONNECTION_RETRY, &X_Client::OnConnectionRetry},
        {EventType::CONNECTION_RESUME, &X_Client::OnConnectionResume},
        {EventType::MODERATOR_MESSAGE, &X_Client::OnModeratorMessage},
        {EventType::SOCKET_ERROR, &X_Client::OnSocketError},
        {EventType::LOGIN, &X_Client::OnLogin},
        {EventType::LOGIN_ERROR, &X_Client::OnLoginError},
        {EventType::ROOM_JOIN, &X_Client::OnRoomJoined},
        {EventType::ROOM_JOIN_ERROR, &X_Client::OnRoomJoinedError},
        {EventType::PING_PONG, &X_Client::OnPingPong},
    };
    for (const auto& [type, method] : listeners)
        socketClient->AddEventListener(type, engine::Action<const RealtimeEvent&>(*this, method));
}

void X_Client::DropClient() {
    if (!socketClient) return;
    if (socketClient->IsConnected() || socketClient->IsConnecting()) socketClient->Disconnect();
    // The retired client lives on until the next Update, so its listeners go now; otherwise its
    // late events could reach the handlers after a new client has taken over.
    socketClient->RemoveAllEventListeners();
    // The client may be delivering the event that got us here: free it next frame.
    retiredClients.push_back(std::move(socketClient));
}

void X_Client::resetConnectionNoInit() {
    server::SLogger::D("resetConnection");
    DropClient();
    // Both flags describe the client just dropped. If isInit stayed true, the next Init would
    // return early and leave no client at all.
    isLoggedIn = false;
    isInit = false;
}

void X_Client::resetConnection() {
    resetConnectionNoInit();
    Init();
}

void X_Client::ForceDisconnectByClient() {
    if (!socketClient || socketClient->IsConnected()) return;
    // The reset comes before the event, so a listener that reconnects from it finds a fresh,
    // initialised client.
    resetConnection();
    onDisconnected.Invoke(DISCONNECTED_REASON::UNKNOWN, "force by client");
}

void X_Client::FailedReconnection() {
    if (socketClient) socketClient->FailedReconnection();
}

void X_Client::PostLogin() {
    if (const engine::Ref<X_CommandManager> commands = CommandManager()) commands->PostLogin();
}

engine::realtime::ConfigData X_Client::ConnectionConfig() const {
    engine::realtime::ConfigData config;
    config.host = serverAddress;
    config.port = serverPortTCP;
    config.zone = serverZone;
    config.debug = false;
    config.useTls = gameServerTls;
    if (gameServerTls) {
        config.tlsHostName = serverHostName;
        config.caFile = extraCaFile;
    }
    return config;
}

void X_Client::Connect() {
    // These two cases end without an event, unlike a missing client, which is reported as FAILED
    // below.
    if (mustQuit || uniqueId.empty()) return;
    if (!socketClient) {
        onConnectionCompleted.Invoke(CONNECTION_RESULT::FAILED);
        return;
    }
    if (socketClient->IsConnected()) return;
    // A connect already under way is not left to finish: Retry drops that client and starts over
    // with a new one.
    if (socketClient->IsConnecting()) {
        Retry();
        return;
    }
    server::SLogger::E("IP: " + serverAddress + " -- Port: " + std::to_string(serverPortTCP));
    // Without an address this call never dials. A stored region goes to RegionStep, which works
    // out the address and comes back here through Retry; without one the player is asked to
    // choose.
    if (serverAddress.empty()) {
        const engine::Ref<UserDataManager> user = UserDataManager::Instance();
        const std::string region = user ? user->GetDefReg() : std::string();
        if (region.empty()) {
            if (const engine::Ref<UIManager> ui = UIManager::Instance()) ui->ShowServSelect();
        } else if (!regionStepRunning) {
            // The regionStepRunning test above keeps further Connect calls from starting a second
            // step while the first still waits for the list or the lookup.
            StartRoutine(RegionStep(region), "region");
        }
        return;
    }
    // Stored back into the member, because ConnectionConfig and later attempts read the port from
    // there.
    serverPortTCP = ServerRegion::DialPort(serverPortTCP);
    const engine::realtime::ConfigData config = ConnectionConfig();
    socketClient->Connect(config);
    packetSeq = -1;   // the login that follows brings it to 0 and is not watched
    remainingTime = -1;
    engine::LogInfo("<color=green>Connecting to Server ... " + config.host + ":" + std::to_string(config.port) +
                    (config.useTls ? " (TLS)" : "") + "</color>");
}

// Turns a stored region name into a connection: waits for the server list, lets SetIPByName set
// the address, then reconnects. The name is taken by value because the routine goes on after its
// caller has returned, when a reference could dangle.
engine::Routine X_Client::RegionStep(std::string name) {
    const engine::Ref<X_Client> self(this);
    regionStepRunning = true;
    if (uniqueId.empty()) {
        regionStepRunning = false;
        co_return;
    }
    // A stored region waits for the first server list instead of being forgotten because the
    // list is late.
    if (!hasServerList) co_await engine::WaitUntil([self] { return !self || self->hasServerList; });
    co_await self->SetIPByName(name);
    // Cleared before the outcome is looked at, so that a later Connect without an address can
    // start the step again.
    self->regionStepRunning = false;
    if (!self->lastChoiceFound) {
        // The fetched list has no such region (or it cannot be dialled): choose again.
        server::SLogger::W("stored region is not in the server list: " + name);
        if (const engine::Ref<UserDataManager> user = UserDataManager::Instance()) user->ClearInitReg();
        if (const engine::Ref<UIManager> ui = UIManager::Instance()) ui->ShowServSelect();
        co_return;
    }
    if (const engine::Ref<UserDataManager> user = UserDataManager::Instance()) user->SetInitReg(name);
    // Goes through Retry, which builds a fresh client and calls Connect again, this time with
    // serverAddress filled in.
    self->Retry();
}

void X_Client::Retry() {
    engine::LogWarning("Trigerring Retry Mechanism");
    // A newer retry replaces the pending one and its check: the check guards only its own step.
    engine::StopRoutine(retryCheck);
    engine::StopRoutine(retrySequence);
    retryCheck = StartRoutine(RetryCheck(), "retry");
    retrySequence = StartRoutine(RetrySequence(), "retry");
}

engine::Routine X_Client::RetrySequence() {
    const engine::Ref<X_Client> self(this);
    // Handlers such as OnSocketError call Retry while the client is delivering its events; this
    // wait moves the teardown out of that delivery.
    co_await engine::WaitForFixedUpdate();
    // Raised only around the three calls below, so if RetryCheck still finds it set, they did not
    // run to the end.
    self->isRetryRunning = true;
    self->resetConnectionNoInit();
    self->Init();
    self->Connect();
    self->isRetryRunning = false;
}

engine::Routine X_Client::RetryCheck() {
    const engine::Ref<X_Client> self(this);
    co_await engine::WaitForSeconds(2);
    if (!self->isRetryRunning) co_return;
    // The retry step did not complete (it failed part-way): connect from here.
    self->isRetryRunning = false;
    // Init returns at once when isInit is already set, so a client that the interrupted step
    // managed to make is kept and only Connect is repeated.
    self->Init();
    self->Connect();
}

void X_Client::Update() {
    // Done before ProcessEvents, when none of these clients is on the call stack delivering an
    // event.
    retiredClients.clear();
    // Unscaled, so the timers and the server clock keep running when the game's time scale is
    // changed or set to zero.
    const float dt = engine::Time::UnscaledDeltaTime();
    if (socketClient) socketClient->ProcessEvents();
    // Handlers run inside ProcessEvents and may replace the client or set mustQuit, so both are
    // tested after it.
    if (mustQuit) return;
    if (socketClient) {
        if (socketClient->IsConnecting()) {
            connectingTime += dt;
            // Connect watchdog: with the default limit of 8 seconds, the first and second
            // time-outs (counter 1 and 2) retry, and the third logs out and starts the count
            // again. Being logged in also resets the count, further down.
            if (connectingTime > LIMIT_CONNECTING_TIME) {
                connectingTime = 0;
                reachLimitCounter += 1;
                if (reachLimitCounter < 3) {
                    Retry();
                } else {
                    reachLimitCounter = 0;
                    if (const engine::Ref<UIManager> ui = UIManager::Instance()) StartRoutine(ui->Logout(true), "logout");
                }
            }
        }
        // The response watchdog runs only while it is armed and at least one answer is
        // outstanding.
        if (remainingTime >= 0 && packetSeq > 0) {
            // Whole milliseconds are taken off: a frame of 0.0167 s gives 16.7, which the cast
            // cuts to 16.
            remainingTime -= static_cast<std::int64_t>(dt * 1000.0f);
            // Acts only when the client is no longer connected. On a live connection the value
            // runs below zero, which disarms the watchdog without a report.
            if (remainingTime <= 0 && socketClient && !socketClient->IsConnected()) {
                // Disarmed once it acted, so the loss is reported once, not every frame.
                remainingTime = -1;
                ForceDisconnectByClient();
            }
        }
        // Tested once more because the watchdogs above may have reset the client; the second pump
        // then works on whichever client is current.
        if (socketClient) socketClient->ProcessEvents();
    }
    // Carries the server clock forward between syncs. It stands at 0 until a response sets it, so
    // an unset clock is not advanced.
    if (currentTime > 0) currentTime += static_cast<double>(dt) * 1000.0;
    if (isLoggedIn) {
        reachLimitCounter = 0;
        syncDelta += dt;
        if (syncDelta > SYNC_TIME_SECONDS) {
            syncDelta = 0;
            if (const engine::Ref<X_CommandManager> commands = CommandManager()) commands->SyncTime();
        }
    }
}

bool X_Client::Send(const engine::realtime::Request& request) {
    if (!socketClient || !socketClient->IsConnected()) return false;
    // Only extension requests need a logged-in user. Other kinds pass, since the login itself has
    // to be sent while MySelf is still empty.
    if (std::holds_alternative<engine::realtime::ExtensionRequest>(request) && !socketClient->MySelf()) {
        server::SLogger::W("request dropped: not logged in yet");
        return false;
    }
    return socketClient->Send(request);
}

// ---------------------------------------------------------------------------------------------
// Events of the real-time client

void X_Client::OnConnection(const RealtimeEvent& e) {
    // Success or failure, this attempt is over, so the next one gets the full connecting limit.
    connectingTime = 0;
    if (e.success) {
        server::SLogger::D("Connection established successfully");
        const engine::Ref<UserDataManager> user = UserDataManager::Instance();
        GameManager::SendAnalyticEvent(N_Constants::AnalyticsName(N_Constants::ANALYTICS::ON_CONNECTED), "Nickname",
                                       user ? user->Nickname() : std::string());
        onConnectionCompleted.Invoke(CONNECTION_RESULT::SUCCESS);
        return;
    }
    server::SLogger::E("Connection failed: " + e.errorMessage);
    // With no listener nobody would react to the failure, so the client retries by itself;
    // otherwise the decision is left to the listeners.
    if (onConnectionCompleted.Count() == 0) {
        Retry();
        return;
    }
    onConnectionCompleted.Invoke(CONNECTION_RESULT::FAILED);
}

void X_Client::OnConnectionUDP(const RealtimeEvent& e) {
    if (!e.success) return;
    server::SLogger::D("Connection UDP established successfully");
    onConnectionCompleted.Invoke(CONNECTION_RESULT::SUCCESS);
}

void X_Client::OnConnectionLost(const RealtimeEvent& e) {
    connectingTime = 0;
    engine::LogInfo("Connection was lost; reason is: " + e.reason);
    // The reason decides the recovery. An idle or unrecognised loss builds a new client before the
    // listeners are told, and a manual one is only reported. A kick raises no event and sets
    // mustQuit, which blocks Init and Connect and ends Update early.
    if (e.reason == "idle") {
        resetConnection();
        onDisconnected.Invoke(DISCONNECTED_REASON::IDLE, "");
    } else if (e.reason == "kick") {
        mustQuit = true;
    } else if (e.reason == "manual") {
        onDisconnected.Invoke(DISCONNECTED_REASON::MANUAL, "");
    } else {
        resetConnection();
        onDisconnected.Invoke(DISCONNECTED_REASON::UNKNOWN, "");
    }
}

void X_Client::OnExtensionResponse(const RealtimeEvent& e) {
    DecodedResponse decoded = ResponseDecoder::Decode(e.cmd, e.params);
    if (!decoded.known) return;   // the decoder has logged it
    // One answer has arrived, and the count never ends below 0: 2 becomes 1, while 0 or the -1 set
    // by Connect becomes 0.
    packetSeq = packetSeq > 0 ? packetSeq - 1 : 0;
    if (decoded.currentTime) currentTime = *decoded.currentTime;
    // The credentials change only as a pair: an answer that carries just one of them replaces
    // neither, so an id is not combined with another login's token.
    if (decoded.uniqueId && decoded.token) {
        uniqueId = *decoded.uniqueId;
        token = *decoded.token;
    }
    if (decoded.serverVersion) serverVersion = *decoded.serverVersion;
    if (decoded.retry) Retry();
    if (decoded.disconnect) onDisconnected.Invoke(*decoded.disconnect, decoded.disconnectText);
    // Packets go out last, so their listeners already see the clock, credentials and version from
    // the same answer.
    for (N_Packet& packet : decoded.deliveries) _onPacketReceived(std::move(packet));
}

// The decoder hands packets over already stripped of their JSON texts and raw parameters.
void X_Client::_onPacketReceived(N_Packet packet) { onPacketReceived.Invoke(packet); }

void X_Client::OnConnectionRetry(const RealtimeEvent&) { onConnectionCompleted.Invoke(CONNECTION_RESULT::RETRY); }

void X_Client::OnConnectionResume(const RealtimeEvent&) { onConnectionCompleted.Invoke(CONNECTION_RESULT::RESUME); }

void X_Client::OnModeratorMessage(const RealtimeEvent& e) {
    // A message that the decoder cannot turn into a packet comes back empty and is dropped.
    if (std::optional<N_Packet> packet = ResponseDecoder::ModeratorMessage(&e.data)) _onPacketReceived(std::move(*packet));
}

void X_Client::OnSocketError(const RealtimeEvent& e) {
    server::SLogger::E("OnSocket ERROR " + e.errorMessage);
    Retry();
}

void X_Client::OnLogin(const RealtimeEvent& e) {
    packetSeq = packetSeq > 0 ? packetSeq - 1 : 0;
    auto user = std::make_shared<P_User>();
    const std::string& text = e.data.GetUtfString("j");
    // A missing text and one that does not parse are treated alike, as a failed login.
    if (text.empty() || !engine::FromJson(*user, text)) {
        // No readable player record: the login failed, whatever the server said.
        server::SLogger::E("login answer without a readable user record");
        isLoggedIn = false;
        // Drops the very client that is delivering this event, which works because DropClient
        // retires it instead of freeing it. As elsewhere, the reset precedes the event so that
        // listeners can try again at once.
        resetConnection();
        onLoginCompleted.Invoke(LOGIN_RESULT::FAILED, std::any(std::string(LOGIN_RECORD_UNREADABLE)));
        return;
    }
    // The field "nc" is optional in the answer; without it the value is 1.
    user->SetNC(e.data.ContainsKey("nc") ? e.data.GetInt("nc") : 1);
    if (socketClient) socketClient->EnableLagMonitor(true);
    // The any holds a shared_ptr, so the listeners all receive the same record, and a change made
    // by one is seen by the others.
    onLoginCompleted.Invoke(LOGIN_RESULT::SUCCESS, std::any(user));
    if (!user->n.empty() && user->id == 0)
        GameManager::SendAnalyticEvent(N_Constants::AnalyticsName(N_Constants::ANALYTICS::FIRST_LOGIN), "Nickname",
                                       user->n);
    // Set after the event, so listeners of onLoginCompleted still read false; Update's regular
    // time sync starts from here.
    isLoggedIn = true;
}

void X_Client::OnLoginError(const RealtimeEvent& e) {
    // A refused login leaves nothing outstanding, and with the watchdog disarmed the failure is
    // not reported a second time as a time-out.
    packetSeq = 0;
    remainingTime = -1;
    server::SLogger::E("OnLoginError " + e.errorMessage);
    onLoginCompleted.Invoke(LOGIN_RESULT::FAILED, std::any(e.errorMessage));
}

void X_Client::OnRoomJoined(const RealtimeEvent& e) { server::SLogger::D("room joined " + e.params.ToJson()); }

void X_Client::OnRoomJoinedError(const RealtimeEvent& e) { server::SLogger::D("room join error " + e.errorMessage); }

void X_Client::OnPingPong(const RealtimeEvent& e) { _onPacketReceived(ResponseDecoder::PingPong(e.lagValue)); }

// ---------------------------------------------------------------------------------------------
// Application events

void X_Client::OnApplicationPause(bool paused) {
    engine::Engine* engine = engine::Engine::Current();
    if (!engine) return;
    const std::int64_t now = engine::Time::UtcNowMillis() / 1000;
    engine::PlayerPrefs& prefs = engine->GetPrefs();
    if (paused) {
        prefs.SetString(PAUSE_TICK_KEY, std::to_string(now));
        return;
    }
    std::int64_t since = 0;
    const std::string stored = prefs.GetString(PAUSE_TICK_KEY, "");
    const char* storedEnd = stored.data() + stored.size();
    // from_chars stops at the first character that does not fit, so the end is compared as well:
    // "12x" would read as 12 but is refused below.
    const auto [end, ec] = std::from_chars(stored.data(), storedEnd, since);
    // A stored time that does not read (or lies before 1970) counts as missing, so the
    // difference below cannot overflow.
    if (ec != std::errc() || end != storedEnd || since < 0) since = 0;
    const std::int64_t diff = now - since;
    server::SLogger::D("diff: " + std::to_string(diff));
    // A pause stored at 1000 and a resume at 1061 give 61, which is over 60, so Retry runs; a
    // resume at 1060 does not reconnect. A missing time counts as 0 and so looks like a very long
    // pause.
    if (diff > PAUSE_RECONNECT_SECONDS && !uniqueId.empty() && !serverAddress.empty()) Retry();
}

void X_Client::OnApplicationFocus(bool focused) {
    if (!focused || !IsConnected()) return;
    // Update advances the clock only while frames run, so the time is asked for again once the
    // focus returns.
    if (const engine::Ref<X_CommandManager> commands = CommandManager()) commands->SyncTime();
}

void X_Client::OnApplicationQuit() {
    server::SLogger::D("resetConnection");
    if (socketClient && (socketClient->IsConnected() || socketClient->IsConnecting())) socketClient->Disconnect();
    engine::Application::Quit();
}

void X_Client::OnDestroy() {
    server::SLogger::D("DESTROY");
    if (socketClient) {
        // The listeners go first here, unlike in DropClient, so the disconnect cannot call back
        // into a component that is being destroyed.
        socketClient->RemoveAllEventListeners();
        if (socketClient->IsConnected() || socketClient->IsConnecting()) socketClient->Disconnect();
    }
}

// ---------------------------------------------------------------------------------------------
// Server list and address

void X_Client::CheckConfig() {
    // At most one fetch is pending: a new call cancels the earlier one, including the pause it may
    // still be waiting out.
    engine::StopRoutine(configFetch);
    configFetch = StartRoutine(FetchConfig(ServerList::RetryDelaySeconds(configFailures)), "config");
}

engine::Routine X_Client::FetchConfig(double delaySeconds) {
    const engine::Ref<X_Client> self(this);
    if (delaySeconds > 0) co_await engine::WaitForSecondsRealtime(delaySeconds);
    engine::Engine* engine = engine::Engine::Current();
    engine::HttpClient* http = engine ? engine->GetSystem<engine::HttpClient>() : nullptr;
    if (!http) co_return;
    engine::HttpRequest request = http->Get(ServerList::FetchUrl(self->URL_CONFIG, VERSION, engine::Time::LocalNowMillis()));
    co_await request.Operation();
    // Must stay the last step: a rejected list leads back to CheckConfig, which stops this routine
    // and starts the next fetch.
    self->OnServerListFetched(request);
}

void X_Client::OnServerListFetched(const engine::HttpRequest& request) {
    if (!request.Succeeded() || request.Text().empty()) {
        engine::LogWarning("server list: " + (request.Error().empty() ? std::string("empty answer") : request.Error()) +
                           " (" + request.LoggedUrl() + ")");
        ServerListRejected();
        return;
    }
    const std::string& body = request.Text();
    // The list is not parsed here. A listener gets the raw text, and `servers` keeps its old
    // content until ApplyServerList is called; with no listener the address and port are just
    // cleared.
    if (onConfig.Count() > 0) {
        onConfig.Invoke(body);
        return;
    }
    serverAddress.clear();
    serverPortTCP = 0;
    server::SLogger::D("configResult: " + body + " (" + std::to_string(SplitServerList(body).size()) + ")");
}

void X_Client::ServerListRejected() {
    // The limit keeps the counter from overflowing, which is undefined for a signed int, however
    // long the failures go on.
    if (configFailures < std::numeric_limits<int>::max()) configFailures += 1;
    if (const engine::Ref<Initializer> start = engine::FindObjectOfType<Initializer>()) start->ShowRetryPopup();
    CheckConfig();
}

bool X_Client::ApplyServerList(const std::vector<std::string>& fields) {
    // Parsing fills these locals, and the members are touched only once it has succeeded, so a bad
    // list leaves the current servers in use.
    int port = 0;
    std::vector<B_Server> records;
    if (!ServerList::Parse(fields, SERVER_ADDRESS_SEA, port, records)) return false;
    configFailures = 0;
    hasServerList = true;
    serverPortTCP = port;
    // An empty address makes the next Connect go through the region choice again, now against the
    // new list.
    serverAddress.clear();
    serverHostName.clear();
    servers = std::move(records);
    for (const B_Server& record : servers) server::SLogger::E(record.ToString());
    server::SLogger::E("IP: " + serverAddress + " -- Port: " + std::to_string(serverPortTCP));
    return true;
}

std::string X_Client::isIPV6(const std::string& ipv4, const std::vector<engine::IpAddress>& answers) const {
    if (configs.empty()) return {};
    const std::optional<engine::IpAddress> v4 = engine::ParseIpAddress(ipv4);
    if (!v4 || v4->family != engine::AddressFamily::IPV4) return {};
    // This loop only logs the answers and has no part in the choice, which Nat64Address makes
    // below. The site-local, link-local and multicast tests run for IPv6 answers only; others log
    // False.
    for (const engine::IpAddress& address : answers) {
        const bool v6 = engine::IsIPv6(address);
        server::SLogger::D(engine::ToString(address) + " -- " + engine::FamilyName(address.family) + " -- " +
                           Flag(v6 && engine::IsIPv6SiteLocal(address)) + " -- " +
                           Flag(v6 && engine::IsIPv6LinkLocal(address)) + " -- " +
                           Flag(v6 && engine::IsIPv6Multicast(address)));
    }
    return ServerRegion::Nat64Address(ipv4, answers);
}

engine::Routine X_Client::SetIPByName(std::string name) {
    const engine::Ref<X_Client> self(this);
    lastChoiceFound = false;
    // The list's size stands for "not found"; when a name occurs twice, the first record is used.
    std::size_t index = servers.size();
    for (std::size_t i = 0; i < servers.size(); ++i) {
        if (servers[i].Name == name) {
            index = i;
            break;
        }
    }
    // Unknown names, and records without an IPv4 field (nothing to dial), change nothing.
    if (index == servers.size() || servers[index].IPV4.empty()) co_return;
    // Copied before the waits below: ApplyServerList may replace `servers` meanwhile, and a
    // reference into the old vector would dangle.
    const std::string ipv4 = servers[index].IPV4;
    const std::string hostname = servers[index].Hostname;
    // A provisional address until the lookup is done. As it is not empty, a Connect during the
    // wait dials it instead of asking for a region.
    serverAddress = ipv4;
    std::vector<engine::IpAddress> answers;
    engine::Engine* engine = engine::Engine::Current();
    engine::DnsClient* dns = engine ? engine->GetSystem<engine::DnsClient>() : nullptr;
    // Without a resolver, a parsed list or a host name, or when the lookup fails, `answers` stays
    // empty and the step goes on without NAT64 candidates.
    if (dns && !configs.empty() && !hostname.empty()) {
        engine::DnsLookup lookup = dns->Resolve(hostname);
        co_await lookup.Operation();
        if (lookup.Succeeded()) answers = lookup.Addresses();
    }
    const std::string nat64 = self->isIPV6(ipv4, answers);
    co_await engine::WaitForFixedUpdate();
    // The list may have been replaced meanwhile: find the record again by name.
    B_Server* record = nullptr;
    for (B_Server& candidate : self->servers) {
        if (candidate.Name == name) {
            record = &candidate;
            break;
        }
    }
    // The record is null if the region left the list during the waits; ChooseAddress is given that
    // null together with the built-in address.
    self->serverAddress = ServerRegion::ChooseAddress(record, nat64, self->SERVER_ADDRESS_SEA);
    // Changed together with the address, because ConnectionConfig passes it on as the certificate
    // name; one left from another region would not match.
    self->serverHostName = hostname;
    // Set only here, so the early return above leaves it false. Read it after awaiting this
    // routine, as RegionStep does.
    self->lastChoiceFound = true;
}
