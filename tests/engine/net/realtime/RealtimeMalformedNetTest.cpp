// Broken input over loopback: raw sockets that send the server what no client should, and raw
// servers that send the client what no server should. Each side closes the peer with a clear
// reason, keeps serving others, and never half-delivers.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <mutex>

#include "engine/realtime/RealtimeClient.h"
#include "engine/realtime/RealtimeServer.h"
#include "engine/realtime/WireCodec.h"
#include "engine/testing/EngineTest.h"

namespace {

using namespace engine::realtime;

// A blocking loopback socket with a receive time-out, closed on destruction.
class RawSocket {
public:
    RawSocket() = default;
    explicit RawSocket(int fd) : fd(fd) {}
    // The source is left with -1, so just one of the two destructors closes the descriptor.
    RawSocket(RawSocket&& o) noexcept : fd(o.fd) { o.fd = -1; }
    ~RawSocket() {
        if (fd >= 0) ::close(fd);
    }

    // The failed-connect check is non-fatal, so the caller still gets an object back; its later
    // writes then fail too.
    static RawSocket Connect(int port) {
        RawSocket s(::socket(AF_INET, SOCK_STREAM, 0));
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(static_cast<std::uint16_t>(port));
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        EXPECT_EQ(::connect(s.fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
        s.SetTimeout();
        return s;
    }

    void SetTimeout() {
        timeval tv{5, 0};   // bounded: a server that never answers fails the test, it does not hang it
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    }

    // One send has to take the whole buffer. MSG_NOSIGNAL turns a write to a closed peer into a
    // failed check instead of a SIGPIPE that would end the test process. The fatal check leaves
    // this function, not the calling test.
    void Write(const std::string& bytes) {
        ASSERT_EQ(::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL), static_cast<ssize_t>(bytes.size()));
    }
    // Closes the sending half alone: the peer sees the end of the stream, while its answer can
    // still be read here.
    void EndWriting() { ::shutdown(fd, SHUT_WR); }

    // Every message the peer sends until it closes (or the time-out).
    std::vector<Message> ReadAll() {
        // Bytes are gathered until the stream ends and split afterwards, since one recv may return
        // part of a frame or several frames.
        std::string data;
        char buf[4096];
        for (;;) {
            const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
            // Zero is an orderly close, a negative value an error or the time-out. Both end the
            // reading, so what had arrived by then is still decoded.
            if (n <= 0) break;
            data.append(buf, static_cast<std::size_t>(n));
        }
        std::vector<Message> out;
        std::size_t at = 0;
        // A frame is a four-byte length followed by that many body bytes. The offset moves past
        // complete frames only, so it stays within the data and the subtraction cannot wrap; an
        // incomplete last frame is left out of the result.
        while (data.size() - at >= 4) {
            const std::uint32_t len = wire::ReadFrameLength(reinterpret_cast<const std::uint8_t*>(data.data() + at));
            if (data.size() - at - 4 < len) break;
            Message m;
            std::string error;
            EXPECT_TRUE(wire::DecodeBody(reinterpret_cast<const std::uint8_t*>(data.data() + at + 4), len, m, error)) << error;
            out.push_back(m);
            at += 4 + len;
        }
        return out;
    }

    int fd = -1;
};

std::string Frame(const Message& m) {
    std::string frame, error;
    EXPECT_TRUE(wire::EncodeFrame(m, frame, error)) << error;
    return frame;
}

// Puts a correct length before an arbitrary body without going through the message encoder, so the
// receiver gets past the framing and fails on the content. The one-byte body c1 becomes 00 00 00
// 01 c1.
std::string RawFrame(const std::string& body) {
    std::string frame(4, '\0');
    wire::WriteFrameLength(static_cast<std::uint32_t>(body.size()), reinterpret_cast<std::uint8_t*>(frame.data()));
    return frame + body;
}

// The opening message the server expects before anything else on a connection.
std::string Handshake() {
    Message m;
    m.kind = MessageKind::HANDSHAKE;
    m.protocolVersion = wire::PROTOCOL_VERSION;
    m.zone = "XZone";
    return Frame(m);
}

// Runs a real server and a real client in one process. The server echoes each request, and the
// client's events collect in a list that the tests query by type, while raw sockets play the
// broken peer.
class RealtimeMalformedNetTest : public engine::testing::EngineTest {
protected:
    // The callbacks of both sides capture this fixture and write to members declared after the
    // server and client, which are destroyed before them. Ending both here keeps a late callback
    // from reaching a destroyed list or mutex.
    void TearDown() override {
        client.reset();
        if (server) server->Stop();
        server.reset();
        EngineTest::TearDown();
    }

    void StartServer() {
        server = std::make_unique<RealtimeServer>();
        // Echoes the command and parameters to the sender, so one request should produce one
        // EXTENSION_RESPONSE.
        server->onRequest = [this](const IncomingRequest& r) { server->Send(r.sessionId, r.cmd, r.params); };
        ServerOptions options;
        options.log = [this](engine::LogLevel, const std::string& line) {
            std::lock_guard lock(mutex);
            serverLog.push_back(line);
        };
        std::string error;
        ASSERT_TRUE(server->Start(options, error)) << error;
    }

    // Steps the engine and then lets the client process its events, once per frame. Tests call
    // this after an action to see its result; without a client just the engine advances.
    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) {
            StepFrames(1);
            if (client) client->ProcessEvents();
        }
    }

    // Replaces an existing client and listens to every event type, which relies on the EventType
    // values running from 0 to EVENT_TYPE_COUNT - 1. Recorded events are kept, so a test that
    // reuses the fixture clears them itself.
    void NewClient() {
        client = std::make_unique<RealtimeClient>();
        for (int t = 0; t < EVENT_TYPE_COUNT; ++t) {
            client->AddEventListener(static_cast<EventType>(t), engine::Action<const RealtimeEvent&>::Unowned(
                                                                    [this](const RealtimeEvent& e) { events.push_back(e); }));
        }
    }

    // Returns copies in order of arrival. The result is a temporary in most calls, so don't keep a
    // reference into it beyond the expression.
    std::vector<RealtimeEvent> Of(EventType type) const {
        std::vector<RealtimeEvent> out;
        for (const auto& e : events)
            if (e.type == type) out.push_back(e);
        return out;
    }

    std::unique_ptr<RealtimeServer> server;
    std::unique_ptr<RealtimeClient> client;
    std::vector<RealtimeEvent> events;
    // Held while a line is added to serverLog; the events list is not covered by it.
    std::mutex mutex;
    std::vector<std::string> serverLog;
};

TEST_F(RealtimeMalformedNetTest, BrokenInputClosesThatPeerWithAReasonWhileOthersAreServed) {
    StartServer();
    // A well-behaved client stays logged in throughout.
    NewClient();
    ConfigData config;
    config.host = "127.0.0.1";
    config.port = server->Port();
    client->Connect(config);
    Frames();
    LoginRequest login;
    login.userName = "steady";
    ASSERT_TRUE(client->Send(login));
    Frames();
    ASSERT_EQ(Of(EventType::LOGIN).size(), 1u);

    Message wrongType;   // a login whose "v" is declared an int but holds a text
    wrongType.kind = MessageKind::LOGIN;
    wrongType.userName = "u";
    wrongType.params.PutUtfString("v", "x");
    std::string wrongTypeFrame = Frame(wrongType);
    // In MessagePack 93 opens an array of three and a1 a text of one byte, so the type code is the
    // fourth byte. Changing it in the finished frame leaves the length prefix valid, so the fault
    // lies in the value alone.
    const std::string needle = "\x93\xa1v\x06";   // the entry ["v", 6, ...]: make its code INT (2)
    wrongTypeFrame[wrongTypeFrame.find(needle) + 3] = '\x02';

    struct Case {
        const char* name;
        bool handshakeFirst;
        std::string bytes;
        bool endWriting;
        const char* detail;
    };
    // Lengths are big-endian. 00 10 00 00 announces 1048576 bytes and no body follows, so the
    // refusal must come from the prefix alone. 00 00 00 64 announces 100 bytes, but 10 follow:
    // with the prefix that is 14 of 104. The body 92 63 00 is an array of two holding 99 and 0.
    // Strings with zero bytes need their explicit length.
    const Case cases[] = {
        {"oversized frame", true, std::string("\x00\x10\x00\x00", 4), false,
         "a frame of 1048576 bytes exceeds the limit of 16384 bytes before login"},
        {"truncated frame", true, std::string("\x00\x00\x00\x64", 4) + "0123456789", true,
         "the connection ended inside a frame (14 bytes of 104)"},
        {"wrong value type", true, wrongTypeFrame, false, "the value of \"v\" is not a 32-bit integer"},
        {"unknown message kind", true, RawFrame(std::string("\x92\x63\x00", 3)), false, "unknown message kind 99"},
        {"no handshake", false, Frame(wrongType), false, "expected a handshake"},
        {"not MessagePack", true, RawFrame("\xc1"), false, "undecodable message"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RawSocket raw = RawSocket::Connect(server->Port());
        if (c.handshakeFirst) raw.Write(Handshake());
        raw.Write(c.bytes);
        // Needed for the truncated frame: until the stream ends, the server can't tell a cut-off
        // frame from a slow one.
        if (c.endWriting) raw.EndWriting();
        const std::vector<Message> got = raw.ReadAll();
        ASSERT_FALSE(got.empty());
        // The reason has to be the last message before the close, whatever came earlier on the
        // connection.
        const Message& last = got.back();
        EXPECT_EQ(last.kind, MessageKind::DISCONNECT);
        EXPECT_EQ(last.reason, "protocol_error");
        EXPECT_NE(last.detail.find(c.detail), std::string::npos) << last.detail;
        if (c.handshakeFirst) {
            // Shows that the handshake itself was accepted and that the fault came after it.
            EXPECT_EQ(got.front().kind, MessageKind::HANDSHAKE_OK);
        }

        // The steady client still gets its answers.
        ExtensionRequest request;
        request.cmd = "st";
        ASSERT_TRUE(client->Send(request));
        // Answers from earlier cases are still in the list, so the check is for one more than
        // before, not for a total.
        const std::size_t before = Of(EventType::EXTENSION_RESPONSE).size();
        Frames();
        EXPECT_EQ(Of(EventType::EXTENSION_RESPONSE).size(), before + 1);
    }
    EXPECT_TRUE(client->IsConnected());
    // The list is not cleared in this test, so this covers all the cases above.
    EXPECT_TRUE(Of(EventType::CONNECTION_LOST).empty());
}

TEST_F(RealtimeMalformedNetTest, AResumeTokenWorksOnceAndOnlyForItsSession) {
    StartServer();
    // Each attempt uses a new connection and sends the handshake and the resume together. The
    // replies come in the same order: index 0 answers the handshake and index 1 the resume, unless
    // the server refuses.
    auto resume = [&](const ResumeToken& token) {
        RawSocket raw = RawSocket::Connect(server->Port());
        Message m;
        m.kind = MessageKind::RESUME;
        m.token = token;
        raw.Write(Handshake() + Frame(m));
        raw.EndWriting();   // as a dropped client would be gone again at once
        return raw.ReadAll();
    };
    Message login;
    login.kind = MessageKind::LOGIN;
    login.userName = "u";
    ResumeToken first{};
    {
        // The inner scope closes this socket, so the login session has lost its connection before
        // anyone tries to resume it.
        RawSocket raw = RawSocket::Connect(server->Port());
        raw.Write(Handshake() + Frame(login));
        raw.EndWriting();
        const auto got = raw.ReadAll();
        ASSERT_GE(got.size(), 2u);
        ASSERT_EQ(got[1].kind, MessageKind::LOGIN_OK);
        first = got[1].token;
    }
    // The first resume takes the session and gets a new token.
    std::vector<Message> got;
    // An attempt may come before the server has seen the disconnect. Repeating it relies on such
    // an early refusal leaving the token usable; after 100 tries the checks below report the
    // failure.
    for (int i = 0; i < 100; ++i) {   // bounded: the server notices the first connection's end
        got = resume(first);
        if (got.size() >= 2 && got[1].kind == MessageKind::RESUME_OK) break;
        usleep(2000);
    }
    ASSERT_GE(got.size(), 2u);
    ASSERT_EQ(got[1].kind, MessageKind::RESUME_OK);
    // A resume replaces the token, so a client has to keep the newest one.
    EXPECT_NE(got[1].token, first);

    // The same token again, and a token nobody was given, are refused.
    ResumeToken made{};
    made.fill(0x42);
    // Both tokens must get the same answer: a used token is not told apart from an invented one.
    for (const ResumeToken& token : {first, made}) {
        const auto refused = resume(token);
        ASSERT_FALSE(refused.empty());
        EXPECT_EQ(refused.back().kind, MessageKind::DISCONNECT);
        EXPECT_EQ(refused.back().reason, "resume_failed");
        EXPECT_EQ(refused.back().detail, "unknown or used resume token");
    }
}

// A listening socket in the test's hands, for servers that misbehave.
class RawListener {
public:
    // The zeroed address leaves the port at 0, which makes the kernel choose a free one. It is
    // known only after bind, so getsockname reads it back for the client's configuration.
    RawListener() {
        fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
        EXPECT_EQ(::listen(fd, 4), 0);
        socklen_t len = sizeof addr;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
        port = ntohs(addr.sin_port);
    }
    ~RawListener() { ::close(fd); }

    // Poll reports 1 once a connection is waiting. The returned socket owns a descriptor of its
    // own, separate from the listener's, and gets the receive time-out.
    RawSocket Accept() {
        pollfd p{fd, POLLIN, 0};
        EXPECT_EQ(::poll(&p, 1, 5000), 1);
        RawSocket s(::accept(fd, nullptr, nullptr));
        s.SetTimeout();
        return s;
    }

    int fd = -1;
    int port = 0;
};

TEST_F(RealtimeMalformedNetTest, TheClientClosesOnBrokenServerInputWithAReason) {
    Message handshakeOk;
    handshakeOk.kind = MessageKind::HANDSHAKE_OK;
    handshakeOk.sessionKey = "k";
    Message stray;   // a login answer nobody asked for
    stray.kind = MessageKind::LOGIN_OK;
    stray.userName = "x";

    struct Case {
        const char* name;
        std::string bytes;
        bool connected;      // the handshake completed before the fault
        const char* detail;
    };
    // 00 01 00 00 is 65536, four times the limit of 16384. The first three inputs arrive in place
    // of the handshake answer, so the connection attempt fails. The last sends a valid handshake
    // answer first, so its fault hits an established connection.
    const Case cases[] = {
        {"oversized frame", std::string("\x00\x01\x00\x00", 4), false, "a frame of 65536 bytes exceeds the limit of 16384 bytes"},
        {"not MessagePack", RawFrame("\xc1"), false, "undecodable message: malformed MessagePack"},
        {"unknown message kind", RawFrame(std::string("\x92\x63\x00", 3)), false, "unknown message kind 99"},
        {"stray login answer", Frame(handshakeOk) + Frame(stray), true, "unexpected login answer"},
    };
    ExpectError("realtime: closing the game-server connection");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        RawListener listener;
        NewClient();
        ConfigData config;
        config.host = "127.0.0.1";
        config.port = listener.port;
        // Connect can't wait for the handshake to finish, because this same thread accepts the
        // connection and writes the answer below.
        client->Connect(config);
        RawSocket peer = listener.Accept();
        peer.Write(c.bytes);
        // Ends on a lost connection or a failed attempt. A successful CONNECTION event keeps it
        // running, since the stray login answer still has to be handled: that case passes through
        // success before CONNECTION_LOST. At most 100 rounds are made.
        for (int i = 0; i < 100 && Of(EventType::CONNECTION_LOST).empty() &&
                        (Of(EventType::CONNECTION).empty() || Of(EventType::CONNECTION).back().success);
             ++i) {
            Frames();
            usleep(1000);
        }
        if (c.connected) {
            // A fault after the handshake shows up as a SOCKET_ERROR with the detail and a
            // CONNECTION_LOST with the short reason; the earlier success stays the sole CONNECTION
            // event.
            ASSERT_EQ(Of(EventType::CONNECTION).size(), 1u);
            EXPECT_TRUE(Of(EventType::CONNECTION)[0].success);
            ASSERT_EQ(Of(EventType::SOCKET_ERROR).size(), 1u);
            EXPECT_NE(Of(EventType::SOCKET_ERROR)[0].errorMessage.find(c.detail), std::string::npos);
            ASSERT_EQ(Of(EventType::CONNECTION_LOST).size(), 1u);
            EXPECT_EQ(Of(EventType::CONNECTION_LOST)[0].reason, "protocol_error");
            EXPECT_TRUE(Of(EventType::LOGIN).empty());   // nothing of the broken message was delivered
        } else {
            // Before the handshake completes there is no connection to lose, so the detail comes
            // in the failed CONNECTION event.
            ASSERT_EQ(Of(EventType::CONNECTION).size(), 1u);
            EXPECT_FALSE(Of(EventType::CONNECTION)[0].success);
            EXPECT_NE(Of(EventType::CONNECTION)[0].errorMessage.find(c.detail), std::string::npos)
                << Of(EventType::CONNECTION)[0].errorMessage;
        }
        EXPECT_FALSE(client->IsConnected());
        // The client goes while the peer socket and the listener are still open, and before the
        // next case clears the events.
        client.reset();
    }
}

TEST_F(RealtimeMalformedNetTest, ConnectionFailuresAreReportedAsAFailedConnection) {
    RawListener silent;   // accepts (the kernel does) but never answers the handshake
    StartServer();
    // A port the server has just given up is a known address with no listener. It has to be read
    // while the server is still running.
    const int stoppedPort = server->Port();
    server->Stop();
    struct Case {
        const char* name;
        std::string host;
        int port;
        double seconds;     // engine time to wait
        const char* error;
    };
    const Case cases[] = {
        {"a host name", "localhost", 9933, 0, "is not an IPv4 or IPv6 address"},
        {"port 0", "127.0.0.1", 0, 0, "port 0 is out of range"},
        {"nobody listening", "127.0.0.1", stoppedPort, 1, "cannot connect"},
        {"no answer", "127.0.0.1", silent.port, 10.5, "no answer within 10 s"},
    };
    // Engine time advances by a quarter second per frame, so the 10 s limit is reached after about
    // 40 frames, well within the 200 allowed below, without waiting in real time.
    SetFrameLength(0.25);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        NewClient();
        ConfigData config;
        config.host = c.host;
        config.port = c.port;
        client->Connect(config);
        for (int i = 0; i < 200 && Of(EventType::CONNECTION).empty(); ++i) {
            Frames();
            // A refused connect is reported by the operating system in real time, which the engine
            // clock does not advance, so this case needs short real pauses.
            if (c.name == std::string("nobody listening")) usleep(1000);
        }
        // Each failure must be reported exactly once, whether the configuration is rejected, the
        // connect is refused or the wait runs out.
        ASSERT_EQ(Of(EventType::CONNECTION).size(), 1u);
        EXPECT_FALSE(Of(EventType::CONNECTION)[0].success);
        EXPECT_NE(Of(EventType::CONNECTION)[0].errorMessage.find(c.error), std::string::npos)
            << Of(EventType::CONNECTION)[0].errorMessage;
        // A failed attempt must also leave the connecting state, not just raise its event.
        EXPECT_FALSE(client->IsConnecting());
        client.reset();
    }
}

} // namespace
