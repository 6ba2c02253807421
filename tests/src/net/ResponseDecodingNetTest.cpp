/*
 * Sends requests through a logged-in client to a scripted devserver and checks the packets, client
 * fields and disconnect events that come back. A test starts the game, loads its script into the
 * server, connects and logs in, then sends a request and steps frames, so the script is in place
 * before the first request. What the client raises collects in events, read by position or by
 * packet code. For the large table, decodingrows supplies both the script and the check of each
 * row, so the two have to agree.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "../data/TestTables.h"
#include "ClientNetFixture.h"
#include "DecodingRows.h"
#include "data/X_DatabaseManager.h"
#include "engine/realtime/Requests.h"
#include "net/X_Client.h"
#include "tools/devserver/Script.h"

namespace {

using DISCONNECTED = NetworkEnum::DISCONNECTED_REASON;

// The game-server client against the devserver answering from its decoding script: every answer
// crosses the wire, is decoded by the client and reaches its listener as the row expects.
class ResponseDecodingNetTest : public nettest::ClientNetFixture {
protected:
    void SetUp() override {
        ClientNetFixture::SetUp();
        X_Client::DatabaseManager()->tables = testtables::MakeTables();
    }

    // Malformed JSON throws in parse before the server is touched, while a script that parses but
    // is refused gives its reason in error. A failed ASSERT leaves only this helper: the calling
    // test runs on, already marked as failed.
    void LoadScript(const std::string& text) {
        std::string error;
        ASSERT_TRUE(devserver::LoadScript(nlohmann::ordered_json::parse(text), server, nullptr, error)) << error;
    }

    // The reason is pasted into the JSON unescaped, so it must hold no quotes or backslashes. The
    // answer for "cheating" is {"kick": "cheating"}.
    void ExpectKick(const std::string& reason, DISCONNECTED expected, const std::string& text) {
        StartGame();
        LoadScript(R"({"requests": [{"cmd": "act", "c": 911, "responses": [{"kick": ")" + reason + R"("}]}]})");
        ConnectAndLoginClient();
        ASSERT_TRUE(SendRequest("act", 911));
        ASSERT_TRUE(FramesUntil([&] { return !events.disconnects.empty(); }));
        EXPECT_EQ(events.disconnects[0].first, expected);
        EXPECT_EQ(events.disconnects[0].second, text);
        StepFrames(3);
        EXPECT_EQ(events.disconnects.size(), 1u);   // the lost reason "kick" raises nothing more
        EXPECT_TRUE(Client()->mustQuit);
        // The kick reaches the listener as a disconnect event and not also as a packet.
        EXPECT_EQ(events.PacketsOf(N_Constants::REQUEST::CODE::KICK), 0u);
    }

    // Without a value the key "c" is left out of the parameters altogether, which differs from
    // sending 0.
    bool SendRequest(const std::string& cmd, std::optional<int> c) {
        engine::realtime::ExtensionRequest request;
        request.cmd = cmd;
        if (c) request.params.PutInt("c", *c);
        return Client()->Send(request);
    }
};

TEST_F(ResponseDecodingNetTest, EveryRowArrivesAsItsPacketsThroughTheClient) {
    StartGame();
    std::string error;
    ASSERT_TRUE(devserver::LoadScriptFile(decodingrows::ScriptPath(), server, nullptr, error)) << error;
    ConnectAndLoginClient("player-1", "token-1");
    for (const decodingrows::Row& row : decodingrows::Rows()) {
        SCOPED_TRACE(decodingrows::Name(row.cmd, row.c));
        // Both counts are taken before sending, so the row looks only at what follows. The request
        // count is compared with "at least" because a time sync may arrive in the same frames.
        const std::size_t requests = server.Requests().size();
        const std::size_t before = events.packets.size();
        ASSERT_TRUE(SendRequest(row.cmd, row.c));
        StepFrames(3);   // the request, its answer, its delivery
        ASSERT_GE(server.Requests().size(), requests + 1);
        // The client's own periodic time syncs (answered by the script too) and the lag
        // monitor's packets come in between; only the answer to this row's request counts.
        std::vector<N_Packet> delivered;
        for (std::size_t i = before; i < events.packets.size(); ++i) {
            const N_Constants::REQUEST::CODE code = events.packets[i].code;
            if (code == N_Constants::REQUEST::CODE::NONE) continue;
            if (code != N_Constants::REQUEST::CODE::SYNC_TIME || row.cmd == "st") delivered.push_back(events.packets[i]);
        }
        // Syncs share one code, so the "st" row cannot tell its answer from the client's own and
        // keeps the newest: of three, the first two go. The size test also keeps end() - 1 from
        // being formed on an empty vector.
        if (row.cmd == "st" && delivered.size() > 1) delivered.erase(delivered.begin(), delivered.end() - 1);
        row.check(delivered);
    }
    // The effects of the answers on the client.
    const engine::Ref<X_Client> client = Client();
    // These fields hold what the rows left behind, so they are read once, after the last row.
    EXPECT_GE(client->currentTime, 1767225600000.0);
    EXPECT_EQ(client->uniqueId, "bound-account-7");
    EXPECT_EQ(client->token, "bound-token-7");
    EXPECT_EQ(client->serverVersion, 72);
    EXPECT_EQ(client->packetSeq, 0);
    EXPECT_TRUE(events.disconnects.empty());
}

TEST_F(ResponseDecodingNetTest, APostLoginAnswerAskingForAFreshConnectionReconnectsAndDeliversNothing) {
    StartGame();
    LoadScript(R"({"requests": [{"cmd": "r", "responses": [{"params": {"nrc": 1, "j": {"$json": {"Torqas": "GD001"}}}}]}]})");
    ConnectAndLoginClient();
    ASSERT_TRUE(SendRequest("r", std::nullopt));
    StepFrames(3);
    EXPECT_EQ(events.PacketsOf(N_Constants::REQUEST::CODE::POST_LOGIN), 0u);
    EXPECT_TRUE(LogContains(engine::LogLevel::WARNING, "Trigerring Retry Mechanism"));
}

TEST_F(ResponseDecodingNetTest, AScriptedKickForASecondLoginRaisesDualLogin) {
    ExpectKick("dual_login", DISCONNECTED::DUAL_LOGIN, "");
}

TEST_F(ResponseDecodingNetTest, AScriptedKickForAnotherReasonRaisesKickedWithIt) {
    ExpectKick("cheating", DISCONNECTED::KICKED, "cheating");
}

} // namespace
