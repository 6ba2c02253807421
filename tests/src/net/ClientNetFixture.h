/*
 * Sets up one test's network world: a web front, a game server and the engine's client, with the
 * client's events recorded for later checks. The constructor starts the front and writes a
 * configuration holding its port, SetUp then starts the engine, and a test calls StartGame before
 * it connects. StartGame publishes the game port through the front's server list, and
 * ConnectAndLoginClient goes straight to that port. Waiting is done by stepping frames until an
 * event or flag appears.
 */
#pragma once
// The game-server client beside a devserver and its HTTPS front, on loopback. The front starts
// before the engine, so the configuration can point the client at it; the game server starts
// after it (the settle barrier).
#include <gtest/gtest.h>

#include <any>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "control/AppScenes.h"
#include "data/N_Login.h"
#include "data/N_Packet.h"
#include "data/P_User.h"
#include "engine/core/Action.h"
#include "foundation/N_Constants.h"
#include "foundation/NetworkEnum.h"
#include "net/X_Client.h"
#include "net/X_CommandManager.h"
#include "tools/devserver/WebFront.h"
#include "tools/devserver/testing/DevServerTest.h"

namespace nettest {

using devserver::testing::ReadText;
using devserver::testing::SharedCertificates;

/// What the client raised, in order.
struct ClientEvents {
    // The vectors are filled in arrival order and are not cleared between steps, except for
    // connections, which ConnectAndLoginClient empties. logins and loginData grow together, so the
    // same index belongs to the same login.
    std::vector<NetworkEnum::CONNECTION_RESULT> connections;
    std::vector<NetworkEnum::LOGIN_RESULT> logins;
    std::vector<std::any> loginData;
    std::vector<std::pair<NetworkEnum::DISCONNECTED_REASON, std::string>> disconnects;
    std::vector<N_Packet> packets;
    std::vector<std::string> configs;

    void Listen(X_Client& client) {
        // The callbacks hold this raw pointer and do not own it, so the recorder must stay at the
        // same address for as long as the client can raise events. Listening twice would record
        // each event twice.
        ClientEvents* self = this;
        client.onConnectionCompleted.Add(engine::Action<NetworkEnum::CONNECTION_RESULT>::Unowned(
            [self](NetworkEnum::CONNECTION_RESULT r) { self->connections.push_back(r); }));
        client.onLoginCompleted.Add(engine::Action<NetworkEnum::LOGIN_RESULT, const std::any&>::Unowned(
            [self](NetworkEnum::LOGIN_RESULT r, const std::any& data) {
                self->logins.push_back(r);
                self->loginData.push_back(data);
            }));
        client.onDisconnected.Add(engine::Action<NetworkEnum::DISCONNECTED_REASON, const std::string&>::Unowned(
            [self](NetworkEnum::DISCONNECTED_REASON r, const std::string& text) { self->disconnects.emplace_back(r, text); }));
        client.onPacketReceived.Add(engine::Action<const N_Packet&>::Unowned(
            [self](const N_Packet& p) { self->packets.push_back(p); }));
    }
    std::size_t PacketsOf(N_Constants::REQUEST::CODE code) const {
        std::size_t n = 0;
        for (const N_Packet& p : packets) n += p.code == code ? 1 : 0;
        return n;
    }
};

class ClientNetFixture : public devserver::testing::DevServerTest {
protected:
    explicit ClientNetFixture(bool gameTls = false, bool trustTestCa = true) : gameTls(gameTls) {
        // The result and error text are kept for SetUp, because a fatal assertion cannot be used
        // in a constructor.
        std::string error;
        webStarted = web.Start("127.0.0.1", 0, ReadText(SharedCertificates().CertFile()),
                               ReadText(SharedCertificates().KeyFile()), error);
        webError = error;
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The suite and test names make the file unique, so tests that run side by side do not
        // overwrite each other's configuration.
        configFile = SharedCertificates().Folder() + "/client-" + info->test_suite_name() + "-" + info->name() + ".json";
        // Port 0 let the system choose, so the addresses are built from the port the front
        // actually got. Without trust in the test authority, extraCaFile is left empty.
        nlohmann::json config = {
            {"services", {{"platformBase", "https://localhost:" + std::to_string(web.Port())}, {"gameServerAddress", "127.0.0.1"},
                          {"voucherBase", "https://localhost:" + std::to_string(web.Port()) + "/voucher"}, {"newsHosts", "localhost"}}},
            {"net", {{"extraCaFile", trustTestCa ? SharedCertificates().CaFile() : std::string()}, {"gameServerTls", gameTls}}},
        };
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the engine starts in SetUp.
        std::ofstream(configFile) << config.dump();
    }

    void SetUp() override {
        ASSERT_TRUE(webStarted) << webError;
        DevServerTest::SetUp();
    }

    void TearDown() override {
        // Problems noticed inside the front are turned into test failures here, so a test can fail
        // even when its own checks passed.
        for (const std::string& failure : web.Failures()) ADD_FAILURE() << "web front: " << failure;
        web.Stop();
        DevServerTest::TearDown();
    }

    void OnEngineStarted() override {
        AppScenes::RegisterTypes(GetEngine().GetTypes());
        N_Constants::REQUEST::InitDict();
    }

    /// The game server (TLS when the client uses it), with logins that answer a player record.
    void StartGame(devserver::DevServerOptions options = {}) {
        if (gameTls) {
            // With TLS the options are rebuilt from TlsOptions and only manualClock and
            // idleSeconds are carried over. A test that sets another field has to add it here for
            // it to count.
            devserver::DevServerOptions tls = TlsOptions();
            tls.manualClock = options.manualClock;
            tls.idleSeconds = options.idleSeconds;
            options = tls;
        }
        StartServer(options);
        server.OnLogin([](const engine::realtime::IncomingLogin&) {
            engine::realtime::LoginAnswer answer;
            answer.params.PutUtfString("j", R"({"id":7,"n":"Ann"})");
            return answer;
        });
        // The port is known only after the server has started, so the list is published last.
        web.SetServerList(devserver::WebFront::ServerListText(server.Port(), {{"SEA"}}));
    }

    /// The client with its events recorded and credentials in place.
    engine::Ref<X_Client> Client() {
        engine::Ref<X_Client> client = X_Client::Instance();
        // The client is a singleton and this accessor is called many times, so the flag keeps the
        // listeners from being added again.
        if (!listening) {
            events.Listen(*client);
            listening = true;
        }
        return client;
    }

    void Credentials(const std::string& uniqueId = "u-1", const std::string& token = "tok-secret-1") {
        Client()->uniqueId = uniqueId;
        Client()->token = token;
    }

    /// Frames until `done` or `maxFrames`.
    template <class F>
    bool FramesUntil(F done, int maxFrames = 120) {
        // The condition is tested before each step and once more after the last, so a result that
        // arrives in the final frame still counts. A condition that already holds steps no frame.
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            StepFrames(1);
        }
        return done();
    }

    /// Address set by hand, then connect and send the login once connected.
    void ConnectAndLoginClient(const std::string& uniqueId = "u-1", const std::string& token = "tok-secret-1") {
        engine::Ref<X_Client> client = Client();
        Credentials(uniqueId, token);
        client->serverAddress = "127.0.0.1";
        client->serverHostName = "localhost";
        client->serverPortTCP = server.Port();
        // Old results are dropped so that a second connect waits for its own outcome and not for
        // the first one's.
        events.connections.clear();
        client->Init();
        client->Connect();
        // A failed assertion returns from this helper alone; a caller that depends on the login
        // has to check for fatal failures itself.
        ASSERT_TRUE(FramesUntil([&] { return !events.connections.empty(); }));
        ASSERT_EQ(events.connections.back(), NetworkEnum::CONNECTION_RESULT::SUCCESS);
        N_Login login;
        login.uniqueId(uniqueId);
        login.token(token);
        login.VERSION(X_Client::GetVersion());
        X_Client::CommandManager()->Login(login, "en");
        ASSERT_TRUE(FramesUntil([&] { return client->isLoggedIn; }));
    }

    bool gameTls = false;
    bool webStarted = false;
    std::string webError;
    bool listening = false;
    devserver::WebFront web;
    ClientEvents events;
};

} // namespace nettest
