#pragma once
// For test programs only (GoogleTest): a fixture that runs a devserver beside a headless engine.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/realtime/RealtimeClient.h"
#include "engine/testing/EngineTest.h"
#include "engine/testing/TempFolder.h"
#include "engine/testing/TestCertificates.h"
#include "tools/devserver/DevServer.h"

namespace devserver::testing {

/// The test certificates (EC P-256: a CA and a server certificate for DNS:localhost,
/// IP:127.0.0.1 and IP:::1), made once per test process because key generation is slow.
inline const engine::testing::TestCertificates& SharedCertificates() {
    static const engine::testing::TestCertificates certificates(engine::testing::TempFolder::UniquePath("certs-devserver"));
    return certificates;
}

inline std::string ReadText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

/// A realtime client with a record of every event it delivered.
struct ClientProbe {
    std::unique_ptr<engine::realtime::RealtimeClient> client = std::make_unique<engine::realtime::RealtimeClient>();
    std::vector<engine::realtime::RealtimeEvent> events;

    ClientProbe() {
        ClientProbe* self = this;
        for (int t = 0; t < engine::realtime::EVENT_TYPE_COUNT; ++t) {
            client->AddEventListener(static_cast<engine::realtime::EventType>(t),
                                     engine::Action<const engine::realtime::RealtimeEvent&>::Unowned(
                                         [self](const engine::realtime::RealtimeEvent& e) { self->events.push_back(e); }));
        }
    }
    std::vector<engine::realtime::RealtimeEvent> Of(engine::realtime::EventType type) const {
        std::vector<engine::realtime::RealtimeEvent> out;
        for (const auto& e : events)
            if (e.type == type) out.push_back(e);
        return out;
    }
    bool Has(engine::realtime::EventType type) const { return !Of(type).empty(); }
    /// Commands of the extension responses, in order.
    std::vector<std::string> Answers() const {
        std::vector<std::string> out;
        for (const auto& e : Of(engine::realtime::EventType::EXTENSION_RESPONSE)) out.push_back(e.cmd);
        return out;
    }
};

/// A headless engine and a devserver on an ephemeral loopback port. Requests that nothing
/// handled fail the test at its end. Frames run the settle barrier first, so an answer arrives in
/// the frame after its request.
class DevServerTest : public engine::testing::EngineTest {
protected:
    void TearDown() override {
        for (const std::string& failure : server.TakeFailures()) ADD_FAILURE() << "devserver: " << failure;
        probes.clear();
        server.Stop();
        EngineTest::TearDown();
    }

    /// Starts the devserver; call it from the test (the engine must run first, for the settle barrier).
    void StartServer(DevServerOptions options = {}) {
        std::string error;
        ASSERT_TRUE(server.Start(std::move(options), error)) << error;
    }

    /// TLS options with the shared test certificates.
    static DevServerOptions TlsOptions() {
        DevServerOptions options;
        options.tls = true;
        options.certificatePem = ReadText(SharedCertificates().CertFile());
        options.privateKeyPem = ReadText(SharedCertificates().KeyFile());
        return options;
    }

    engine::realtime::ConfigData Config() const {
        engine::realtime::ConfigData c;
        c.host = "127.0.0.1";
        c.port = server.Port();
        c.zone = "XZone";
        return c;
    }

    ClientProbe& NewClient() {
        probes.push_back(std::make_unique<ClientProbe>());
        return *probes.back();
    }

    /// Engine frames, each followed by every client's event processing (as the app's Update does).
    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) {
            StepFrames(1);
            for (auto& p : probes) p->client->ProcessEvents();
        }
    }

    void ConnectAndLogin(ClientProbe& p, const std::string& user, engine::realtime::ConfigData config) {
        p.client->Connect(config);
        Frames();
        ASSERT_TRUE(p.Has(engine::realtime::EventType::CONNECTION));
        ASSERT_TRUE(p.Of(engine::realtime::EventType::CONNECTION).back().success)
            << p.Of(engine::realtime::EventType::CONNECTION).back().errorMessage;
        engine::realtime::LoginRequest login;
        login.userName = user;
        ASSERT_TRUE(p.client->Send(login));
        Frames();
        ASSERT_TRUE(p.Has(engine::realtime::EventType::LOGIN));
    }
    void ConnectAndLogin(ClientProbe& p, const std::string& user) { ConnectAndLogin(p, user, Config()); }

    bool Send(ClientProbe& p, const std::string& cmd, std::optional<int> c = std::nullopt) {
        engine::realtime::ExtensionRequest r;
        r.cmd = cmd;
        if (c) r.params.PutInt("c", *c);
        return p.client->Send(r);
    }

    DevServer server;
    std::vector<std::unique_ptr<ClientProbe>> probes;
};

} // namespace devserver::testing
