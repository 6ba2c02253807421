/*
 * Runs lookups through the engine's DnsClient and checks that an answer, good or bad, arrives one
 * frame after the question. Two tests swap in a scripted resolver with fixed answers; the last
 * keeps the default one and asks for loopback names. Results are read from the lookup handle, or
 * from a component whose routine awaits the lookup and stores what it got.
 */
#include "engine/net/DnsClient.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/testing/EngineTest.h"
#include "engine/testing/ScriptedResolver.h"

namespace {

using engine::DnsLookup;

class Asker : public engine::Component {
public:
    std::vector<std::string> found;
    std::string error;
    std::uint64_t resumedAt = 0;
    // Takes the name by value: the coroutine keeps its own copy, while a reference could dangle
    // once the routine is suspended.
    engine::Routine Ask(std::string host) {
        DnsLookup lookup = engine::Engine::Current()->GetSystem<engine::DnsClient>()->Resolve(host);
        co_await lookup.Operation();
        resumedAt = engine::Time::FrameCount();
        for (const engine::IpAddress& a : lookup.Addresses()) found.push_back(engine::ToString(a));
        error = lookup.Error();
    }
};

class DnsClientTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        // The base class goes first, as the object below is created in the engine it sets up.
        EngineTest::SetUp();
        asker = engine::GameObject::Create("asker")->AddComponent<Asker>();
        StepFrames(1);
    }
    engine::DnsClient& Dns() { return *GetEngine().GetSystem<engine::DnsClient>(); }
    engine::Ref<Asker> asker;
};

TEST_F(DnsClientTest, ARoutineAwaitsEveryAddressOfAReplacedResolver) {
    auto scripted = std::make_unique<engine::testing::ScriptedResolver>();
    scripted->Answer("game.example", {"64:ff9b::a14:1e28", "10.20.30.40", "fe80::1%2"});
    // Taken before the move, because the client owns the resolver afterwards and the test still
    // wants to read which names were asked.
    engine::testing::ScriptedResolver& table = *scripted;
    Dns().SetResolver(std::move(scripted));
    asker->StartRoutine(asker->Ask("game.example"));
    const std::uint64_t askedAt = engine::Time::FrameCount();
    StepFrames(1);
    EXPECT_EQ(asker->resumedAt, askedAt + 1);
    // Order and the scope suffix "%2" must be kept.
    EXPECT_EQ(asker->found, (std::vector<std::string>{"64:ff9b::a14:1e28", "10.20.30.40", "fe80::1%2"}));
    EXPECT_EQ(table.Asked(), std::vector<std::string>{"game.example"});
}

// Covers a scripted failure, a name the script does not know, a name with forbidden characters and
// an empty name.
TEST_F(DnsClientTest, FailuresAndBadNamesAnswerOnTheNextFrame) {
    auto scripted = std::make_unique<engine::testing::ScriptedResolver>();
    scripted->Fail("down.example", "temporary failure");
    Dns().SetResolver(std::move(scripted));
    DnsLookup down = Dns().Resolve("down.example");
    DnsLookup unknown = Dns().Resolve("unknown.example");
    DnsLookup bad = Dns().Resolve("bad name;rm");
    DnsLookup empty = Dns().Resolve("");
    // Even a name that can be refused at once is not done before the next frame, so callers have
    // one path to handle.
    EXPECT_FALSE(bad.IsDone());
    StepFrames(1);
    for (const DnsLookup* l : {&down, &unknown, &bad, &empty}) {
        SCOPED_TRACE(l->Host());
        EXPECT_TRUE(l->IsDone());
        EXPECT_FALSE(l->Succeeded());
        EXPECT_TRUE(l->Addresses().empty());
        EXPECT_NE(l->Error(), "");
    }
    EXPECT_EQ(down.Error(), "temporary failure");
}

TEST_F(DnsClientTest, TheSystemResolverFindsLoopbackNames) {
    // Names that resolve from the machine itself: nothing leaves it.
    asker->StartRoutine(asker->Ask("localhost"));
    DnsLookup numeric = Dns().Resolve("::1");
    StepFrames(1);
    ASSERT_FALSE(asker->found.empty()) << asker->error;
    // A machine may give an IPv4 address, an IPv6 address or both for localhost, so the kind of
    // address is checked and not its text.
    for (const std::string& text : asker->found) {
        SCOPED_TRACE(text);
        const auto a = engine::ParseIpAddress(text);
        ASSERT_TRUE(a.has_value());
        EXPECT_TRUE(engine::IsLoopback(*a));
    }
    ASSERT_TRUE(numeric.Succeeded()) << numeric.Error();
    EXPECT_EQ(engine::ToString(numeric.Addresses().at(0)), "::1");
}

} // namespace
