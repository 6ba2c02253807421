#pragma once
#include <memory>
#include <mutex>
#include <vector>

#include "engine/core/EngineSystem.h"

namespace engine::realtime {

namespace detail {
class ClientProbe;
class ServerProbe;
} // namespace detail

/// The realtime library's part in the frame: the tests' settle barrier. Clients and servers made
/// while an engine runs sign in here; before each test frame it waits (at most two seconds)
/// until every client talking to a server in this process has had everything it sent taken by
/// that server, and everything the server sent has been received and queued for
/// `ProcessEvents`. Answers a server holds back on purpose are not waited for.
class RealtimeSystem final : public EngineSystem {
public:
    void Settle() override;

    void AddClient(std::weak_ptr<detail::ClientProbe> probe);
    void AddServer(std::weak_ptr<detail::ServerProbe> probe);

private:
    bool AllQuiet();

    std::mutex mutex;
    std::vector<std::weak_ptr<detail::ClientProbe>> clients;
    std::vector<std::weak_ptr<detail::ServerProbe>> servers;
};

/// The running engine's realtime system, or null outside an engine.
RealtimeSystem* CurrentRealtimeSystem();

} // namespace engine::realtime
