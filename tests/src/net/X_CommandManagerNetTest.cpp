/*
 * Runs the request builder against a test server and compares what arrives with the command and
 * parameters each call should produce. A test starts the game, installs handlers that leave the
 * reply empty, then connects and logs in; the server's log is usually cleared before the calls
 * under test so that only their requests are counted. Besides the wire content, the tests watch
 * two fields of the client that building a request changes: packetSeq, the count of outstanding
 * requests, and remainingTime, the armed time limit. The later tests cover the login record, the
 * requests after login and the time before the login is answered.
 */
#include <functional>
#include <limits>

#include "ClientNetFixture.h"
#include "data/N_Item.h"
#include "data/N_PostLogin.h"
#include "data/N_Social.h"
#include "engine/core/Log.h"
#include "ui/framework/UIManager.h"

namespace {

using engine::realtime::ParamObject;
using Enums_ = Enums;

class X_CommandManagerNetTest : public nettest::ClientNetFixture {
protected:
    /// Every command answers nothing: the test reads what reached the server.
    void SilentHandlers() {
        // The handlers leave the reply untouched, so no answer can alter the client's count or
        // time limit between a builder call and the checks. A command that a new table row sends
        // has to be added here as well.
        for (const char* cmd : {"st", "r", "ch", "su", "eqp", "shp", "nws", "doe", "bs", "b1", "ss", "dai", "tm", "act",
                                "ml", "gct"})
            server.On(cmd, [](const devserver::Request&, devserver::Reply&) {});
    }
    engine::Ref<X_CommandManager> Commands() { return X_Client::CommandManager(); }
};

// Table test: each row names one builder call, the command it must arrive under and the exact
// parameters. A new builder, or a new optional argument, needs only another row.
TEST_F(X_CommandManagerNetTest, EveryBuilderSendsItsKeysInOrderAndLeavesOptionalKeysOut) {
    StartGame();
    SilentHandlers();
    ConnectAndLoginClient();
    // The builders take these objects by pointer and the rows capture them by reference, so they
    // are declared outside the table and must live until the loop has run.
    N_Items attachments;
    attachments.c = {N_Item("IM001", 5)};
    N_Movement movement;
    // Only the text is set. The chat row shows that the other fields of a line are still written,
    // as empty strings and a zero time, while an unset movement writes its two objects empty.
    N_Chat line;
    line.m = "hi";
    N_Login binding;
    binding.uniqueId("u-2");
    binding.token("tok-2");
    const std::vector<std::string> oneId = {"IM010"};
    const std::vector<std::string> twoIds = {"IM010", "IM011"};

    struct Case {
        const char* name;
        // The function wrapper lets rows with and without captures share one array type.
        std::function<void(X_CommandManager&)> build;
        const char* cmd;
        ParamObject expected;
    };
    using E = Enums;
    // Mostly -1, an empty text or a null object leaves its key out, while 0 is a real value:
    // "UserActivity ints" passes 3, 0, 2, and "ts" arrives as 0. The rows also pin the exceptions.
    // "BattleStage skill" does send index -1, "BattleStage enter" sends no index although it was
    // given 0, and a null item list sends its key with an empty text. Two ids are joined by a
    // semicolon, as in "IM010;IM011", and one id stands alone.
    const Case cases[] = {
        {"SyncTime", [](X_CommandManager& m) { m.SyncTime(); }, "st", ParamObject()},
        {"Register", [](X_CommandManager& m) { m.Register("Ann"); }, "r", ParamObject().PutUtfString("n", "Ann").PutInt("pl", 1)},
        {"UserActivity all", [](X_CommandManager& m) { m.DoUserActivity(E::USER_ACTIVITY_COMMAND::USE_ITEM, -1, -1, -1, "IM175", 1, "Bob"); },
         "su", ParamObject().PutInt("c", 5).PutUtfString("ii", "IM175").PutUtfString("nn", "Bob").PutInt("q", 1)},
        {"UserActivity ints", [](X_CommandManager& m) { m.DoUserActivity(E::USER_ACTIVITY_COMMAND::CHOOSE_TORQA, 3, 0, 2, "", -1, ""); },
         "su", ParamObject().PutInt("c", 2).PutInt("cg", 3).PutInt("ts", 0).PutInt("ca", 2)},
        {"GCT", [](X_CommandManager& m) { m.DoGCT(E::GCT_COMMAND::SET_CODEX, "", "", 0); }, "gct", ParamObject().PutInt("c", 5).PutInt("i", 0)},
        {"GCT texts", [](X_CommandManager& m) { m.DoGCT(E::GCT_COMMAND::SET_VOVOZUV, "VV1", "TR1", -1); },
         "gct", ParamObject().PutInt("c", 4).PutUtfString("g", "VV1").PutUtfString("t", "TR1")},
        {"Mail", [&](X_CommandManager& m) { m.DoMail(E::MAIL_COMMAND::SEND, "a", "b", "s", "", &attachments); },
         "ml", ParamObject().PutInt("c", 2).PutUtfString("f", "a").PutUtfString("t", "b").PutUtfString("su", "s")
                   .PutUtfString("j", R"({"c":[{"id":"IM001","q":5}]})")},
        {"Mail bare", [](X_CommandManager& m) { m.DoMail(E::MAIL_COMMAND::SYNC, "", "", "", "", nullptr); }, "ml", ParamObject().PutInt("c", 1)},
        {"Activity", [](X_CommandManager& m) { m.DoActivity(E::ACTIVITY_COMMAND::MISSION_CLAIM, true, "MS1", nullptr, 4); },
         "act", ParamObject().PutInt("c", 9).PutInt("e", 1).PutUtfString("id", "MS1").PutInt("rid", 4)},
        {"Activity bare", [](X_CommandManager& m) { m.DoActivity(E::ACTIVITY_COMMAND::STAGE_GET, false, "", nullptr, 0); },
         "act", ParamObject().PutInt("c", 12).PutInt("rid", 0)},
        {"Activity binding", [&](X_CommandManager& m) { m.DoActivity(E::ACTIVITY_COMMAND::BIND_ACCOUNT, false, "", &binding, 0); },
         "act", ParamObject().PutInt("c", 442).PutInt("rid", 0).PutUtfString("j", binding.ToWireJson())},
        {"SyncEquipped", [](X_CommandManager& m) { m.SyncEquipped(); }, "eqp", ParamObject().PutInt("c", 1)},
        {"SyncMovement", [&](X_CommandManager& m) { m.SyncMovement(&movement); }, "tm", ParamObject().PutUtfString("j", R"({"p":{},"f":{}})")},
        {"ChangeTorqa", [](X_CommandManager& m) { m.ChangeTorqaEquipped("TQ1"); }, "eqp", ParamObject().PutUtfString("g", "TQ1").PutInt("c", 2)},
        {"ChangeItems one", [&](X_CommandManager& m) { m.ChangeItemEquipped(&oneId); }, "eqp", ParamObject().PutUtfString("i", "IM010").PutInt("c", 3)},
        {"ChangeItems two", [&](X_CommandManager& m) { m.ChangeItemEquipped(&twoIds); }, "eqp", ParamObject().PutUtfString("i", "IM010;IM011").PutInt("c", 3)},
        {"ChangeItems missing", [](X_CommandManager& m) { m.ChangeItemEquipped(nullptr); }, "eqp", ParamObject().PutUtfString("i", "").PutInt("c", 3)},
        {"AugChips two", [&](X_CommandManager& m) { m.ChangeAugChips(&twoIds); }, "eqp", ParamObject().PutUtfString("ac", "IM010;IM011").PutInt("c", 4)},
        {"AugChips missing", [](X_CommandManager& m) { m.ChangeAugChips(nullptr); }, "eqp", ParamObject().PutUtfString("ac", "").PutInt("c", 4)},
        {"OpenSlot", [](X_CommandManager& m) { m.OpenAugChipSlot(); }, "eqp", ParamObject().PutInt("c", 5)},
        {"Chat", [&](X_CommandManager& m) { m.Chat(&line, E::CHAT_COMMAND::PUBLIC); }, "ch",
         ParamObject().PutUtfString("j", R"({"sid":"","rid":"","m":"hi","ts":0,"ain":""})").PutInt("c", 0)},
        {"Daily", [](X_CommandManager& m) { m.Daily(E::DAILY_COMMAND::GET_DAILY_LOGIN_LIST); }, "dai", ParamObject().PutInt("c", 1)},
        {"RefreshShop", [](X_CommandManager& m) { m.RefreshShop(); }, "shp", ParamObject()},
        {"RefreshNews", [](X_CommandManager& m) { m.RefreshNews("ja"); }, "nws", ParamObject().PutUtfString("lang", "ja")},
        {"RefreshNewsOld", [](X_CommandManager& m) { m.RefreshNewsOld(); }, "nws", ParamObject()},
        {"Exchange", [](X_CommandManager& m) { m.DoExchange("SH01", 2); }, "doe", ParamObject().PutUtfString("tx", "SH01").PutInt("q", 2)},
        {"Social", [](X_CommandManager& m) { m.DoSocial(E::SOCIAL_COMMAND::ADD, 0, 9, "Zed"); }, "ss",
         ParamObject().PutInt("c", 2).PutInt("tid", 9).PutUtfString("tn", "Zed")},
        {"Social bare", [](X_CommandManager& m) { m.DoSocial(E::SOCIAL_COMMAND::SYNC, -1, 0, ""); }, "ss", ParamObject().PutInt("c", 1)},
        {"Feedback", [](X_CommandManager& m) { m.SendFeedback("great"); }, "act", ParamObject().PutInt("c", 911).PutUtfString("f", "great")},
        {"CancelSkill", [](X_CommandManager& m) { m.CancelSkill(1, "SK1"); }, "bs",
         ParamObject().PutInt("c", 998).PutUtfString("skid", "SK1").PutInt("i", 1)},
        {"BattleStage enter", [](X_CommandManager& m) { m.DoBattleStage(E::BATTLE_COMMAND::ENTER_BATTLE, "SE001", 0, "", E::SKILL_COMMAND::CAST, E::STAT_MODIFIER::NONE, "IM5"); },
         "bs", ParamObject().PutInt("c", 6).PutUtfString("sid", "SE001").PutUtfString("ii", "IM5")},
        {"BattleStage skill", [](X_CommandManager& m) { m.DoBattleStage(E::BATTLE_COMMAND::CASTING_SKILL, "", -1, "SK2", E::SKILL_COMMAND::CAST_AND_CALCULATE, E::STAT_MODIFIER::ATK, ""); },
         "bs", ParamObject().PutInt("c", 5).PutInt("i", -1).PutUtfString("skid", "SK2").PutInt("scmd", 3).PutInt("st", 1)},
        {"ShadowBattle", [](X_CommandManager& m) { m.DoShadowBattle(E::SHADOW_BATTLE_COMMAND::GET_TOP_10); }, "b1", ParamObject().PutInt("c", 103)},
        {"ShadowBattle skill", [](X_CommandManager& m) { m.DoShadowBattle(E::BATTLE_COMMAND::CASTING_SKILL, 1, "SK3", E::SKILL_COMMAND::CAST, E::STAT_MODIFIER::NONE, ""); },
         "b1", ParamObject().PutInt("c", 5).PutInt("i", 1).PutUtfString("skid", "SK3").PutInt("scmd", 1)},
    };
    for (const Case& c : cases) {
        // Puts the row's name into each failure message, since the checks below share the same
        // lines for all rows.
        SCOPED_TRACE(c.name);
        // Drops the requests of the previous row, which lets the check below demand exactly one.
        server.ClearLog();
        // The count is compared with its value just before the call, so a row does not depend on
        // what earlier rows left outstanding.
        const int before = Client()->packetSeq;
        // Disarms the limit first. Otherwise the value armed by the previous row could pass for
        // one armed by this call.
        Client()->remainingTime = -1;
        c.build(*Commands());
        // Checked before any frame runs: building the request raises the count and arms the limit
        // at once, without waiting for the network.
        EXPECT_EQ(Client()->packetSeq, before + 1);
        EXPECT_EQ(Client()->remainingTime, 10000);
        // Gives the request time to travel to the server before its log is read.
        StepFrames(2);
        const auto requests = server.Requests();
        // Must stop here on a wrong number, because the next lines index the first request. A
        // failure ends the whole test, so later rows are not tried.
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].cmd, c.cmd);
        // Compared as a whole, so a key too many fails just like a missing one. Both sides are
        // printed as JSON to show the difference.
        EXPECT_TRUE(requests[0].params == c.expected) << requests[0].params.ToJson() << "\nexpected " << c.expected.ToJson();
    }
}

// The counterpart of the table test: when a builder gives up on its input, it must leave no trace
// in the count or the limit either, or the client would wait for an answer to a request it never
// sent.
TEST_F(X_CommandManagerNetTest, BuildersThatHaveNothingToSendSendAndArmNothing) {
    StartGame();
    SilentHandlers();
    ConnectAndLoginClient();
    // An empty list is not the same as a missing one. The table test shows that a null list sends
    // an empty text, whereas this one sends nothing.
    const std::vector<std::string> none;
    // Each call has one thing that stops it. The two CancelSkill rows differ from the call that is
    // sent in the table test, (1, "SK1"), by a single argument each: the index 999 and the empty
    // skill id.
    const std::function<void(X_CommandManager&)> calls[] = {
        [&](X_CommandManager& m) { m.ChangeItemEquipped(&none); },
        [&](X_CommandManager& m) { m.ChangeAugChips(&none); },
        [](X_CommandManager& m) { m.SendFeedback(""); },
        [](X_CommandManager& m) { m.CancelSkill(999, "SK1"); },
        [](X_CommandManager& m) { m.CancelSkill(1, ""); },
        [](X_CommandManager& m) { m.SyncMovement(nullptr); },
    };
    server.ClearLog();
    // Set to the disarmed value, so a call that armed the limit would show up as a different
    // number below.
    Client()->remainingTime = -1;
    for (const auto& call : calls) call(*Commands());
    StepFrames(2);
    // Zero can be expected outright because the login is not counted, as the next test checks.
    EXPECT_EQ(Client()->packetSeq, 0);
    EXPECT_EQ(Client()->remainingTime, -1);
    EXPECT_TRUE(server.Requests().empty());
}

// Logs the same client in twice and reads both records on the server, since the repeat count only
// shows its effect on the second login.
TEST_F(X_CommandManagerNetTest, LoginCarriesTheRecordVersionAndRepeatCount) {
    StartGame();
    SilentHandlers();
    // The blanks and the newline around the text are deliberate: the record must carry it trimmed,
    // as "footer text". It is set before the login because that is when it is sent.
    Client()->FOOTER = "  footer text \n";
    ConnectAndLoginClient("u-1", "tok-secret-1");
    // The login left the count at 0: it is not watched.
    EXPECT_EQ(Client()->packetSeq, 0);
    // Drops the first connection so that the same client can log in again. The repeat count "rl"
    // then goes from 0 to 1.
    Client()->resetConnection();
    ConnectAndLoginClient("u-1", "tok-secret-1");
    const auto logins = server.Logins();
    ASSERT_EQ(logins.size(), 2u);
    EXPECT_EQ(logins[0].userName, "u-1");
    // The token travels inside the JSON record "j", not in the password field, which stays empty.
    EXPECT_EQ(logins[0].password, "");
    const ParamObject& p = logins[0].params;
    // Compares the list of keys exactly, so a key that is added, lost or moved fails.
    EXPECT_EQ(p.GetKeys(), (std::vector<std::string>{"j", "v", "rl", "lang", "pkg"}));
    EXPECT_EQ(p.GetInt("v"), 71);
    EXPECT_EQ(p.GetInt("rl"), 0);
    EXPECT_EQ(logins[1].params.GetInt("rl"), 1);
    EXPECT_EQ(p.GetUtfString("lang"), "en");
    EXPECT_EQ(p.GetUtfString("pkg"), "an");
    // Parsed instead of compared as text, so the order of the fields inside the record is free.
    // The version appears twice, here and as the parameter "v", and both must agree.
    const auto j = nlohmann::json::parse(p.GetUtfString("j"));
    EXPECT_EQ(j["u"], "u-1");
    EXPECT_EQ(j["t"], "tok-secret-1");
    EXPECT_EQ(j["v"], 71);
    EXPECT_EQ(j["f"], "footer text");
}

// Two requests come from PostLogin and one from the two history calls, which makes three in all.
// Their order in the log is checked too.
TEST_F(X_CommandManagerNetTest, PostLoginSendsTwoRequestsAndTheHistoryOnceBetweenLogouts) {
    StartGame();
    SilentHandlers();
    ConnectAndLoginClient();
    server.ClearLog();
    Client()->PostLogin();
    // Asking for history needs no chat line, so null is passed. The second, identical call is
    // dropped until a log-out sets canRetrieveHistoryChat again.
    Commands()->Chat(nullptr, Enums::CHAT_COMMAND::HISTORY_PUBLIC_CHAT);
    Commands()->Chat(nullptr, Enums::CHAT_COMMAND::HISTORY_PUBLIC_CHAT);
    StepFrames(2);
    auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].cmd, "r");
    // Here "r" carries only "pl" with 0, unlike Register in the table test, which sends a name and
    // 1.
    EXPECT_TRUE(requests[0].params == ParamObject().PutInt("pl", 0));
    EXPECT_EQ(requests[1].cmd, "act");
    EXPECT_TRUE(requests[1].params == ParamObject().PutInt("p", 1).PutInt("c", 445));
    EXPECT_EQ(requests[2].cmd, "ch");
    EXPECT_TRUE(requests[2].params == ParamObject().PutInt("c", 3));

    // The screen manager's log-out lets it through again.
    struct Host : engine::Component {};
    // Logout returns a routine, and a routine needs a component to run on. This empty one serves
    // only for that.
    engine::Ref<Host> host = engine::GameObject::Create("Host")->AddComponent<Host>();
    host->StartRoutine(UIManager::Instance()->Logout(false));
    // Lets the routine run far enough to reset the flag and clear the server address before they
    // are read.
    Step(0.1);
    EXPECT_TRUE(Commands()->canRetrieveHistoryChat);
    EXPECT_EQ(Client()->serverAddress, "");
}

// Covers the gap between an open connection and an answered login, in which a request must be held
// back by the client itself.
TEST_F(X_CommandManagerNetTest, ExtensionRequestsBeforeTheLoginAnswerAreNotSent) {
    StartGame();
    SilentHandlers();
    engine::Ref<X_Client> client = Client();
    // Takes the connection steps one by one instead of using the fixture's shortcut, which would
    // go on through the login. Address and port are set before Init and Connect.
    Credentials();
    client->serverAddress = "127.0.0.1";
    client->serverPortTCP = server.Port();
    client->Init();
    client->Connect();
    // Waits for the connection event only, so the send that follows comes before any login answer
    // has been handled.
    ASSERT_TRUE(FramesUntil([&] { return !events.connections.empty(); }));
    engine::realtime::ExtensionRequest request;
    request.cmd = "st";
    // Tries both ways in: a request handed straight to the client, which reports the refusal, and
    // one made by a builder.
    EXPECT_FALSE(client->Send(request));
    Commands()->SyncTime();
    StepFrames(2);
    // Counts "st" alone, so whatever else the server has logged by now does not matter.
    EXPECT_EQ(server.CountRequests("st"), 0u);
}

} // namespace
