#pragma once
#include <memory>

#include "engine/core/Action.h"
#include "engine/realtime/ConfigData.h"
#include "engine/realtime/RealtimeEvent.h"
#include "engine/realtime/RealtimeUser.h"
#include "engine/realtime/Requests.h"

namespace engine::realtime {

/// The game-server client: connects to a host, port and zone, logs in, sends extension requests
/// with typed parameters and reports what happens as events. A network thread of its own only
/// moves and frames bytes; decoding, timers (connect timeout, lag monitor, reconnection window,
/// resume attempts) and every state change happen inside `ProcessEvents`, timed by the engine's
/// clock, and every event is delivered there, on the caller's thread. Wire format:
/// docs/wire-protocol.md.
class RealtimeClient {
public:
    RealtimeClient();
    /// Closes the connection without events and joins the network thread. Safe inside one of
    /// this client's own listeners.
    ~RealtimeClient();
    RealtimeClient(const RealtimeClient&) = delete;
    RealtimeClient& operator=(const RealtimeClient&) = delete;

    /// Starts connecting; the outcome arrives as a CONNECTION event. Ignored (with a warning)
    /// unless disconnected; a host that is not an IPv4 or IPv6 address fails at once.
    void Connect(const ConfigData& config);
    /// Ends the connection (or the reconnection window) now; CONNECTION_LOST "manual" follows.
    void Disconnect();
    bool IsConnected() const;
    /// True from `Connect` until its outcome, and while a reconnection window runs.
    bool IsConnecting() const;
    /// The logged-in user, or null.
    const RealtimeUser* MySelf() const;

    /// Sends a login (only while connected and not logged in) or an extension request (only
    /// while logged in). False when the request was not sent: wrong state, an empty command
    /// name, or parameters the server would refuse (the reason is logged).
    bool Send(const Request& request);
    bool Send(const LoginRequest& request);
    bool Send(const ExtensionRequest& request);

    /// Delivers queued events and runs the client's timers. Call it every frame.
    void ProcessEvents();

    /// Pings the server every `intervalSeconds` while logged in; each answer raises PING_PONG
    /// with the average of the last `queueSize` round trips. The first ping goes out at once.
    void EnableLagMonitor(bool enabled, int intervalSeconds = 4, int queueSize = 10);
    /// How long after an unexpected loss while logged in the client tries to take its session
    /// back; 0 (the default) reports the loss at once.
    void SetReconnectionSeconds(int seconds);
    int ReconnectionSeconds() const;
    /// Ends a running reconnection window now: the loss is reported as CONNECTION_LOST.
    void FailedReconnection();
    /// How long one connection attempt may take (default 10 s).
    void SetConnectTimeoutSeconds(double seconds);

    void AddEventListener(EventType type, Action<const RealtimeEvent&> listener);
    /// Drops the listeners of `type` that `owner` owns.
    void RemoveEventListener(EventType type, const Object& owner);
    void RemoveAllEventListeners();

    struct Impl;

private:
    std::shared_ptr<Impl> impl;
};

} // namespace engine::realtime
