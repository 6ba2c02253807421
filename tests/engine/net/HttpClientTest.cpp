/*
 * Sends requests through the engine's HttpClient to TLS servers on loopback and checks status,
 * body, error kind, and the frame and thread of delivery. The fixture makes certificates, names
 * their CA in the config file and starts a server, and after that the engine comes up. A test then
 * sends, steps one frame and reads the request handle or the Receiver. The "/slow" route blocks
 * its handler until Release is called, so tests using it release the server once the client is
 * done.
 */
#include "engine/net/HttpClient.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <optional>
#include <thread>

#include <nlohmann/json.hpp>

#include "LoopbackHttpsServer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/testing/EngineTest.h"
#include "engine/testing/LegacyTlsPeer.h"
#include "engine/testing/TempFolder.h"
#include "engine/testing/TestCertificates.h"

namespace {

using engine::HttpError;
using engine::HttpRequest;
using engine::testing::TempFolder;
using engine::testing::TestCertificates;

/// Records what the HTTP client hands back, and where.
class Receiver : public engine::Component {
public:
    // Counted rather than flagged, so that a lost completion and a repeated one both show.
    int calls = 0;
    std::uint64_t frame = 0;
    // A default id matches no running thread, so the check also fails when no completion ran.
    std::thread::id thread;
    bool ok = false;
    long status = 0;
    std::string text;
    HttpError kind = HttpError::NONE;
    std::string error;
    std::uint64_t resumedAt = 0;

    void OnDone(const HttpRequest& r) {
        ++calls;
        frame = engine::Time::FrameCount();
        thread = std::this_thread::get_id();
        ok = r.Succeeded();
        status = r.Status();
        text = r.Text();
        kind = r.ErrorKind();
        error = r.Error();
    }
    // The URL is taken by value and the handle is a local, so both live in the coroutine across
    // the wait. Only the text and the frame are recorded; the call count stays as it was.
    engine::Routine Fetch(std::string url) {
        HttpRequest request = engine::Engine::Current()->GetSystem<engine::HttpClient>()->Get(url);
        co_await request.Operation();
        resumedAt = engine::Time::FrameCount();
        text = request.Text();
    }
};

class HttpClientTest : public engine::testing::EngineTest {
protected:
    HttpClientTest()
        : certs(TempFolder::UniquePath("certs-http")),
          otherCerts(TempFolder::UniquePath("certs-http-other")),
          server(certs.CertFile(), certs.KeyFile()) {
        // The client trusts the test CA through the ordinary setting.
        configFile = certs.Folder() + "/config.json";
        // The nested braces become {"net": {"extraCaFile": path}}. The temporary stream closes at
        // the end of the statement, so the file is complete before the engine starts.
        std::ofstream(configFile) << nlohmann::json{{"net", {{"extraCaFile", certs.CaFile()}}}}.dump();
        auto& routes = server.Routes();
        routes.Get("/hello", [](const httplib::Request&, httplib::Response& res) { res.set_content("hello", "text/plain"); });
        routes.Get("/bytes", [](const httplib::Request&, httplib::Response& res) {
            std::string all;
            // An int counter is needed: an 8-bit one would wrap from 255 to 0 and loop for ever.
            // The body includes zero bytes and line breaks, which text handling could spoil.
            for (int i = 0; i < 256; ++i) all.push_back(static_cast<char>(i));
            res.set_content(all, "application/octet-stream");
        });
        routes.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(2000, 'x'), "text/plain");
        });
        routes.Get("/header", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_header_value("X-Probe"), "text/plain");
        });
        routes.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("not here", "text/plain");
        });
        // Holds the handler until the test releases it, so the request stays unanswered for as
        // long as the test needs.
        routes.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            server.WaitForRelease();
            res.set_content("late", "text/plain");
        });
        routes.Post("/form", [](const httplib::Request& req, httplib::Response& res) {
            nlohmann::json echo = nlohmann::json::object();
            // The server has already decoded these fields. The names starting with "$" carry the
            // raw request next to them without clashing with a field of the test.
            for (const auto& [name, value] : req.params) echo[name] = value;
            echo["$contentType"] = req.get_header_value("Content-Type");
            echo["$body"] = req.body;
            res.set_content(echo.dump(), "application/json");
        });
    }

    void SetUp() override {
        // Checked before the base class runs: a failed ASSERT returns here, and no engine is
        // started without certificates and server.
        ASSERT_TRUE(certs.Ok()) << certs.Error();
        ASSERT_TRUE(server.Ok());
        EngineTest::SetUp();
        receiver = engine::GameObject::Create("receiver")->AddComponent<Receiver>();
        StepFrames(1);
    }

    engine::HttpClient& Http() { return *GetEngine().GetSystem<engine::HttpClient>(); }
    engine::Action<const HttpRequest&> ToReceiver() {
        // Bound to the component, so that the callback is dropped once the receiver is destroyed.
        return engine::Action<const HttpRequest&>(*receiver, &Receiver::OnDone);
    }
    std::string Url(const std::string& path) const { return server.Url("localhost", path); }

    TestCertificates certs;
    TestCertificates otherCerts;
    // Declared after certs, whose files it is built from, and so destroyed before them.
    enginetest::LoopbackHttpsServer server;
    engine::Ref<Receiver> receiver;
};

TEST_F(HttpClientTest, GetAnswersOnTheMainThreadInTheNextFrame) {
    const std::uint64_t sentAt = engine::Time::FrameCount();
    HttpRequest request = Http().Get(Url("/hello"), ToReceiver());
    // The server may have answered already, but the result stays hidden until a frame is stepped.
    EXPECT_FALSE(request.IsDone());
    EXPECT_EQ(request.Text(), "");
    StepFrames(1);
    ASSERT_EQ(receiver->calls, 1);
    EXPECT_EQ(receiver->frame, sentAt + 1) << "the settle barrier makes a loopback answer arrive next frame";
    EXPECT_EQ(receiver->thread, std::this_thread::get_id()) << "completions run on the main thread";
    EXPECT_TRUE(receiver->ok);
    EXPECT_EQ(receiver->status, 200);
    EXPECT_EQ(receiver->text, "hello");
    EXPECT_EQ(request.Error(), "");
    EXPECT_EQ(Http().InFlight(), 0u);
    StepFrames(2);
    EXPECT_EQ(receiver->calls, 1) << "a completion is delivered once";
}

TEST_F(HttpClientTest, ARoutineAwaitsARequestAndBytesComeBackUnchanged) {
    receiver->StartRoutine(receiver->Fetch(Url("/hello")));
    // Starting the routine steps no frame, so this is still the frame in which the request was
    // sent.
    const std::uint64_t sentAt = engine::Time::FrameCount();
    StepFrames(1);
    EXPECT_EQ(receiver->resumedAt, sentAt + 1);
    EXPECT_EQ(receiver->text, "hello");

    HttpRequest bytes = Http().Get(Url("/bytes"));
    StepFrames(1);
    ASSERT_TRUE(bytes.Succeeded());
    ASSERT_EQ(bytes.Bytes().size(), 256u);
    for (std::size_t i = 0; i < 256; ++i) ASSERT_EQ(bytes.Bytes()[i], i);
}

TEST_F(HttpClientTest, FormPostSendsEveryFieldUrlEncoded) {
    // The values hold characters with a meaning of their own in a form body. An unescaped "+"
    // would be read back as a space, and an unescaped "&" would split the field in two.
    const engine::HttpFields fields = {
        {"body", "{\"content\":\"a+b/c==\",\"hash\":\"x\"}"},
        {"name with space", "a&b=c%d"},
        {"utf8", "\xc3\xa9\xe4\xb8\xad"},
        {"empty", ""},
    };
    HttpRequest request = Http().PostForm(Url("/form"), fields, ToReceiver());
    StepFrames(1);
    ASSERT_TRUE(request.Succeeded()) << request.Error();
    const nlohmann::json echo = nlohmann::json::parse(request.Text());
    for (const auto& [name, value] : fields) {
        SCOPED_TRACE(name);
        // The default tells a lost field from one that arrived empty.
        EXPECT_EQ(echo.value(name, "(missing)"), value);
    }
    EXPECT_EQ(echo["$contentType"], "application/x-www-form-urlencoded");
    // Comparing the raw body also covers the order of the fields.
    EXPECT_EQ(echo["$body"], engine::FormEncode(fields));
}

TEST_F(HttpClientTest, HeadersGoOutAndAnErrorStatusKeepsItsBody) {
    engine::HttpRequestDesc desc;
    desc.url = Url("/header");
    desc.headers.push_back({"X-Probe", "probe value"});
    // Both requests are under way together and finish within the same single step.
    HttpRequest withHeader = Http().Send(desc);
    HttpRequest missing = Http().Get(Url("/missing"));
    StepFrames(1);
    EXPECT_EQ(withHeader.Text(), "probe value");
    // A 404 is a complete answer, so status and body are kept, yet it does not count as success.
    EXPECT_FALSE(missing.Succeeded());
    EXPECT_EQ(missing.ErrorKind(), HttpError::HTTP_STATUS);
    EXPECT_EQ(missing.Status(), 404);
    EXPECT_EQ(missing.Error(), "HTTP 404");
    EXPECT_EQ(missing.Text(), "not here");
}

TEST_F(HttpClientTest, ServersThatCannotBeTrustedAreRefusedWithTheirReason) {
    const TestCertificates expired(TempFolder::UniquePath("certs-http-expired"), TestCertificates::Fault::EXPIRED);
    const TestCertificates partial(TempFolder::UniquePath("certs-http-partial"), TestCertificates::Fault::MISSING_INTERMEDIATE);
    const std::initializer_list<const TestCertificates*> made{&otherCerts, &expired, &partial};
    for (const TestCertificates* c : made) ASSERT_TRUE(c->Ok()) << c->Error();
    // The client trusts the CAs of the expired and the incomplete chain: only what is wrong with
    // each stops it. The other CA stays untrusted.
    {
        // The inner block closes the bundle before the engine restarts with it. The file is the
        // three CA certificates written one after the other.
        std::ofstream bundle(certs.Folder() + "/trusted.pem");
        const std::initializer_list<const TestCertificates*> trusted{&certs, &expired, &partial};
        for (const TestCertificates* c : trusted) bundle << std::ifstream(c->CaFile()).rdbuf();
        std::ofstream(configFile) << nlohmann::json{{"net", {{"extraCaFile", certs.Folder() + "/trusted.pem"}}}}.dump();
    }
    // The new config takes effect with the new engine. The old receiver belonged to the previous
    // one, so another is created.
    RestartEngine(engine::testing::Restart::CLEAN);
    receiver = engine::GameObject::Create("receiver")->AddComponent<Receiver>();
    // Uses the certificate the main server uses, so the protocol version is what stands in the
    // way.
    engine::testing::LegacyTlsPeer legacy(certs.CertFile(), certs.KeyFile());
    ASSERT_TRUE(legacy.Ok()) << legacy.Error();

    struct Case {
        const char* name;
        const TestCertificates* serverCerts;   // null: the peer that offers only TLS 1.0 and 1.1
        HttpError kind;
        const char* reason;
    };
    const Case cases[] = {
        {"a CA the client does not trust", &otherCerts, HttpError::CERTIFICATE, "unable to get local issuer certificate"},
        {"an expired certificate", &expired, HttpError::CERTIFICATE, "certificate has expired"},
        {"a chain missing its intermediate", &partial, HttpError::CERTIFICATE, "unable to get local issuer certificate"},
        {"a peer offering only TLS 1.0 or 1.1", nullptr, HttpError::CONNECT, "protocol version"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::atomic<bool> served{false};   // before the server, which its handler outlives
        std::optional<enginetest::LoopbackHttpsServer> peer;
        // The address for the case without certificates; the other cases replace it with their own
        // server's.
        std::string url = "https://localhost:" + std::to_string(legacy.Port()) + "/hello";
        if (c.serverCerts) {
            peer.emplace(c.serverCerts->CertFile(), c.serverCerts->KeyFile());
            ASSERT_TRUE(peer->Ok());
            peer->Routes().Get("/hello", [&](const httplib::Request&, httplib::Response& res) {
                served = true;
                res.set_content("should not arrive", "text/plain");
            });
            url = peer->Url("localhost", "/hello");
        }
        // The receiver is shared by the cases, so the count starts again for each.
        receiver->calls = 0;
        HttpRequest request = Http().Get(url, ToReceiver());
        StepFrames(1);
        ASSERT_EQ(receiver->calls, 1);
        EXPECT_FALSE(receiver->ok);
        EXPECT_EQ(receiver->kind, c.kind);
        EXPECT_NE(receiver->error.find(c.reason), std::string::npos) << receiver->error;
        EXPECT_EQ(receiver->text, "");
        // Status 0 means that no HTTP answer was read, and the flag shows that no request reached
        // the handler: the refusal came during the handshake.
        EXPECT_EQ(receiver->status, 0);
        EXPECT_FALSE(served);
    }
    // The peer was reached but completed no handshake. A lower bound is used for connections, as
    // the client may try more than once.
    EXPECT_GE(legacy.Connections(), 1);
    EXPECT_EQ(legacy.Handshakes(), 0);
}

TEST_F(HttpClientTest, AHostTheCertificateDoesNotNameIsRefused) {
    // 127.0.0.2 is loopback too, but not in the certificate's names.
    enginetest::LoopbackHttpsServer other(certs.CertFile(), certs.KeyFile(), "127.0.0.2");
    if (!other.Ok()) GTEST_SKIP() << "127.0.0.2 cannot be bound here";
    other.Routes().Get("/hello", [](const httplib::Request&, httplib::Response& res) { res.set_content("x", "text/plain"); });
    HttpRequest byName = Http().Get(other.Url("127.0.0.2", "/hello"));
    // The counter-check: the same certificate, reached through an address it does list.
    HttpRequest byIp = Http().Get(server.Url("127.0.0.1", "/hello"));
    StepFrames(1);
    EXPECT_EQ(byName.ErrorKind(), HttpError::CERTIFICATE);
    EXPECT_TRUE(byIp.Succeeded()) << "the certificate's IP entry matches: " << byIp.Error();
}

TEST_F(HttpClientTest, ATimeOutIsReportedAsAnError) {
    engine::HttpRequestDesc desc;
    desc.url = Url("/slow");
    desc.timeoutMillis = 200;
    HttpRequest request = Http().Send(desc, ToReceiver());
    // The server is still holding the answer, so this step lasts until the 200 ms have run out.
    StepFrames(1);
    // Comes after the step: released earlier, the answer could arrive before the time-out.
    server.Release();
    ASSERT_EQ(receiver->calls, 1);
    EXPECT_FALSE(receiver->ok);
    EXPECT_EQ(receiver->kind, HttpError::TIMEOUT);
    EXPECT_NE(receiver->error, "");
    EXPECT_TRUE(LogContains(engine::LogLevel::WARNING, "/slow failed"));
}

TEST_F(HttpClientTest, TheResponseSizeCapHoldsAtItsBoundary) {
    struct Case {
        std::int64_t cap;
        bool ok;
    };
    // The body is 2000 bytes. A cap of 2000 lets it through and 1999 is one byte short, so the
    // limit is inclusive.
    const Case cases[] = {{2000, true}, {1999, false}, {100, false}};
    std::vector<HttpRequest> requests;
    for (const Case& c : cases) {
        engine::HttpRequestDesc desc;
        desc.url = Url("/big");
        desc.maxResponseBytes = c.cap;
        requests.push_back(Http().Send(desc));
    }
    StepFrames(1);
    for (std::size_t i = 0; i < requests.size(); ++i) {
        SCOPED_TRACE(cases[i].cap);
        EXPECT_EQ(requests[i].Succeeded(), cases[i].ok) << requests[i].Error();
        EXPECT_EQ(requests[i].ErrorKind(), cases[i].ok ? HttpError::NONE : HttpError::TOO_LARGE);
        // A body over the cap is dropped whole, not cut to the cap: the text is empty.
        EXPECT_EQ(requests[i].Text().size(), cases[i].ok ? 2000u : 0u);
    }
}

TEST_F(HttpClientTest, RequestsThatCannotBeMadeFailOnTheNextFrame) {
    struct Case {
        const char* name;
        std::string url;
        engine::HttpHeader header;
    };
    // If the line break were passed on, the rest of the value would become a header line of its
    // own.
    const Case cases[] = {
        {"file scheme", "file:///etc/passwd", {}},
        {"ftp scheme", "ftp://localhost/x", {}},
        {"no URL", "not a url", {}},
        {"line break in a header", Url("/hello"), {"X-Probe", "a\r\nHost: elsewhere"}},
    };
    std::vector<HttpRequest> requests;
    for (const Case& c : cases) {
        engine::HttpRequestDesc desc;
        desc.url = c.url;
        // An empty header name marks a case that is about its URL.
        if (!c.header.name.empty()) desc.headers.push_back(c.header);
        requests.push_back(Http().Send(desc));
        // The refusal needs no network, but it still waits for the next frame like an ordinary
        // answer.
        EXPECT_FALSE(requests.back().IsDone());
    }
    StepFrames(1);
    for (std::size_t i = 0; i < requests.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_TRUE(requests[i].IsDone());
        EXPECT_EQ(requests[i].ErrorKind(), HttpError::INVALID_REQUEST);
    }
}

TEST_F(HttpClientTest, ACancelledRequestCompletesAsCancelled) {
    HttpRequest request = Http().Get(Url("/slow"), ToReceiver());
    // Cancelled while the server cannot yet answer. The callback still runs, once, so its owner
    // learns that the request is over.
    request.Cancel();
    StepFrames(1);
    server.Release();
    ASSERT_EQ(receiver->calls, 1);
    EXPECT_EQ(receiver->kind, HttpError::CANCELLED);
}

TEST_F(HttpClientTest, ACallbackWhoseOwnerIsGoneIsNotCalled) {
    HttpRequest request = Http().Get(Url("/hello"), ToReceiver());
    // Destroyed between sending and delivery. The receiver cannot be asked afterwards, so the
    // handle is checked instead.
    engine::Destroy(receiver);
    StepFrames(1);
    EXPECT_TRUE(request.Succeeded()) << "the request itself still completes";
}

TEST_F(HttpClientTest, ShutdownWithARequestInFlightEndsTheWorker) {
    // The handle is dropped at once, which leaves the request running.
    Http().Get(Url("/slow"));
    RestartEngine(engine::testing::Restart::CLEAN);   // joins the worker without waiting for the answer
    // Comes after the restart on purpose: a shutdown that waited for the answer would hang before
    // reaching this line.
    server.Release();
    // Http() looks the client up again, because the earlier one ended with its engine.
    HttpRequest again = Http().Get(Url("/hello"));
    StepFrames(1);
    EXPECT_TRUE(again.Succeeded()) << again.Error();
}

} // namespace
