/*
 * Drives the devserver through clients that connect, log in and send requests, and checks both
 * ends: the events a ClientProbe collected, and the server's request log, login list and failures.
 * The tests register handlers with On, send requests and then call Frames, which lets requests,
 * answers and pushes travel before the results are read. Holding answers, dropping connections and
 * a manual clock put the server into states that would otherwise depend on timing. The TLS tests
 * vary the certificate, the trusted CA, the address or the protocol, and look for the reason in
 * the failed CONNECTION event.
 */
#include "tools/devserver/testing/DevServerTest.h"

#include "engine/testing/LegacyTlsPeer.h"

namespace {

using namespace engine::realtime;
using devserver::Reply;
using devserver::Request;
using devserver::testing::SharedCertificates;

class DevServerNetTest : public devserver::testing::DevServerTest {};

TEST_F(DevServerNetTest, HandlersAreChosenByCommandAndSubCommandAndEveryRequestIsLogged) {
    StartServer();
    server.On("bs", 6, [](const Request&, Reply& reply) { reply.Answer(ParamObject().PutUtfString("who", "enter")); });
    // Takes what the exact handler leaves over: of the three requests below, 6 goes to the handler
    // above, while 1 and the request without a "c" come here. The -1 stands in for a missing "c",
    // so the answer shows that the optional was empty and not 0.
    server.On("bs", [](const Request& r, Reply& reply) {
        reply.Answer(ParamObject().PutUtfString("who", "any").PutInt("c", r.c.value_or(-1)));
    });
    auto& p = NewClient();
    ConnectAndLogin(p, "u");
    Send(p, "bs", 6);
    Send(p, "bs", 1);
    Send(p, "bs");
    Frames();
    const auto answers = p.Of(EventType::EXTENSION_RESPONSE);
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_EQ(answers[0].params.GetUtfString("who"), "enter");
    EXPECT_EQ(answers[1].params.GetUtfString("who"), "any");
    EXPECT_EQ(answers[1].params.GetInt("c"), 1);
    EXPECT_EQ(answers[2].params.GetInt("c"), -1);   // no "c" at all
    const auto log = server.Requests();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].user, "u");
    EXPECT_EQ(log[0].c, 6);
    EXPECT_FALSE(log[2].c.has_value());
    // With a sub-command the count takes exact matches, here the second request. Without one it
    // takes every "bs" whatever its "c", including the request that has none: 3.
    EXPECT_EQ(server.CountRequests("bs", 1), 1u);
    EXPECT_EQ(server.CountRequests("bs"), 3u);
    ASSERT_EQ(server.Logins().size(), 1u);
    EXPECT_EQ(server.Logins()[0].userName, "u");
}

TEST_F(DevServerNetTest, ARequestNothingHandlesIsRecordedAsAFailure) {
    StartServer();
    auto& p = NewClient();
    ConnectAndLogin(p, "u");
    Send(p, "nobody", 4);
    Frames();
    // The client hears nothing when no handler fits, so the server's failure list is where the
    // mistake shows.
    EXPECT_TRUE(p.Answers().empty());
    const auto failures = server.TakeFailures();   // taken here: this test expects one
    ASSERT_EQ(failures.size(), 1u);
    // The text is matched only up to "(session " because the session's id is not fixed by the
    // test.
    EXPECT_NE(failures[0].find("no handler for request \"nobody\" c=4 (session "), std::string::npos) << failures[0];
}

TEST_F(DevServerNetTest, HeldAnswersWaitUntilReleasedInOrder) {
    StartServer();
    // Answers with the request's own "c", so the order of the answers can be read from "n".
    server.On("q", [](const Request& r, Reply& reply) { reply.Answer(ParamObject().PutInt("n", r.c.value_or(0))); });
    auto& p = NewClient();
    ConnectAndLogin(p, "u");
    server.HoldAnswers(true);
    Send(p, "q", 1);
    Send(p, "q", 2);
    Send(p, "q", 3);
    Frames(3);
    EXPECT_TRUE(p.Answers().empty());
    // The handlers have already run by now: it is their answers that are held back, not the
    // requests.
    EXPECT_EQ(server.HeldCount(), 3u);
    // Lets out one answer, the oldest, and leaves two waiting.
    server.ReleaseAnswers(1);
    Frames();
    ASSERT_EQ(p.Answers().size(), 1u);
    // Holding is switched off before the rest is released, and the call without a count releases
    // all that is left. The final order 1, 2, 3 joins the answer released earlier with these two.
    server.HoldAnswers(false);
    server.ReleaseAnswers();
    Frames();
    std::vector<int> order;
    for (const auto& e : p.Of(EventType::EXTENSION_RESPONSE)) order.push_back(e.params.GetInt("n"));
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST_F(DevServerNetTest, PushesAndModeratorMessagesOnDemand) {
    StartServer();
    auto& a = NewClient();
    auto& b = NewClient();
    ConnectAndLogin(a, "a");
    ConnectAndLogin(b, "b");
    server.Push("a", "ph", ParamObject().PutInt("c", 1));
    server.Push("", "nws", ParamObject());   // every logged-in user
    server.SendModeratorMessage("b", "mod", "hello", ParamObject().PutInt("c", 1));
    Frames();
    EXPECT_EQ(a.Answers(), (std::vector<std::string>{"ph", "nws"}));
    // The moderator message is missing from this list because it arrives as an event of its own
    // type, not as an extension response.
    EXPECT_EQ(b.Answers(), (std::vector<std::string>{"nws"}));
    ASSERT_EQ(b.Of(EventType::MODERATOR_MESSAGE).size(), 1u);
    EXPECT_EQ(b.Of(EventType::MODERATOR_MESSAGE)[0].message, "hello");
}

TEST_F(DevServerNetTest, AKickSendsItsReasonAndThenDropsTheConnectionAsKick) {
    StartServer();
    auto& p = NewClient();
    // Reconnection is switched on so that the missing CONNECTION_RETRY below means something: a
    // kick ends the session for good, even for a client that would retry after an ordinary drop.
    p.client->SetReconnectionSeconds(30);
    ConnectAndLogin(p, "u");
    server.Kick("u", "spamming");
    Frames();
    // The reason travels as an ordinary "kick" response before the connection goes. The lost event
    // itself says just "kick", whatever the reason text was.
    ASSERT_EQ(p.Answers(), std::vector<std::string>{"kick"});
    EXPECT_EQ(p.Of(EventType::EXTENSION_RESPONSE)[0].params.GetUtfString("reason"), "spamming");
    ASSERT_EQ(p.Of(EventType::CONNECTION_LOST).size(), 1u);
    EXPECT_EQ(p.Of(EventType::CONNECTION_LOST)[0].reason, "kick");
    EXPECT_FALSE(p.Has(EventType::CONNECTION_RETRY));
    EXPECT_FALSE(server.IsLoggedIn("u"));
}

TEST_F(DevServerNetTest, ASecondLoginKicksTheFirstWithDualLogin) {
    StartServer();
    auto& first = NewClient();
    auto& second = NewClient();
    ConnectAndLogin(first, "same");
    ConnectAndLogin(second, "same");
    ASSERT_EQ(first.Answers(), std::vector<std::string>{"kick"});
    EXPECT_EQ(first.Of(EventType::EXTENSION_RESPONSE)[0].params.GetUtfString("reason"), "dual_login");
    ASSERT_EQ(first.Of(EventType::CONNECTION_LOST).size(), 1u);
    EXPECT_EQ(first.Of(EventType::CONNECTION_LOST)[0].reason, "kick");
    EXPECT_TRUE(second.client->IsConnected());
    // The name still counts as logged in, because the second session has taken it over.
    EXPECT_TRUE(server.IsLoggedIn("same"));
}

TEST_F(DevServerNetTest, ADroppedConnectionResumesAndGetsTheAnswersItMissed) {
    StartServer();
    server.On("q", [](const Request& r, Reply& reply) { reply.Answer(ParamObject().PutInt("n", r.c.value_or(0))); });
    auto& p = NewClient();
    p.client->SetReconnectionSeconds(30);
    ConnectAndLogin(p, "u");
    server.HoldAnswers(true);
    Send(p, "q", 1);
    Send(p, "q", 2);
    Frames();
    // The connection goes while two answers are held, and they are released before the client has
    // run another frame. They therefore fall into the gap and have to be delivered after the
    // resume.
    server.DropConnection("u");
    server.HoldAnswers(false);
    server.ReleaseAnswers();
    for (int i = 0; i < 10 && !p.Has(EventType::CONNECTION_RESUME); ++i) Frames();
    ASSERT_TRUE(p.Has(EventType::CONNECTION_RETRY));
    ASSERT_TRUE(p.Has(EventType::CONNECTION_RESUME));
    std::vector<int> order;
    for (const auto& e : p.Of(EventType::EXTENSION_RESPONSE)) order.push_back(e.params.GetInt("n"));
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    // Still two: the missed answers came from the server, and the client did not send its requests
    // again.
    EXPECT_EQ(server.CountRequests("q"), 2u);
}

TEST_F(DevServerNetTest, TheReplaceableClockTimesDelaysAndTheResumeWindow) {
    devserver::DevServerOptions options;
    options.manualClock = true;
    // Shorter than the 30 seconds the client is given below, so that it is the server's window
    // that runs out first.
    options.reconnectionSeconds = 10;
    StartServer(options);
    // Leaves its Reply unused and schedules the answer by session id instead, 5 seconds ahead on
    // the server's clock.
    server.On("slow", [this](const Request& r, Reply&) {
        server.AnswerLater(r.sessionId, 5, "slow", ParamObject().PutUtfString("late", "yes"));
    });
    auto& p = NewClient();
    p.client->SetReconnectionSeconds(30);
    ConnectAndLogin(p, "u");
    Send(p, "slow");
    Frames(3);
    EXPECT_TRUE(p.Answers().empty());
    // The clock stops just short of the 5 seconds, at 4.9. The next step of 0.2 takes it to 5.1,
    // and the answer is due.
    server.AdvanceClock(4.9);
    Frames();
    EXPECT_TRUE(p.Answers().empty());
    server.AdvanceClock(0.2);
    Frames();
    EXPECT_EQ(p.Answers(), std::vector<std::string>{"slow"});

    // Must come before the drop. Otherwise the client could resume at once, before the clock has
    // been moved past the window.
    server.RefuseConnections(true);
    server.DropConnection("u");
    Frames();
    ASSERT_TRUE(p.Has(EventType::CONNECTION_RETRY));
    server.AdvanceClock(11);   // past the server's window: the session is gone
    server.RefuseConnections(false);
    SetFrameLength(0.5);
    for (int i = 0; i < 10 && !p.Has(EventType::CONNECTION_LOST); ++i) Frames();
    ASSERT_TRUE(p.Has(EventType::CONNECTION_LOST));
    // The server accepts connections again, but 11 seconds exceed its window of 10, so the client
    // reaches it and is told that its session cannot be resumed.
    EXPECT_EQ(p.Of(EventType::CONNECTION_LOST)[0].reason, "resume_failed");
}

TEST_F(DevServerNetTest, TlsIsVerifiedAgainstTheIpEntryOrTheHostName) {
    ASSERT_TRUE(devserver::testing::SharedCertificates().Ok()) << devserver::testing::SharedCertificates().Error();
    StartServer(TlsOptions());
    struct Case {
        const char* name;
        std::string hostName;   // empty: the IP entry is checked
        bool trustCa;
        bool connects;
        const char* error;
    };
    // The two refusals differ in cause: in the third case the CA is trusted but the name does not
    // fit, in the fourth the address fits but no CA file is set. Both must end in the same
    // "certificate rejected" text.
    const Case cases[] = {
        {"IP entry", "", true, true, ""},
        {"host name", "localhost", true, true, ""},
        {"a name the certificate lacks", "game.example", true, false, "certificate rejected"},
        {"an untrusted CA", "", false, false, "certificate rejected"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& p = NewClient();
        ConfigData config = Config();
        config.useTls = true;
        config.tlsHostName = c.hostName;
        if (c.trustCa) config.caFile = devserver::testing::SharedCertificates().CaFile();
        if (c.connects) {
            // Each case logs in under its own name. The clients of earlier cases stay connected,
            // and a shared name would kick them as a dual login.
            ConnectAndLogin(p, std::string("user-") + c.name, config);
            server.On("echo", [](const Request& r, Reply& reply) { reply.Answer(r.params); });
            engine::realtime::ExtensionRequest r;
            r.cmd = "echo";
            r.params.PutUtfString("token", "secret");
            ASSERT_TRUE(p.client->Send(r));
            // The echo shows that requests and answers pass through the encrypted connection, not
            // just that the handshake succeeds.
            Frames();
            ASSERT_EQ(p.Answers(), std::vector<std::string>{"echo"});
        } else {
            p.client->Connect(config);
            for (int i = 0; i < 10 && !p.Has(EventType::CONNECTION); ++i) Frames();
            ASSERT_TRUE(p.Has(EventType::CONNECTION));
            EXPECT_FALSE(p.Of(EventType::CONNECTION)[0].success);
            EXPECT_NE(p.Of(EventType::CONNECTION)[0].errorMessage.find(c.error), std::string::npos)
                << p.Of(EventType::CONNECTION)[0].errorMessage;
        }
    }
}

TEST_F(DevServerNetTest, TlsPeersThatCannotBeTrustedAreRefusedWithTheirReason) {
    using engine::testing::TempFolder;
    using engine::testing::TestCertificates;
    const TestCertificates expired(TempFolder::UniquePath("certs-rt-expired"), TestCertificates::Fault::EXPIRED);
    const TestCertificates partial(TempFolder::UniquePath("certs-rt-partial"), TestCertificates::Fault::MISSING_INTERMEDIATE);
    ASSERT_TRUE(expired.Ok()) << expired.Error();
    ASSERT_TRUE(partial.Ok()) << partial.Error();
    ASSERT_TRUE(SharedCertificates().Ok()) << SharedCertificates().Error();
    // Uses the valid shared certificate, so that the protocol version is the one thing left to
    // refuse.
    engine::testing::LegacyTlsPeer legacy(SharedCertificates().CertFile(), SharedCertificates().KeyFile());
    ASSERT_TRUE(legacy.Ok()) << legacy.Error();
    struct Case {
        const char* name;
        const TestCertificates* certs;   // null: the peer that offers only TLS 1.0 and 1.1
        const char* error;
    };
    // The client trusts the CA of each; only what is wrong with the peer stops it.
    const Case cases[] = {
        {"an expired certificate", &expired, "certificate rejected: certificate has expired"},
        {"a chain missing its intermediate", &partial, "certificate rejected: unable to get local issuer certificate"},
        {"a peer offering only TLS 1.0 or 1.1", nullptr, "protocol version"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new server for each case, gone at the end of the round. For the legacy peer it is
        // never started, and the client is pointed at the other port.
        devserver::DevServer peer;
        ConfigData config = Config();
        config.useTls = true;
        if (c.certs) {
            devserver::DevServerOptions options;
            options.tls = true;
            options.certificatePem = devserver::testing::ReadText(c.certs->CertFile());
            options.privateKeyPem = devserver::testing::ReadText(c.certs->KeyFile());
            std::string error;
            ASSERT_TRUE(peer.Start(options, error)) << error;
            config.port = peer.Port();
            config.caFile = c.certs->CaFile();
        } else {
            config.port = legacy.Port();
            config.caFile = SharedCertificates().CaFile();
        }
        auto& p = NewClient();
        p.client->Connect(config);
        // The settle barrier knows devservers only: the other peer's answer is waited for.
        for (int i = 0; i < 500 && !p.Has(EventType::CONNECTION); ++i) {
            Frames();
            if (!c.certs) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ASSERT_TRUE(p.Has(EventType::CONNECTION));
        const RealtimeEvent connection = p.Of(EventType::CONNECTION)[0];
        EXPECT_FALSE(connection.success);
        EXPECT_NE(connection.errorMessage.find(c.error), std::string::npos) << connection.errorMessage;
        // The refusal comes during the handshake, so no login may have reached the server.
        EXPECT_TRUE(peer.Logins().empty());
    }
    // Both counts are needed: the client did reach the legacy peer, yet no handshake was
    // completed. A peer that could not be reached would fail the first check.
    EXPECT_GE(legacy.Connections(), 1);
    EXPECT_EQ(legacy.Handshakes(), 0);
}

TEST_F(DevServerNetTest, TlsToAnAddressTheCertificateDoesNotNameIsRefused) {
    devserver::DevServerOptions options = TlsOptions();
    options.bindAddress = "127.0.0.2";   // loopback, but not an IP entry of the certificate
    StartServer(options);
    auto& p = NewClient();
    ConfigData config = Config();
    config.host = "127.0.0.2";
    config.useTls = true;
    // The CA is trusted, which leaves the address as the only reason for the refusal.
    config.caFile = devserver::testing::SharedCertificates().CaFile();
    p.client->Connect(config);
    for (int i = 0; i < 10 && !p.Has(EventType::CONNECTION); ++i) Frames();
    ASSERT_TRUE(p.Has(EventType::CONNECTION));
    EXPECT_FALSE(p.Of(EventType::CONNECTION)[0].success);
    EXPECT_NE(p.Of(EventType::CONNECTION)[0].errorMessage.find("certificate rejected"), std::string::npos);
}

TEST_F(DevServerNetTest, TlsOverIpv6LoopbackChecksTheIpv6Entry) {
    devserver::DevServerOptions options = TlsOptions();
    options.bindAddress = "::1";
    std::string error;
    // Started directly and not through StartServer, because a failure to bind means here that the
    // machine has no IPv6 loopback, and the test is then skipped, not failed.
    if (!server.Start(options, error)) GTEST_SKIP() << "no IPv6 loopback here: " << error;
    auto& p = NewClient();
    ConfigData config = Config();
    config.host = "::1";
    config.useTls = true;
    config.caFile = devserver::testing::SharedCertificates().CaFile();
    ConnectAndLogin(p, "six", config);
    EXPECT_TRUE(p.client->IsConnected());
}

} // namespace
