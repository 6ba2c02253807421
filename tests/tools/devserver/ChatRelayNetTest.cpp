// The devserver's chat relay: who receives a line, and that the server, not the client, names
// its sender.
#include <nlohmann/json.hpp>

#include "tools/devserver/ChatRelay.h"
#include "tools/devserver/testing/DevServerTest.h"

namespace {

using namespace engine::realtime;
using devserver::testing::ClientProbe;
using nlohmann::json;

class ChatRelayNetTest : public devserver::testing::DevServerTest {
protected:
    void SetUp() override {
        DevServerTest::SetUp();
        StartServer();
        relay = std::make_unique<devserver::ChatRelay>(server);
        relay->SetClock([] { return std::int64_t{1767225600}; });
        relay->SetNickname("u-ann", "Ann");
        relay->SetNickname("u-bob", "Bob");
        for (ClientProbe** p : {&ann, &bob, &carl}) *p = &NewClient();
        ConnectAndLogin(*ann, "u-ann");
        ConnectAndLogin(*bob, "u-bob");
        ConnectAndLogin(*carl, "u-carl");   // no nickname: may read, not write
    }

    void Say(ClientProbe& p, int c, const json& line) {
        ExtensionRequest r;
        r.cmd = "ch";
        r.params.PutInt("c", c);
        r.params.PutUtfString("j", line.dump());
        ASSERT_TRUE(p.client->Send(r));
        Frames(3);
    }

    /// The chat lines `p` was sent with sub-command c and status 1, in order.
    static std::vector<json> Lines(const ClientProbe& p, int c) {
        std::vector<json> out;
        for (const auto& e : p.Of(EventType::EXTENSION_RESPONSE))
            if (e.cmd == "ch" && e.params.GetInt("c") == c && e.params.GetInt("s") == 1)
                out.push_back(json::parse(e.params.GetUtfString("j")));
        return out;
    }

    std::unique_ptr<devserver::ChatRelay> relay;
    // Made once the engine runs.
    ClientProbe* ann = nullptr;
    ClientProbe* bob = nullptr;
    ClientProbe* carl = nullptr;
};

TEST_F(ChatRelayNetTest, PublicLinesReachEverySessionUnderTheSendersOwnNickname) {
    Say(*ann, 0, {{"sid", "SYSTEM"}, {"m", "hello"}, {"ts", 5}, {"ain", "3"}});
    for (ClientProbe* p : {ann, bob, carl}) {
        const std::vector<json> lines = Lines(*p, 0);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0]["sid"], "Ann") << "the server names the sender";
        EXPECT_EQ(lines[0]["rid"], "");
        EXPECT_EQ(lines[0]["m"], "hello");
        EXPECT_EQ(lines[0]["ts"], 1767225600);
        EXPECT_EQ(lines[0]["ain"], "3");
    }
    // The history holds it; a session without a nickname, and an empty line, are refused.
    ExtensionRequest history;
    history.cmd = "ch";
    history.params.PutInt("c", 3);
    ASSERT_TRUE(carl->client->Send(history));
    Frames(3);
    const auto answers = carl->Of(EventType::EXTENSION_RESPONSE);
    ASSERT_EQ(answers.back().params.GetInt("c"), 3);
    EXPECT_EQ(json::parse(answers.back().params.GetUtfString("j"))["c"][0]["sid"], "Ann");
    Say(*carl, 0, {{"sid", "Carl"}, {"m", "me too"}});
    Say(*bob, 0, {{"sid", "Bob"}, {"m", ""}});
    EXPECT_EQ(Lines(*ann, 0).size(), 1u);
    EXPECT_EQ(carl->Of(EventType::EXTENSION_RESPONSE).back().params.GetInt("s"), 0);
    EXPECT_EQ(bob->Of(EventType::EXTENSION_RESPONSE).back().params.GetInt("s"), 0);
}

TEST_F(ChatRelayNetTest, PrivateLinesReachOnlyTheReceiverAndReturnToTheSender) {
    Say(*bob, 1, {{"sid", "Ann"}, {"rid", "Ann"}, {"m", "psst"}});
    ASSERT_EQ(Lines(*ann, 1).size(), 1u);
    EXPECT_EQ(Lines(*ann, 1)[0]["sid"], "Bob");
    EXPECT_EQ(Lines(*ann, 1)[0]["rid"], "Ann");
    EXPECT_EQ(Lines(*bob, 1).size(), 1u) << "back to its sender";
    EXPECT_TRUE(Lines(*carl, 1).empty());
    // To a name no session has: only the sender hears it.
    Say(*ann, 1, {{"rid", "Nobody"}, {"m", "anyone?"}});
    EXPECT_EQ(Lines(*ann, 1).size(), 2u);
    EXPECT_EQ(Lines(*bob, 1).size(), 1u);
}

} // namespace
