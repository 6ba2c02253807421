#pragma once
#include <cstdint>
#include <queue>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/SlotTable.h"

namespace engine {

class Component;

/// Owns every routine's coroutine frame in a slot table and resumes routines at their wait
/// points in the frame. Routines are referred to by slot and generation, never by raw handle.
class Scheduler {
public:
    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    ~Scheduler();

    RoutineHandle Start(Component& host, Routine routine, std::string group);
    void Stop(RoutineHandle handle);
    void StopHost(const Component& host, const std::string_view* group);
    bool IsRunning(RoutineHandle handle) const;
    std::size_t LiveCount() const { return slots.LiveCount(); }

    // Frame phases, called by the engine.
    void RunFixedStepWaits();
    /// Engine time at the start of each frame; waits for seconds count from it.
    void SetClock(std::uint64_t frame, std::int64_t scaledNanos, std::int64_t unscaledNanos);
    void RunFramePhase();
    void RunEndOfFrame();
    /// Destroys every routine (engine shutdown).
    void StopAll();

    // Used by the awaiters.
    void Park(std::uint32_t slot, const detail::WaitRequest& request);
    RoutineHandle StartChild(std::uint32_t parentSlot, Routine child, bool& finishedInline, bool& failedInline);
    void WaitForChild(std::uint32_t parentSlot, RoutineHandle child);
    void ParkAsync(std::uint32_t slot, detail::AsyncState& state);
    void WakeAsync(std::uint64_t key);
    void StopRunning(std::uint32_t slot);
    /// True once the routine in `slot` was stopped: every wait checks it before going on.
    bool IsStopped(std::uint32_t slot) const;

private:
    enum class Outcome { DONE, FAILED, STOPPED };
    struct Slot {
        Routine::Handle handle;
        Component* host = nullptr;
        RefId hostId;
        std::string group;
        detail::WaitKind waiting = detail::WaitKind::NONE;
        detail::SmallPredicate predicate;
        bool negate = false;
        std::uint64_t parkedFrame = 0;
        RoutineHandle parent;   // the routine awaiting this one
        RoutineHandle child;    // the routine this one awaits
        bool running = false;
        bool stopped = false;
        Outcome lastOutcome = Outcome::DONE;   // how the previous routine in this slot ended
    };
    struct Entry {
        std::uint32_t slot;
        std::uint32_t generation;
    };
    struct Timer {
        std::int64_t wakeAt;
        std::uint64_t seq;
        std::uint32_t slot;
        std::uint32_t generation;
        bool operator>(const Timer& o) const { return wakeAt != o.wakeAt ? wakeAt > o.wakeAt : seq > o.seq; }
    };
    using TimerQueue = std::priority_queue<Timer, std::vector<Timer>, std::greater<Timer>>;

    std::uint32_t Allocate(Component& host, Routine::Handle h, std::string group);
    bool Matches(const Entry& e, detail::WaitKind kind) const;
    void Resume(std::uint32_t slot);
    void AfterResume(std::uint32_t slot);
    void Finish(std::uint32_t slot, Outcome outcome);
    void StopSlot(std::uint32_t slot);
    void DrainReady();
    void RunTimers(TimerQueue& queue, std::int64_t now, detail::WaitKind kind);

    SlotTable<Slot> slots;
    std::uint64_t currentFrame = 0;
    std::uint64_t timerSeq = 0;
    std::int64_t scaledNow = 0;
    std::int64_t unscaledNow = 0;

    std::vector<Entry> nextFrame, fixedStep, endOfFrame, predicates, asyncReady, ready;
    TimerQueue scaledTimers, realTimers;
    std::unordered_map<const Component*, std::uint32_t> routinesPerHost;
};

} // namespace engine
