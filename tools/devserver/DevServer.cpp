/*
 * Wraps a realtime server in test controls: callbacks installed in `Start` record what arrives,
 * pick a handler and let it answer through `Reply`. Callbacks and public calls share one `State`,
 * whose mutex guards the records, handler tables, user maps and queues. The pattern throughout is
 * to copy or move what is needed out under the lock, release it, and then call a handler or send.
 * Handler answers and delayed answers meet in `DevServer::Answer`, where a hold can queue them,
 * while pushes, moderator messages and kicks go straight to the server. `Start` must run before
 * anything that reads the clock, such as `After`.
 */
#include "tools/devserver/DevServer.h"

#include <cstdio>
#include <deque>
#include <map>
#include <mutex>

#include "engine/crypto/LoopbackCertificates.h"

namespace devserver {

using engine::realtime::IncomingLogin;
using engine::realtime::IncomingRequest;
using engine::realtime::LoginAnswer;
using engine::realtime::ManualServerClock;
using engine::realtime::ParamObject;
using engine::realtime::ParamType;
using engine::realtime::RealtimeServer;
using engine::realtime::ServerClock;
using engine::realtime::SteadyServerClock;

namespace {

// Accepts a long as well as an int, provided the value fits an int: a long 3 gives 3, a long
// 2147483648 gives nothing. With no result, the request can be matched by its command alone.
std::optional<int> SubCommand(const ParamObject& params) {
    const auto type = params.GetType("c");
    if (type == ParamType::INT) return params.GetInt("c");
    if (type == ParamType::LONG) {
        const std::int64_t c = params.GetLong("c");
        if (c >= INT32_MIN && c <= INT32_MAX) return static_cast<int>(c);
    }
    return std::nullopt;
}

} // namespace

// Shared by the server's callbacks and the public calls. The mutex is not recursive, so code
// holding it must not call `Log`, `SessionOf` or `Targets`, which lock it themselves.
struct DevServer::State {
    RealtimeServer server;
    DevServerOptions options;
    std::shared_ptr<ServerClock> clock;
    // The same object as `clock`, kept under its concrete type so that `AdvanceClock` can move it;
    // null until a start with `manualClock`.
    std::shared_ptr<ManualServerClock> manualClock;
    // Filled when `Start` makes its own certificate; a given certificate is used without touching
    // this.
    std::string caPem;

    mutable std::mutex mutex;   // everything below
    LoginHandler loginHandler;
    std::function<void(const std::string&)> loggedInHandler;
    std::map<std::string, Handler> byCommand;
    std::map<std::pair<std::string, int>, Handler> bySubCommand;
    std::vector<Request> requests;
    std::vector<IncomingLogin> logins;
    // Two directions of one relation: the user's latest session here, and each session's user
    // below. They can differ for a while after a second login under the same name, when both
    // sessions still map to that user.
    std::map<std::string, std::uint64_t> sessionsByUser;
    std::map<std::uint64_t, std::string> usersBySession;
    bool hold = false;
    struct Held {
        std::uint64_t sessionId;
        std::string cmd;
        ParamObject params;
    };
    std::deque<Held> held;
    struct Timed {
        std::int64_t due;
        // Position in the order of the `After` calls, which breaks ties between equal due times.
        std::uint64_t order;
        std::function<void()> action;
    };
    std::vector<Timed> timed;
    std::uint64_t timedOrder = 0;
    std::vector<std::string> failures;
    std::vector<std::string> logLines;
    bool echo = false;

    void Log(const std::string& line) {
        std::lock_guard lock(mutex);
        logLines.push_back(line);
        // Printed while the lock is still held, so the echoed lines keep the order of `logLines`
        // when several threads log.
        if (echo) std::fprintf(stderr, "devserver: %s\n", line.c_str());
    }

    std::optional<std::uint64_t> SessionOf(const std::string& user) const {
        std::lock_guard lock(mutex);
        const auto it = sessionsByUser.find(user);
        if (it == sessionsByUser.end()) return std::nullopt;
        return it->second;
    }

    // An empty name selects all logged-in users, an unknown name gives an empty list. The ids are
    // copied so that the caller can send without holding the lock.
    std::vector<std::uint64_t> Targets(const std::string& user) const {
        std::lock_guard lock(mutex);
        std::vector<std::uint64_t> out;
        if (user.empty()) {
            for (const auto& [name, id] : sessionsByUser) out.push_back(id);
        } else if (const auto it = sessionsByUser.find(user); it != sessionsByUser.end()) {
            out.push_back(it->second);
        }
        return out;
    }

    // Server thread: what falls due on the server's clock.
    void RunDue() {
        // Read once, so one pass works against a single moment even if the clock moves meanwhile.
        const std::int64_t now = clock->NowNanos();
        std::vector<Timed> due;
        {
            std::lock_guard lock(mutex);
            for (auto it = timed.begin(); it != timed.end();) {
                if (it->due <= now) {
                    due.push_back(std::move(*it));
                    it = timed.erase(it);
                } else {
                    ++it;
                }
            }
        }
        // Actions run by due time, then by the order they were added: with dues 5, 3 and 3 added
        // in that order, the second runs first, then the third, then the first.
        std::sort(due.begin(), due.end(), [](const Timed& a, const Timed& b) {
            return a.due != b.due ? a.due < b.due : a.order < b.order;
        });
        // Run without the lock, because an action may call `Answer` or `After`, which take it. An
        // action added here waits for a later pass, even with no delay, since the due list is
        // already collected.
        for (auto& t : due) t.action();
    }
};

// The session and command come from the request the handler was given, so the handler supplies
// just the parameters.
void Reply::Answer(ParamObject params) { server.Answer(request.sessionId, request.cmd, std::move(params)); }
void Reply::Answer(std::string cmd, ParamObject params) { server.Answer(request.sessionId, std::move(cmd), std::move(params)); }
void Reply::Kick(const std::string& reason) { server.KickSession(request.sessionId, reason); }

DevServer::DevServer() : state(std::make_unique<State>()) {}

// Stops the server before the state goes away, since the callbacks hold plain pointers to this
// object and its state.
DevServer::~DevServer() { Stop(); }

bool DevServer::Start(DevServerOptions options, std::string& error) {
    State& s = *state;
    s.options = options;
    if (options.manualClock) {
        s.manualClock = std::make_shared<ManualServerClock>();
        s.clock = s.manualClock;
    } else {
        s.clock = std::make_shared<SteadyServerClock>();
    }
    engine::realtime::ServerOptions server;
    server.bindAddress = options.bindAddress;
    server.port = options.port;
    server.zones = {options.zone};
    server.maxSessions = options.maxSessions;
    server.reconnectionSeconds = options.reconnectionSeconds;
    server.idleSeconds = options.idleSeconds;
    server.clock = s.clock;
    if (options.tls) {
        // A certificate is made only when both texts are empty; if either is given, both are
        // passed on as they are. Without TLS the given texts are ignored.
        if (options.certificatePem.empty() && options.privateKeyPem.empty()) {
            engine::LoopbackCertificates made;
            if (!engine::MakeLoopbackCertificates(made, error)) return false;
            s.caPem = made.caPem;
            server.certificatePem = made.certificatePem;
            server.privateKeyPem = made.privateKeyPem;
        } else {
            server.certificatePem = options.certificatePem;
            server.privateKeyPem = options.privateKeyPem;
        }
    }
    server.log = [st = &s](engine::LogLevel level, const std::string& line) {
        st->Log(std::string(engine::LogLevelName(level)) + ": " + line);
    };

    // The login is recorded before the handler decides, so refused logins appear in `Logins` too.
    s.server.onLogin = [st = &s](const IncomingLogin& login) {
        LoginHandler handler;
        {
            std::lock_guard lock(st->mutex);
            st->logins.push_back(login);
            handler = st->loginHandler;
        }
        st->Log("login in zone \"" + login.zone + "\" (session " + std::to_string(login.sessionId) + ")");
        if (handler) return handler(login);
        return LoginAnswer{};
    };
    s.server.onLoggedIn = [this](std::uint64_t sessionId) {
        std::string user;
        for (const auto& info : state->server.Sessions())
            if (info.id == sessionId) user = info.userName;
        std::function<void(const std::string&)> handler;
        {
            std::lock_guard lock(state->mutex);
            // Both maps are filled before the handler runs, so a `Push` to this user from inside
            // it finds the session.
            state->sessionsByUser[user] = sessionId;
            state->usersBySession[sessionId] = user;
            handler = state->loggedInHandler;
        }
        if (handler) handler(user);
    };
    s.server.onSessionEnded = [st = &s](std::uint64_t sessionId, const std::string& reason) {
        {
            std::lock_guard lock(st->mutex);
            const auto it = st->usersBySession.find(sessionId);
            if (it != st->usersBySession.end()) {
                const auto byUser = st->sessionsByUser.find(it->second);
                // The name is removed only if it still points at the ended session. If session 1
                // and then session 2 log in as "Demo", the name points at 2, and the end of 1 must
                // leave it there.
                if (byUser != st->sessionsByUser.end() && byUser->second == sessionId) st->sessionsByUser.erase(byUser);
                st->usersBySession.erase(it);
            }
        }
        st->Log("session " + std::to_string(sessionId) + " ended: " + reason);
    };
    // A second login under a name: the first is kicked as the game's server does it.
    s.server.onDualLogin = [this](std::uint64_t oldSession) { KickSession(oldSession, "dual_login"); };
    s.server.onRequest = [this](const IncomingRequest& incoming) {
        Request r;
        r.sessionId = incoming.sessionId;
        r.user = incoming.userName;
        r.cmd = incoming.cmd;
        r.c = SubCommand(incoming.params);
        r.params = incoming.params;
        Handler handler;
        {
            std::lock_guard lock(state->mutex);
            // Recorded before a handler is looked up, so requests that nothing handles are counted
            // as well.
            state->requests.push_back(r);
            if (r.c) {
                const auto it = state->bySubCommand.find({r.cmd, *r.c});
                if (it != state->bySubCommand.end()) handler = it->second;
            }
            // Reached when there is no sub-command, no entry for it, or an entry holding an empty
            // handler; the handler for the whole command then gets its turn.
            if (!handler) {
                const auto it = state->byCommand.find(r.cmd);
                if (it != state->byCommand.end()) handler = it->second;
            }
        }
        const std::string name = "\"" + r.cmd + "\"" + (r.c ? " c=" + std::to_string(*r.c) : std::string());
        if (!handler) {
            // The client gets no answer in this case; the failure list and the log are the only
            // trace.
            ReportFailure("no handler for request " + name + " (session " + std::to_string(r.sessionId) + ")");
            return;
        }
        state->Log("request " + name + " (session " + std::to_string(r.sessionId) + ")");
        // The reply refers to the local request, so a handler must not keep either beyond its own
        // call. To answer later, it copies the session id and uses `AnswerLater`.
        Reply reply(*this, r);
        handler(r, reply);
    };
    s.server.onTick = [st = &s] { st->RunDue(); };
    // Started last, so that the callbacks are in place before the first connection arrives.
    return s.server.Start(std::move(server), error);
}

void DevServer::Stop() { state->server.Stop(); }
int DevServer::Port() const { return state->server.Port(); }
const std::string& DevServer::CaPem() const { return state->caPem; }

void DevServer::OnLogin(LoginHandler handler) {
    std::lock_guard lock(state->mutex);
    state->loginHandler = std::move(handler);
}

// Replaces an earlier handler for the same command. A call already running keeps its own copy, so
// the change applies from the next lookup.
void DevServer::On(const std::string& cmd, Handler handler) {
    std::lock_guard lock(state->mutex);
    state->byCommand[cmd] = std::move(handler);
}

void DevServer::On(const std::string& cmd, int c, Handler handler) {
    std::lock_guard lock(state->mutex);
    state->bySubCommand[{cmd, c}] = std::move(handler);
}

void DevServer::OnLoggedIn(std::function<void(const std::string&)> handler) {
    std::lock_guard lock(state->mutex);
    state->loggedInHandler = std::move(handler);
}

std::vector<Request> DevServer::Requests() const {
    std::lock_guard lock(state->mutex);
    return state->requests;
}

std::vector<IncomingLogin> DevServer::Logins() const {
    std::lock_guard lock(state->mutex);
    return state->logins;
}

std::size_t DevServer::CountRequests(const std::string& cmd, std::optional<int> c) const {
    std::lock_guard lock(state->mutex);
    std::size_t n = 0;
    // Without `c` every request with the command counts; with it, a request lacking a sub-command
    // does not match. After "ch" with 0, "ch" with 1 and "ch" without one, the count is 3 for "ch"
    // alone and 1 for "ch" with 1.
    for (const auto& r : state->requests)
        if (r.cmd == cmd && (!c || r.c == c)) ++n;
    return n;
}

// Clears the recorded requests and logins; the log lines, failures and held answers stay.
void DevServer::ClearLog() {
    std::lock_guard lock(state->mutex);
    state->requests.clear();
    state->logins.clear();
}

// Turning the hold off sends nothing by itself. Answers already queued wait for `ReleaseAnswers`,
// and new ones go out ahead of them.
void DevServer::HoldAnswers(bool hold) {
    std::lock_guard lock(state->mutex);
    state->hold = hold;
}

std::size_t DevServer::HeldCount() const {
    std::lock_guard lock(state->mutex);
    return state->held.size();
}

void DevServer::ReleaseAnswers(std::size_t count) {
    std::vector<State::Held> now;
    {
        std::lock_guard lock(state->mutex);
        // Stops at the count or when the queue is empty, so the default maximum drains it. With
        // three held, a count of 2 sends the oldest two and leaves one.
        while (count-- > 0 && !state->held.empty()) {
            now.push_back(std::move(state->held.front()));
            state->held.pop_front();
        }
    }
    // Sent directly rather than through `Answer`, which would queue them again while the hold is
    // on.
    for (auto& h : now) state->server.Send(h.sessionId, std::move(h.cmd), std::move(h.params));
}

void DevServer::Answer(std::uint64_t sessionId, std::string cmd, ParamObject params) {
    {
        std::lock_guard lock(state->mutex);
        if (state->hold) {
            state->held.push_back({sessionId, std::move(cmd), std::move(params)});
            return;
        }
    }
    state->server.Send(sessionId, std::move(cmd), std::move(params));
}

void DevServer::KickSession(std::uint64_t sessionId, const std::string& reason) {
    ParamObject params;
    params.PutUtfString("reason", reason);
    // The response has to go out before the disconnect, while the session can still receive it.
    // Neither step passes the hold queue, so a kick can overtake held answers.
    state->server.Send(sessionId, "kick", std::move(params));
    state->server.Disconnect(sessionId, "kick", reason);
}

void DevServer::Push(const std::string& user, std::string cmd, ParamObject params) {
    // Command and parameters are passed without moving them, because the same values may go to
    // several sessions.
    for (std::uint64_t id : state->Targets(user)) state->server.Send(id, cmd, params);
}

void DevServer::SendModeratorMessage(const std::string& user, std::string sender, std::string message, ParamObject params) {
    for (std::uint64_t id : state->Targets(user)) state->server.SendModeratorMessage(id, sender, message, params);
}

void DevServer::Kick(const std::string& user, const std::string& reason) {
    // A user who is not logged in has no session here, so the call does nothing; the two calls
    // below follow the same rule.
    if (const auto id = state->SessionOf(user)) KickSession(*id, reason);
}

void DevServer::Disconnect(const std::string& user, const std::string& reason) {
    if (const auto id = state->SessionOf(user)) state->server.Disconnect(*id, reason);
}

void DevServer::DropConnection(const std::string& user) {
    if (const auto id = state->SessionOf(user)) state->server.DropConnection(*id);
}

void DevServer::RefuseConnections(bool refuse) { state->server.SetRefuseConnections(refuse); }

// Follows the login and session-end callbacks rather than the connection, so a dropped connection
// alone does not change the result.
bool DevServer::IsLoggedIn(const std::string& user) const { return state->SessionOf(user).has_value(); }

void DevServer::ReportFailure(const std::string& failure) {
    {
        std::lock_guard lock(state->mutex);
        state->failures.push_back(failure);
    }
    // Called after the lock is released, since `Log` takes the same mutex and would otherwise
    // block forever.
    state->Log(failure);
}

void DevServer::AdvanceClock(double seconds) {
    if (!state->manualClock) {
        std::lock_guard lock(state->mutex);
        state->failures.push_back("AdvanceClock needs a devserver started with manualClock");
        return;
    }
    state->manualClock->AdvanceSeconds(seconds);
    // The tick follows the move so that actions due by the new time run now.
    state->server.Tick();
}

void DevServer::After(double seconds, std::function<void()> action) {
    // Seconds become whole nanoseconds, so 1.5 is 1500000000 added to the present time. Zero or
    // less is already due but still waits for the next tick.
    const std::int64_t due = state->clock->NowNanos() + static_cast<std::int64_t>(seconds * 1e9);
    std::lock_guard lock(state->mutex);
    state->timed.push_back({due, state->timedOrder++, std::move(action)});
}

void DevServer::AnswerLater(std::uint64_t sessionId, double seconds, std::string cmd, ParamObject params) {
    // With no delay the answer goes out on the caller's thread instead of waiting for a tick.
    if (seconds <= 0) return Answer(sessionId, std::move(cmd), std::move(params));
    // The hold is checked when the delay ends, not when this is called. The lambda is mutable so
    // that it can move its captures out, which works because each timed action runs once.
    After(seconds, [this, sessionId, cmd = std::move(cmd), params = std::move(params)]() mutable {
        Answer(sessionId, std::move(cmd), std::move(params));
    });
}

std::vector<std::string> DevServer::Failures() const {
    std::lock_guard lock(state->mutex);
    return state->failures;
}

std::vector<std::string> DevServer::TakeFailures() {
    std::lock_guard lock(state->mutex);
    std::vector<std::string> out;
    // Reading and clearing happen under one lock, so a failure reported at the same moment is
    // either in this result or kept for the next.
    out.swap(state->failures);
    return out;
}

std::vector<std::string> DevServer::LogLines() const {
    std::lock_guard lock(state->mutex);
    return state->logLines;
}

void DevServer::EchoLog(bool echo) {
    std::lock_guard lock(state->mutex);
    state->echo = echo;
}

RealtimeServer& DevServer::Server() { return state->server; }

} // namespace devserver
