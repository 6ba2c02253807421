#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine::realtime::detail {

/// What a client's current connection looks like to the settle barrier.
struct ClientSettleView {
    enum Phase { IDLE, CONNECTING, OPEN };
    Phase phase = IDLE;
    std::string local;    // EndpointText of the client's end
    std::string remote;   // and of the server's
    std::uint64_t framesQueued = 0;     // frames the client handed to its connection
    std::uint64_t framesReceived = 0;   // complete frames the connection queued for delivery
};

class ClientProbe {
public:
    virtual ~ClientProbe() = default;
    /// Every connection of the client that is not closed yet (one closing politely included).
    virtual std::vector<ClientSettleView> Views() = 0;
};

/// A server in this process that can tell whether it has taken, and answered, everything a
/// client sent it.
class ServerProbe {
public:
    enum class Verdict { NOT_MINE, QUIET, BUSY };
    virtual ~ServerProbe() = default;
    /// False while work handed to the server from outside (sends, drops, kicks) is still queued.
    virtual bool Idle() = 0;
    virtual Verdict Check(const ClientSettleView& client) = 0;
};

} // namespace engine::realtime::detail
