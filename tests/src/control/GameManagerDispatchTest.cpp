/*
 * Hands packets built by the tests straight to GameManager::OnPacketReceived, without a server,
 * and checks what the controller keeps from them. The traces are its public fields, such as the
 * server time, the news and the post-login flag, and in one case a warning in the log. A dropped
 * packet is recognised by these fields keeping their starting values. The last test needs no
 * engine: it covers how a login error text is split into a name and an argument.
 */
#include <gtest/gtest.h>

#include <memory>

#include "control/AppScenes.h"
#include "control/GameManager.h"
#include "control/LoginFailure.h"
#include "data/N_PostLogin.h"
#include "data/P_News.h"
#include "data/P_Torqa.h"
#include "engine/testing/EngineTest.h"
#include "foundation/N_Constants.h"

namespace {

using CODE = N_Constants::REQUEST::CODE;

class GameManagerDispatchTest : public engine::testing::EngineTest {
protected:
    void OnEngineStarted() override {
        AppScenes::RegisterTypes(GetEngine().GetTypes());
        N_Constants::REQUEST::InitDict();
    }

    // The payload stays unset here: a test fills msg or obj afterwards, whichever its code
    // carries.
    static N_Packet Packet(CODE code, int sub = -1, int status = 1) {
        N_Packet packet;
        packet.code = code;
        packet._msg = sub;
        packet.status = status;
        return packet;
    }
};

TEST_F(GameManagerDispatchTest, CodesNothingHandlesAreDropped) {
    const engine::Ref<GameManager> game = GameManager::Instance();
    // Codes nothing handles, the latency packet outside a battle among them, change nothing.
    N_Packet latency = Packet(CODE::NONE);
    auto ping = std::make_shared<N_PingPong>();
    ping->latency = 42;
    latency.obj = ping;
    const N_Packet dropped[] = {latency, Packet(CODE::SYNC_WORKSHOP), Packet(CODE::TEST_MOVEMENT), Packet(CODE::KICK),
                                Packet(CODE::PUSH), Packet(CODE::PVP)};
    for (const N_Packet& packet : dropped) game->OnPacketReceived(packet);
    // These are the values of a controller that has handled no post-login and no time packet, so
    // one check after the loop covers all six packets.
    EXPECT_FALSE(game->postLogined);
    EXPECT_EQ(game->timeServer, "");
    EXPECT_EQ(game->timeServerAt, -1);
}

TEST_F(GameManagerDispatchTest, TheTimeSyncKeepsTheLastServerTimeAndAnEmptyOneLeavesIt) {
    const engine::Ref<GameManager> game = GameManager::Instance();
    N_Packet time = Packet(CODE::SYNC_TIME);
    time.msg = "1767225600000";
    game->OnPacketReceived(time);
    EXPECT_EQ(game->timeServer, "1767225600000");
    // The same packet again with no text: had the handler stored it blindly, the time kept from
    // the first packet would be lost.
    time.msg = "";
    game->OnPacketReceived(time);
    EXPECT_EQ(game->timeServer, "1767225600000");
}

TEST_F(GameManagerDispatchTest, PostLoginRecordsWithoutAPlayerRecordAreDroppedAndSendNoBurst) {
    const engine::Ref<GameManager> game = GameManager::Instance();
    N_Packet torqas = Packet(CODE::POST_LOGIN);
    // The list is empty but has the type of a post-login record, and the warning checked below
    // shows that the packet was dropped as such a record and not passed over as an unknown code.
    torqas.obj = std::vector<std::shared_ptr<P_Torqa>>{};
    game->OnPacketReceived(torqas);
    EXPECT_FALSE(game->postLogined);
    EXPECT_EQ(game->reloadBursts, 0);
    EXPECT_TRUE(LogContains(engine::LogLevel::WARNING, "post-login record dropped"));
}

TEST_F(GameManagerDispatchTest, TheNewsAnswerIsKeptForTheNewsPopup) {
    const engine::Ref<GameManager> game = GameManager::Instance();
    N_Packet news = Packet(CODE::REFRESH_NEWS);
    auto list = std::make_shared<P_Newss>();
    // Two default entries are enough, since only their number is compared.
    list->c.resize(2);
    news.obj = list;
    game->OnPacketReceived(news);
    ASSERT_TRUE(game->newsGet);
    EXPECT_EQ(game->newsGet->c.size(), 2u);
}

// Exactly one bar splits the text: "UPDATE_CLIENT|72" gives the name "UPDATE_CLIENT" and the
// argument "72". With no bar the whole text is the name and the argument is empty. With two bars
// nothing is split, so "SERVER_MAINTENANCE|a|b" stays whole and matches no error, although it
// begins with a known name. A lone bar gives two empty parts.
TEST(LoginFailureTest, TheNameAndTheArgumentSplitOnlyAtOneBar) {
    using E = Enums::LOGIN_ERROR;
    const struct {
        const char* text;
        E error;
        const char* name;
        const char* argument;
    } cases[] = {
        {"UPDATE_CLIENT|72", E::UPDATE_CLIENT, "UPDATE_CLIENT", "72"},
        {"UPDATE_CLIENT", E::UPDATE_CLIENT, "UPDATE_CLIENT", ""},
        {"INVALID_TOKEN", E::INVALID_TOKEN, "INVALID_TOKEN", ""},
        {"INVALID_UNIQUEID|x", E::INVALID_UNIQUEID, "INVALID_UNIQUEID", "x"},
        {"SERVER_MAINTENANCE|10:00 UTC", E::SERVER_MAINTENANCE, "SERVER_MAINTENANCE", "10:00 UTC"},
        {"SERVER_MAINTENANCE|a|b", E::NONE, "SERVER_MAINTENANCE|a|b", ""},
        {"|", E::NONE, "", ""},
        {"Account locked", E::NONE, "Account locked", ""},
        {"", E::NONE, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const LoginFailure failure = LoginFailure::Parse(c.text);
        EXPECT_EQ(failure.error, c.error);
        // Compared for NONE as well: an unknown text such as "Account locked" must survive in the
        // name, or it would be lost to whoever shows it.
        EXPECT_EQ(failure.name, c.name);
        EXPECT_EQ(failure.argument, c.argument);
    }
}

} // namespace
