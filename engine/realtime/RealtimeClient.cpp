/*
 * Runs the client end of a game-server session on two threads: the caller's thread owns the
 * session state machine, and a network thread owns the socket. ClientLink reads and writes frames
 * on the network thread and puts what arrives into the inbox of Shared, under its mutex; Impl
 * sends work the other way with asio::post. ProcessEvents has to be called regularly, because only
 * there are inbox items decoded, timers run and listeners called. A link serves one connection
 * attempt, while sequence numbers and the resume token live in Impl, so that a session can outlast
 * a dropped connection.
 */
#include "engine/realtime/RealtimeClient.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <unordered_map>

#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/realtime/RealtimeSystem.h"
#include "engine/realtime/WireCodec.h"
#include "engine/realtime/detail/SettleProbe.h"
#include "engine/realtime/detail/Transport.h"

namespace engine::realtime {

const char* EventTypeName(EventType type) {
    switch (type) {
    case EventType::CONNECTION: return "connection";
    case EventType::CONNECTION_LOST: return "connectionLost";
    case EventType::CONNECTION_RETRY: return "connectionRetry";
    case EventType::CONNECTION_RESUME: return "connectionResume";
    case EventType::LOGIN: return "login";
    case EventType::LOGIN_ERROR: return "loginError";
    case EventType::EXTENSION_RESPONSE: return "extensionResponse";
    case EventType::MODERATOR_MESSAGE: return "moderatorMessage";
    case EventType::SOCKET_ERROR: return "socketError";
    case EventType::PING_PONG: return "pingPong";
    case EventType::UDP_INIT: return "udpInit";
    case EventType::ROOM_JOIN: return "roomJoin";
    case EventType::ROOM_JOIN_ERROR: return "roomJoinError";
    }
    return "unknown";
}

namespace {

using asio::ip::tcp;

constexpr std::int64_t NANOS_PER_SECOND = 1'000'000'000;
constexpr std::int64_t RETRY_PAUSE_NANOS = NANOS_PER_SECOND;   // between two resume attempts
// An acknowledgement goes out when either limit is reached: this many unacknowledged sequence
// numbers, or ACK_AFTER_NANOS since the last one with at least one number outstanding.
constexpr std::uint64_t ACK_EVERY_FRAMES = 32;
constexpr std::int64_t ACK_AFTER_NANOS = NANOS_PER_SECOND;
constexpr auto LINGER = std::chrono::seconds(2);   // a politely closed link waits this long for the server

// The engine's unscaled frame time; a steady clock outside an engine (tools, benchmarks).
std::int64_t NowNanos() {
    if (Engine* engine = Engine::Current()) return engine->GetTime().unscaledNanos;
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

struct InboxItem {
    enum Type { FRAME, CLOSED };
    Type type = FRAME;
    // Compared with Impl::linkId when the item is handled, so that leftovers of an abandoned link
    // are skipped.
    std::uint64_t link = 0;
    std::string bytes;            // a frame's body, or why the connection closed
    bool protocolError = false;   // CLOSED: the server broke the framing
};

// What the network thread hands to the main thread, and what the settle barrier reads: one
// view per link until the link has closed (a link closing politely still counts).
struct Shared final : detail::ClientProbe {
    std::mutex mutex;
    std::deque<InboxItem> inbox;
    std::map<std::uint64_t, detail::ClientSettleView> views;

    std::vector<detail::ClientSettleView> Views() override {
        std::lock_guard lock(mutex);
        std::vector<detail::ClientSettleView> out;
        for (const auto& [id, v] : views) out.push_back(v);
        return out;
    }
    void Push(InboxItem item) {
        std::lock_guard lock(mutex);
        inbox.push_back(std::move(item));
    }
    // Called after Push for the same frame, so a reader that sees the higher count can rely on the
    // frame being in the inbox already. Frames of a silent link are counted too, although they are
    // not pushed.
    void Received(std::uint64_t link) {
        std::lock_guard lock(mutex);
        if (auto it = views.find(link); it != views.end()) ++it->second.framesReceived;
    }
    void Closed(std::uint64_t link) {
        std::lock_guard lock(mutex);
        views.erase(link);
    }
};

// One connection attempt and, when it succeeds, the connection. Lives on the network thread:
// every member function runs there.
class ClientLink : public std::enable_shared_from_this<ClientLink> {
public:
    // The transport gets a raw pointer to the TLS context, null for a plain connection. The member
    // tlsContext is declared before transport, so it is set first and destroyed later; the
    // initialiser reads it through this-> because the parameter of the same name has been moved
    // from.
    ClientLink(asio::io_context& io, std::shared_ptr<Shared> shared, std::uint64_t id,
               std::shared_ptr<asio::ssl::context> tlsContext, std::string verifyName, std::string verifyIp)
        : io(io), shared(std::move(shared)), id(id), tlsContext(std::move(tlsContext)),
          transport(io, this->tlsContext.get()), verifyName(std::move(verifyName)), verifyIp(std::move(verifyIp)) {}

    // Atomic because the main thread changes it around a login while the network thread reads it
    // for each frame.
    std::atomic<std::uint32_t> maxBody{static_cast<std::uint32_t>(wire::MAX_BODY_BEFORE_LOGIN)};

    // The first frames wait in the out queue until OnConnected flushes them. Each callback holds a
    // shared_ptr to the link, which keeps it alive after Impl has let go of it, and tests done
    // first, because the link may have been finished while the operation was pending.
    void Start(tcp::endpoint endpoint, std::vector<std::string> firstFrames) {
        for (auto& f : firstFrames) out.push_back(std::move(f));
        if (transport.IsTls() && !ConfigureTls()) return;
        transport.Socket().async_connect(endpoint, [self = shared_from_this()](const asio::error_code& ec) {
            if (self->done) return;
            if (ec) return self->Fail("cannot connect: " + ec.message(), false);
            if (!self->transport.IsTls()) return self->OnConnected();
            self->transport.Tls().async_handshake(asio::ssl::stream_base::client, [self](const asio::error_code& hec) {
                if (self->done) return;
                if (hec)
                    return self->Fail("TLS handshake failed: " + detail::TlsErrorText(hec, self->transport.Tls().native_handle()), false);
                self->OnConnected();
            });
        });
    }

    // Frames given before the connection is up stay queued in order behind the first frames. Once
    // a closing frame has been queued nothing may follow it, so later ones are dropped.
    void Send(std::string frame) {
        if (done || closing) return;
        out.push_back(std::move(frame));
        if (connected) Flush();
    }

    // Sends `lastFrame` (when not empty), then closes without reporting anything more.
    void CloseQuietly(std::string lastFrame) {
        silent = true;
        if (done) return;
        // Without a connection nobody can receive the last frame, so the link ends at once instead
        // of waiting for the connect to complete.
        if (lastFrame.empty() || !connected) return Finish();
        out.push_back(std::move(lastFrame));
        closing = true;
        // If a write is still running this call does nothing; the write's completion calls Flush
        // again, which sends the last frame and then starts the shutdown.
        Flush();
    }

private:
    // Has to run before the handshake, since SNI travels in the client's first TLS message and the
    // name or address must be set before the certificate is verified. On failure it has already
    // reported through Fail, so Start just returns.
    bool ConfigureTls() {
        SSL* ssl = transport.Tls().native_handle();
        bool ok = true;
        if (!verifyName.empty()) {
            // A name: sent as SNI and checked against the certificate's DNS entries.
            ok = SSL_set_tlsext_host_name(ssl, verifyName.c_str()) == 1 && SSL_set1_host(ssl, verifyName.c_str()) == 1;
        } else {
            // Only an address: the certificate's IP entry is checked; no SNI carries an IP.
            ok = X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(ssl), verifyIp.c_str()) == 1;
        }
        if (!ok) Fail("cannot set up the certificate check", false);
        return ok;
    }

    void OnConnected() {
        connected = true;
        asio::error_code ignored;
        // Turns off Nagle's algorithm, so small frames are not held back to be merged with later
        // ones. A failure here only costs latency and is ignored.
        transport.Socket().set_option(tcp::no_delay(true), ignored);
        const tcp::endpoint local = transport.Socket().local_endpoint(ignored);
        {
            std::lock_guard lock(shared->mutex);
            if (auto it = shared->views.find(id); it != shared->views.end()) {
                it->second.phase = detail::ClientSettleView::OPEN;
                it->second.local = detail::EndpointText(local);
            }
        }
        Flush();
        Read();
    }

    // Keeps exactly one read outstanding: OnRead starts the next one after it has consumed the
    // bytes of the last. The chain ends when OnRead returns early.
    void Read() {
        transport.AsyncReadSome(reader.Space(), [self = shared_from_this()](const asio::error_code& ec, std::size_t n) {
            self->OnRead(ec, n);
        });
    }

    void OnRead(const asio::error_code& ec, std::size_t n) {
        if (done) return;
        if (ec) {
            // While closing, any read error counts as the end of the connection, and nothing is
            // reported.
            if (closing) return Finish();
            // With TLS, a peer that drops the TCP connection without a close_notify shows up as
            // stream_truncated, which is treated like a plain end of stream.
            const bool ended = ec == asio::error::eof || ec == asio::ssl::error::stream_truncated;
            if (ended && reader.Pending() > 0) {
                // The length is empty while the frame's header itself is incomplete. Otherwise it
                // is the body's length, so the header is added to make it comparable with Pending,
                // which is measured over the whole frame.
                const auto length = reader.PendingLength();
                std::string why = "the connection ended inside a frame (" + std::to_string(reader.Pending()) + " bytes";
                why += length ? " of " + std::to_string(*length + wire::FRAME_HEADER_BYTES) + ")" : ", inside its header)";
                return Fail(why, false);
            }
            return Fail(ended ? "the server closed the connection" : "the connection failed: " + ec.message(), false);
        }
        reader.Commit(n);
        if (!closing) {
            std::string_view body;
            std::uint32_t declared = 0;
            // One read can deliver several frames or only part of one, so frames are taken until
            // the reader needs more bytes. The limit is loaded anew for each frame, because a
            // login can change it between two of them.
            for (;;) {
                const auto result = reader.Next(maxBody.load(), body, declared);
                if (result == detail::FrameReader::Result::NEED_MORE) break;
                if (result == detail::FrameReader::Result::TOO_LARGE)
                    return Fail("a frame of " + std::to_string(declared) + " bytes exceeds the limit of " +
                                    std::to_string(maxBody.load()) + " bytes",
                                true);
                // The body is copied into a string, since the view owns nothing and the item is
                // used later on another thread.
                if (!silent) shared->Push({InboxItem::FRAME, id, std::string(body), false});
                shared->Received(id);
            }
        } else {
            reader = detail::FrameReader();   // closing: what the server still sends is dropped
        }
        Read();
    }

    // At most one write runs at a time. Frames that arrive meanwhile collect in out, and the
    // completion handler calls Flush again to send them together as the next batch.
    void Flush() {
        if (writing || done) return;
        if (out.empty()) {
            if (closing) {
                // Everything is out: end our direction and give the server a moment to close.
                transport.ShutdownSend();
                linger.expires_after(LINGER);
                linger.async_wait([self = shared_from_this()](const asio::error_code& ec) {
                    // Finish cancels the timer when the server closes first; the handler then gets
                    // an error and does nothing.
                    if (!ec) self->Finish();
                });
            }
            return;
        }
        batch.clear();
        for (const auto& f : out) batch += f;
        out.clear();
        writing = true;
        // The buffer only refers to batch, so batch must stay untouched until the handler runs.
        // The writing flag ensures that, as it makes Flush return before clearing it.
        transport.AsyncWrite(asio::buffer(batch), [self = shared_from_this()](const asio::error_code& ec, std::size_t) {
            self->writing = false;
            if (self->done) return;
            if (ec) return self->Fail("cannot send: " + ec.message(), false);
            self->Flush();
        });
    }

    void Fail(const std::string& why, bool protocolError) {
        if (done) return;
        // The CLOSED item is pushed before Finish removes the view, so the settle barrier never
        // finds the link gone while its closing is still unreported. The done flag limits a link
        // to one such item.
        if (!silent) shared->Push({InboxItem::CLOSED, id, why, protocolError});
        Finish();
    }

    // The single end of a link, reached from errors, quiet closes and the linger timer. Setting
    // done first makes every later call and pending callback return without effect.
    void Finish() {
        if (done) return;
        done = true;
        linger.cancel();
        transport.Close();
        shared->Closed(id);
    }

    // Declared before linger, whose initialiser uses this reference.
    asio::io_context& io;
    std::shared_ptr<Shared> shared;
    std::uint64_t id;
    std::shared_ptr<asio::ssl::context> tlsContext;
    detail::Transport transport;
    std::string verifyName;
    std::string verifyIp;
    detail::FrameReader reader;
    asio::steady_timer linger{io};
    // Whole frames waiting to be written, oldest first; batch holds those being written now.
    std::deque<std::string> out;
    std::string batch;
    bool writing = false;
    bool connected = false;
    bool closing = false;   // a last frame is going out, then the link ends
    bool silent = false;    // the main thread no longer listens to this link
    bool done = false;
};

} // namespace

struct RealtimeClient::Impl : std::enable_shared_from_this<RealtimeClient::Impl> {
    // The usual path is DISCONNECTED, CONNECTING, CONNECTED after the handshake, then LOGGED_IN. A
    // drop while logged in leads to RESUMING if resuming is enabled, and from there back to
    // LOGGED_IN or to DISCONNECTED. RESUMING also covers the pauses between attempts, when there
    // is no link.
    enum class State { DISCONNECTED, CONNECTING, CONNECTED, LOGGED_IN, RESUMING };

    // Network objects first, so they are destroyed last.
    asio::io_context io;
    // Keeps io.run() from returning while no operation is pending, so that the network thread
    // survives the time between connections.
    std::optional<asio::executor_work_guard<asio::io_context::executor_type>> work;
    std::thread thread;
    std::shared_ptr<Shared> shared = std::make_shared<Shared>();
    std::shared_ptr<asio::ssl::context> tlsContext;
    std::shared_ptr<ClientLink> link;
    // Zero means that no link is being listened to; real ids start at 1 and are not reused.
    std::uint64_t linkId = 0;
    std::uint64_t nextLinkId = 1;
    bool shutDown = false;

    State state = State::DISCONNECTED;
    ConfigData config;
    tcp::endpoint endpoint;

    // The session.
    std::optional<RealtimeUser> user;
    // Proves the session to the server when resuming. It is set by a login and replaced by each
    // successful resume.
    ResumeToken token{};
    bool handshaken = false;
    bool loginPending = false;
    std::uint64_t sendSeq = 0;    // last sequence number sent
    std::uint64_t lastSeen = 0;   // last sequence number received
    // The value of lastSeen that the server was last told about, and below it the time of that
    // message. Requests and pings carry it too, so a separate ACK is needed only when nothing else
    // is sent.
    std::uint64_t ackSent = 0;
    std::int64_t ackTime = 0;
    std::string serverReason;     // from a disconnect message; the close follows
    std::string serverDetail;

    // Timers, in engine nanoseconds.
    std::int64_t connectTimeout = 10 * NANOS_PER_SECOND;
    int reconnectionSeconds = 0;
    std::int64_t attemptStart = 0;
    // The end of the whole resume window. It is fixed when the connection drops and is not
    // extended by further attempts.
    std::int64_t windowEnd = 0;
    std::int64_t nextAttempt = 0;

    // Lag monitor.
    bool lagEnabled = false;
    std::int64_t lagInterval = 4 * NANOS_PER_SECOND;
    std::size_t lagQueueSize = 10;
    std::int64_t nextPing = 0;
    std::uint32_t nextPingId = 1;
    // Send time of each unanswered ping by its id.
    std::unordered_map<std::uint32_t, std::int64_t> pingsOut;
    std::deque<std::int64_t> lags;

    std::vector<std::pair<EventType, Action<const RealtimeEvent&>>> listeners;
    std::deque<RealtimeEvent> queued;

    Impl() {
        // Registers the shared part and not the client itself, so the system can read the link
        // views without touching Impl.
        if (RealtimeSystem* system = CurrentRealtimeSystem()) system->AddClient(shared);
    }

    ~Impl() { Shutdown(); }

    // Can run twice, from the client's destructor and from ~Impl; the flag makes the second call
    // return at once. It blocks until the network thread has ended.
    void Shutdown() {
        if (shutDown) return;
        shutDown = true;
        if (link) {
            asio::post(io, [l = link] { l->CloseQuietly({}); });
            link.reset();
        }
        work.reset();
        // Makes run() return without working through the remaining handlers. A posted close may
        // therefore never execute, which is why the views are cleared by hand after the join.
        io.stop();
        if (thread.joinable()) thread.join();
        std::lock_guard lock(shared->mutex);
        shared->views.clear();
    }

    void EnsureThread() {
        // The first Connect that gets this far starts the thread, and later connections and resume
        // attempts share it.
        if (thread.joinable()) return;
        work.emplace(asio::make_work_guard(io));
        thread = std::thread([this] { io.run(); });
    }

    // Events are collected and not delivered on the spot, so a listener runs only after the state
    // change that caused its event is complete.
    void Queue(RealtimeEvent event) { queued.push_back(std::move(event)); }

    void Dispatch() {
        while (!queued.empty() && !shutDown) {
            const RealtimeEvent event = std::move(queued.front());
            queued.pop_front();
            // Listeners are copied before the calls, because one of them may add or remove
            // listeners, which would invalidate an iteration over the list. Such a change takes
            // effect from the next event on.
            std::vector<Action<const RealtimeEvent&>> targets;
            for (const auto& [type, action] : listeners)
                if (type == event.type) targets.push_back(action);
            for (const auto& action : targets) {
                // A listener may have destroyed the client; the remaining ones are then not
                // called.
                if (shutDown) return;
                action(event);
            }
        }
    }

    // Common to first connections and resume attempts. Everything about the previous link is reset
    // here, above all handshaken, since each new connection has to shake hands again even within a
    // running session.
    void StartLink(std::vector<std::string> frames, std::uint32_t maxBody) {
        linkId = nextLinkId++;
        link = std::make_shared<ClientLink>(io, shared, linkId, tlsContext, config.tlsHostName,
                                            endpoint.address().to_string());
        link->maxBody = maxBody;
        {
            std::lock_guard lock(shared->mutex);
            // The view is created before the link is posted to the network thread, because
            // OnConnected and Received only update a view that exists.
            detail::ClientSettleView& view = shared->views[linkId];
            view.phase = detail::ClientSettleView::CONNECTING;
            view.remote = detail::EndpointText(endpoint);
            view.framesQueued = frames.size();
        }
        attemptStart = NowNanos();
        handshaken = false;
        serverReason.clear();
        serverDetail.clear();
        // The lambda owns the frames and a reference to the link, so nothing in it depends on
        // members that may change before the network thread gets to it.
        asio::post(io, [l = link, ep = endpoint, f = std::move(frames)]() mutable { l->Start(ep, std::move(f)); });
    }

    // Stops listening to the current link; `lastFrame` (a disconnect) is sent first when given.
    void EndLink(std::string lastFrame = {}) {
        if (!link) return;
        if (!lastFrame.empty()) {
            std::lock_guard lock(shared->mutex);
            if (auto it = shared->views.find(linkId); it != shared->views.end()) ++it->second.framesQueued;
        }
        asio::post(io, [l = link, f = std::move(lastFrame)]() mutable { l->CloseQuietly(std::move(f)); });
        link.reset();
        linkId = 0;
    }

    bool Encode(const Message& m, std::string& frame, std::size_t maxBody) {
        std::string error;
        if (!wire::EncodeFrame(m, frame, error)) {
            LogWarning(std::string("realtime: ") + MessageKindName(m.kind) + " not sent: " + error);
            return false;
        }
        // The limit applies to the body alone, so the header is taken off first. Checking here
        // lets a message that is too large fail locally with a warning instead of on the
        // connection.
        if (frame.size() - wire::FRAME_HEADER_BYTES > maxBody) {
            LogWarning(std::string("realtime: ") + MessageKindName(m.kind) + " not sent: " +
                       std::to_string(frame.size()) + " bytes exceed the limit of " + std::to_string(maxBody));
            return false;
        }
        return true;
    }

    // Counts the frame as queued before handing it over, so a reader of the views knows of it
    // before the network thread does. The caller must have a link.
    void Post(std::string frame) {
        {
            std::lock_guard lock(shared->mutex);
            if (auto it = shared->views.find(linkId); it != shared->views.end()) ++it->second.framesQueued;
        }
        asio::post(io, [l = link, f = std::move(frame)]() mutable { l->Send(std::move(f)); });
    }

    // Frames of a logged-in session carry the next sequence number and, where the kind has
    // one, the acknowledgement of what arrived.
    bool SendSequenced(Message m) {
        if (!link) return false;
        // The number is only taken over into sendSeq after encoding succeeds. A message that is
        // rejected therefore leaves no gap: with sendSeq at 7, it fails as 8 and the next one is 8
        // again.
        m.seq = sendSeq + 1;
        m.ack = lastSeen;
        std::string frame;
        if (!Encode(m, frame, wire::MAX_BODY_AFTER_LOGIN)) return false;
        sendSeq = m.seq;
        if (m.kind == MessageKind::EXTENSION_REQUEST || m.kind == MessageKind::PING || m.kind == MessageKind::ACK) {
            ackSent = lastSeen;
            ackTime = NowNanos();
        }
        if (config.debug) {
            LogDebug(std::string("realtime: sent ") + MessageKindName(m.kind) + (m.cmd.empty() ? "" : " \"" + m.cmd + "\"") +
                     " #" + std::to_string(m.seq));
        }
        Post(std::move(frame));
        return true;
    }

    // Must be called before the state is changed, because only the disconnect of a logged-in
    // session carries a sequence number.
    std::string DisconnectFrame(const std::string& reason, const std::string& detail) {
        Message m;
        m.kind = MessageKind::DISCONNECT;
        m.reason = reason;
        m.detail = detail;
        if (state == State::LOGGED_IN) m.seq = ++sendSeq;
        std::string frame, error;
        wire::EncodeFrame(m, frame, error);
        return frame;
    }

    // Ends the session for good. The user is cleared before the event is queued, so a listener
    // already sees MySelf as null. The caller deals with the link, either by EndLink or because it
    // has closed.
    void Lost(const std::string& reason, const std::string& detail) {
        state = State::DISCONNECTED;
        user.reset();
        loginPending = false;
        pingsOut.clear();
        lags.clear();
        LogInfo("realtime: connection lost (" + reason + ")" + (detail.empty() ? "" : ": " + detail));
        RealtimeEvent e;
        e.type = EventType::CONNECTION_LOST;
        e.reason = reason;
        e.errorMessage = detail;
        Queue(std::move(e));
    }

    // The counterpart of Lost for a connection that never got through its handshake: it is
    // reported as a CONNECTION event with success false, not as CONNECTION_LOST.
    void ConnectFailed(const std::string& why) {
        state = State::DISCONNECTED;
        LogInfo("realtime: connection to " + config.host + ":" + std::to_string(config.port) + " failed: " + why);
        RealtimeEvent e;
        e.type = EventType::CONNECTION;
        e.success = false;
        e.errorMessage = why;
        Queue(std::move(e));
    }

    // The server broke the protocol: say so, close, and report it; never resumed.
    void ProtocolFailure(const std::string& why) {
        LogError("realtime: closing the game-server connection: " + why);
        const bool connecting = state == State::CONNECTING;
        // The server is told only if it has completed the handshake. When the link has already
        // closed, EndLink finds none and returns.
        EndLink(handshaken ? DisconnectFrame("protocol_error", why) : std::string());
        if (connecting) return ConnectFailed(why);
        RealtimeEvent socketError;
        socketError.type = EventType::SOCKET_ERROR;
        socketError.errorMessage = why;
        Queue(std::move(socketError));
        Lost("protocol_error", why);
    }

    // Only a logged-in session gets here. The first attempt starts at once; the pause applies
    // between attempts. With 5 seconds and a drop at 100 s the window ends at 105 s, and attempts
    // that are refused immediately repeat about every second until then.
    void OpenWindow(std::int64_t now, const std::string& why) {
        state = State::RESUMING;
        windowEnd = now + std::int64_t(reconnectionSeconds) * NANOS_PER_SECOND;
        LogInfo("realtime: connection dropped (" + why + "); trying to resume for " + std::to_string(reconnectionSeconds) + " s");
        RealtimeEvent e;
        e.type = EventType::CONNECTION_RETRY;
        Queue(std::move(e));
        StartAttempt();
    }

    void StartAttempt() {
        Message hello;
        hello.kind = MessageKind::HANDSHAKE;
        hello.protocolVersion = wire::PROTOCOL_VERSION;
        hello.zone = config.zone;
        Message resume;
        resume.kind = MessageKind::RESUME;
        resume.token = token;
        resume.lastSeq = lastSeen;
        std::string a, b, error;
        wire::EncodeFrame(hello, a, error);
        wire::EncodeFrame(resume, b, error);
        // Both messages are queued together, without waiting for the handshake's answer. The large
        // limit applies from the start, since session traffic can follow the resume directly.
        StartLink({std::move(a), std::move(b)}, static_cast<std::uint32_t>(wire::MAX_BODY_AFTER_LOGIN));
    }

    void OnFrame(const std::string& bytes, std::int64_t now) {
        Message m;
        std::string error;
        if (!wire::DecodeBody(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), m, error))
            return ProtocolFailure("undecodable message: " + error);
        if (config.debug) {
            LogDebug(std::string("realtime: received ") + MessageKindName(m.kind) + (m.cmd.empty() ? "" : " \"" + m.cmd + "\"") +
                     (m.seq ? " #" + std::to_string(m.seq) : ""));
        }
        // Accepted in every state. Only the reason is kept here; OnClosed reads it when the link
        // ends and then neither resumes nor reports a generic loss.
        if (m.kind == MessageKind::DISCONNECT) {
            // The close follows; the reason decides what is reported then.
            serverReason = m.reason;
            serverDetail = m.detail;
            return;
        }
        switch (state) {
        case State::CONNECTING:
            if (m.kind == MessageKind::HANDSHAKE_OK) {
                handshaken = true;
                state = State::CONNECTED;
                LogInfo("realtime: connected to " + config.host + ":" + std::to_string(config.port));
                RealtimeEvent e;
                e.type = EventType::CONNECTION;
                e.success = true;
                Queue(std::move(e));
                return;
            }
            break;
        case State::RESUMING:
            // The handshake is expected once per attempt; a second one falls through to the
            // protocol failure below.
            if (m.kind == MessageKind::HANDSHAKE_OK && !handshaken) {
                handshaken = true;
                return;
            }
            if (m.kind == MessageKind::RESUME_OK && handshaken) {
                // The server reports the last request it received. With sendSeq at 12, an answer
                // of 14 is impossible and ends the session, while 10 means that two requests were
                // lost. They are not sent again.
                if (m.lastSeq > sendSeq) return ProtocolFailure("the server claims requests that were never sent");
                if (m.lastSeq < sendSeq)
                    LogWarning("realtime: " + std::to_string(sendSeq - m.lastSeq) + " requests were lost in the drop");
                state = State::LOGGED_IN;
                token = m.token;
                // Numbering continues from what the server has seen, so after an answer of 10 the
                // next message is 11.
                sendSeq = m.lastSeq;
                // The resume message already carried lastSeen, so there is nothing left to
                // acknowledge.
                ackSent = lastSeen;
                ackTime = now;
                // Pongs for pings sent over the old connection are not waited for; the next ping
                // is due immediately.
                pingsOut.clear();
                nextPing = now;
                LogInfo("realtime: session resumed");
                RealtimeEvent e;
                e.type = EventType::CONNECTION_RESUME;
                Queue(std::move(e));
                return;
            }
            break;
        case State::CONNECTED:
            // An answer counts only while a login is pending; an unrequested one is a protocol
            // failure.
            if (m.kind == MessageKind::LOGIN_OK && loginPending) {
                loginPending = false;
                state = State::LOGGED_IN;
                user = RealtimeUser{m.userId, m.userName, true};
                token = m.token;
                // A login starts a new session, so both directions count from zero again.
                sendSeq = 0;
                lastSeen = 0;
                ackSent = 0;
                ackTime = now;
                nextPing = now;
                RealtimeEvent e;
                e.type = EventType::LOGIN;
                e.user = user;
                e.data = std::move(m.params);
                Queue(std::move(e));
                return;
            }
            if (m.kind == MessageKind::LOGIN_ERROR && loginPending) {
                loginPending = false;
                // Takes back the larger limit that SendLogin set. The connection stays in
                // CONNECTED, so another login can be tried on it.
                link->maxBody = static_cast<std::uint32_t>(wire::MAX_BODY_BEFORE_LOGIN);
                RealtimeEvent e;
                e.type = EventType::LOGIN_ERROR;
                e.errorMessage = m.errorMessage;
                e.errorCode = m.errorCode;
                Queue(std::move(e));
                return;
            }
            break;
        case State::LOGGED_IN:
            if (m.kind == MessageKind::EXTENSION_RESPONSE || m.kind == MessageKind::MODERATOR_MESSAGE ||
                m.kind == MessageKind::PONG) {
                // Numbers have to rise but may skip: after 5, a 7 is accepted, while a repeated 5
                // or a 4 ends the session.
                if (m.seq <= lastSeen)
                    return ProtocolFailure("sequence number " + std::to_string(m.seq) + " after " + std::to_string(lastSeen));
                lastSeen = m.seq;
                RealtimeEvent e;
                if (m.kind == MessageKind::EXTENSION_RESPONSE) {
                    e.type = EventType::EXTENSION_RESPONSE;
                    e.cmd = std::move(m.cmd);
                    e.params = std::move(m.params);
                } else if (m.kind == MessageKind::MODERATOR_MESSAGE) {
                    e.type = EventType::MODERATOR_MESSAGE;
                    e.sender = std::move(m.sender);
                    e.message = std::move(m.message);
                    e.data = std::move(m.params);
                } else {
                    const auto it = pingsOut.find(m.pingId);
                    if (it == pingsOut.end()) return;   // a pong from before a resume
                    // Measured against the time of this ProcessEvents call, so the lag includes
                    // the wait in the inbox as well as the network round trip.
                    lags.push_back(now - it->second);
                    pingsOut.erase(it);
                    while (lags.size() > lagQueueSize) lags.pop_front();
                    std::int64_t sum = 0;
                    for (std::int64_t l : lags) sum += l;
                    e.type = EventType::PING_PONG;
                    // The average of the kept samples, turned from nanoseconds into rounded
                    // milliseconds: 40 ms and 51 ms give 45.5 and are reported as 46.
                    e.lagValue = static_cast<int>(std::llround(double(sum) / double(lags.size()) / 1e6));
                }
                Queue(std::move(e));
                return;
            }
            break;
        case State::DISCONNECTED:
            return;
        }
        // Reached by each break above, that is, by any message that does not fit the current
        // state.
        ProtocolFailure(std::string("unexpected ") + MessageKindName(m.kind) + " from the server");
    }

    // The link has ended by itself, so it is only forgotten here and not closed again. What
    // follows is decided in order: a reason given by the server, then broken framing, then the
    // state; only the last can lead to a resume.
    void OnClosed(const InboxItem& item, std::int64_t now) {
        link.reset();
        linkId = 0;
        const std::string reason = serverReason;
        if (!reason.empty()) {
            if (state == State::CONNECTING) return ConnectFailed(reason + (serverDetail.empty() ? "" : ": " + serverDetail));
            return Lost(reason, serverDetail);
        }
        if (item.protocolError) return ProtocolFailure(item.bytes);
        switch (state) {
        case State::CONNECTING: return ConnectFailed(item.bytes);
        case State::CONNECTED: return Lost("unknown", item.bytes);
        case State::LOGGED_IN:
            if (reconnectionSeconds > 0) return OpenWindow(now, item.bytes);
            return Lost("unknown", item.bytes);
        case State::RESUMING:
            LogInfo("realtime: resume attempt failed: " + item.bytes);
            // The window stays open and RunTimers starts the next attempt after the pause. No
            // event is queued for a single failed attempt.
            nextAttempt = now + RETRY_PAUSE_NANOS;
            return;
        case State::DISCONNECTED: return;
        }
    }

    // Runs once per ProcessEvents, after the inbox, so an answer that has already arrived is
    // handled before its timeout is tested.
    void RunTimers(std::int64_t now) {
        switch (state) {
        case State::CONNECTING:
            if (link && now - attemptStart > connectTimeout) {
                EndLink();
                ConnectFailed("no answer within " + std::to_string(connectTimeout / NANOS_PER_SECOND) + " s");
            }
            break;
        case State::RESUMING:
            // Tested before anything else, so that no attempt is started or continued beyond the
            // window.
            if (now >= windowEnd) {
                EndLink();
                Lost("unknown", "the session was not resumed within " + std::to_string(reconnectionSeconds) + " s");
                break;
            }
            if (link && now - attemptStart > connectTimeout) {
                EndLink();
                // An attempt that hangs is abandoned like one that failed, and the same pause
                // follows before the next.
                nextAttempt = now + RETRY_PAUSE_NANOS;
            }
            if (!link && now >= nextAttempt) StartAttempt();
            break;
        case State::LOGGED_IN:
            if (lagEnabled && now >= nextPing) {
                Message ping;
                ping.kind = MessageKind::PING;
                ping.pingId = nextPingId++;
                // The send time is stored only if the ping really went out. After a failure the
                // next try still waits a full interval.
                if (SendSequenced(ping)) pingsOut[ping.pingId] = now;
                nextPing = now + lagInterval;
            }
            // With lastSeen at 40 and ackSent at 8, the 32 outstanding numbers trigger an ACK at
            // once; with ackSent at 39 it waits until a second has passed since ackTime. A ping
            // sent just above has already brought ackSent up to date.
            if (lastSeen > ackSent && (lastSeen - ackSent >= ACK_EVERY_FRAMES || now - ackTime >= ACK_AFTER_NANOS)) {
                Message ack;
                ack.kind = MessageKind::ACK;
                SendSequenced(ack);
            }
            break;
        default: break;
        }
    }

    void ProcessEvents() {
        if (shutDown) return;
        const auto keepAlive = shared_from_this();   // a listener may destroy the client
        const std::int64_t now = NowNanos();
        std::deque<InboxItem> items;
        {
            std::lock_guard lock(shared->mutex);
            // Swapping keeps the lock short and lets the network thread go on pushing while
            // listeners run. Items that arrive meanwhile wait for the next call.
            items.swap(shared->inbox);
        }
        for (const InboxItem& item : items) {
            if (shutDown) return;
            if (linkId == 0 || item.link != linkId) continue;   // a link we stopped listening to
            if (item.type == InboxItem::FRAME)
                OnFrame(item.bytes, now);
            else
                OnClosed(item, now);
            // Events go out after each item and not after all of them, so a listener sees the
            // state that belongs to its event. If it disconnects, the remaining items of that link
            // are skipped.
            Dispatch();
        }
        if (shutDown) return;
        RunTimers(now);
        Dispatch();
    }

    // Returns without waiting for the network. Failures found here are queued as CONNECTION
    // events, just like later ones, so a caller has one place to handle them.
    void Connect(const ConfigData& c) {
        if (shutDown) return;
        if (state != State::DISCONNECTED) {
            LogWarning("realtime: Connect ignored: the client is already connected or connecting");
            return;
        }
        config = c;
        asio::error_code ec;
        // Only address literals are accepted and no name lookup is done. A host name for
        // certificate checks goes into tlsHostName.
        const asio::ip::address address = asio::ip::make_address(c.host, ec);
        if (ec) return ConnectFailed("\"" + c.host + "\" is not an IPv4 or IPv6 address");
        // Tested before the cast to 16 bits, which would turn 65536 into 0.
        if (c.port < 1 || c.port > 65535) return ConnectFailed("port " + std::to_string(c.port) + " is out of range");
        endpoint = tcp::endpoint(address, static_cast<unsigned short>(c.port));
        tlsContext.reset();
        if (c.useTls) {
            // Built once per Connect and shared by all resume attempts, so the CA data is not
            // loaded again for them.
            auto context = std::make_shared<asio::ssl::context>(asio::ssl::context::tls_client);
            SSL_CTX_set_min_proto_version(context->native_handle(), TLS1_2_VERSION);
            context->set_verify_mode(asio::ssl::verify_peer);
            context->set_default_verify_paths(ec);
            // The CA file and the PEM text add to the system's default certificates and do not
            // replace them.
            if (!c.caFile.empty()) {
                context->load_verify_file(c.caFile, ec);
                if (ec) return ConnectFailed("the CA file " + c.caFile + " cannot be read: " + ec.message());
            }
            if (!c.caPem.empty()) {
                context->add_certificate_authority(asio::buffer(c.caPem), ec);
                if (ec) return ConnectFailed("the CA certificate cannot be read: " + ec.message());
            }
            tlsContext = std::move(context);
        }
        EnsureThread();
        user.reset();
        loginPending = false;
        pingsOut.clear();
        lags.clear();
        state = State::CONNECTING;
        Message hello;
        hello.kind = MessageKind::HANDSHAKE;
        hello.protocolVersion = wire::PROTOCOL_VERSION;
        hello.zone = c.zone;
        std::string frame;
        if (!Encode(hello, frame, wire::MAX_BODY_BEFORE_LOGIN)) return ConnectFailed("the zone name cannot be sent");
        StartLink({std::move(frame)}, static_cast<std::uint32_t>(wire::MAX_BODY_BEFORE_LOGIN));
    }

    void Disconnect() {
        if (shutDown || state == State::DISCONNECTED) return;
        // Before the handshake is complete the link is closed without a message. This also works
        // while resuming, and ends the session.
        EndLink(handshaken ? DisconnectFrame("manual", "") : std::string());
        Lost("manual", "");
    }

    bool SendLogin(const LoginRequest& r) {
        if (state != State::CONNECTED || !link) {
            LogWarning("realtime: login not sent: not connected");
            return false;
        }
        if (loginPending) {
            LogWarning("realtime: login not sent: a login is already waiting for its answer");
            return false;
        }
        // A zone named in the request takes precedence over the one from the configuration.
        Message m;
        m.kind = MessageKind::LOGIN;
        m.userName = r.userName;
        m.password = r.password;
        m.zone = r.zoneName.empty() ? config.zone : r.zoneName;
        m.params = r.params;
        std::string frame;
        if (!Encode(m, frame, wire::MAX_BODY_BEFORE_LOGIN)) return false;
        // The answers after a login may be large.
        link->maxBody = static_cast<std::uint32_t>(wire::MAX_BODY_AFTER_LOGIN);
        loginPending = true;
        Post(std::move(frame));
        return true;
    }

    // A request made while resuming is refused and not kept for later. Success means that the
    // frame was handed to the network thread, not that the server received it.
    bool SendExtension(const ExtensionRequest& r) {
        if (state != State::LOGGED_IN || !link) {
            LogWarning("realtime: request \"" + r.cmd + "\" not sent: not logged in");
            return false;
        }
        Message m;
        m.kind = MessageKind::EXTENSION_REQUEST;
        m.cmd = r.cmd;
        m.params = r.params;
        return SendSequenced(std::move(m));
    }
};

RealtimeClient::RealtimeClient() : impl(std::make_shared<Impl>()) {}

// Shuts down explicitly because ProcessEvents may be holding another reference to Impl when a
// listener destroys the client; ~Impl would then run too late to stop the dispatching.
RealtimeClient::~RealtimeClient() { impl->Shutdown(); }

void RealtimeClient::Connect(const ConfigData& config) { impl->Connect(config); }
void RealtimeClient::Disconnect() { impl->Disconnect(); }

bool RealtimeClient::IsConnected() const {
    return impl->state == Impl::State::CONNECTED || impl->state == Impl::State::LOGGED_IN;
}

// True during a resume as well, when IsConnected is false although the user is still set.
bool RealtimeClient::IsConnecting() const {
    return impl->state == Impl::State::CONNECTING || impl->state == Impl::State::RESUMING;
}

const RealtimeUser* RealtimeClient::MySelf() const { return impl->user ? &*impl->user : nullptr; }

bool RealtimeClient::Send(const Request& request) {
    // The visitor picks the overload for the request's actual type. Each alternative needs its own
    // overload, because one without it would convert back to Request and call this function
    // endlessly.
    return std::visit([this](const auto& r) { return Send(r); }, request);
}
bool RealtimeClient::Send(const LoginRequest& request) { return impl->SendLogin(request); }
bool RealtimeClient::Send(const ExtensionRequest& request) { return impl->SendExtension(request); }

void RealtimeClient::ProcessEvents() { impl->ProcessEvents(); }

// Interval and queue size are raised to at least 1, which also keeps the average from dividing by
// zero. The first ping is due at once but is sent only while logged in. A smaller queue size takes
// effect with the next pong.
void RealtimeClient::EnableLagMonitor(bool enabled, int intervalSeconds, int queueSize) {
    impl->lagEnabled = enabled;
    impl->lagInterval = std::int64_t(std::max(1, intervalSeconds)) * NANOS_PER_SECOND;
    impl->lagQueueSize = static_cast<std::size_t>(std::max(1, queueSize));
    impl->nextPing = NowNanos();
    if (!enabled) impl->pingsOut.clear();
}

// Zero or less disables resuming, so a drop ends the session directly. A window that is already
// open keeps its end.
void RealtimeClient::SetReconnectionSeconds(int seconds) { impl->reconnectionSeconds = std::max(0, seconds); }
int RealtimeClient::ReconnectionSeconds() const { return impl->reconnectionSeconds; }

// Lets the caller end the resume window early, with the same CONNECTION_LOST event that its expiry
// gives.
void RealtimeClient::FailedReconnection() {
    if (impl->state != Impl::State::RESUMING) return;
    impl->EndLink();
    impl->Lost("unknown", "reconnection given up");
}

void RealtimeClient::SetConnectTimeoutSeconds(double seconds) {
    // At least 0.1 s is enforced. The limit covers one attempt from the start of the connect to
    // the answer of the server, including the TLS handshake, and is applied to resume attempts
    // too.
    impl->connectTimeout = static_cast<std::int64_t>(std::max(0.1, seconds) * 1e9);
}

void RealtimeClient::AddEventListener(EventType type, Action<const RealtimeEvent&> listener) {
    // Empty actions are dropped here, so Dispatch can call its targets without a test. Adding the
    // same listener twice makes it run twice per event.
    if (listener) impl->listeners.emplace_back(type, std::move(listener));
}

void RealtimeClient::RemoveEventListener(EventType type, const Object& owner) {
    const RefId id = owner.GetRefId();
    // Removes every listener of this type that belongs to the owner, not just the first.
    std::erase_if(impl->listeners, [&](const auto& l) { return l.first == type && l.second.Owner() == id; });
}

void RealtimeClient::RemoveAllEventListeners() { impl->listeners.clear(); }

} // namespace engine::realtime
