#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/realtime/ParamObject.h"
#include "engine/realtime/ServerClock.h"

namespace engine::realtime {

struct ServerOptions {
    std::string bindAddress = "127.0.0.1";
    int port = 0;                          // 0: an ephemeral port (see `Port`)
    std::vector<std::string> zones;        // zones that may log in; empty: any
    std::size_t maxSessions = 64;          // connections and held sessions together
    double reconnectionSeconds = 30;       // how long a dropped session waits for its resume
    double idleSeconds = 300;              // a logged-in session silent this long is closed ("idle")
    double loginSeconds = 15;              // a connection must log in (or resume) within this
    std::size_t replayFrames = 1024;       // answers held for a resume, at most
    std::size_t replayBytes = 4 << 20;
    /// Both set: TLS with this certificate chain and key (PEM).
    std::string certificatePem;
    std::string privateKeyPem;
    std::shared_ptr<ServerClock> clock;    // null: a steady clock
    /// Where the server's own log lines go, called on its thread; null: warnings and errors to
    /// stderr. The server never writes to an engine's log from its thread.
    std::function<void(LogLevel, const std::string&)> log;
};

/// A login as the server's handler sees it.
struct IncomingLogin {
    std::uint64_t sessionId = 0;
    std::string userName;
    std::string password;
    std::string zone;
    ParamObject params;
};

/// The handler's decision on a login.
struct LoginAnswer {
    bool accept = true;
    std::int32_t userId = 0;         // 0: the server numbers users itself
    std::string userName;            // empty: the name the client asked for
    ParamObject params;              // sent with the answer
    std::int32_t errorCode = 0;      // refused logins
    std::string errorMessage;
};

struct IncomingRequest {
    std::uint64_t sessionId = 0;
    std::string userName;
    std::int32_t userId = 0;
    std::uint64_t seq = 0;
    std::string cmd;
    ParamObject params;
};

struct SessionInfo {
    std::uint64_t id = 0;
    bool loggedIn = false;
    bool connected = false;     // false while a dropped session waits for its resume
    std::string userName;
    std::int32_t userId = 0;
    std::string remote;
};

/// The server side of the game-server protocol: accepts connections (TLS when configured),
/// answers handshakes, runs logins and extension requests through handlers, sends answers and
/// pushes, ends sessions with a reason, holds dropped sessions for a resume and replays the
/// answers they missed, and caps the number of sessions. One thread of its own runs the network
/// and the handlers; the calls below are safe from any thread (from the server's thread they act
/// at once). A server started while an engine runs takes part in that engine's settle barrier.
class RealtimeServer {
public:
    RealtimeServer();
    /// Stops the server ("shutdown" to every session).
    ~RealtimeServer();
    RealtimeServer(const RealtimeServer&) = delete;
    RealtimeServer& operator=(const RealtimeServer&) = delete;

    // Handlers run on the server's thread; set them before `Start`.
    /// Null: every login is accepted under the name it asks for.
    std::function<LoginAnswer(const IncomingLogin&)> onLogin;
    /// Null: requests are dropped.
    std::function<void(const IncomingRequest&)> onRequest;
    /// A logged-in session ended (not called for a drop that waits for its resume).
    std::function<void(std::uint64_t sessionId, const std::string& reason)> onSessionEnded;
    /// A second login under the name of `oldSessionId`; null: the old session is closed with
    /// "dual_login". Runs before the new login is answered.
    std::function<void(std::uint64_t oldSessionId)> onDualLogin;
    /// A login was accepted and its answer sent: pushes may follow.
    std::function<void(std::uint64_t sessionId)> onLoggedIn;
    /// After each round of time checks (about every 50 ms, and on `Tick`).
    std::function<void()> onTick;

    bool Start(ServerOptions options, std::string& error);
    /// Sends "shutdown" to every session, closes everything and joins the thread.
    void Stop();
    int Port() const;
    bool IsTls() const;

    /// An extension response (an answer or a push) to a logged-in session; kept for a resume
    /// while the session is dropped.
    void Send(std::uint64_t sessionId, std::string cmd, ParamObject params);
    void SendModeratorMessage(std::uint64_t sessionId, std::string sender, std::string message, ParamObject params);
    /// Ends the session with `reason` ("kick", "ban", "idle", ...); the client reports it as lost.
    void Disconnect(std::uint64_t sessionId, std::string reason, std::string detail = "");
    /// Cuts the session's connection without a word, as a network failure would; a logged-in
    /// session then waits for its resume.
    void DropConnection(std::uint64_t sessionId);
    /// While refused, new connections are closed as soon as they are accepted.
    void SetRefuseConnections(bool refuse);
    /// Runs the time checks now (after a manual clock moved) and returns when they are done.
    void Tick();
    std::vector<SessionInfo> Sessions() const;
    /// Runs `fn` on the server's thread and waits for it.
    void RunOnServerThread(const std::function<void()>& fn) const;

    struct Core;

private:
    std::shared_ptr<Core> core;
};

} // namespace engine::realtime
