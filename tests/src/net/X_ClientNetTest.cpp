/*
 * Drives the game client over real loopback sockets against a scripted web front and game server,
 * from fetching the server list to login, time syncs, drops, kicks and timeouts. FullRoad walks
 * the whole start-up and leaves a logged-in client; several tests begin there and then disturb the
 * connection. The fixture records callbacks in events, so a test clears the recorded entries
 * before a new phase and then steps frames until the expected one appears. Answers are scripted on
 * server or web before the client sends the matching request.
 */
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "ClientNetFixture.h"
#include "control/Initializer.h"
#include "data/UserDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/realtime/RealtimeClient.h"
#include "foundation/SLogger.h"
#include "ui/framework/UIManager.h"

namespace {

using engine::realtime::ParamObject;
using CONNECTION_RESULT = NetworkEnum::CONNECTION_RESULT;
using REASON = NetworkEnum::DISCONNECTED_REASON;
using CODE = N_Constants::REQUEST::CODE;

// Milliseconds since 1970, the same unit as currentTime, so one second of play adds 1000 to it.
constexpr std::int64_t SERVER_NOW = 1767225600000;

class X_ClientNetTest : public nettest::ClientNetFixture {
protected:
    /// The road of the app: the list fetched over HTTPS, the stored region chosen, connect,
    /// login, post-login, time syncs.
    void FullRoad() {
        StartGame();
        server.On("st", [](const devserver::Request&, devserver::Reply& reply) {
            reply.Answer(ParamObject().PutLong("t", SERVER_NOW));
        });
        // A post-login answer that carries only the daily reward: one packet.
        server.On("r", [](const devserver::Request&, devserver::Reply& reply) {
            reply.Answer(ParamObject().PutInt("s", 1).PutUtfString("j1", R"({"r":""})"));
        });
        server.On("act", 445, [](const devserver::Request&, devserver::Reply& reply) {
            reply.Answer(ParamObject().PutInt("c", 445).PutInt("lv", 72));
        });
        // The Initializer turns the fetched text into the client's region list, so it has to exist
        // before the answer to CheckConfig arrives.
        engine::GameObject::Create("Start")->AddComponent<Initializer>();
        engine::Ref<X_Client> client = Client();
        Credentials();
        UserDataManager::Instance()->SetInitReg("SEA");
        client->Init();
        client->CheckConfig();
        client->Connect();   // before the list arrived: the stored region waits for it
        ASSERT_TRUE(FramesUntil([&] { return !events.connections.empty(); }, 300));
        ASSERT_EQ(events.connections[0], CONNECTION_RESULT::SUCCESS);

        const auto fetched = web.Requests();
        // Exactly one fetch: Connect waits for the list that CheckConfig already asked for and
        // does not request its own.
        ASSERT_EQ(fetched.size(), 1u);
        EXPECT_EQ(fetched[0].path, X_Client::SERVER_LIST_PATH);
        EXPECT_EQ(fetched[0].params.find("v")->second, "71");
        EXPECT_EQ(fetched[0].params.count("a"), 1u);
        ASSERT_EQ(client->servers.size(), 1u);
        EXPECT_EQ(client->serverAddress, "127.0.0.1");
        EXPECT_EQ(client->serverPortTCP, server.Port());
        EXPECT_EQ(UserDataManager::Instance()->GetDefReg(), "SEA");

        N_Login login;
        login.uniqueId(client->uniqueId);
        login.token(client->token);
        login.deviceId(client->DEVICE_ID);
        login.VERSION(X_Client::GetVersion());
        X_Client::CommandManager()->Login(login, "en");
        ASSERT_TRUE(FramesUntil([&] { return client->isLoggedIn; }));
        ASSERT_EQ(events.logins.size(), 1u);
        EXPECT_EQ(events.logins[0], NetworkEnum::LOGIN_RESULT::SUCCESS);
        // The payload is a std::any, and any_cast throws if it holds another type, so this line
        // also checks that a successful login delivers a shared P_User.
        const auto user = std::any_cast<std::shared_ptr<P_User>>(events.loginData[0]);
        EXPECT_EQ(user->id, 7);
        EXPECT_EQ(user->nc, 1);
        EXPECT_EQ(server.Logins().at(0).params.GetInt("v"), 71);

        client->PostLogin();
        // Waiting for the ACTIVITY packet leaves time for the POST_LOGIN one to be counted too.
        // With both answered, packetSeq is back at 0, which means no request is outstanding.
        ASSERT_TRUE(FramesUntil([&] { return events.PacketsOf(CODE::ACTIVITY) == 1; }));
        EXPECT_EQ(events.PacketsOf(CODE::POST_LOGIN), 1u);
        EXPECT_EQ(client->packetSeq, 0);
    }
};

// A TLS variant of the fixture: the configuration asks for TLS to the game server.
class X_ClientGameTlsNetTest : public nettest::ClientNetFixture {
protected:
    X_ClientGameTlsNetTest() : nettest::ClientNetFixture(true) {}
};

TEST_F(X_ClientNetTest, TheRoadFromTheServerListToTimeSyncs) {
    FullRoad();
    engine::Ref<X_Client> client = Client();
    // Time sync every 20 seconds while logged in; the clock runs on between them.
    Step(20.5);
    // 20.5 s passes the first 20 s interval but not the second, so exactly one sync has gone out.
    EXPECT_EQ(server.CountRequests("st"), 1u);
    ASSERT_TRUE(FramesUntil([&] { return client->currentTime > 0; }));
    const double synced = client->currentTime;
    EXPECT_GE(synced, static_cast<double>(SERVER_NOW));
    Step(1);
    // The clock advances by frame time, so it may be off by a fraction of a frame at each end; 40
    // ms is a little over two frames at 60 a second.
    EXPECT_NEAR(client->currentTime - synced, 1000.0, 40.0);
    Step(20);
    // More than 41 s have now run since login: the sync due at 40 s is out, the one due at 60 s is
    // not.
    EXPECT_EQ(server.CountRequests("st"), 2u);
    EXPECT_FALSE(client->NEED_UPDATE());
}

TEST_F(X_ClientNetTest, ADroppedConnectionIsRetriedAndResumed) {
    FullRoad();
    engine::Ref<X_Client> client = Client();
    // Removes the SUCCESS entry left by FullRoad, so that front() and back() below speak only of
    // the drop.
    events.connections.clear();
    server.DropConnection("u-1");
    ASSERT_TRUE(FramesUntil([&] { return !events.connections.empty() && events.connections.back() == CONNECTION_RESULT::RESUME; }, 600));
    EXPECT_EQ(events.connections.front(), CONNECTION_RESULT::RETRY);
    // A drop that ends in a resume is reported through the connection results alone; listeners for
    // disconnects hear nothing.
    EXPECT_TRUE(events.disconnects.empty());
    // A request after the resume shows that the connection carries traffic again, not merely that
    // its state says so.
    X_Client::CommandManager()->SyncTime();
    ASSERT_TRUE(FramesUntil([&] { return events.PacketsOf(CODE::SYNC_TIME) == 1; }));
    EXPECT_TRUE(client->IsConnected());
}

TEST_F(X_ClientNetTest, IdleManualAndKickFollowTheLostReasonTable) {
    FullRoad();
    engine::Ref<X_Client> client = Client();

    // Idle: reset and IDLE.
    server.Disconnect("u-1", "idle");
    ASSERT_TRUE(FramesUntil([&] { return !events.disconnects.empty(); }));
    EXPECT_EQ(events.disconnects.back(), std::make_pair(REASON::IDLE, std::string()));
    EXPECT_FALSE(client->isLoggedIn);
    // The reset throws away the login but initialises the client again, so the next connect needs
    // no separate Init.
    EXPECT_TRUE(client->isInit);

    // Manual: MANUAL, the client is kept.
    ConnectAndLoginClient();
    events.disconnects.clear();
    // The pointer is kept to compare identity later: a manual disconnect must leave this very
    // object in place, unlike the idle case, which resets.
    engine::realtime::RealtimeClient* kept = client->SocketClient();
    kept->Disconnect();
    ASSERT_TRUE(FramesUntil([&] { return !events.disconnects.empty(); }));
    EXPECT_EQ(events.disconnects.back(), std::make_pair(REASON::MANUAL, std::string()));
    EXPECT_EQ(client->SocketClient(), kept);

    // Kick: the "kick" answer reports the kick; the lost reason "kick" only stops the client.
    client->resetConnection();
    ConnectAndLoginClient();
    events.disconnects.clear();
    server.Kick("u-1", "banned for a test");
    ASSERT_TRUE(FramesUntil([&] { return client->mustQuit; }));
    // Extra frames give the lost connection that follows the kick time to arrive. If it were
    // reported as well, the size check below would find two entries.
    StepFrames(5);
    ASSERT_EQ(events.disconnects.size(), 1u);
    EXPECT_EQ(events.disconnects[0], std::make_pair(REASON::KICKED, std::string("banned for a test")));
    // Inert now: no connecting, no syncs.
    Credentials();
    client->Connect();
    // 21 s is longer than the 20 s sync interval, so a client that still kept time would have sent
    // one. None of the logins before lasted long enough to add to the count.
    Step(21);
    EXPECT_EQ(server.CountRequests("st", std::nullopt), 0u);
}

TEST_F(X_ClientNetTest, ConnectWhileConnectingRestartsAndPortZeroBecomesTheDefault) {
    StartGame();
    engine::Ref<X_Client> client = Client();
    Credentials();
    client->serverAddress = "127.0.0.1";
    // Connect replaces port 0 with 9933 before it starts, so the change is visible right after the
    // call, without a frame.
    client->serverPortTCP = 0;
    client->Init();
    client->Connect();
    EXPECT_EQ(client->serverPortTCP, 9933);
    EXPECT_EQ(client->packetSeq, -1);
    // No frame has run since Connect, so the attempt on 9933 is still open and the second call
    // really meets a connecting client.
    ASSERT_TRUE(client->SocketClient()->IsConnecting());
    // Clearing the log ties the warning searched for below to the second Connect. The search text
    // is spelled as the client writes it.
    GetEngine().GetLog().Clear();
    client->serverPortTCP = server.Port();
    client->Connect();
    EXPECT_TRUE(LogContains(engine::LogLevel::WARNING, "Trigerring Retry Mechanism"));
    // The retry drops the connecting client and connects the configured port.
    ASSERT_TRUE(FramesUntil([&] {
        return !events.connections.empty() && events.connections.back() == CONNECTION_RESULT::SUCCESS;
    }, 300));
    EXPECT_TRUE(client->IsConnected());
}

/// A loopback port that takes connections and never answers them.
class SilentListener {
public:
    // The socket listens but nothing calls accept. The system completes the TCP handshake from the
    // backlog, so the client gets a connection that stays mute instead of a refusal, and only its
    // own timeout can end the attempt.
    SilentListener() {
        fd = ::socket(AF_INET, SOCK_STREAM, 0);
        // Zero initialisation leaves sin_port at 0, which makes bind choose a free port;
        // getsockname then reads back which one it was.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        ::listen(fd, 16);
        socklen_t length = sizeof(address);
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
    }
    ~SilentListener() { ::close(fd); }
    int fd = -1;
    int port = 0;
};

TEST_F(X_ClientNetTest, ThreeConnectExpiriesLogOutAndALoggedInFrameStartsTheCountAgain) {
    SilentListener silent;
    engine::Ref<X_Client> client = Client();
    Credentials();
    client->serverAddress = "127.0.0.1";
    client->serverPortTCP = silent.port;
    client->Init();
    client->Connect();
    // Each step of 8.1 s is just long enough for one connect attempt to expire, so the counter
    // rises by one per step.
    Step(8.1);
    EXPECT_EQ(client->reachLimitCounter, 1);
    Step(8.1);
    EXPECT_EQ(client->reachLimitCounter, 2);
    // A logged-in frame between expiries starts again.
    client->isLoggedIn = true;
    // One frame is enough, since the counter is cleared in the frame update while isLoggedIn is
    // true. The flag is set by hand because no login can succeed here.
    StepFrames(1);
    client->isLoggedIn = false;
    EXPECT_EQ(client->reachLimitCounter, 0);
    Step(8.1);
    Step(8.1);
    // Four expiries have happened in all, but only the two since the logged-in frame count, so the
    // address is still there.
    EXPECT_EQ(client->reachLimitCounter, 2);
    EXPECT_EQ(client->serverAddress, "127.0.0.1");
    Step(8.1);
    // The third expiry in a row logs out: the address is cleared and the list fetched again.
    EXPECT_EQ(client->reachLimitCounter, 0);
    // The counter is cleared with the third expiry, but the address and the new fetch are checked
    // only after another half second of frames.
    Step(0.5);
    EXPECT_EQ(client->serverAddress, "");
    EXPECT_GE(web.Requests().size(), 1u);
}

TEST_F(X_ClientNetTest, FailedFetchesRetryWithAGrowingPauseAndShowTheRetryPopup) {
    StartGame();
    // The route handler writes this while the test polls it, so it is atomic in case the web front
    // answers on its own thread.
    std::atomic<int> calls{0};
    web.Route("GET", devserver::WebFront::SERVER_LIST_PATH, [&calls, this](const devserver::WebRequest&) {
        devserver::WebResponse response;
        // The incremented value is copied once, so the whole chain below judges the same call
        // number. It gives three kinds of failure in turn, an error status, an empty body and an
        // unusable port, then a good list.
        const int n = ++calls;
        if (n == 1) response.status = 500;
        else if (n == 2) response.body = "";
        else if (n == 3) response.body = "x;0;SEA;localhost;xxx;1;UP";   // a port of 0
        else response.body = devserver::WebFront::ServerListText(server.Port(), {{"SEA"}});
        return response;
    });
    engine::Ref<Initializer> start = engine::GameObject::Create("Start")->AddComponent<Initializer>();
    engine::Ref<X_Client> client = Client();
    client->CheckConfig();
    ASSERT_TRUE(FramesUntil([&] { return calls == 1 && client->configFailures == 1; }));
    EXPECT_TRUE(start->retryPopupShown);
    // 1 s, then 2 s, then 4 s between the fetches.
    Step(0.9);
    EXPECT_EQ(calls, 1);
    ASSERT_TRUE(FramesUntil([&] { return calls == 2 && client->configFailures == 2; }, 30));
    Step(1.9);
    EXPECT_EQ(calls, 2);
    // The wait is on configFailures, not calls, because the request is counted before the client
    // has read and rejected the answer.
    ASSERT_TRUE(FramesUntil([&] { return client->configFailures == 3; }, 30));
    EXPECT_EQ(calls, 3);
    EXPECT_TRUE(client->servers.empty());
    Step(3.9);
    EXPECT_EQ(calls, 3);
    ASSERT_TRUE(FramesUntil([&] { return client->servers.size() == 1; }, 60));
    EXPECT_EQ(calls, 4);
    // A usable list resets the failure count, so a later failure starts again from the shortest
    // pause.
    EXPECT_EQ(client->configFailures, 0);
    EXPECT_FALSE(start->retryPopupShown);
}

TEST_F(X_ClientNetTest, NoLogLineCarriesTheTokenPasswordOrUniqueId) {
    // The network log writes its request lines only in debug mode. The flag is static and outlives
    // this test, so it is switched off again below.
    server::SLogger::isDebug = true;
    ExpectError("[SLOGGER > ERROR]");   // the network logger's connection lines are error-level by design
    FullRoad();
    N_Login binding;
    binding.uniqueId("u-1");
    binding.token("tok-secret-1");
    // The handler sends no answer; what matters is that the outgoing request, with the binding's
    // token and id in it, passes through the log.
    server.On("act", 442, [](const devserver::Request&, devserver::Reply&) {});
    X_Client::CommandManager()->DoActivity(Enums::ACTIVITY_COMMAND::BIND_ACCOUNT, false, "", &binding, 0);
    binding.print();
    StepFrames(3);
    server::SLogger::isDebug = false;
    // Without this check the two searches below would also pass if nothing had been logged at all.
    EXPECT_TRUE(LogContains(engine::LogLevel::WARNING, "[SLOGGER > NETWORK(OUT)]"));   // requests were logged
    EXPECT_FALSE(GetEngine().GetLog().AnyContains("tok-secret-1"));
    EXPECT_FALSE(GetEngine().GetLog().AnyContains("u-1"));
}

TEST_F(X_ClientGameTlsNetTest, TheGameConnectionUsesTlsWhenConfigured) {
    StartGame();
    engine::Ref<X_Client> client = Client();
    ConnectAndLoginClient();
    EXPECT_TRUE(client->isLoggedIn);
    // A name the certificate does not carry is refused.
    client->resetConnection();
    // The first login left a SUCCESS entry, which would end the wait below before the second
    // attempt had a result.
    events.connections.clear();
    client->serverHostName = "other.example";
    client->Connect();
    ASSERT_TRUE(FramesUntil([&] { return !events.connections.empty(); }, 300));
    // The host name is what the certificate is checked against, so a wrong name fails the
    // connection even though the same server is listening.
    EXPECT_EQ(events.connections.back(), CONNECTION_RESULT::FAILED);
}

// The app's configuration trusts only the system's CAs here: the loopback front's certificate
// does not verify, so no list arrives.
class X_ClientUntrustedNetTest : public nettest::ClientNetFixture {
protected:
    // The first argument leaves the game connection without TLS; the second keeps the web front's
    // certificate from being accepted.
    X_ClientUntrustedNetTest() : nettest::ClientNetFixture(false, false) {}
};

TEST_F(X_ClientUntrustedNetTest, TheServerListNeedsAVerifiedCertificate) {
    StartGame();
    engine::GameObject::Create("Start")->AddComponent<Initializer>();
    engine::Ref<X_Client> client = Client();
    client->CheckConfig();
    // At least one, not exactly one: a failed fetch is repeated after a pause, so the count may
    // already have grown.
    ASSERT_TRUE(FramesUntil([&] { return client->configFailures >= 1; }));
    EXPECT_TRUE(client->servers.empty());
    EXPECT_TRUE(LogContains(engine::LogLevel::WARNING, "server list"));
}

} // namespace
