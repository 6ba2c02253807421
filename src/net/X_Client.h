#pragma once
#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/B_Server.h"
#include "data/N_Packet.h"
#include "engine/core/Action.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/realtime/Requests.h"
#include "foundation/NetworkEnum.h"
#include "net/ServerList.h"
#include "net/ServerRegion.h"

namespace engine {
struct IpAddress;
class HttpRequest;
namespace realtime {
class RealtimeClient;
struct RealtimeEvent;
struct ConfigData;
}
}
class X_DatabaseManager;
class X_CommandManager;
class SocialMedia;

/// The game's one connection to the game server, kept across scene loads. Owns the real-time
/// client and turns its events into the game's own; watches the connection (connect watchdog)
/// and the answers (response watchdog); reconnects after time-outs, socket errors and long
/// pauses; keeps the server clock and sends a time sync every 20 seconds while logged in. Also
/// fetches the server list and works out the address of a region (the reading and address rules
/// are `ServerList` and `ServerRegion`). Its children "CommandManager" (the request builder) and
/// "DatabaseManager" (the tables) live as long as it does.
class X_Client : public engine::Component {
public:
    static constexpr const char* OBJECT_NAME = "X_Client";
    static constexpr const char* COMMAND_MANAGER_NAME = "CommandManager";
    static constexpr const char* DATABASE_MANAGER_NAME = "DatabaseManager";
    static constexpr const char* SERVER_LIST_PATH = "/game-version-control/torqa.php";
    static constexpr const char* PAUSE_TICK_KEY = "pauseTick";
    /// The text of a failed login whose answer carried no readable player record.
    static constexpr const char* LOGIN_RECORD_UNREADABLE = "lbl_conn_error";

    /// Client protocol version: sent at login, compared with the server's latest version.
    static constexpr int VERSION = 71;
    static constexpr int SERVER_PORT_TCP_SEA = ServerRegion::PORT_SEA;
    static constexpr int SERVER_PORT_TCP_EASTASIA = ServerRegion::PORT_EAST_ASIA;
    static constexpr int SERVER_PORT_TCP_AMERICA = ServerRegion::PORT_AMERICA;
    static constexpr const char* SERVER_NAME_SEA = ServerRegion::NAME_SEA;
    static constexpr const char* SERVER_NAME_EAST_ASIA = ServerRegion::NAME_EAST_ASIA;
    static constexpr const char* SERVER_NAME_AMERICA = ServerRegion::NAME_AMERICA;
    /// Longest pause between two fetches of the server list after failures, in seconds.
    static constexpr double CONFIG_RETRY_CAP_SECONDS = ServerList::RETRY_CAP_SECONDS;
    /// A pause longer than this (seconds) reconnects on resume.
    static constexpr std::int64_t PAUSE_RECONNECT_SECONDS = 60;
    static constexpr float SYNC_TIME_SECONDS = 20;

    /// Host to connect to (a numeric address); "" means no region chosen yet.
    std::string serverAddress;
    int serverPortTCP = SERVER_PORT_TCP_SEA;
    /// With TLS: the name the game server's certificate must carry (the chosen region's host
    /// name); "" checks `serverAddress` as the certificate's IP entry.
    std::string serverHostName;
    /// The address dialled on IPv4 networks ("services.gameServerAddress").
    std::string SERVER_ADDRESS_SEA;
    std::string serverZone = "XZone";
    /// The server clock in milliseconds since 1970-01-01 UTC; 0 until the first time sync.
    double currentTime = 0;
    float LIMIT_CONNECTING_TIME = 8;
    /// Seconds the response watchdog waits for an answer.
    int LIMIT_SENDING_TIME = 10;
    std::unique_ptr<SocialMedia> socialMedia;

    /// The fetched server list's text (only the start-up listens).
    engine::Event<const std::string&> onConfig;
    engine::Event<NetworkEnum::CONNECTION_RESULT> onConnectionCompleted;
    /// SUCCESS with the player record (`std::shared_ptr<P_User>`); FAILED with the text
    /// (`std::string`: a name, or a name, '|' and an argument).
    engine::Event<NetworkEnum::LOGIN_RESULT, const std::any&> onLoginCompleted;
    engine::Event<NetworkEnum::DISCONNECTED_REASON, const std::string&> onDisconnected;
    engine::Event<const N_Packet&> onPacketReceived;
    /// Never raised.
    engine::Event<> onRetry;
    engine::Event<int> onWaitResponse;

    std::string DEVICE_ID;
    std::string DEVICE_OS;
    std::string DEVICE_NAME;
    /// The account's credentials, put here by the game controller before connecting; kept in
    /// memory only and never logged.
    std::string uniqueId;
    std::string token;
    /// The server list's address with the query "v=" still open.
    std::string URL_CONFIG;
    bool isLoggedIn = false;
    bool isInit = false;
    /// Set after a kick: no connecting, sending, watchdogs or clock until a region is chosen.
    bool mustQuit = false;
    /// Answers still outstanding.
    int packetSeq = 0;
    /// Milliseconds left on the response watchdog; negative: disarmed.
    std::int64_t remainingTime = -1;
    /// The platform plug-in's login footer, copied into each login record.
    std::string FOOTER;
    /// The fields of the last server list parsed.
    std::vector<std::string> configs;
    std::vector<B_Server> servers;
    /// A server list with a valid port has been parsed since the start.
    bool hasServerList = false;
    bool isRetryRunning = false;
    float connectingTime = 0;
    /// The latest client version the server reported; -1 until then.
    int serverVersion = -1;
    float syncDelta = 0;
    int reachLimitCounter = 0;
    /// Failed server-list fetches (or invalid lists) in a row; sets the pause before the next.
    int configFailures = 0;

    /// The one client: the known one, else the first in the scenes, else a new object
    /// "X_Client" kept across scene loads; its children are made when missing (the tables'
    /// holder only while the run has none). Null without a running engine.
    static engine::Ref<X_Client> Instance();
    static engine::Ref<X_CommandManager> CommandManager();
    /// The tables' holder (`X_DatabaseManager::Instance`), made with the client when missing.
    static engine::Ref<X_DatabaseManager> DatabaseManager();

    bool IsConnected() const;
    static int GetVersion() { return VERSION; }
    /// The server knows a newer client version.
    bool NEED_UPDATE() const { return serverVersion >= 0 && VERSION < serverVersion; }

    /// Creates the real-time client and its listeners (not while initialised or after a kick).
    void Init();
    /// Connects to `serverAddress`; with none, picks the stored region or opens the selection.
    void Connect();
    /// Reconnects from scratch one physics step later; a newer call replaces a pending one.
    void Retry();
    /// Disconnects, drops the client and makes a fresh one.
    void resetConnection();
    void Disconnect() { resetConnection(); }
    void resetConnectionNoInit();
    /// With a client that is not connected: reset and report UNKNOWN "force by client".
    void ForceDisconnectByClient();
    void FailedReconnection();
    void PostLogin();
    /// Hands a request to the real-time client: false when there is no client, it is not
    /// connected, or (extension requests) no login has been answered yet.
    bool Send(const engine::realtime::Request& request);

    /// Fetches the server list over HTTPS (certificate checked). Failures and empty answers try
    /// again after a pause that doubles up to `CONFIG_RETRY_CAP_SECONDS`, and show the
    /// start-up's retry popup.
    void CheckConfig();
    /// Replaces the server list from its ';'-separated fields: false (nothing changed) when the
    /// port is not a number from 1 to 65535. Otherwise sets the port, clears the address and
    /// parses every complete group of five fields into `servers`.
    bool ApplyServerList(const std::vector<std::string>& fields);
    /// `ServerList::Split`.
    static std::vector<std::string> SplitServerList(const std::string& text) { return ServerList::Split(text); }
    /// `ServerList::Parse`.
    static bool ParseServerList(const std::vector<std::string>& fields, const std::string& builtInAddress, int& port,
                                std::vector<B_Server>& records) {
        return ServerList::Parse(fields, builtInAddress, port, records);
    }
    /// The fetch found the list unusable: counts a failure, shows the retry popup and fetches
    /// again after the pause.
    void ServerListRejected();
    /// Works out the address of the region `name` (a record of `servers` with a non-empty IPv4
    /// field): the built-in IPv4 address, or on a NAT64 network the region's IPv6 address or the
    /// one the resolver synthesises for its host name. Awaitable; an unknown name changes
    /// nothing. `LastChoiceFound` tells the caller which it was.
    engine::Routine SetIPByName(std::string name);
    bool LastChoiceFound() const { return lastChoiceFound; }
    /// The NAT64 address among look-up `answers` that carries `ipv4` in its low 32 bits, not
    /// link-local; "" when there is none (or no server list was parsed).
    std::string isIPV6(const std::string& ipv4, const std::vector<engine::IpAddress>& answers) const;
    /// `ServerRegion::IPv4AsIPv6Groups`.
    static std::string IP4ToIP6(const std::string& ipv4) { return ServerRegion::IPv4AsIPv6Groups(ipv4); }
    /// `ServerRegion::PortOf`.
    static int PortOfRegion(const std::string& name) { return ServerRegion::PortOf(name); }

    // Listeners of the real-time client's events.
    void OnConnection(const engine::realtime::RealtimeEvent& e);
    void OnConnectionUDP(const engine::realtime::RealtimeEvent& e);
    void OnConnectionLost(const engine::realtime::RealtimeEvent& e);
    void OnExtensionResponse(const engine::realtime::RealtimeEvent& e);
    void OnConnectionRetry(const engine::realtime::RealtimeEvent& e);
    void OnConnectionResume(const engine::realtime::RealtimeEvent& e);
    void OnModeratorMessage(const engine::realtime::RealtimeEvent& e);
    void OnSocketError(const engine::realtime::RealtimeEvent& e);
    void OnLogin(const engine::realtime::RealtimeEvent& e);
    void OnLoginError(const engine::realtime::RealtimeEvent& e);
    void OnRoomJoined(const engine::realtime::RealtimeEvent& e);
    void OnRoomJoinedError(const engine::realtime::RealtimeEvent& e);
    void OnPingPong(const engine::realtime::RealtimeEvent& e);

    /// The real-time client, or null (tests).
    engine::realtime::RealtimeClient* SocketClient() const { return socketClient.get(); }

    X_Client();
    ~X_Client() override;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    engine::Routine RetrySequence();
    engine::Routine RetryCheck();
    engine::Routine RegionStep(std::string name);
    engine::Routine FetchConfig(double delaySeconds);
    void OnServerListFetched(const engine::HttpRequest& request);
    void _onPacketReceived(N_Packet packet);
    void ApplyConfiguration();
    void DropClient();
    engine::realtime::ConfigData ConnectionConfig() const;

    std::unique_ptr<engine::realtime::RealtimeClient> socketClient;
    /// Clients replaced while their own events were being delivered; freed at the next frame.
    std::vector<std::unique_ptr<engine::realtime::RealtimeClient>> retiredClients;
    bool gameServerTls = false;
    std::string extraCaFile;
    bool regionStepRunning = false;
    bool lastChoiceFound = false;
    engine::RoutineHandle retrySequence;
    engine::RoutineHandle retryCheck;
    engine::RoutineHandle configFetch;
};
ENGINE_FIELDS(X_Client, serverAddress, serverPortTCP, serverZone, LIMIT_CONNECTING_TIME, LIMIT_SENDING_TIME)
