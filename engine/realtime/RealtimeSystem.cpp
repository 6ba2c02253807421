/*
 * Finds the running engine's realtime system and holds back its test frames while realtime traffic
 * is in flight. Clients and servers sign in with weak probes; `Settle` then polls `AllQuiet`,
 * which asks the servers about each client view that is not idle, until all is quiet or two
 * seconds have passed.
 */
#include "engine/realtime/RealtimeSystem.h"

#include <chrono>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/realtime/detail/SettleProbe.h"

namespace engine::realtime {

RealtimeSystem* CurrentRealtimeSystem() {
    Engine* engine = Engine::Current();
    return engine ? engine->GetSystem<RealtimeSystem>() : nullptr;
}

// Expired probes are dropped at each sign-in, so the list does not grow with clients long gone.
void RealtimeSystem::AddClient(std::weak_ptr<detail::ClientProbe> probe) {
    std::lock_guard lock(mutex);
    std::erase_if(clients, [](const auto& p) { return p.expired(); });
    clients.push_back(std::move(probe));
}

void RealtimeSystem::AddServer(std::weak_ptr<detail::ServerProbe> probe) {
    std::lock_guard lock(mutex);
    std::erase_if(servers, [](const auto& p) { return p.expired(); });
    servers.push_back(std::move(probe));
}

bool RealtimeSystem::AllQuiet() {
    std::vector<std::shared_ptr<detail::ClientProbe>> liveClients;
    std::vector<std::shared_ptr<detail::ServerProbe>> liveServers;
    {
        // Strong references are taken under the lock and the probes are asked after its release,
        // so a slow probe does not block sign-ins.
        std::lock_guard lock(mutex);
        for (const auto& c : clients)
            if (auto p = c.lock()) liveClients.push_back(std::move(p));
        for (const auto& s : servers)
            if (auto p = s.lock()) liveServers.push_back(std::move(p));
    }
    for (const auto& server : liveServers)
        if (!server->Idle()) return false;
    for (const auto& client : liveClients) {
        for (const detail::ClientSettleView& view : client->Views()) {
            if (view.phase == detail::ClientSettleView::IDLE) continue;
            for (const auto& server : liveServers) {
                const auto verdict = server->Check(view);
                if (verdict == detail::ServerProbe::Verdict::BUSY) return false;
                // QUIET settles this view; a verdict that is neither BUSY nor QUIET moves on to
                // the next server.
                if (verdict == detail::ServerProbe::Verdict::QUIET) break;
            }
        }
    }
    return true;
}

void RealtimeSystem::Settle() {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::seconds(2);
    auto pause = std::chrono::microseconds(20);
    while (!AllQuiet()) {
        if (Clock::now() >= deadline) return;   // bounded: a stuck peer slows the test, never hangs it
        std::this_thread::sleep_for(pause);
        // Pauses double from 20 to 1280 microseconds, then stay at 2000.
        pause = std::min(pause * 2, std::chrono::microseconds(2000));
    }
}

} // namespace engine::realtime
