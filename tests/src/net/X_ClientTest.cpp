/*
 * Tests the game client without a server: list parsing, address choice, connect guards, loss
 * reasons, the response watchdog, resume after a pause, and decoding of answers. Most tests build
 * a RealtimeEvent by hand and pass it straight to the client's handler, then read the client's
 * public fields and the callbacks that the fixture stored in its vectors. Name lookups go to a
 * scripted resolver, so results do not depend on the machine's network. The client is a shared
 * instance with state, so loops over cases restore the fields that the case before may have
 * changed.
 */
#include <gtest/gtest.h>

#include <any>
#include <limits>
#include <memory>

#include "control/AppScenes.h"
#include "control/Initializer.h"
#include "data/N_Login.h"
#include "data/P_User.h"
#include "data/UserDataManager.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/net/DnsClient.h"
#include "engine/net/IpAddress.h"
#include "engine/realtime/RealtimeClient.h"
#include "engine/realtime/RealtimeEvent.h"
#include "engine/testing/EngineTest.h"
#include "engine/testing/ScriptedResolver.h"
#include "foundation/N_Constants.h"
#include "foundation/SLogger.h"
#include "net/X_Client.h"
#include "net/ServerSelect.h"
#include "net/X_CommandManager.h"
#include "ui/framework/UIManager.h"

namespace {

using engine::realtime::EventType;
using engine::realtime::ParamObject;
using engine::realtime::RealtimeEvent;
using CODE = N_Constants::REQUEST::CODE;
using REASON = NetworkEnum::DISCONNECTED_REASON;

class X_ClientTest : public engine::testing::EngineTest {
protected:
    void OnEngineStarted() override {
        AppScenes::RegisterTypes(GetEngine().GetTypes());
        N_Constants::REQUEST::InitDict();
        client = X_Client::Instance();
        auto* self = this;
        // The handlers hold a bare pointer to the fixture and append to its vectors, so they may
        // run only while the fixture lives. They record in order and filter nothing, which lets
        // tests count callbacks exactly.
        client->onDisconnected.Add(engine::Action<REASON, const std::string&>::Unowned(
            [self](REASON r, const std::string& text) { self->disconnects.emplace_back(r, text); }));
        client->onLoginCompleted.Add(engine::Action<NetworkEnum::LOGIN_RESULT, const std::any&>::Unowned(
            [self](NetworkEnum::LOGIN_RESULT r, const std::any& data) { self->logins.emplace_back(r, data); }));
        client->onPacketReceived.Add(
            engine::Action<const N_Packet&>::Unowned([self](const N_Packet& p) { self->packets.push_back(p); }));
        client->onConnectionCompleted.Add(engine::Action<NetworkEnum::CONNECTION_RESULT>::Unowned(
            [self](NetworkEnum::CONNECTION_RESULT r) { self->connections.push_back(r); }));
    }

    /// The server selection was made and is shown.
    static bool SelectionShown() {
        const engine::Ref<UIManager> ui = UIManager::Instance();
        // selectServer is null until the selection is first opened, so it is tested before its
        // game object is asked for.
        return ui->selectServer && ui->selectServer->GetGameObject().ActiveInHierarchy();
    }

    static RealtimeEvent Event(EventType type) {
        RealtimeEvent e;
        e.type = type;
        return e;
    }

    engine::testing::ScriptedResolver& Resolver() {
        auto resolver = std::make_unique<engine::testing::ScriptedResolver>();
        // The reference is taken before the move, since the unique_ptr is empty afterwards. The
        // DnsClient owns the resolver from then on, so the reference is good only while that
        // resolver stays installed.
        engine::testing::ScriptedResolver& ref = *resolver;
        GetEngine().GetSystem<engine::DnsClient>()->SetResolver(std::move(resolver));
        return ref;
    }

    /// Runs the address choice to its end.
    void Choose(const std::string& name) {
        host = engine::GameObject::Create("Host")->AddComponent<Chooser>();
        // The name is assigned after AddComponent and still reaches the routine, because Start
        // runs in a later frame.
        host->name = name;
        // The 60 frame limit turns a choice that never ends into a failed assertion instead of a
        // hang.
        for (int i = 0; i < 60 && !host->done; ++i) StepFrames(1);
        ASSERT_TRUE(host->done);
    }

    // SetIPByName is a routine that must be awaited, so this component exists to run it inside the
    // engine's frames and to raise done when it has finished.
    struct Chooser : engine::Component {
        std::string name;
        bool done = false;
        void Start() override { StartRoutine(Run(name)); }
        // The name is taken by value, so the coroutine keeps its own copy across suspensions.
        engine::Routine Run(std::string regionName) {
            co_await X_Client::Instance()->SetIPByName(regionName);
            done = true;
        }
    };

    engine::Ref<X_Client> client;
    engine::Ref<Chooser> host;
    std::vector<std::pair<REASON, std::string>> disconnects;
    std::vector<std::pair<NetworkEnum::LOGIN_RESULT, std::any>> logins;
    std::vector<N_Packet> packets;
    std::vector<NetworkEnum::CONNECTION_RESULT> connections;
};

// ---------------------------------------------------------------------------------------------
// Server list

TEST_F(X_ClientTest, AUsableListReplacesTheRegionsAndClearsTheAddressAndABadOneChangesNothing) {
    // Every field that a good list must replace or clear first gets a stale value, so a field left
    // alone would show.
    client->servers.assign(2, B_Server{});
    client->serverAddress = "1.2.3.4";
    client->serverHostName = "old.example";
    client->configFailures = 3;
    // The text has 12 fields: two at the head, the second being the port 9934, then five for each
    // region. That gives (12 - 2) / 5 = 2 regions, SEA and East Asia.
    ASSERT_TRUE(client->ApplyServerList(X_Client::SplitServerList("x;9934;SEA;a;xxx;1;UP;East Asia;b;xxx;;DOWN")));
    ASSERT_EQ(client->servers.size(), 2u);
    EXPECT_EQ(client->serverPortTCP, 9934);
    EXPECT_EQ(client->serverAddress, "");
    EXPECT_EQ(client->serverHostName, "");
    EXPECT_TRUE(client->hasServerList);
    EXPECT_EQ(client->configFailures, 0);
    // The built-in address stands in for every region with an IPv4 field.
    EXPECT_EQ(client->servers[0].IPV4, "127.0.0.1");
    // East Asia's fourth field is empty, so it gets no address; SEA has "1" there, which is only a
    // mark and is replaced by the built-in address.
    EXPECT_EQ(client->servers[1].IPV4, "");

    // Below the range, missing, one above the range, and digits followed by a letter. Each must be
    // refused before anything is stored, so the two regions and port 9934 from the good list
    // remain.
    for (const char* port : {"0", "", "65536", "9933x"}) {
        SCOPED_TRACE(port);
        EXPECT_FALSE(client->ApplyServerList({"x", port, "America", "h", "xxx", "1", "UP"}));
        ASSERT_EQ(client->servers.size(), 2u);
        EXPECT_EQ(client->servers[0].Name, "SEA");
        EXPECT_EQ(client->serverPortTCP, 9934);
    }
    // The highest valid port with no region behind it still counts as a usable list, and it
    // empties the regions.
    EXPECT_TRUE(client->ApplyServerList({"x", "65535"}));
    EXPECT_EQ(client->serverPortTCP, 65535);
    EXPECT_TRUE(client->servers.empty());
}

TEST_F(X_ClientTest, TheAddressOfARegionFollowsTheNetwork) {
    struct Case {
        const char* name;
        std::vector<std::string> answers;   // empty: the name does not resolve
        const char* ipv6Field;
        const char* address;
        // The record's IPv6 field after the choice, which shows whether the address that was found
        // was written back.
        const char* ipv6After;
    };
    // 64:ff9b::/96 is the well-known NAT64 prefix, with the IPv4 address in the last 32 bits:
    // a14:1e28 is 0a.14.1e.28 in hex, or 10.20.30.40. Such an answer tells the client that it is
    // on an IPv6 network. A real address in the record then wins over the synthesised one, while
    // "xxx" or an empty field does not.
    const Case cases[] = {
        // IPv4 only: the built-in address, whatever the record's IPv6 field says.
        {"IPv4 network", {"10.20.30.40"}, "2001:db8::5", "10.20.30.40", "2001:db8::5"},
        {"no answer", {}, "xxx", "10.20.30.40", "xxx"},
        // NAT64: the synthesised address is used and kept in the record.
        {"NAT64 xxx", {"10.20.30.40", "64:ff9b::a14:1e28"}, "xxx", "64:ff9b::a14:1e28", "64:ff9b::a14:1e28"},
        {"NAT64 empty field", {"64:ff9b::a14:1e28"}, "", "64:ff9b::a14:1e28", "64:ff9b::a14:1e28"},
        {"NAT64 own address", {"64:ff9b::a14:1e28"}, "2001:db8::5", "2001:db8::5", "2001:db8::5"},
        // Every answer is looked at: a link-local one first does not hide a later good one.
        {"link-local skipped", {"fe80::a14:1e28", "64:ff9b::a14:1e28"}, "xxx", "64:ff9b::a14:1e28", "64:ff9b::a14:1e28"},
    };
    // Must be set before the list is applied, because ApplyServerList copies the built-in address
    // into the records.
    client->SERVER_ADDRESS_SEA = "10.20.30.40";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new resolver for each case, so that no answer from the previous one is left for the
        // same name.
        auto& resolver = Resolver();
        if (c.answers.empty()) resolver.Fail("sea.example", "no such name");
        else resolver.Answer("sea.example", c.answers);
        client->configs = {"x", "9933", "SEA", "sea.example", c.ipv6Field, "1", "UP"};
        ASSERT_TRUE(client->ApplyServerList(client->configs));
        Choose("SEA");
        EXPECT_TRUE(client->LastChoiceFound());
        EXPECT_EQ(client->serverAddress, c.address);
        // The host name stays the one from the list even when the address came from elsewhere, so
        // name and address are kept apart.
        EXPECT_EQ(client->serverHostName, "sea.example");
        EXPECT_EQ(client->servers[0].IPV6, c.ipv6After);
    }
}

TEST_F(X_ClientTest, UnknownNamesAndRecordsWithoutIPv4AreNotChosen) {
    Resolver().Answer("h", {"64:ff9b::7f00:1"});
    client->configs = {"x", "9933", "SEA", "h", "xxx", "1", "UP", "America", "h", "xxx", "", "UP"};
    ASSERT_TRUE(client->ApplyServerList(client->configs));
    client->serverAddress = "kept";
    // Three reasons for a refusal: a name that is not listed, one that differs only in case, and a
    // listed region whose IPv4 field is empty. In each the earlier address must survive.
    for (const char* name : {"Nowhere", "sea", "America"}) {
        SCOPED_TRACE(name);
        Choose(name);
        EXPECT_FALSE(client->LastChoiceFound());
        EXPECT_EQ(client->serverAddress, "kept");
    }
}

// ---------------------------------------------------------------------------------------------
// Connection life cycle without a server

TEST_F(X_ClientTest, ConnectGuards) {
    // No credentials: nothing, not even a failure.
    client->Connect();
    EXPECT_TRUE(connections.empty());
    // No library client yet: FAILED.
    client->uniqueId = "u-1";
    client->Connect();
    ASSERT_EQ(connections.size(), 1u);
    EXPECT_EQ(connections[0], NetworkEnum::CONNECTION_RESULT::FAILED);
    // No address and no stored region: the server selection.
    client->Init();
    client->Connect();
    EXPECT_EQ(UIManager::Instance()->GetCurrentState(), UIManager::ViewState::SelectServer);
    // Still the one FAILED from before: opening the selection is not reported as a connection
    // result.
    EXPECT_EQ(connections.size(), 1u);
    // After a kick nothing connects.
    client->mustQuit = true;
    client->serverAddress = "127.0.0.1";
    client->Connect();
    EXPECT_FALSE(client->SocketClient()->IsConnecting());
}

TEST_F(X_ClientTest, AStoredRegionWaitsForTheListAndIsForgottenOnlyWhenAListLacksIt) {
    client->uniqueId = "u-1";
    client->SERVER_ADDRESS_SEA = "127.0.0.1";
    engine::Ref<UserDataManager> user = UserDataManager::Instance();
    // The region is stored by name and read back through GetDefReg, while GetInitReg gives a
    // number that is 0 when nothing is stored.
    user->SetInitReg("East Asia");
    client->Init();
    client->Connect();
    // A full second of frames shows that the missing list is waited for and not taken as a list
    // without the region.
    Step(1);
    // No list yet: the choice stays and nothing is shown.
    EXPECT_EQ(user->GetDefReg(), "East Asia");
    EXPECT_FALSE(SelectionShown());
    // A list without the region: forgotten, and the player chooses.
    client->configs = {"x", "9933", "SEA", "h", "xxx", "1", "UP"};
    ASSERT_TRUE(client->ApplyServerList(client->configs));
    Step(0.5);
    EXPECT_EQ(user->GetDefReg(), "");
    EXPECT_EQ(user->GetInitReg(), 0);
    EXPECT_TRUE(SelectionShown());
    // No loop: the next connect opens the selection again, once.
    UIManager::Instance()->selectServer->GetGameObject().SetActive(false);
    client->Connect();
    Step(0.5);
    EXPECT_TRUE(SelectionShown());
}

TEST_F(X_ClientTest, LostReasons) {
    struct Case {
        const char* reason;
        bool reset;
        // False when the loss is handled without telling listeners, as for "kick", where the kick
        // answer has already reported it.
        bool raised;
        REASON raisedReason;
        bool mustQuit;
    };
    const Case cases[] = {
        {"idle", true, true, REASON::IDLE, false},
        {"kick", false, false, REASON::UNKNOWN, true},
        {"manual", false, true, REASON::MANUAL, false},
        {"dual_login", true, true, REASON::UNKNOWN, false},
        {"protocol_error", true, true, REASON::UNKNOWN, false},
        {"", true, true, REASON::UNKNOWN, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        // The "kick" case sets mustQuit, and it would carry over into the cases after it.
        client->mustQuit = false;
        client->resetConnection();
        client->isLoggedIn = true;
        client->connectingTime = 3;
        disconnects.clear();
        const engine::realtime::RealtimeClient* before = client->SocketClient();
        // An unknown or empty reason takes the same path as "dual_login": reset and report
        // UNKNOWN. The precise reason DUAL_LOGIN comes only from the kick answer.
        RealtimeEvent e = Event(EventType::CONNECTION_LOST);
        e.reason = c.reason;
        client->OnConnectionLost(e);
        EXPECT_EQ(client->SocketClient() != before, c.reset);
        // The login goes only with a reset, so "kick" and "manual" leave isLoggedIn as it was.
        EXPECT_EQ(client->isLoggedIn, !c.reset);
        EXPECT_EQ(client->mustQuit, c.mustQuit);
        EXPECT_EQ(client->connectingTime, 0);
        ASSERT_EQ(disconnects.size(), c.raised ? 1u : 0u);
        if (c.raised) {
            EXPECT_EQ(disconnects[0], std::make_pair(c.raisedReason, std::string()));
        }
        StepFrames(1);
    }
}

TEST_F(X_ClientTest, TheResponseWatchdogReportsOnceWhenTheConnectionIsDown) {
    client->Init();
    client->uniqueId = "u-1";
    X_Client::CommandManager()->SyncTime();   // built and counted, not sent: no connection
    EXPECT_EQ(client->packetSeq, 1);
    EXPECT_EQ(client->remainingTime, 10000);
    // Whole milliseconds a frame (16 of 16.67 at 60 frames a second): a little over 10 s.
    Step(9.9);
    EXPECT_TRUE(disconnects.empty());
    Step(0.6);
    ASSERT_EQ(disconnects.size(), 1u);
    EXPECT_EQ(disconnects[0], std::make_pair(REASON::UNKNOWN, std::string("force by client")));
    EXPECT_TRUE(client->isInit);
    // The report also ends the countdown; otherwise the same silence would be reported again and
    // again.
    Step(5);
    EXPECT_EQ(disconnects.size(), 1u);
    // Not counting while nothing is outstanding, and not after a login error.
    X_Client::CommandManager()->SyncTime();
    RealtimeEvent error = Event(EventType::LOGIN_ERROR);
    error.errorMessage = "INVALID_TOKEN";
    client->OnLoginError(error);
    EXPECT_EQ(client->packetSeq, 0);
    EXPECT_EQ(client->remainingTime, -1);
    // Longer than the 10.4 s that a full countdown takes, so a watchdog still running after the
    // login error would have added a second entry.
    Step(11);
    EXPECT_EQ(disconnects.size(), 1u);
}

TEST_F(X_ClientTest, AResumeAfterMoreThanSixtySecondsReconnects) {
    client->uniqueId = "u-1";
    client->serverAddress = "127.0.0.1";
    struct Case {
        std::int64_t awaySeconds;
        bool retries;
    };
    // The limit itself does not count: exactly 60 s away keeps the connection, 61 s starts the
    // retry.
    for (const Case c : {Case{60, false}, Case{61, true}}) {
        SCOPED_TRACE(c.awaySeconds);
        GetEngine().GetLog().Clear();
        GetEngine().SendApplicationPause(true);
        // Moves the calendar without running frames, as when the app is suspended; the time away
        // is measured by calendar and not by frame time.
        Calendar().AdvanceMillis(c.awaySeconds * 1000);
        GetEngine().SendApplicationPause(false);
        EXPECT_EQ(LogContains(engine::LogLevel::WARNING, "Trigerring Retry Mechanism"), c.retries);
    }
    // A stored pause time that does not read counts as missing: away since 1970.
    for (const char* stored : {"", "not a time", "12abc", "-9223372036854775808"}) {
        SCOPED_TRACE(stored);
        GetEngine().GetLog().Clear();
        // Written straight to the prefs, with no pause event before the resume, so the client
        // reads this text and not a time of its own. The last one is the lowest 64-bit value, and
        // subtracting it from the present time would overflow.
        GetEngine().GetPrefs().SetString(X_Client::PAUSE_TICK_KEY, stored);
        GetEngine().SendApplicationPause(false);
        EXPECT_TRUE(LogContains(engine::LogLevel::WARNING, "Trigerring Retry Mechanism"));
    }
}

TEST_F(X_ClientTest, ALoginAnswerWithoutAPlayerRecordFailsAndResets) {
    client->Init();
    client->isLoggedIn = true;
    const engine::realtime::RealtimeClient* before = client->SocketClient();
    for (const char* j : {"", "not json", "[1,2]"}) {
        SCOPED_TRACE(j);
        RealtimeEvent e = Event(EventType::LOGIN);
        // The empty string stands for an answer with no "j" at all. The other two are text that is
        // not JSON, and JSON that is an array instead of an object.
        if (*j) e.data.PutUtfString("j", j);
        client->OnLogin(e);
        ASSERT_FALSE(logins.empty());
        EXPECT_EQ(logins.back().first, NetworkEnum::LOGIN_RESULT::FAILED);
        // On failure the std::any holds a string and not a player record, so listeners must look
        // at the result before they cast.
        EXPECT_EQ(std::any_cast<std::string>(logins.back().second), X_Client::LOGIN_RECORD_UNREADABLE);
        EXPECT_FALSE(client->isLoggedIn);
    }
    EXPECT_NE(client->SocketClient(), before);
    // A readable record without "nc" counts as a new connection.
    RealtimeEvent ok = Event(EventType::LOGIN);
    // An id of 0 is accepted; what makes the record readable is that it is a JSON object.
    ok.data.PutUtfString("j", R"({"id":0,"n":"Ann"})");
    client->OnLogin(ok);
    EXPECT_EQ(logins.back().first, NetworkEnum::LOGIN_RESULT::SUCCESS);
    EXPECT_EQ(std::any_cast<std::shared_ptr<P_User>>(logins.back().second)->nc, 1);
    EXPECT_TRUE(client->isLoggedIn);
}

TEST_F(X_ClientTest, AnswersLowerTheCountApplyTheirEffectsAndArriveWithoutRawTexts) {
    // One request is outstanding, so the test can see which answers lower the count. An unknown
    // command must not, since it matches no request.
    client->packetSeq = 1;
    RealtimeEvent unknown = Event(EventType::EXTENSION_RESPONSE);
    unknown.cmd = "zz";
    GetEngine().GetLog().Clear();
    server::SLogger::isDebug = true;   // the network log's lines count too
    client->OnExtensionResponse(unknown);
    server::SLogger::isDebug = false;
    EXPECT_EQ(client->packetSeq, 1);
    EXPECT_TRUE(packets.empty());
    std::size_t lines = 0;
    for (const engine::LogEntry& entry : GetEngine().GetLog().Entries())
        lines += entry.text.find("\"zz\"") != std::string::npos ? 1 : 0;
    EXPECT_EQ(lines, 1u);   // dropped with one line, not one from the decoder and one from the client

    RealtimeEvent sync = Event(EventType::EXTENSION_RESPONSE);
    sync.cmd = "st";
    sync.params.PutLong("t", 1767225600000);
    client->OnExtensionResponse(sync);
    // The second answer finds the count at 0 and leaves it there, but it is still delivered, so
    // there are two packets.
    client->OnExtensionResponse(sync);   // never below 0
    EXPECT_EQ(client->packetSeq, 0);
    EXPECT_EQ(client->currentTime, 1767225600000.0);
    ASSERT_EQ(packets.size(), 2u);
    EXPECT_EQ(packets[0].code, CODE::SYNC_TIME);
    EXPECT_FALSE(packets[0].rawParams.has_value());

    RealtimeEvent failed = Event(EventType::EXTENSION_RESPONSE);
    failed.cmd = "shp";
    // A status of 0 means failure: the packet reaches listeners with its "j" text emptied,
    // although the answer carried "{}".
    failed.params.PutInt("s", 0).PutUtfString("j", "{}");
    client->OnExtensionResponse(failed);
    ASSERT_EQ(packets.size(), 3u);
    EXPECT_EQ(packets[2].status, 0);
    EXPECT_EQ(packets[2].j, "");

    // The server clock runs with the frames; a time-sync answer without a usable time leaves it.
    Step(1);
    EXPECT_NEAR(client->currentTime, 1767225601000.0, 20.0);
    RealtimeEvent broken = Event(EventType::EXTENSION_RESPONSE);
    broken.cmd = "st";
    // The time is sent as text instead of a long. The answer is dropped whole, so the clock keeps
    // its value and the packet count stays at 3.
    broken.params.PutUtfString("t", "soon");
    const double before = client->currentTime;
    client->OnExtensionResponse(broken);
    EXPECT_EQ(client->currentTime, before);
    EXPECT_EQ(packets.size(), 3u);
    Step(1);
    // About two seconds after the sync at 1767225600000: the broken answer neither moved the clock
    // nor stopped it. The tolerance doubles with the time run.
    EXPECT_NEAR(client->currentTime, 1767225602000.0, 40.0);
}

TEST_F(X_ClientTest, KickAnswerRaisesItsReason) {
    RealtimeEvent kick = Event(EventType::EXTENSION_RESPONSE);
    kick.cmd = "kick";
    kick.params.PutUtfString("reason", "dual_login");
    client->OnExtensionResponse(kick);
    ASSERT_EQ(disconnects.size(), 1u);
    // Here the reason text is mapped to its own value, whereas the same text as the reason of a
    // lost connection gives UNKNOWN.
    EXPECT_EQ(disconnects[0].first, REASON::DUAL_LOGIN);
}

// ---------------------------------------------------------------------------------------------
// The server-list hand-over of the start-up

TEST_F(X_ClientTest, TheStartUpParsesAListOfFourFieldsOrMoreAndRejectsFewer) {
    // The Initializer must exist before onConfig is invoked, because it is the listener that
    // splits the text and passes it to the client.
    engine::Ref<Initializer> start = engine::GameObject::Create("Start")->AddComponent<Initializer>();
    client->onConfig.Invoke("x;9933;SEA;h;xxx;1;UP");
    Step(0.2);
    EXPECT_EQ(client->servers.size(), 1u);
    // Two head fields and five for the one region make 7.
    EXPECT_EQ(client->configs.size(), 7u);
    EXPECT_FALSE(start->retryPopupShown);
    EXPECT_EQ(client->configFailures, 0);

    // Fewer: the retry popup, and half a second later time stands still until the player retries.
    client->onConfig.Invoke("x;9933;SEA");
    Step(0.2);
    EXPECT_TRUE(start->retryPopupShown);
    // The region from the first list is still there: a list that is too short is rejected before
    // it reaches the stored one.
    EXPECT_EQ(client->servers.size(), 1u);
    Step(0.5);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    // The player's retry has to set the time scale back to 1 itself, since nothing that waits on
    // scaled time could run while it is 0.
    start->CheckConfig();
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(start->retryPopupShown);
}

} // namespace
