/*
 * Checks server address entry from three sides: text split into host and port, the local-play
 * button, and an address fetched from the web front. The split test calls a static function and
 * needs no engine. The two fixture tests attach the panel to a game object, trigger it, and step
 * frames until the shared X_Client instance holds the new address and port, because both actions
 * finish some frames later.
 */
#include "net/SetIp.h"
#if VEXMAR_DEV_TOOLS
#include <gtest/gtest.h>

#include "ClientNetFixture.h"
#include "control/AppScenes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/testing/EngineTest.h"
#include "net/X_Client.h"

namespace {

TEST(SetIpTest, AddressesSplitAtTheirPortAndIpv6NeedsBrackets) {
    const struct {
        const char* text;
        bool ok;
        const char* host;
        int port;
    } cases[] = {
        {"203.0.113.5:9933", true, "203.0.113.5", 9933},
        {" game.example:9934\n", true, "game.example", 9934},
        {"[2001:db8::5]:9935", true, "2001:db8::5", 9935},
        {"2001:db8::5:9935", false, "", 0},   // a bare IPv6 address cannot be told from its port
        {"203.0.113.5", false, "", 0},
        {"203.0.113.5:", false, "", 0},
        {":9933", false, "", 0},
        {"203.0.113.5:0", false, "", 0},
        {"203.0.113.5:65536", false, "", 0},
        {"[2001:db8::5]9935", false, "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string host;
        int port = 0;
        EXPECT_EQ(SetIp::SplitHostPort(c.text, host, port), c.ok);
        EXPECT_EQ(host, c.host);
        EXPECT_EQ(port, c.port);
    }
}

class SetIpPanelTest : public engine::testing::EngineTest {
protected:
    void OnEngineStarted() override {
        AppScenes::RegisterTypes(GetEngine().GetTypes());
        AppScenes::Register(GetEngine().GetScenes());
    }
};

TEST_F(SetIpPanelTest, LocalPlaySetsTheAddressThenOpensTheMainGame) {
    const engine::Ref<engine::GameObject> go = engine::GameObject::Create("SetIp");
    const engine::Ref<SetIp> panel = go->AddComponent<SetIp>();
    panel->buttonLocal = engine::GameObject::Create("Local");
    panel->ipLocal = "127.0.0.1";
    panel->portLocal = 9940;
    panel->PlayLocal();
    EXPECT_FALSE(panel->buttonLocal->ActiveSelf());
    const engine::Ref<X_Client> client = X_Client::Instance();
    // The click works in two delayed stages: address and port are set within 0.12 s, and the scene
    // with index 1 is active by 0.27 s.
    Step(0.12);
    EXPECT_EQ(client->serverAddress, "127.0.0.1");
    EXPECT_EQ(client->serverPortTCP, 9940);
    Step(0.15);
    EXPECT_EQ(engine::SceneManager::ActiveSceneIndex(), 1);
}

class SetIpNetTest : public nettest::ClientNetFixture {};

TEST_F(SetIpNetTest, TheVersionControlAnswerGivesTheAddressAndPort) {
    // The brackets only separate address from port, so "::1" is stored without them. The panel
    // keeps the port as text, the client as a number.
    web.SetServerList("[::1]:9941");
    const engine::Ref<SetIp> panel = engine::GameObject::Create("SetIp")->AddComponent<SetIp>();
    panel->ConnectServer();
    const engine::Ref<X_Client> client = X_Client::Instance();
    ASSERT_TRUE(FramesUntil([&] { return client->serverPortTCP == 9941; }));
    EXPECT_EQ(client->serverAddress, "::1");
    EXPECT_EQ(panel->ipGet, "::1");
    EXPECT_EQ(panel->portGet, "9941");
}

} // namespace
#endif
