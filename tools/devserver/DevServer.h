#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/realtime/ParamObject.h"
#include "engine/realtime/RealtimeServer.h"

namespace devserver {

/// One extension request as the devserver received it.
struct Request {
    std::uint64_t sessionId = 0;
    std::string user;
    std::string cmd;
    std::optional<int> c;   // the sub-command: the request's int "c", when it has one
    engine::realtime::ParamObject params;
};

class DevServer;

/// What a handler answers with. Answers go through the hold queue (`HoldAnswers`).
class Reply {
public:
    Reply(DevServer& server, const Request& request) : server(server), request(request) {}
    /// An extension response under the request's command.
    void Answer(engine::realtime::ParamObject params);
    void Answer(std::string cmd, engine::realtime::ParamObject params);
    /// The "kick" response with `reason`, then the connection ends with the lost reason "kick".
    void Kick(const std::string& reason);
    const Request& GetRequest() const { return request; }

private:
    DevServer& server;
    const Request& request;
};

using Handler = std::function<void(const Request&, Reply&)>;
using LoginHandler = std::function<engine::realtime::LoginAnswer(const engine::realtime::IncomingLogin&)>;

struct DevServerOptions {
    std::string bindAddress = "127.0.0.1";
    int port = 0;                       // 0: ephemeral
    std::string zone = "XZone";
    bool tls = false;
    /// With TLS: the certificate chain and key (PEM); both empty: made at start (`CaPem`).
    std::string certificatePem;
    std::string privateKeyPem;
    double reconnectionSeconds = 30;
    double idleSeconds = 300;
    std::size_t maxSessions = 64;
    /// The server's clock moves only with `AdvanceClock`.
    bool manualClock = false;
};

/// The game server's loopback stand-in, for tests and demo runs. Handlers are chosen by command
/// and sub-command "c"; every request is logged; answers can be held and released; pushes, kicks
/// and drops happen on demand; time can be moved by hand. A request that nothing handles is
/// recorded as a failure (`Failures`), which the tests' fixture turns into a failed test.
/// Handlers run on the server's thread; every call here is safe from any thread.
class DevServer {
public:
    DevServer();
    ~DevServer();
    DevServer(const DevServer&) = delete;
    DevServer& operator=(const DevServer&) = delete;

    bool Start(DevServerOptions options, std::string& error);
    void Stop();
    int Port() const;
    /// The CA that signed the certificate the server made itself ("" when it was given one).
    const std::string& CaPem() const;

    /// Null (the default): every login is accepted under its own name, with empty parameters.
    void OnLogin(LoginHandler handler);
    /// Requests with this command and any (or no) sub-command.
    void On(const std::string& cmd, Handler handler);
    /// Requests with this command and sub-command; chosen before `On(cmd)`.
    void On(const std::string& cmd, int c, Handler handler);
    /// Runs once a login is answered, with the session's user name (pushes on login go here).
    void OnLoggedIn(std::function<void(const std::string& user)> handler);

    std::vector<Request> Requests() const;
    std::vector<engine::realtime::IncomingLogin> Logins() const;
    std::size_t CountRequests(const std::string& cmd, std::optional<int> c = std::nullopt) const;
    void ClearLog();

    /// While held, answers wait in order until released.
    void HoldAnswers(bool hold);
    std::size_t HeldCount() const;
    /// Sends the oldest `count` held answers (all by default).
    void ReleaseAnswers(std::size_t count = SIZE_MAX);

    /// Pushes an extension response to `user`, or to every logged-in user when `user` is "".
    void Push(const std::string& user, std::string cmd, engine::realtime::ParamObject params);
    void SendModeratorMessage(const std::string& user, std::string sender, std::string message,
                              engine::realtime::ParamObject params);
    /// The "kick" response with `reason`, then the end of the connection ("kick").
    void Kick(const std::string& user, const std::string& reason);
    void Disconnect(const std::string& user, const std::string& reason);
    /// Cuts the connection as a network failure would; the session waits for its resume.
    void DropConnection(const std::string& user);
    void RefuseConnections(bool refuse);
    bool IsLoggedIn(const std::string& user) const;

    /// With `manualClock`: moves the server's time and runs what fell due (windows, delays).
    void AdvanceClock(double seconds);
    /// Runs `action` on the server's thread after `seconds` of the server's time.
    void After(double seconds, std::function<void()> action);
    /// Sends an answer to a session after `seconds`, through the hold queue.
    void AnswerLater(std::uint64_t sessionId, double seconds, std::string cmd, engine::realtime::ParamObject params);

    /// Requests nothing handled, and other faults a test should fail on.
    std::vector<std::string> Failures() const;
    /// Records a failure (a request a script's rules do not cover, say) and logs it.
    void ReportFailure(const std::string& failure);
    /// The failures so far, forgotten (for a test that expects some).
    std::vector<std::string> TakeFailures();
    /// The server's own log lines (sessions, refusals, protocol errors).
    std::vector<std::string> LogLines() const;
    /// Also echo each log line to stderr (the program does).
    void EchoLog(bool echo);

    engine::realtime::RealtimeServer& Server();

    // Used by `Reply`.
    void Answer(std::uint64_t sessionId, std::string cmd, engine::realtime::ParamObject params);
    void KickSession(std::uint64_t sessionId, const std::string& reason);

    struct State;

private:
    std::unique_ptr<State> state;
};

} // namespace devserver
