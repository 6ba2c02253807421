#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "../data/TestTables.h"
#include "DecodingRows.h"
#include "net/ResponseDecoder.h"
#include "tools/devserver/Script.h"
#include "tools/devserver/testing/DevServerTest.h"

namespace {

using engine::realtime::EventType;

// The devserver answers every request of the answer table from its decoding script; each answer
// crosses the wire and is decoded into the packets its row expects.
class ResponseDecodingNetTest : public devserver::testing::DevServerTest {
protected:
    void LoadScript(const std::string& text) {
        std::string error;
        ASSERT_TRUE(devserver::LoadScript(nlohmann::ordered_json::parse(text), server, nullptr, error)) << error;
    }

    DecodedResponse DecodeLast(devserver::testing::ClientProbe& p) {
        const auto answers = p.Of(EventType::EXTENSION_RESPONSE);
        if (answers.empty()) return {};
        DecodeContext context;
        context.tables = &tables;
        return ResponseDecoder::Decode(answers.back().cmd, answers.back().params, context);
    }

    DatabaseTables tables = testtables::MakeTables();
};

TEST_F(ResponseDecodingNetTest, EveryRowOfTheScriptArrivesAsItsPackets) {
    StartServer();
    std::string error;
    ASSERT_TRUE(devserver::LoadScriptFile(decodingrows::ScriptPath(), server, nullptr, error)) << error;
    auto& p = NewClient();
    ConnectAndLogin(p, "player-1");
    for (const decodingrows::Row& row : decodingrows::Rows()) {
        SCOPED_TRACE(decodingrows::Name(row.cmd, row.c));
        const std::size_t before = p.Answers().size();
        ASSERT_TRUE(Send(p, row.cmd, row.c));
        Frames();
        ASSERT_EQ(p.Answers().size(), before + 1) << "no answer";
        EXPECT_EQ(p.Answers().back(), row.cmd);
        row.check(DecodeLast(p).deliveries);
    }
    EXPECT_EQ(server.Requests().size(), decodingrows::Rows().size());
}

TEST_F(ResponseDecodingNetTest, ScriptedKicksRaiseDualLoginOrKickedWithTheReason) {
    StartServer();
    LoadScript(R"({"requests": [
        {"cmd": "act", "c": 911, "responses": [{"kick": "dual_login"}]},
        {"cmd": "act", "c": 2, "responses": [{"kick": "cheating"}]}
    ]})");
    const struct {
        int c;
        NetworkEnum::DISCONNECTED_REASON reason;
        const char* text;
    } cases[] = {
        {911, NetworkEnum::DISCONNECTED_REASON::DUAL_LOGIN, ""},
        {2, NetworkEnum::DISCONNECTED_REASON::KICKED, "cheating"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.c);
        auto& p = NewClient();
        ConnectAndLogin(p, "player-" + std::to_string(c.c));
        ASSERT_TRUE(Send(p, "act", c.c));
        Frames();
        ASSERT_EQ(p.Answers().back(), "kick");
        const DecodedResponse decoded = DecodeLast(p);
        EXPECT_TRUE(decoded.deliveries.empty());
        ASSERT_TRUE(decoded.disconnect);
        EXPECT_EQ(*decoded.disconnect, c.reason);
        EXPECT_EQ(decoded.disconnectText, c.text);
    }
}

} // namespace
