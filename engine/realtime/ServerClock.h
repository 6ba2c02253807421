#pragma once
#include <atomic>
#include <cstdint>

namespace engine::realtime {

/// The time a `RealtimeServer` runs its windows and timeouts by. Replaceable, so tests can move
/// a server's time in step with the engine's. Read from the server's thread.
class ServerClock {
public:
    virtual ~ServerClock() = default;
    virtual std::int64_t NowNanos() = 0;
};

class SteadyServerClock final : public ServerClock {
public:
    std::int64_t NowNanos() override;
};

/// Moves only when told; safe to advance from any thread.
class ManualServerClock final : public ServerClock {
public:
    std::int64_t NowNanos() override { return now.load(); }
    void Advance(std::int64_t nanos) { now += nanos; }
    void AdvanceSeconds(double seconds) { Advance(static_cast<std::int64_t>(seconds * 1e9)); }

private:
    std::atomic<std::int64_t> now{0};
};

} // namespace engine::realtime
