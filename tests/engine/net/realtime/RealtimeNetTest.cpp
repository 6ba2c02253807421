// The game-server client against the library's own server over loopback. Each frame runs the
// settle barrier first, so an answer arrives in the frame after its request.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/realtime/RealtimeClient.h"
#include "engine/realtime/RealtimeServer.h"
#include "engine/testing/EngineTest.h"

namespace {

using namespace engine::realtime;

// The server's handlers write the recorded vectors from the server's thread, so both sides take
// `mutex` to touch them. A probe's events need no lock, because its listeners run inside
// ProcessEvents on the test's own thread.
class RealtimeNetTest : public engine::testing::EngineTest {
protected:
    // Everything one client has delivered, in delivery order. The listeners keep a raw pointer to
    // the probe, so its address must not change after NewClient has set it up.
    struct Probe {
        std::unique_ptr<RealtimeClient> client;
        std::vector<RealtimeEvent> events;
        std::thread::id deliveredOn;

        // Returns copies, so a test can keep the result while later frames append to `events`. The
        // copies keep their order of arrival.
        std::vector<RealtimeEvent> Of(EventType type) const {
            std::vector<RealtimeEvent> out;
            for (const auto& e : events)
                if (e.type == type) out.push_back(e);
            return out;
        }
        bool Has(EventType type) const { return !Of(type).empty(); }
        // Pushes that the server sends unasked arrive under the same event type, so they are
        // listed here beside real answers.
        std::vector<std::string> Answers() const {
            std::vector<std::string> out;
            for (const auto& e : Of(EventType::EXTENSION_RESPONSE)) out.push_back(e.cmd);
            return out;
        }
    };

    // The clients go first, while the server is still running. The server is then stopped before
    // the fixture's members are destroyed, because its handlers capture `this` and write to them.
    // The null check covers a test that started no server.
    void TearDown() override {
        probes.clear();
        if (server) server->Stop();
        server.reset();
        EngineTest::TearDown();
    }

    // The handlers are set before Start, so no login or request can come in without one. The
    // caller's `zones` and `log` are overwritten, while other options, such as the clock or the
    // session cap, pass through.
    void StartServer(ServerOptions options = {}) {
        server = std::make_unique<RealtimeServer>();
        server->onLogin = [this](const IncomingLogin& login) {
            std::lock_guard lock(mutex);
            logins.push_back(login);
            LoginAnswer answer;
            // This one password is turned down and any other is accepted, including the empty one
            // that ConnectAndLogin sends. "nc" is added to both kinds of answer.
            if (login.password == "wrong") {
                answer.accept = false;
                answer.errorCode = 3;
                answer.errorMessage = "INVALID_TOKEN|x";
            }
            answer.params.PutInt("nc", 1);
            return answer;
        };
        // The request is recorded before it is answered or held, so `requests` counts what reached
        // the server even if no answer goes out. Answer runs with `mutex` held here and must not
        // lock it itself, since a std::mutex is not recursive.
        server->onRequest = [this](const IncomingRequest& request) {
            std::lock_guard lock(mutex);
            requests.push_back(request);
            if (holdAnswers)
                held.push_back(request);
            else
                Answer(request);
        };
        server->onSessionEnded = [this](std::uint64_t id, const std::string& reason) {
            std::lock_guard lock(mutex);
            ended.emplace_back(id, reason);
        };
        options.zones = {"XZone"};
        options.log = [this](engine::LogLevel, const std::string& line) {
            std::lock_guard lock(mutex);
            serverLog.push_back(line);
        };
        std::string error;
        ASSERT_TRUE(server->Start(std::move(options), error)) << error;
    }

    // Echoes the request's parameters back under its command.
    void Answer(const IncomingRequest& request) {
        // The copy keeps each parameter with its type. "seq" is added on top so that a test can
        // read back the number under which the server saw the request, and it would replace a
        // parameter of the same name.
        ParamObject answer = request.params;
        answer.PutLong("seq", static_cast<std::int64_t>(request.seq));
        server->Send(request.sessionId, request.cmd, std::move(answer));
    }

    // Answers the oldest held requests and keeps the rest in order. With a, b and c held,
    // ReleaseHeld(1) answers a and leaves b and c. The default count is clamped to what is held,
    // so it releases everything, and an empty list is fine.
    void ReleaseHeld(std::size_t count = SIZE_MAX) {
        std::vector<IncomingRequest> now;
        {
            // The requests are moved out under the lock and answered after it is released, so the
            // server's handlers are not blocked while the answers are sent.
            std::lock_guard lock(mutex);
            const std::size_t n = std::min(count, held.size());
            now.assign(held.begin(), held.begin() + static_cast<std::ptrdiff_t>(n));
            held.erase(held.begin(), held.begin() + static_cast<std::ptrdiff_t>(n));
        }
        for (const auto& r : now) Answer(r);
    }

    void SetHold(bool hold) {
        std::lock_guard lock(mutex);
        holdAnswers = hold;
    }

    std::size_t HeldCount() {
        std::lock_guard lock(mutex);
        return held.size();
    }

    // The returned reference stays valid when more clients are added, because the vector holds
    // pointers and growing it moves those and not the probes.
    Probe& NewClient() {
        probes.push_back(std::make_unique<Probe>());
        Probe* p = probes.back().get();
        p->client = std::make_unique<RealtimeClient>();
        // Listens to every event type, so a test can also assert that an event did not happen. The
        // cast relies on the EventType values running from 0 to EVENT_TYPE_COUNT - 1 without gaps.
        for (int t = 0; t < EVENT_TYPE_COUNT; ++t) {
            p->client->AddEventListener(static_cast<EventType>(t),
                                        engine::Action<const RealtimeEvent&>::Unowned([p](const RealtimeEvent& e) {
                                            p->events.push_back(e);
                                            p->deliveredOn = std::this_thread::get_id();
                                        }));
        }
        return *p;
    }

    // Needs a started server, because the port is read from it. A test that wants a different zone
    // changes the returned copy.
    ConfigData Config() const {
        ConfigData c;
        c.host = "127.0.0.1";
        c.port = server->Port();
        c.zone = "XZone";
        return c;
    }

    // One engine frame, then every client's event processing (as the app does in Update).
    void Frames(int n = 1) {
        // Events are handed out client by client in the order of creation, so after one call every
        // probe has caught up with the same frame.
        for (int i = 0; i < n; ++i) {
            StepFrames(1);
            for (auto& p : probes) p->client->ProcessEvents();
        }
    }

    // Bounded: fails the test when `done` does not come true within `maxFrames`.
    void FramesUntil(const std::function<bool()>& done, int maxFrames = 200) {
        // The condition is tested before each frame, so one that already holds costs no frame, and
        // once more after the last.
        for (int i = 0; i < maxFrames && !done(); ++i) Frames();
        ASSERT_TRUE(done()) << "condition not met within " << maxFrames << " frames";
    }

    // Allows one frame for the connection and one for the login. The password stays empty, which
    // the login handler accepts. A failed assertion returns from this helper only, not from the
    // test that called it.
    void ConnectAndLogin(Probe& p, const std::string& user) {
        p.client->Connect(Config());
        Frames();
        ASSERT_TRUE(p.Has(EventType::CONNECTION));
        ASSERT_TRUE(p.Of(EventType::CONNECTION).back().success) << p.Of(EventType::CONNECTION).back().errorMessage;
        LoginRequest login;
        login.userName = user;
        ASSERT_TRUE(p.client->Send(login));
        Frames();
        ASSERT_TRUE(p.Has(EventType::LOGIN));
    }

    // Reports a missing user with ADD_FAILURE because the ASSERT macros can't be used in a
    // function that returns a value. The test then goes on with session 0.
    std::uint64_t SessionOf(const std::string& user) {
        for (const auto& s : server->Sessions())
            if (s.userName == user) return s.id;
        ADD_FAILURE() << "no session for " << user;
        return 0;
    }

    // Returns the client's own verdict. False means the request was refused locally, so no answer
    // will follow.
    bool Send(Probe& p, const std::string& cmd, int c = 0) {
        ExtensionRequest r;
        r.cmd = cmd;
        r.params.PutInt("c", c);
        return p.client->Send(r);
    }

    // Declared before the mutex and the vectors its handlers use, so by default it would be
    // destroyed after them. TearDown has to stop it while they still exist.
    std::unique_ptr<RealtimeServer> server;
    std::vector<std::unique_ptr<Probe>> probes;
    std::mutex mutex;   // what the server's handlers record, on the server's thread
    std::vector<IncomingLogin> logins;
    std::vector<IncomingRequest> requests;
    std::vector<std::pair<std::uint64_t, std::string>> ended;
    std::vector<std::string> serverLog;
    std::vector<IncomingRequest> held;
    // Read by the request handler on the server's thread, so tests change it through SetHold,
    // which takes the lock.
    bool holdAnswers = false;
};

TEST_F(RealtimeNetTest, LoginAndExtensionRequestsRoundTripWithTypedValues) {
    StartServer();
    Probe& p = NewClient();
    p.client->Connect(Config());
    // The state changes inside Connect itself, before any frame has run or any event was
    // delivered.
    EXPECT_TRUE(p.client->IsConnecting());
    Frames();
    ASSERT_EQ(p.Of(EventType::CONNECTION).size(), 1u);
    EXPECT_TRUE(p.Of(EventType::CONNECTION)[0].success);
    EXPECT_TRUE(p.client->IsConnected());

    LoginRequest login;
    login.userName = "u-1";
    login.password = "secret";
    login.params.PutInt("v", 71).PutUtfString("lang", "en");
    ASSERT_TRUE(p.client->Send(login));
    Frames();
    const auto loginEvents = p.Of(EventType::LOGIN);
    ASSERT_EQ(loginEvents.size(), 1u);
    ASSERT_TRUE(loginEvents[0].user.has_value());
    EXPECT_EQ(loginEvents[0].user->name, "u-1");
    // This value comes from the login handler's answer, which shows that the server's login
    // parameters travel back with the event.
    EXPECT_EQ(loginEvents[0].data.GetInt("nc"), 1);
    ASSERT_NE(p.client->MySelf(), nullptr);
    EXPECT_EQ(p.client->MySelf()->name, "u-1");
    {
        std::lock_guard lock(mutex);
        ASSERT_EQ(logins.size(), 1u);
        EXPECT_EQ(logins[0].zone, "XZone");   // an empty login zone means the connection's
        EXPECT_EQ(logins[0].password, "secret");
        EXPECT_EQ(logins[0].params.GetUtfString("lang"), "en");
    }

    ExtensionRequest request;
    request.cmd = "bs";
    request.params.PutInt("c", 6).PutDouble("hp", 100.0).PutFloat("k", 0.5f).PutUtfString("sid", "S1");
    ASSERT_TRUE(p.client->Send(request));
    Frames();
    const auto answers = p.Of(EventType::EXTENSION_RESPONSE);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].cmd, "bs");
    EXPECT_EQ(answers[0].params.GetInt("c"), 6);
    // A whole number stored as a double must still come back as a double and not as an integer, so
    // the type is checked apart from the value.
    EXPECT_EQ(*answers[0].params.GetType("hp"), ParamType::DOUBLE);
    EXPECT_EQ(answers[0].params.GetDouble("hp"), 100.0);
    EXPECT_EQ(answers[0].params.GetFloat("k"), 0.5f);
    EXPECT_EQ(answers[0].params.GetUtfString("sid"), "S1");
    // The login takes no number in this sequence: the first extension request of the session is 1.
    EXPECT_EQ(answers[0].params.GetLong("seq"), 1);
}

TEST_F(RealtimeNetTest, RequestsAreRefusedUnlessTheStateAllowsThem) {
    StartServer();
    Probe& p = NewClient();
    LoginRequest login;
    login.userName = "u";
    EXPECT_FALSE(p.client->Send(login));   // not connected
    EXPECT_FALSE(Send(p, "st"));
    p.client->Connect(Config());
    Frames();
    EXPECT_FALSE(Send(p, "st"));           // connected, not logged in
    EXPECT_TRUE(p.client->Send(login));
    EXPECT_FALSE(p.client->Send(login));   // a login is already waiting
    EXPECT_FALSE(Send(p, "st"));           // still not logged in: the answer has not been delivered
    Frames();
    EXPECT_TRUE(Send(p, "st"));
    EXPECT_FALSE(p.client->Send(login));   // logged in already
    EXPECT_FALSE(Send(p, ""));             // no command name
    p.client->Connect(Config());           // ignored while connected
    Frames();
    // Of all the sends above, one extension request was accepted, so there is one answer. The
    // request count below confirms that the refused ones did not reach the server either.
    EXPECT_EQ(p.Answers(), std::vector<std::string>{"st"});
    std::lock_guard lock(mutex);
    EXPECT_EQ(requests.size(), 1u);
}

TEST_F(RealtimeNetTest, EventsArriveOnlyInsideProcessEventsOnTheCallersThread) {
    StartServer();
    Probe& p = NewClient();
    ConnectAndLogin(p, "u");
    // Drops the connection and login events, so that the emptiness check below speaks only of what
    // is sent from here on.
    p.events.clear();
    Send(p, "a");
    Send(p, "b");
    server->Send(SessionOf("u"), "push", ParamObject().PutInt("c", 1));
    StepFrames(5);   // frames without event processing: everything waits in the queue
    EXPECT_TRUE(p.events.empty());
    p.client->ProcessEvents();
    auto answers = p.Answers();   // the push races the requests: only the set is certain
    std::sort(answers.begin(), answers.end());
    EXPECT_EQ(answers, (std::vector<std::string>{"a", "b", "push"}));
    // The thread id is stored by the listener at each delivery, so this shows that the last event
    // ran on the test's thread and not on a network thread.
    EXPECT_EQ(p.deliveredOn, std::this_thread::get_id());
}

TEST_F(RealtimeNetTest, PushesAndModeratorMessagesKeepTheirOrder) {
    StartServer();
    Probe& p = NewClient();
    ConnectAndLogin(p, "u");
    const std::uint64_t session = SessionOf("u");
    server->Send(session, "ph", ParamObject().PutInt("c", 1));
    server->SendModeratorMessage(session, "mod", "hello", ParamObject().PutUtfString("j", "{}").PutInt("c", 2));
    server->Send(session, "ph", ParamObject().PutInt("c", 3));
    Frames();
    std::vector<std::string> order;
    // Walks the raw event list, because Of would split the two event types and lose their order
    // relative to each other. A command's values are in `params`, a moderator message's in `data`.
    for (const auto& e : p.events) {
        if (e.type == EventType::EXTENSION_RESPONSE) order.push_back("ph" + std::to_string(e.params.GetInt("c")));
        if (e.type == EventType::MODERATOR_MESSAGE) order.push_back(e.sender + ":" + e.message + ":" + e.data.GetUtfString("j"));
    }
    EXPECT_EQ(order, (std::vector<std::string>{"ph1", "mod:hello:{}", "ph3"}));
}

// The round trip is measured in engine time, so the frame lengths set here fix the expected values
// exactly, however long the loopback really takes.
TEST_F(RealtimeNetTest, LagMonitorReportsTheAverageRoundTripInEngineTime) {
    StartServer();
    SetFrameLength(0.05);
    Probe& p = NewClient();
    ConnectAndLogin(p, "u");
    p.client->EnableLagMonitor(true, 1, 3);
    std::vector<int> lags;
    // Waiting for more than i pongs gives each frame length one measurement of its own before the
    // next length is set.
    auto pongs = [&] { return p.Of(EventType::PING_PONG).size(); };
    const double frameLengths[] = {0.05, 0.1, 0.2, 0.2};
    for (std::size_t i = 0; i < std::size(frameLengths); ++i) {
        SetFrameLength(frameLengths[i]);
        FramesUntil([&] { return pongs() > i; }, 40);
    }
    // In milliseconds the samples are 50, 100, 200 and 200. The averages are 50, then 150 / 2 =
    // 75, then 350 / 3 = 116.7, rounded to 117, and last 500 / 3 = 166.7, rounded to 167, because
    // the first sample has left the window of three.
    for (const auto& e : p.Of(EventType::PING_PONG)) lags.push_back(e.lagValue);
    // Each pong arrives one frame after its ping; the value averages the last three.
    EXPECT_EQ(lags, (std::vector<int>{50, 75, 117, 167}));
}

// The client has a reconnection window of 30 seconds, so the missing retry shows that a reason
// given by the server overrides the window.
TEST_F(RealtimeNetTest, KickSendsItsReasonThenEndsTheConnectionWithoutAResume) {
    StartServer();
    Probe& p = NewClient();
    p.client->SetReconnectionSeconds(30);
    ConnectAndLogin(p, "u");
    const std::uint64_t session = SessionOf("u");
    // Sent just before the disconnect, so it also checks that data already queued for a session is
    // delivered before the connection closes.
    server->Send(session, "kick", ParamObject().PutUtfString("reason", "dual_login"));
    server->Disconnect(session, "kick");
    Frames();
    ASSERT_EQ(p.Answers(), std::vector<std::string>{"kick"});
    EXPECT_EQ(p.Of(EventType::EXTENSION_RESPONSE)[0].params.GetUtfString("reason"), "dual_login");
    ASSERT_EQ(p.Of(EventType::CONNECTION_LOST).size(), 1u);
    EXPECT_EQ(p.Of(EventType::CONNECTION_LOST)[0].reason, "kick");
    EXPECT_FALSE(p.Has(EventType::CONNECTION_RETRY));
    EXPECT_FALSE(p.client->IsConnected());
    EXPECT_FALSE(p.client->IsConnecting());
    EXPECT_EQ(p.client->MySelf(), nullptr);
}

// Runs each reason against the same server with a fresh client. The user name contains the reason,
// so SessionOf finds the right session and no login displaces another.
TEST_F(RealtimeNetTest, ServerSideReasonsReachTheClient) {
    struct Case {
        const char* reason;
    };
    const Case cases[] = {{"ban"}, {"shutdown"}, {"idle"}, {"manual"}};
    StartServer();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        Probe& p = NewClient();
        p.client->SetReconnectionSeconds(30);
        ConnectAndLogin(p, std::string("user-") + c.reason);
        server->Disconnect(SessionOf(std::string("user-") + c.reason), c.reason);
        // One frame is enough for the loss, and an open window would have produced a retry in it.
        Frames();
        ASSERT_EQ(p.Of(EventType::CONNECTION_LOST).size(), 1u);
        EXPECT_EQ(p.Of(EventType::CONNECTION_LOST)[0].reason, c.reason);
        EXPECT_FALSE(p.Has(EventType::CONNECTION_RETRY));
    }
}

TEST_F(RealtimeNetTest, ManualDisconnectIsReportedAndEndsTheSessionAtTheServer) {
    StartServer();
    Probe& p = NewClient();
    p.client->SetReconnectionSeconds(30);
    ConnectAndLogin(p, "u");
    const std::uint64_t session = SessionOf("u");
    p.client->Disconnect();
    EXPECT_FALSE(p.client->IsConnected());
    // The client's state changes within Disconnect, but the event waits for the next ProcessEvents
    // like any other.
    EXPECT_FALSE(p.Has(EventType::CONNECTION_LOST));   // queued, not yet delivered
    Frames();
    ASSERT_EQ(p.Of(EventType::CONNECTION_LOST).size(), 1u);
    EXPECT_EQ(p.Of(EventType::CONNECTION_LOST)[0].reason, "manual");
    EXPECT_FALSE(p.Has(EventType::CONNECTION_RETRY));
    std::lock_guard lock(mutex);
    ASSERT_EQ(ended.size(), 1u);
    // The server must learn both which session ended and that the client ended it on purpose, so
    // that it does not hold the session for a resume.
    EXPECT_EQ(ended[0], std::make_pair(session, std::string("manual")));
}

TEST_F(RealtimeNetTest, LoginErrorKeepsTheConnectionForAnotherTry) {
    StartServer();
    Probe& p = NewClient();
    p.client->Connect(Config());
    Frames();
    LoginRequest login;
    login.userName = "u";
    login.password = "wrong";
    ASSERT_TRUE(p.client->Send(login));
    Frames();
    ASSERT_EQ(p.Of(EventType::LOGIN_ERROR).size(), 1u);
    // The server's text arrives unchanged, with its separator, so a caller can split it.
    EXPECT_EQ(p.Of(EventType::LOGIN_ERROR)[0].errorMessage, "INVALID_TOKEN|x");
    EXPECT_EQ(p.Of(EventType::LOGIN_ERROR)[0].errorCode, 3);
    EXPECT_TRUE(p.client->IsConnected());
    EXPECT_EQ(p.client->MySelf(), nullptr);
    // The same connection is used again without another Connect. The login handler accepts this
    // password because it differs from the one it rejects.
    login.password = "right";
    ASSERT_TRUE(p.client->Send(login));
    Frames();
    EXPECT_TRUE(p.Has(EventType::LOGIN));
}

// Covers both directions: answers given while the client is away must arrive after the resume, and
// one that it already has must not be delivered twice.
TEST_F(RealtimeNetTest, DropWithAnswersInFlightResumesWithNothingLostOrDuplicated) {
    StartServer();
    Probe& p = NewClient();
    p.client->SetReconnectionSeconds(30);
    ConnectAndLogin(p, "u");
    const std::uint64_t session = SessionOf("u");
    // The server now records requests without answering, so the test decides which answers fall
    // before the drop and which after it.
    SetHold(true);
    ASSERT_TRUE(Send(p, "a"));
    ASSERT_TRUE(Send(p, "b"));
    ASSERT_TRUE(Send(p, "c"));
    Frames();
    ASSERT_EQ(HeldCount(), 3u);
    ReleaseHeld(1);
    Frames();   // "a" arrives; nothing has acknowledged it yet
    ASSERT_EQ(p.Answers(), std::vector<std::string>{"a"});

    server->DropConnection(session);
    ReleaseHeld();   // "b" and "c" are answered while the session waits for its resume
    Frames();
    EXPECT_TRUE(p.Has(EventType::CONNECTION_RETRY));
    EXPECT_TRUE(p.client->IsConnecting());
    EXPECT_FALSE(p.client->IsConnected());
    EXPECT_FALSE(Send(p, "lost"));   // nothing is sent while the window runs
    // A failed assertion inside FramesUntil would only leave that helper. This wrapper ends the
    // test as well, so the checks below do not run on a client that has not resumed.
    ASSERT_NO_FATAL_FAILURE(FramesUntil([&] { return p.Has(EventType::CONNECTION_RESUME); }, 10));
    EXPECT_TRUE(p.client->IsConnected());
    // Comparing the whole list catches a lost answer, a repeated "a" and a changed order alike.
    EXPECT_EQ(p.Answers(), (std::vector<std::string>{"a", "b", "c"}));

    SetHold(false);
    ASSERT_TRUE(Send(p, "d"));
    Frames();
    EXPECT_EQ(p.Answers(), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_FALSE(p.Has(EventType::CONNECTION_LOST));
    std::lock_guard lock(mutex);
    ASSERT_EQ(requests.size(), 4u);   // the client never sent a request twice
    EXPECT_EQ(requests[3].cmd, "d");
    // The numbering goes on across the resume: a, b and c took 1 to 3. The refused "lost" used up
    // no number, otherwise this would be 5.
    EXPECT_EQ(requests[3].seq, 4u);
}

TEST_F(RealtimeNetTest, ALossIsReportedWhenTheWindowEndsByEngineTime) {
    StartServer();
    SetFrameLength(0.5);
    Probe& p = NewClient();
    p.client->SetReconnectionSeconds(30);
    ConnectAndLogin(p, "u");
    // Set before the drop. In the other order the first resume attempt could succeed and the
    // window would not run out.
    server->SetRefuseConnections(true);
    server->DropConnection(SessionOf("u"));
    Frames();
    ASSERT_TRUE(p.Has(EventType::CONNECTION_RETRY));
    Frames(59);   // 29.5 s of engine time, resume attempts failing all along
    EXPECT_FALSE(p.Has(EventType::CONNECTION_LOST));
    EXPECT_TRUE(p.client->IsConnecting());
    // The 60th frame of 0.5 s completes the 30 s, counted from the frame that reported the retry.
    Frames();
    ASSERT_EQ(p.Of(EventType::CONNECTION_LOST).size(), 1u);
    // The connection broke without a word from the server, so the client has no reason to pass on.
    EXPECT_EQ(p.Of(EventType::CONNECTION_LOST)[0].reason, "unknown");
    EXPECT_FALSE(p.client->IsConnecting());
}

TEST_F(RealtimeNetTest, FailedReconnectionEndsTheWindowAtOnce) {
    StartServer();
    Probe& p = NewClient();
    p.client->SetReconnectionSeconds(30);
    ConnectAndLogin(p, "u");
    server->SetRefuseConnections(true);
    server->DropConnection(SessionOf("u"));
    Frames();
    ASSERT_TRUE(p.Has(EventType::CONNECTION_RETRY));
    // The window closes in this call, but the loss is reported through the queue in the next
    // frame, and once only.
    p.client->FailedReconnection();
    EXPECT_FALSE(p.client->IsConnecting());
    Frames();
    ASSERT_EQ(p.Of(EventType::CONNECTION_LOST).size(), 1u);
    EXPECT_FALSE(p.Has(EventType::CONNECTION_RESUME));
}

// SetReconnectionSeconds is not called here, so the same kind of drop that elsewhere starts a
// retry is final at once.
TEST_F(RealtimeNetTest, WithoutAWindowAnUnexpectedLossIsReportedAtOnce) {
    StartServer();
    Probe& p = NewClient();
    ConnectAndLogin(p, "u");
    server->DropConnection(SessionOf("u"));
    Frames();
    ASSERT_EQ(p.Of(EventType::CONNECTION_LOST).size(), 1u);
    EXPECT_EQ(p.Of(EventType::CONNECTION_LOST)[0].reason, "unknown");
    EXPECT_FALSE(p.Has(EventType::CONNECTION_RETRY));
}

// The two windows run on different clocks: the server's 10 s on the manual clock and the client's
// 30 s on engine time. That lets the server's side expire while the client is still trying.
TEST_F(RealtimeNetTest, ASessionPastTheServersWindowCannotBeResumed) {
    auto clock = std::make_shared<ManualServerClock>();
    ServerOptions options;
    options.clock = clock;
    options.reconnectionSeconds = 10;
    StartServer(options);
    SetFrameLength(0.5);
    Probe& p = NewClient();
    p.client->SetReconnectionSeconds(30);
    ConnectAndLogin(p, "u");
    // Keeps the client from resuming before the server's clock has been moved on.
    server->SetRefuseConnections(true);
    server->DropConnection(SessionOf("u"));
    Frames();
    ASSERT_TRUE(p.Has(EventType::CONNECTION_RETRY));
    clock->AdvanceSeconds(11);
    server->Tick();   // the held session expires
    server->SetRefuseConnections(false);
    // Ten frames of 0.5 s are at most 5 s, far from the end of the client's 30 s. The loss must
    // therefore come from the server's refusal, which is why the reason is not "unknown".
    ASSERT_NO_FATAL_FAILURE(FramesUntil([&] { return p.Has(EventType::CONNECTION_LOST); }, 10));
    EXPECT_EQ(p.Of(EventType::CONNECTION_LOST)[0].reason, "resume_failed");
    EXPECT_FALSE(p.Has(EventType::CONNECTION_RESUME));
}

TEST_F(RealtimeNetTest, SilentSessionsAreClosedAsIdleByTheServersClock) {
    auto clock = std::make_shared<ManualServerClock>();
    ServerOptions options;
    options.clock = clock;
    options.idleSeconds = 60;
    StartServer(options);
    Probe& p = NewClient();
    p.client->SetReconnectionSeconds(30);
    ConnectAndLogin(p, "u");
    // One second short of the limit, so this Tick must leave the session open.
    clock->AdvanceSeconds(59);
    server->Tick();
    Frames();
    EXPECT_FALSE(p.Has(EventType::CONNECTION_LOST));
    // The client has sent no request in between, so the silence adds up to 59 + 2 = 61 s, which is
    // over the limit of 60. The server compares the times in Tick.
    clock->AdvanceSeconds(2);
    server->Tick();
    Frames();
    ASSERT_EQ(p.Of(EventType::CONNECTION_LOST).size(), 1u);
    EXPECT_EQ(p.Of(EventType::CONNECTION_LOST)[0].reason, "idle");
}

TEST_F(RealtimeNetTest, ASecondLoginUnderTheSameNameClosesTheFirstAsDualLogin) {
    StartServer();
    Probe& first = NewClient();
    Probe& second = NewClient();
    ConnectAndLogin(first, "same");
    ConnectAndLogin(second, "same");
    // The first client needs no frame of its own, because the frames run for the second login
    // process the events of both probes.
    ASSERT_EQ(first.Of(EventType::CONNECTION_LOST).size(), 1u);
    EXPECT_EQ(first.Of(EventType::CONNECTION_LOST)[0].reason, "dual_login");
    EXPECT_TRUE(second.client->IsConnected());
    EXPECT_FALSE(second.Has(EventType::CONNECTION_LOST));
}

TEST_F(RealtimeNetTest, TheSessionCapRefusesFurtherConnections) {
    ServerOptions options;
    options.maxSessions = 1;
    StartServer(options);
    Probe& first = NewClient();
    ConnectAndLogin(first, "one");
    Probe& second = NewClient();
    // No login is sent. The cap already applies when the connection is made, and the refusal
    // arrives as a CONNECTION event with `success` false.
    second.client->Connect(Config());
    Frames();
    ASSERT_EQ(second.Of(EventType::CONNECTION).size(), 1u);
    EXPECT_FALSE(second.Of(EventType::CONNECTION)[0].success);
    EXPECT_NE(second.Of(EventType::CONNECTION)[0].errorMessage.find("server_full"), std::string::npos);
    EXPECT_TRUE(first.client->IsConnected());
}

TEST_F(RealtimeNetTest, TheHandshakeRefusesAnUnknownZone) {
    StartServer();
    Probe& p = NewClient();
    ConfigData config = Config();
    config.zone = "Elsewhere";
    p.client->Connect(config);
    Frames();
    ASSERT_EQ(p.Of(EventType::CONNECTION).size(), 1u);
    EXPECT_FALSE(p.Of(EventType::CONNECTION)[0].success);
    // The message names the zone that was asked for, so a wrong configuration can be recognised
    // from the text.
    EXPECT_NE(p.Of(EventType::CONNECTION)[0].errorMessage.find("no zone \"Elsewhere\""), std::string::npos)
        << p.Of(EventType::CONNECTION)[0].errorMessage;
}

// This client is kept out of `probes`, because its listener destroys it in the middle of
// ProcessEvents and the test must own the pointer that becomes null.
TEST_F(RealtimeNetTest, AClientDestroyedInsideItsOwnListenerStopsCleanly) {
    StartServer();
    auto client = std::make_unique<RealtimeClient>();
    int calls = 0;
    struct Ctx {
        std::unique_ptr<RealtimeClient>* client;
        int* calls;
    } ctx{&client, &calls};
    Ctx* c = &ctx;
    // Counts first and resets last. The reset destroys the client that holds this listener, so
    // nothing captured may be used after it.
    client->AddEventListener(EventType::CONNECTION, engine::Action<const RealtimeEvent&>::Unowned([c](const RealtimeEvent&) {
                                 ++*c->calls;
                                 c->client->reset();   // as a game resetting its connection does
                             }));
    client->Connect(Config());
    // `client` becomes null during the call below, so the call goes through a plain pointer. The
    // loop tests `client` before each round, so `raw` is not used again once the object is gone.
    RealtimeClient* raw = client.get();
    for (int i = 0; i < 20 && client; ++i) {
        StepFrames(1);
        raw->ProcessEvents();
    }
    EXPECT_EQ(client, nullptr);
    EXPECT_EQ(calls, 1);
}

} // namespace
