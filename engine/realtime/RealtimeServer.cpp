/*
 * Runs a TCP or TLS game server on one thread of its own, which accepts connections, cuts their
 * bytes into frames and drives each client through handshake, login or resume, and then numbered
 * messages. A connection and a session are separate records: the session refers to its connection,
 * the connection carries only the session's number, and a logged-in session can outlive a lost
 * connection and be attached to a new one. Public calls are moved onto the server thread, so the
 * maps of connections, sessions and resume tokens need no lock. Frame counts are also kept under a
 * mutex, so that a settle check can tell from outside whether a client and this server have
 * traffic in flight.
 */
#include "engine/realtime/RealtimeServer.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <deque>
#include <future>
#include <map>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "engine/crypto/SecureRandom.h"
#include "engine/realtime/RealtimeSystem.h"
#include "engine/realtime/WireCodec.h"
#include "engine/realtime/detail/SettleProbe.h"
#include "engine/realtime/detail/Transport.h"

namespace engine::realtime {

namespace {

using asio::ip::tcp;
using SteadyTime = std::chrono::steady_clock;

// Timeouts are only looked at on this beat, so a session may outlive its limit by about 50 ms.
constexpr auto TICK_INTERVAL = std::chrono::milliseconds(50);
constexpr auto CLOSE_LINGER = std::chrono::seconds(2);   // a closing connection waits this long for its peer

// Seconds to the clock's unit, cut toward zero: 1.5 becomes 1,500,000,000.
std::int64_t Nanos(double seconds) { return static_cast<std::int64_t>(seconds * 1e9); }

// Per-connection counts the settle barrier compares with the client's.
struct LinkCounts {
    std::uint64_t processed = 0;   // frames taken and handled
    std::uint64_t sent = 0;        // frames queued to go out
    bool closing = false;          // its last frame is out or going: the client sees the end soon
};

// Held by shared pointer, so a queued task or the settle system can still use it without keeping
// the server's core alive. The mutex guards every field, because the server thread updates the
// counts while another thread may be asking for a verdict.
struct ServerSettle final : detail::ServerProbe {
    std::mutex mutex;
    tcp::endpoint listen;
    std::unordered_map<std::string, LinkCounts> links;   // by the client's endpoint
    // Tasks handed over by Core::Run that have not finished. While it is above zero the counts in
    // `links` may still change, so nothing is reported as quiet.
    int pendingPosts = 0;

    bool Idle() override {
        std::lock_guard lock(mutex);
        return pendingPosts == 0;
    }

    Verdict Check(const detail::ClientSettleView& client) override {
        std::lock_guard lock(mutex);
        if (!Listens(client.remote)) return Verdict::NOT_MINE;
        // A client that is not in its open phase is still changing state, so its frame counts are
        // not compared yet.
        if (pendingPosts > 0 || client.phase != detail::ClientSettleView::OPEN) return Verdict::BUSY;
        const auto it = links.find(client.local);
        if (it == links.end()) return Verdict::BUSY;   // not accepted yet, or closed: the client sees that soon
        if (it->second.closing) return Verdict::BUSY;
        // Both directions must match. If the client has queued 3 frames and 2 were processed, one
        // is still on its way or being handled, and the verdict is BUSY; the same holds for
        // answers sent but not yet received.
        const bool quiet = it->second.processed == client.framesQueued && it->second.sent == client.framesReceived;
        return quiet ? Verdict::QUIET : Verdict::BUSY;
    }

    // The caller holds the mutex. Port 0 means the server is not listening, which is the state
    // before a start and after a stop.
    bool Listens(const std::string& remote) const {
        if (listen.port() == 0) return false;
        if (listen.address().is_unspecified()) {
            const std::string suffix = ":" + std::to_string(listen.port());
            return remote.size() > suffix.size() && remote.compare(remote.size() - suffix.size(), suffix.size(), suffix) == 0;
        }
        return remote == detail::EndpointText(listen);
    }
};

} // namespace

// One accepted connection. Each asynchronous handler captures a shared pointer to it, so it lives
// until the last handler has run, even after it has left the maps; `done` tells such late handlers
// to do nothing.
struct ServerLink {
    ServerLink(asio::io_context& io, asio::ssl::context* tls, std::uint64_t id) : id(id), transport(io, tls), linger(io) {}

    std::uint64_t id;
    detail::Transport transport;
    detail::FrameReader reader;
    asio::steady_timer linger;
    // Frames waiting for the socket. They also gather here before the TLS handshake is through,
    // and OnReady sends them.
    std::deque<std::string> out;
    // The bytes of the write in progress. It must stay unchanged until that write completes, which
    // is why new frames go to `out` instead.
    std::string batch;
    std::string remote;
    // 0 when no session belongs to this connection: it was refused, or its session has ended.
    std::uint64_t sessionId = 0;
    // Starts at the smaller limit, so a peer that has not logged in cannot make the server buffer
    // a large frame; login and resume raise it.
    std::size_t maxBody = wire::MAX_BODY_BEFORE_LOGIN;
    std::int64_t openedAt = 0;
    // Clock time of the last message that could be decoded; the idle check measures from here.
    std::int64_t lastHeard = 0;
    bool ready = false;        // TCP (and TLS) is up
    bool handshaken = false;
    bool writing = false;
    bool closing = false;      // a last frame is going out, then the connection ends
    bool done = false;
    bool refuse = false;       // over the session cap: told so, then closed
    bool peerEnded = false;    // the client has stopped sending: nothing to wait for once ours is out
};

// What the server knows of a client apart from its socket. `link` is null while a logged-in
// session waits to be resumed. Numbering and unacknowledged answers live here rather than in the
// connection, so they carry over to the next one.
struct Session {
    std::uint64_t id = 0;
    std::shared_ptr<ServerLink> link;
    bool loggedIn = false;
    std::string zone;
    std::string userName;
    std::int32_t userId = 0;
    ResumeToken token{};
    // Number of the last message sent to the client. It rises only in SendToSession, so the
    // handshake and login answers do not use up a number, and the first message after login is
    // number 1.
    std::uint64_t sendSeq = 0;
    // Number of the last message accepted from the client; the next one must be exactly one
    // higher.
    std::uint64_t lastClientSeq = 0;
    std::deque<std::pair<std::uint64_t, std::string>> replay;   // unacknowledged answers
    std::size_t replayBytes = 0;
    std::uint64_t replayLost = 0;   // the newest answer dropped from a full replay buffer
    // Start of the resume window; only meaningful while `link` is null.
    std::int64_t detachedAt = 0;
};

// The state behind RealtimeServer. While the server thread runs, sessions, links and tokens are
// touched on that thread alone, through asio handlers, Run or RunSync. The exceptions are
// `running`, which is atomic, and `settle`, which has its own mutex. The owner's handlers are
// called on the same thread, so a slow handler holds up every connection.
struct RealtimeServer::Core {
    RealtimeServer& owner;
    ServerOptions options;
    asio::io_context io;
    std::optional<asio::executor_work_guard<asio::io_context::executor_type>> work;
    std::thread thread;
    std::optional<asio::ssl::context> tls;
    tcp::acceptor acceptor{io};
    asio::steady_timer ticker{io};
    std::shared_ptr<ServerClock> clock;
    std::shared_ptr<ServerSettle> settle = std::make_shared<ServerSettle>();
    std::unordered_map<std::uint64_t, std::shared_ptr<ServerLink>> links;
    // An ordered map keeps references to other entries valid when one is erased. OnResume relies
    // on this: it holds the old session while it removes the provisional one.
    std::map<std::uint64_t, Session> sessions;
    // Finds a session by its current resume token. EndSession removes the entry along with the
    // session, so an id found here can be looked up with `at`.
    std::map<ResumeToken, std::uint64_t> tokens;
    std::uint64_t nextLinkId = 1;
    // Counts from 1, which leaves 0 free to mean "no session" in ServerLink.
    std::uint64_t nextSessionId = 1;
    std::int32_t nextUserId = 1;
    bool refuseConnections = false;
    std::atomic<bool> running{false};
    bool stopping = false;
    int port = 0;

    explicit Core(RealtimeServer& owner) : owner(owner) {}

    void Log(LogLevel level, const std::string& text) {
        // A log function of the owner's gets every level; without one, only warnings and worse
        // reach stderr.
        if (options.log) return options.log(level, text);
        if (level >= LogLevel::WARNING) std::fprintf(stderr, "[%s] realtime server: %s\n", LogLevelName(level), text.c_str());
    }

    std::int64_t Now() { return clock->NowNanos(); }

    bool OnServerThread() { return io.get_executor().running_in_this_thread(); }

    // Runs `fn` on the server's thread: at once when already there, else queued (and counted,
    // so the settle barrier waits for it).
    void Run(std::function<void()> fn) {
        // Without a running thread the work is done on the caller's, since nothing would take it
        // off the queue.
        if (!running || OnServerThread()) return fn();
        {
            std::lock_guard lock(settle->mutex);
            ++settle->pendingPosts;
        }
        // Captures no owning pointer to the core: the core owns the io_context, and a queued
        // task that held the core would keep both alive after a stop.
        asio::post(io, [probe = settle, fn = std::move(fn)] {
            // The count falls only after `fn` has returned. By then the frames it queued are in
            // the link's sent count, so the barrier cannot see a quiet moment between the two.
            fn();
            std::lock_guard lock(probe->mutex);
            --probe->pendingPosts;
        });
    }

    // Runs `fn` on the server's thread and returns when it is finished. On that thread it must
    // call directly, because waiting there for a queued task would block the one thread that could
    // run it. The lambda may capture by reference, as the caller's frame stays in place during the
    // wait.
    void RunSync(const std::function<void()>& fn) {
        if (OnServerThread() || !running) return fn();
        std::promise<void> done;
        asio::post(io, [&] {
            fn();
            done.set_value();
        });
        done.get_future().wait();
    }

    // Prepares TLS, binds and listens on the caller's thread, and starts the server thread last,
    // so address, port and certificate errors come back directly through `error`.
    bool Start(ServerOptions o, std::string& error) {
        options = std::move(o);
        clock = options.clock ? options.clock : std::make_shared<SteadyServerClock>();
        asio::error_code ec;
        // Either half asks for TLS, so a certificate given without its key, or the reverse, is not
        // taken as a wish for plain TCP.
        if (!options.certificatePem.empty() || !options.privateKeyPem.empty()) {
            tls.emplace(asio::ssl::context::tls_server);
            SSL_CTX_set_min_proto_version(tls->native_handle(), TLS1_2_VERSION);
            tls->use_certificate_chain(asio::buffer(options.certificatePem), ec);
            if (!ec) tls->use_private_key(asio::buffer(options.privateKeyPem), asio::ssl::context::pem, ec);
            if (ec) {
                error = "the TLS certificate or key cannot be used: " + ec.message();
                return false;
            }
        }
        // Takes a literal address only; a host name is not resolved and ends in the error below.
        const asio::ip::address address = asio::ip::make_address(options.bindAddress, ec);
        if (ec) {
            error = "\"" + options.bindAddress + "\" is not an address to listen on";
            return false;
        }
        const tcp::endpoint endpoint(address, static_cast<unsigned short>(options.port));
        acceptor.open(endpoint.protocol(), ec);
        // Each step runs only if the one before it worked, so `ec` still holds the first failure
        // when it is reported.
        if (!ec) acceptor.set_option(tcp::acceptor::reuse_address(true), ec);
        if (!ec) acceptor.bind(endpoint, ec);
        if (!ec) acceptor.listen(asio::socket_base::max_listen_connections, ec);
        if (ec) {
            error = "cannot listen on " + detail::EndpointText(endpoint) + ": " + ec.message();
            // Comes after the message is built, because closing overwrites `ec`.
            acceptor.close(ec);
            return false;
        }
        // Asks the socket rather than the options: when port 0 was requested, the system chose the
        // real one, and Port() and the settle check need that.
        const tcp::endpoint bound = acceptor.local_endpoint(ec);
        port = bound.port();
        {
            std::lock_guard lock(settle->mutex);
            settle->listen = bound;
        }
        if (RealtimeSystem* system = CurrentRealtimeSystem()) system->AddServer(settle);
        running = true;
        // The first accept and the first tick are queued before the thread exists, so no other
        // thread can be touching the core yet.
        Accept();
        ScheduleTick();
        // Keeps io.run() from returning when no operation is left. Stop needs this: once the
        // acceptor is closed and the last connection is gone, its RunSync calls still have to be
        // answered.
        work.emplace(asio::make_work_guard(io));
        thread = std::thread([this] { io.run(); });
        Log(LogLevel::INFO, std::string("listening on ") + detail::EndpointText(bound) + (tls ? " (TLS)" : ""));
        return true;
    }

    // Ends every session with a goodbye, gives the goodbyes a bounded time to leave, then stops
    // the thread and clears the state. Does nothing when the server is not running.
    void Stop() {
        if (!running) return;
        RunSync([this] {
            // Set first, so that a connection failing from now on ends its session instead of
            // holding it for a resume, and accepting and ticking do not start again.
            stopping = true;
            asio::error_code ignored;
            acceptor.close(ignored);
            ticker.cancel();
            // The ids are copied because EndSession erases from the map that would otherwise be
            // iterated.
            std::vector<std::uint64_t> ids;
            for (const auto& [id, s] : sessions) ids.push_back(id);
            for (std::uint64_t id : ids) EndSession(id, "shutdown", "the server is stopping", true);
        });
        // Let the goodbyes go out (bounded).
        const auto deadline = SteadyTime::now() + std::chrono::seconds(1);
        for (;;) {
            bool empty = false;
            RunSync([&] { empty = links.empty(); });
            if (empty || SteadyTime::now() >= deadline) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        work.reset();
        io.stop();
        if (thread.joinable()) thread.join();
        // Cleared only after the join; from here on Run and RunSync work directly on the caller's
        // thread.
        running = false;
        links.clear();
        sessions.clear();
        tokens.clear();
        std::lock_guard lock(settle->mutex);
        settle->links.clear();
        // Back to port 0, so Check answers NOT_MINE for any client.
        settle->listen = tcp::endpoint();
    }

    // Keeps one accept outstanding, with a fresh link ready to receive the socket. A failed accept
    // is logged and the next one started; only a closed acceptor or a stop ends the chain.
    void Accept() {
        auto link = std::make_shared<ServerLink>(io, tls ? &*tls : nullptr, nextLinkId++);
        acceptor.async_accept(link->transport.Socket(), [this, link](const asio::error_code& ec) {
            if (ec) {
                if (ec == asio::error::operation_aborted || stopping) return;
                Log(LogLevel::WARNING, "accept failed: " + ec.message());
            } else {
                OnAccepted(link);
            }
            if (!stopping) Accept();
        });
    }

    void OnAccepted(const std::shared_ptr<ServerLink>& link) {
        asio::error_code ec;
        link->remote = detail::EndpointText(link->transport.Socket().remote_endpoint(ec));
        // Closed before it is entered in any map, so there is nothing to undo and the client gets
        // no reason.
        if (refuseConnections) {
            link->transport.Close();
            return;
        }
        link->transport.Socket().set_option(tcp::no_delay(true), ec);
        link->openedAt = link->lastHeard = Now();
        links[link->id] = link;
        {
            std::lock_guard lock(settle->mutex);
            settle->links[link->remote] = {};
        }
        // Over the cap, the link gets no session but is kept until it is ready, because the
        // refusal can only be sent once TLS is up.
        if (sessions.size() >= options.maxSessions) {
            link->refuse = true;
        } else {
            // The session exists before the TLS handshake and the login, so the login time limit
            // also covers a client that stalls in either. It counts toward maxSessions from this
            // point too.
            Session s;
            s.id = nextSessionId++;
            s.link = link;
            link->sessionId = s.id;
            sessions.emplace(s.id, std::move(s));
        }
        if (!tls) return OnReady(link);
        link->transport.Tls().async_handshake(asio::ssl::stream_base::server, [this, link](const asio::error_code& hec) {
            if (link->done) return;
            if (hec) {
                Log(LogLevel::INFO, "TLS handshake with " + link->remote + " failed: " + hec.message());
                return LinkDown(link, "TLS handshake failed");
            }
            OnReady(link);
        });
    }

    // Plain TCP arrives here straight from the accept, TLS after its handshake. From now on frames
    // may be written.
    void OnReady(const std::shared_ptr<ServerLink>& link) {
        link->ready = true;
        if (link->refuse) {
            Log(LogLevel::WARNING, "refusing " + link->remote + ": " + std::to_string(options.maxSessions) + " sessions already");
            CloseLink(link, Goodbye("server_full", "the server holds " + std::to_string(options.maxSessions) + " sessions", 0));
            return Read(link);   // to see the client close
        }
        Flush(link);
        Read(link);
    }

    // Starts one read; OnRead starts the next, so there is never more than one outstanding on a
    // connection.
    void Read(const std::shared_ptr<ServerLink>& link) {
        link->transport.AsyncReadSome(link->reader.Space(), [this, link](const asio::error_code& ec, std::size_t n) {
            OnRead(link, ec, n);
        });
    }

    void OnRead(const std::shared_ptr<ServerLink>& link, const asio::error_code& ec, std::size_t n) {
        if (link->done) return;
        // An error while closing is the expected end. Otherwise an end between frames is a lost
        // connection, whose session may be resumed, while an end inside a frame is a protocol
        // error and finishes the session for good.
        if (ec) {
            if (link->closing) return Finish(link);
            const bool ended = ec == asio::error::eof || ec == asio::ssl::error::stream_truncated;
            if (ended && link->reader.Pending() > 0) {
                const auto length = link->reader.PendingLength();
                std::string why = "the connection ended inside a frame (" + std::to_string(link->reader.Pending()) + " bytes";
                why += length ? " of " + std::to_string(*length + wire::FRAME_HEADER_BYTES) + ")" : ", inside its header)";
                // Lets Flush close as soon as the goodbye is written, without lingering for a peer
                // that has already ended.
                link->peerEnded = true;
                return ProtocolError(link, why);
            }
            return LinkDown(link, ended ? "closed by the client" : ec.message());
        }
        link->reader.Commit(n);
        if (link->closing) {
            link->reader = detail::FrameReader();   // what a closing peer still sends is dropped
            return Read(link);
        }
        std::string_view body;
        std::uint32_t declared = 0;
        // One read may bring several frames or only part of one. The limit is read again on each
        // pass because a login handled in this loop raises it for the frames behind it.
        for (;;) {
            const auto result = link->reader.Next(link->maxBody, body, declared);
            if (result == detail::FrameReader::Result::NEED_MORE) break;
            if (result == detail::FrameReader::Result::TOO_LARGE) {
                ProtocolError(link, "a frame of " + std::to_string(declared) + " bytes exceeds the limit of " +
                                        std::to_string(link->maxBody) + " bytes" +
                                        (link->maxBody == wire::MAX_BODY_BEFORE_LOGIN ? " before login" : ""));
                break;   // reading goes on, to see the client close
            }
            OnFrame(link, body);
            {
                std::lock_guard lock(settle->mutex);
                // Counted after handling, so any answer is already in `sent` when `processed`
                // rises. The entry may be gone by now if the frame ended the connection.
                auto it = settle->links.find(link->remote);
                if (it != settle->links.end()) ++it->second.processed;
            }
            if (link->closing || link->done) break;
        }
        if (!link->done) Read(link);
    }

    // Queues a frame. Once the link is closing or done the frame is dropped, which keeps the
    // goodbye the last thing a client receives.
    void Write(const std::shared_ptr<ServerLink>& link, std::string frame) {
        if (link->done || link->closing) return;
        link->out.push_back(std::move(frame));
        {
            std::lock_guard lock(settle->mutex);
            auto it = settle->links.find(link->remote);
            // Counted before the bytes leave, so the client can never have received more frames
            // than are recorded here.
            if (it != settle->links.end()) ++it->second.sent;
        }
        Flush(link);
    }

    // Keeps at most one write in progress. Everything queued meanwhile goes out as one batch when
    // the write completes, because the completion handler calls back here.
    void Flush(const std::shared_ptr<ServerLink>& link) {
        if (!link->ready || link->writing || link->done) return;
        if (link->out.empty()) {
            if (link->closing) {
                // All is written: end our direction and wait for the client to close its own. The
                // timer closes the connection if it does not do so within CLOSE_LINGER.
                link->transport.ShutdownSend();
                if (link->peerEnded) return Finish(link);
                link->linger.expires_after(CLOSE_LINGER);
                link->linger.async_wait([this, link](const asio::error_code& ec) {
                    if (!ec) Finish(link);
                });
            }
            return;
        }
        link->batch.clear();
        for (const auto& f : link->out) link->batch += f;
        link->out.clear();
        link->writing = true;
        link->transport.AsyncWrite(asio::buffer(link->batch), [this, link](const asio::error_code& ec, std::size_t) {
            link->writing = false;
            if (link->done) return;
            if (ec) return LinkDown(link, "cannot send: " + ec.message());
            Flush(link);
        });
    }

    // Sends `lastFrame` and closes once it is out; the link no longer belongs to a session.
    void CloseLink(const std::shared_ptr<ServerLink>& link, std::string lastFrame) {
        if (link->done || link->closing) return;
        link->sessionId = 0;
        // The TLS handshake is not through, so no frame can be sent and the connection is simply
        // cut.
        if (!link->ready) return Finish(link);
        Write(link, std::move(lastFrame));
        // Must follow the Write above, which drops frames on a closing link. Flush is called again
        // because, if nothing is being written, it has to begin the shutdown.
        link->closing = true;
        {
            std::lock_guard lock(settle->mutex);
            auto it = settle->links.find(link->remote);
            if (it != settle->links.end()) it->second.closing = true;
        }
        Flush(link);
    }

    // Closes at once: the peer hears nothing more.
    void Finish(const std::shared_ptr<ServerLink>& link) {
        if (link->done) return;
        link->done = true;
        link->sessionId = 0;
        link->linger.cancel();
        link->transport.Close();
        links.erase(link->id);
        std::lock_guard lock(settle->mutex);
        settle->links.erase(link->remote);
    }

    std::string Goodbye(const std::string& reason, const std::string& detail, std::uint64_t seq) {
        Message m;
        m.kind = MessageKind::DISCONNECT;
        m.seq = seq;
        m.reason = reason;
        m.detail = detail;
        std::string frame, error;
        // If the message cannot be encoded with its detail, it is encoded without, so the client
        // still learns the reason.
        if (!wire::EncodeFrame(m, frame, error)) {
            m.detail = "";
            wire::EncodeFrame(m, frame, error);
        }
        return frame;
    }

    // The connection failed or the client went away.
    // The connection failed or the client went away. The session's state changes before the
    // socket closes: once the client sees the close, a test may look at the server.
    void LinkDown(std::shared_ptr<ServerLink> link, const std::string& why) {
        const std::uint64_t sessionId = link->sessionId;
        const auto it = sessions.find(sessionId);
        if (it != sessions.end()) {
            Session& s = it->second;
            s.link.reset();
            // Only a logged-in session is held, since only it has a resume token. With a window of
            // 0 seconds, or during a stop, it ends at once.
            if (s.loggedIn && options.reconnectionSeconds > 0 && !stopping) {
                s.detachedAt = Now();
                Log(LogLevel::INFO, "session " + std::to_string(s.id) + " dropped: " + why + "; held for a resume");
            } else {
                EndSession(sessionId, "unknown", why, false);
            }
        }
        Finish(link);
    }

    // Ends the session as well, so a client that broke the protocol cannot resume. A link without
    // a session is just told and closed.
    void ProtocolError(const std::shared_ptr<ServerLink>& link, const std::string& why) {
        Log(LogLevel::WARNING, "closing " + link->remote + ": " + why);
        if (sessions.count(link->sessionId)) return EndSession(link->sessionId, "protocol_error", why, true);
        CloseLink(link, Goodbye("protocol_error", why, 0));
    }

    // The one way a session ends with its handler called. An unknown id is ignored, so callers may
    // pass ids that an earlier handler has already ended. References to the session are invalid
    // afterwards, which is why callers return at once. With `tell` the client gets a goodbye;
    // without it the connection is cut.
    void EndSession(std::uint64_t id, const std::string& reason, const std::string& detail, bool tell) {
        const auto it = sessions.find(id);
        if (it == sessions.end()) return;
        // Moved out and erased before the handler runs, so a handler that ends the same session
        // again finds nothing and cannot recurse.
        Session s = std::move(it->second);
        sessions.erase(it);
        tokens.erase(s.token);
        // The handler runs before the connection closes: once the client sees the close, the
        // settle barrier lets the test look, and the handler's work must be done by then.
        if (s.loggedIn) {
            Log(LogLevel::INFO, "session " + std::to_string(id) + " ended: " + reason);
            if (owner.onSessionEnded) owner.onSessionEnded(id, reason);
        }
        if (s.link) {
            if (tell)
                CloseLink(s.link, Goodbye(reason, detail, s.loggedIn ? s.sendSeq + 1 : 0));
            else
                Finish(s.link);
        }
    }

    // Numbers a message and sends it, or only stores it when the session has no connection and
    // `keepForResume` is set. The stored copy is the finished frame, so a replay carries the
    // original number.
    void SendToSession(Session& s, Message m, bool keepForResume) {
        m.seq = s.sendSeq + 1;
        std::string frame, error;
        if (!wire::EncodeFrame(m, frame, error)) {
            Log(LogLevel::ERROR, std::string(MessageKindName(m.kind)) + " to session " + std::to_string(s.id) + " not sent: " + error);
            return;
        }
        if (frame.size() - wire::FRAME_HEADER_BYTES > wire::MAX_BODY_AFTER_LOGIN) {
            Log(LogLevel::ERROR, std::string(MessageKindName(m.kind)) + " to session " + std::to_string(s.id) + " not sent: too large");
            return;
        }
        // Advanced only once the frame is known to be sendable. If message 8 cannot be encoded,
        // sendSeq stays at 7 and the next message becomes 8, leaving no gap.
        s.sendSeq = m.seq;
        if (keepForResume) {
            s.replayBytes += frame.size();
            s.replay.emplace_back(m.seq, frame);
            // Drops the oldest answers until both limits hold. With replayFrames at 2 and answers
            // 5, 6 and 7 unacknowledged, 5 goes and replayLost becomes 5. A single frame above
            // replayBytes is dropped as well, though it is still sent below.
            while (s.replay.size() > options.replayFrames || s.replayBytes > options.replayBytes) {
                s.replayLost = s.replay.front().first;
                s.replayBytes -= s.replay.front().second.size();
                s.replay.pop_front();
            }
        }
        if (s.link) Write(s.link, std::move(frame));
    }

    // An acknowledgement covers everything up to its number: with 3, 4, 5 and 6 held, 5 leaves
    // only 6.
    void Acknowledge(Session& s, std::uint64_t ack) {
        while (!s.replay.empty() && s.replay.front().first <= ack) {
            s.replayBytes -= s.replay.front().second.size();
            s.replay.pop_front();
        }
    }

    bool ZoneAllowed(const std::string& zone) const {
        // An empty list allows every zone.
        if (options.zones.empty()) return true;
        return std::find(options.zones.begin(), options.zones.end(), zone) != options.zones.end();
    }

    // Handles one message according to the link's stage: a handshake first, then login or resume,
    // then numbered messages. Any message that does not fit its stage closes the connection.
    void OnFrame(const std::shared_ptr<ServerLink>& link, std::string_view body) {
        Message m;
        std::string error;
        if (!wire::DecodeBody(reinterpret_cast<const std::uint8_t*>(body.data()), body.size(), m, error))
            return ProtocolError(link, "undecodable message: " + error);
        link->lastHeard = Now();
        const auto it = sessions.find(link->sessionId);
        // The link has no session any more, so the message is ignored.
        if (it == sessions.end()) return;
        Session& s = it->second;
        if (!link->handshaken) {
            if (m.kind != MessageKind::HANDSHAKE)
                return ProtocolError(link, std::string("expected a handshake, got a ") + MessageKindName(m.kind));
            if (m.protocolVersion != wire::PROTOCOL_VERSION)
                return EndSession(s.id, "handshake",
                                  "protocol version " + std::to_string(m.protocolVersion) + " is not supported (this server speaks " +
                                      std::to_string(wire::PROTOCOL_VERSION) + ")",
                                  true);
            if (!ZoneAllowed(m.zone)) return EndSession(s.id, "handshake", "there is no zone \"" + m.zone + "\"", true);
            link->handshaken = true;
            s.zone = m.zone;
            Message answer;
            answer.kind = MessageKind::HANDSHAKE_OK;
            answer.sessionKey = RandomHex(8);
            if (answer.sessionKey.empty()) answer.sessionKey = std::to_string(s.id);
            std::string frame;
            wire::EncodeFrame(answer, frame, error);
            return Write(link, std::move(frame));
        }
        if (!s.loggedIn) {
            switch (m.kind) {
            case MessageKind::LOGIN: return OnLogin(link, s, m);
            case MessageKind::RESUME: return OnResume(link, s, m);
            case MessageKind::DISCONNECT: return EndSession(s.id, "manual", "", false);
            default: return ProtocolError(link, std::string("a ") + MessageKindName(m.kind) + " before login");
            }
        }
        switch (m.kind) {
        case MessageKind::EXTENSION_REQUEST:
        case MessageKind::PING:
        case MessageKind::ACK:
        case MessageKind::DISCONNECT:
            // Strictly one after the other: after 4 only 5 is accepted, and a repeated 4 or a
            // skipped-ahead 6 closes the connection. OnResume can therefore report this number as
            // the exact point up to which the client was heard.
            if (m.seq != s.lastClientSeq + 1)
                return ProtocolError(link, "sequence number " + std::to_string(m.seq) + " where " +
                                               std::to_string(s.lastClientSeq + 1) + " was due");
            s.lastClientSeq = m.seq;
            break;
        default: return ProtocolError(link, std::string("a ") + MessageKindName(m.kind) + " from a client");
        }
        // The client cannot have received more than was sent. A disconnect is exempt, as its
        // acknowledgement is not used.
        if (m.kind != MessageKind::DISCONNECT && m.ack > s.sendSeq)
            return ProtocolError(link, "acknowledges " + std::to_string(m.ack) + " of " + std::to_string(s.sendSeq) + " messages");
        switch (m.kind) {
        case MessageKind::EXTENSION_REQUEST: {
            // Done before the handler runs, so acknowledged answers do not push newer ones out
            // when the handler's reply enters the replay buffer.
            Acknowledge(s, m.ack);
            IncomingRequest request;
            request.sessionId = s.id;
            request.userName = s.userName;
            request.userId = s.userId;
            request.seq = m.seq;
            request.cmd = std::move(m.cmd);
            request.params = std::move(m.params);
            // Nothing may use `s` after this call, because the handler can end the session.
            if (owner.onRequest) owner.onRequest(request);
            return;
        }
        case MessageKind::PING: {
            Acknowledge(s, m.ack);
            Message pong;
            pong.kind = MessageKind::PONG;
            pong.pingId = m.pingId;
            // A pong takes a sequence number but is not kept, so it is not repeated after a
            // resume.
            return SendToSession(s, std::move(pong), false);
        }
        case MessageKind::ACK: return Acknowledge(s, m.ack);
        case MessageKind::DISCONNECT: return EndSession(s.id, "manual", "", false);
        default: return;
        }
    }

    // Asks the owner about a login and, if accepted, turns the session into a logged-in one. The
    // handlers called on the way may end sessions, including this one, so the id is copied and the
    // state checked again after each of them.
    void OnLogin(const std::shared_ptr<ServerLink>& link, Session& s, const Message& m) {
        const std::uint64_t id = s.id;
        IncomingLogin login;
        login.sessionId = id;
        login.userName = m.userName;
        login.password = m.password;
        // A login that names no zone uses the one from the handshake.
        login.zone = m.zone.empty() ? s.zone : m.zone;
        login.params = m.params;
        LoginAnswer answer;
        if (!ZoneAllowed(login.zone)) {
            answer.accept = false;
            answer.errorCode = 1;
            answer.errorMessage = "there is no zone \"" + login.zone + "\"";
        } else if (owner.onLogin) {
            answer = owner.onLogin(login);
        }
        if (!sessions.count(id) || link->done || link->closing) return;   // the handler ended it
        // A refusal leaves connection and session open, so the client may try again, but the time
        // limit still counts from when the connection was accepted.
        if (!answer.accept) {
            Message refusal;
            refusal.kind = MessageKind::LOGIN_ERROR;
            refusal.errorCode = answer.errorCode;
            refusal.errorMessage = answer.errorMessage;
            std::string frame, error;
            wire::EncodeFrame(refusal, frame, error);
            return Write(link, std::move(frame));
        }
        const std::string name = answer.userName.empty() ? m.userName : answer.userName;
        // Collected first, since ending a session changes the map. Sessions waiting for a resume
        // count too, as they are still logged in.
        std::vector<std::uint64_t> others;
        for (const auto& [otherId, other] : sessions)
            if (otherId != id && other.loggedIn && other.userName == name) others.push_back(otherId);
        for (std::uint64_t other : others) {
            // With a handler, the decision is the owner's, and the older session stays unless the
            // handler ends it.
            if (owner.onDualLogin)
                owner.onDualLogin(other);
            else
                EndSession(other, "dual_login", "the same user logged in again", true);
        }
        const auto it = sessions.find(id);
        if (it == sessions.end() || link->done || link->closing) return;
        Session& session = it->second;
        session.loggedIn = true;
        session.userName = name;
        // An id of 0 in the answer means the server picks the next free number of its own.
        session.userId = answer.userId != 0 ? answer.userId : nextUserId++;
        if (!SecureRandomBytes(session.token.data(), session.token.size())) {
            Log(LogLevel::ERROR, "no random bytes for a resume token");
            return EndSession(id, "unknown", "the server cannot make a resume token", true);
        }
        tokens[session.token] = id;
        link->maxBody = wire::MAX_BODY_AFTER_LOGIN;
        Message ok;
        ok.kind = MessageKind::LOGIN_OK;
        ok.userId = session.userId;
        ok.userName = name;
        ok.params = std::move(answer.params);
        ok.token = session.token;
        std::string frame, error;
        if (!wire::EncodeFrame(ok, frame, error)) {
            Log(LogLevel::ERROR, "login answer not sent: " + error);
            return EndSession(id, "unknown", "the login answer cannot be sent", true);
        }
        Write(link, std::move(frame));
        Log(LogLevel::INFO, "session " + std::to_string(id) + " logged in");
        // Called after the login answer is queued, so whatever the handler sends reaches the
        // client behind it.
        if (owner.onLoggedIn) owner.onLoggedIn(id);
    }

    // Attaches a new connection to the session its token names. The new connection came with a
    // provisional session, which is discarded on success and ended with "resume_failed" otherwise.
    void OnResume(const std::shared_ptr<ServerLink>& link, Session& provisional, const Message& m) {
        const std::uint64_t provisionalId = provisional.id;
        const auto found = tokens.find(m.token);
        if (found == tokens.end()) return EndSession(provisionalId, "resume_failed", "unknown or used resume token", true);
        const std::uint64_t id = found->second;
        Session& s = sessions.at(id);
        // Only the provisional session ends here; the held one keeps its token and can still be
        // resumed.
        if (m.lastSeq > s.sendSeq)
            return EndSession(provisionalId, "resume_failed", "the client claims messages that were never sent", true);
        // Checks that no answer the client lacks was dropped. With replayLost at 5, a client that
        // has seen 5 can go on from 6, but one that stopped at 4 misses 5 for good, so the held
        // session is ended too.
        if (s.replayLost > m.lastSeq) {
            EndSession(provisionalId, "resume_failed",
                       "the answers after #" + std::to_string(m.lastSeq) + " are no longer held", true);
            return EndSession(id, "resume_failed", "", false);
        }
        if (s.link) {
            // The old connection is stale (the client saw it fail before the server did).
            auto old = s.link;
            s.link.reset();
            Finish(old);
        }
        // Erased directly, because EndSession would also close the connection that is about to be
        // reused. `provisional` must not be touched after this.
        sessions.erase(provisionalId);
        link->sessionId = id;
        link->maxBody = wire::MAX_BODY_AFTER_LOGIN;
        // A token works once; the client gets a new one in the answer.
        tokens.erase(found);
        if (!SecureRandomBytes(s.token.data(), s.token.size())) return EndSession(id, "unknown", "no resume token", true);
        tokens[s.token] = id;
        s.link = link;
        s.detachedAt = 0;
        // What the client reports as received need not be replayed.
        Acknowledge(s, m.lastSeq);
        Message ok;
        ok.kind = MessageKind::RESUME_OK;
        ok.token = s.token;
        // Tells the client which of its messages arrived before the loss.
        ok.lastSeq = s.lastClientSeq;
        std::string frame, error;
        wire::EncodeFrame(ok, frame, error);
        Write(link, std::move(frame));
        // Written straight from the buffer after RESUME_OK, oldest first and with their old
        // numbers. They stay buffered until acknowledged, so a further loss can replay them again.
        for (const auto& [seq, buffered] : s.replay) Write(link, buffered);
        Log(LogLevel::INFO, "session " + std::to_string(id) + " resumed; " + std::to_string(s.replay.size()) +
                                " answers replayed");
    }

    void ScheduleTick() {
        ticker.expires_after(TICK_INTERVAL);
        ticker.async_wait([this](const asio::error_code& ec) {
            if (ec || stopping) return;
            TimeChecks();
            ScheduleTick();
        });
    }

    // Finds sessions past a time limit. The ids are gathered first and ended afterwards, because
    // ending one changes the map and may call a handler that ends others.
    void TimeChecks() {
        const std::int64_t now = Now();
        std::vector<std::uint64_t> idle, unlogged, expired;
        for (const auto& [id, s] : sessions) {
            if (!s.link) {
                // With a window of 10 s, a session dropped at 100 s is still held at exactly 110 s
                // and expires at the first check after that.
                if (s.loggedIn && now - s.detachedAt > Nanos(options.reconnectionSeconds)) expired.push_back(id);
                continue;
            }
            if (!s.loggedIn && now - s.link->openedAt > Nanos(options.loginSeconds)) unlogged.push_back(id);
            // An idle limit of 0 turns this check off.
            if (s.loggedIn && options.idleSeconds > 0 && now - s.link->lastHeard > Nanos(options.idleSeconds)) idle.push_back(id);
        }
        for (std::uint64_t id : unlogged) EndSession(id, "idle", "no login within the time allowed", true);
        for (std::uint64_t id : idle) EndSession(id, "idle", "nothing received for too long", true);
        for (std::uint64_t id : expired) EndSession(id, "expired", "not resumed in time", false);
        if (owner.onTick) owner.onTick();
    }
};

RealtimeServer::RealtimeServer() : core(std::make_shared<Core>(*this)) {}

// The thread is joined before the core goes away, which the raw core pointers in queued tasks
// depend on.
RealtimeServer::~RealtimeServer() { Stop(); }

bool RealtimeServer::Start(ServerOptions options, std::string& error) {
    if (core->running) {
        error = "the server is already running";
        return false;
    }
    return core->Start(std::move(options), error);
}

void RealtimeServer::Stop() { core->Stop(); }
int RealtimeServer::Port() const { return core->port; }
bool RealtimeServer::IsTls() const { return core->tls.has_value(); }

// Returns before the message is sent and drops it silently if the session is unknown or not logged
// in. For a session waiting to be resumed it is stored and delivered with the replay.
void RealtimeServer::Send(std::uint64_t sessionId, std::string cmd, ParamObject params) {
    core->Run([c = core.get(), sessionId, cmd = std::move(cmd), params = std::move(params)]() mutable {
        const auto it = c->sessions.find(sessionId);
        if (it == c->sessions.end() || !it->second.loggedIn) return;
        Message m;
        m.kind = MessageKind::EXTENSION_RESPONSE;
        m.cmd = std::move(cmd);
        m.params = std::move(params);
        c->SendToSession(it->second, std::move(m), true);
    });
}

void RealtimeServer::SendModeratorMessage(std::uint64_t sessionId, std::string sender, std::string message, ParamObject params) {
    core->Run([c = core.get(), sessionId, sender = std::move(sender), message = std::move(message),
               params = std::move(params)]() mutable {
        const auto it = c->sessions.find(sessionId);
        if (it == c->sessions.end() || !it->second.loggedIn) return;
        Message m;
        m.kind = MessageKind::MODERATOR_MESSAGE;
        m.sender = std::move(sender);
        m.message = std::move(message);
        m.params = std::move(params);
        c->SendToSession(it->second, std::move(m), true);
    });
}

// Also ends sessions that have not logged in or are waiting for a resume; the latter have no
// connection, so no goodbye is sent.
void RealtimeServer::Disconnect(std::uint64_t sessionId, std::string reason, std::string detail) {
    core->Run([c = core.get(), sessionId, reason = std::move(reason), detail = std::move(detail)] {
        c->EndSession(sessionId, reason.empty() ? "unknown" : reason, detail, true);
    });
}

// Cuts the connection without a goodbye, as a network failure would, so a logged-in session is
// held for a resume if a window is set.
void RealtimeServer::DropConnection(std::uint64_t sessionId) {
    core->Run([c = core.get(), sessionId] {
        const auto it = c->sessions.find(sessionId);
        if (it == c->sessions.end() || !it->second.link) return;
        c->LinkDown(it->second.link, "dropped on purpose");
    });
}

void RealtimeServer::SetRefuseConnections(bool refuse) {
    core->Run([c = core.get(), refuse] { c->refuseConnections = refuse; });
}

// Runs the time checks now and returns when they are done, so a caller that has moved its own
// clock need not wait for the next beat.
void RealtimeServer::Tick() {
    core->RunSync([c = core.get()] {
        // RunSync calls directly when the server is not running, and before the first start there
        // is no clock to ask.
        if (c->running && !c->stopping) c->TimeChecks();
    });
}

// Copies the state on the server's thread, so the list is consistent in itself but may be out of
// date once returned. A session held for a resume is listed as logged in, not connected and
// without a remote address.
std::vector<SessionInfo> RealtimeServer::Sessions() const {
    std::vector<SessionInfo> out;
    core->RunSync([&] {
        for (const auto& [id, s] : core->sessions) {
            SessionInfo info;
            info.id = id;
            info.loggedIn = s.loggedIn;
            info.connected = s.link != nullptr;
            info.userName = s.userName;
            info.userId = s.userId;
            info.remote = s.link ? s.link->remote : "";
            out.push_back(std::move(info));
        }
    });
    return out;
}

void RealtimeServer::RunOnServerThread(const std::function<void()>& fn) const { core->RunSync(fn); }

} // namespace engine::realtime
