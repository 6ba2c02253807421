/*
 * Runs coroutines held in a slot table, each resumed until its next wait or its end. Start runs a
 * routine at once; at a wait the awaiters call Park, ParkAsync or WaitForChild, which note the
 * kind of wait and where the routine is to be found again. The frame phases take the queued
 * entries, check them with Matches and call Resume, after which AfterResume passes ended or
 * stopped routines to Finish. Stopping a routine leaves its queue entries behind, so an entry
 * counts only while its generation and wait kind still fit.
 */
#include "engine/core/Scheduler.h"

#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
// Packs an entry into one number for the waiter list of an AsyncState; WakeAsync splits it again.
// Slot 3 with generation 7 becomes 0x0000000300000007.
std::uint64_t Key(std::uint32_t slot, std::uint32_t generation) {
    return (std::uint64_t(slot) << 32) | generation;
}
} // namespace

namespace detail {

std::int64_t SecondsToNanos(double seconds) {
    if (!(seconds > 0.0)) return 0;   // also NaN
    // The cap keeps the product at 1e18, within the signed 64-bit limit of about 9.2e18. A wait of
    // 0.5 becomes 500000000.
    if (seconds > 1e9) seconds = 1e9;
    return static_cast<std::int64_t>(std::llround(seconds * 1e9));
}

void WaitAwaiter::await_suspend(Routine::Handle h) {
    h.promise().scheduler->Park(h.promise().slot, request);
}

// The child runs up to its first wait inside this call, so one that finishes without waiting never
// suspends its parent. Returning false leads to await_suspend, where WaitForChild either links the
// two routines or marks the parent stopped.
bool ChildAwaiter::await_ready() {
    auto& p = parent.promise();
    // A routine stopped while it ran starts nothing more; it ends at this wait.
    if (p.scheduler->IsStopped(p.slot)) return false;
    bool failed = false;
    started = p.scheduler->StartChild(p.slot, std::move(child), finishedInline, failed);
    if (failed) {
        // Awaiting a routine that failed or was stopped stops the waiter.
        p.scheduler->StopRunning(p.slot);
        return false;
    }
    return finishedInline;
}

bool ChildAwaiter::await_suspend(Routine::Handle h) {
    h.promise().scheduler->WaitForChild(h.promise().slot, started);
    return true;
}

void CompleteAsync(AsyncState& state) {
    if (state.done) return;
    state.done = true;
    Engine* engine = Engine::Current();
    // Waiters are only queued here, not resumed: WakeAsync puts them in `asyncReady`, which
    // RunFramePhase empties as its last step. Without an engine they are dropped.
    auto waiters = std::move(state.waiters);
    state.waiters.clear();
    if (!engine) return;
    for (std::uint64_t key : waiters) engine->GetScheduler().WakeAsync(key);
}

} // namespace detail

bool Routine::promise_type::AsyncAwaiter::await_ready() const {
    // Finished work lets the routine go on without suspending, unless it was stopped: then it has
    // to suspend, so that AfterResume can end it.
    return state->done && !waiter->scheduler->IsStopped(waiter->slot);
}

void Routine::promise_type::AsyncAwaiter::await_suspend(Handle h) {
    h.promise().scheduler->ParkAsync(h.promise().slot, *state);
}

Scheduler::~Scheduler() { StopAll(); }

std::uint32_t Scheduler::Allocate(Component& host, Routine::Handle h, std::string group) {
    const std::uint32_t slot = slots.Take().slot;
    // Taken after Take, which may move the table. The predicate, `negate` and `parkedFrame` keep
    // old values, because Park writes them before they are read.
    Slot& s = slots[slot];
    s.handle = h;
    s.host = &host;
    s.hostId = host.GetRefId();
    s.group = std::move(group);
    s.waiting = detail::WaitKind::NONE;
    s.parent = {};
    s.child = {};
    s.running = false;
    s.stopped = false;
    // Must be set before the first resume: the awaiters find the scheduler and their slot through
    // the promise.
    h.promise().scheduler = this;
    h.promise().slot = slot;
    ++routinesPerHost[&host];
    return slot;
}

RoutineHandle Scheduler::Start(Component& host, Routine routine, std::string group) {
    if (host.IsDestroyed() || !host.GetGameObject().ActiveInHierarchy()) {
        LogError(host.DebugName() + ": a routine cannot start while its object is inactive or destroyed");
        return {};
    }
    Routine::Handle h = routine.Release();
    if (!h) return {};
    const std::uint32_t slot = Allocate(host, h, std::move(group));
    // Built before Resume, since the routine may end inside it and lose its generation. The caller
    // then holds a handle that IsRunning reports as false.
    const RoutineHandle handle{slot, slots.Generation(slot)};
    Resume(slot);
    DrainReady();
    return handle;
}

RoutineHandle Scheduler::StartChild(std::uint32_t parentSlot, Routine child, bool& finishedInline,
                                    bool& failedInline) {
    finishedInline = false;
    failedInline = false;
    const Slot& parent = slots[parentSlot];
    Component* host = parent.host;
    // A stopped parent, or one whose host is gone or inactive, starts nothing: the child's frame
    // is dropped unrun with `child`, and the parent ends at this wait.
    if (parent.stopped || !host || host->IsDestroyed() || !host->GetGameObject().ActiveInHierarchy()) {
        failedInline = true;
        return {};
    }
    Routine::Handle h = child.Release();
    if (!h) {
        finishedInline = true;
        return {};
    }
    // Copied out because Allocate may grow the table and leave `parent` dangling.
    std::string group = parent.group;
    const std::uint32_t slot = Allocate(*host, h, std::move(group));
    const std::uint32_t generation = slots.Generation(slot);
    Resume(slot);
    // A changed generation means the child ended during Resume and its slot was freed. Its value
    // stays in place after that, so `lastOutcome` tells a normal end from a failure or a stop.
    if (slots.Generation(slot) != generation) {
        finishedInline = slots[slot].lastOutcome == Outcome::DONE;
        failedInline = !finishedInline;
        return {};
    }
    return {slot, generation};
}

void Scheduler::WaitForChild(std::uint32_t parentSlot, RoutineHandle child) {
    // A null handle arrives here when the child was refused, failed or was stopped. The parent is
    // only marked, because it is still running; AfterResume ends it once it has suspended.
    if (!IsRunning(child)) {
        StopRunning(parentSlot);
        return;
    }
    // Linked even when the parent was stopped while the child ran: ending the parent then
    // stops the child with it, as it does for any routine a stopped one awaits.
    Slot& parent = slots[parentSlot];
    parent.waiting = detail::WaitKind::CHILD;
    parent.child = child;
    slots[child.slot].parent = {parentSlot, slots.Generation(parentSlot)};
}

void Scheduler::Park(std::uint32_t slot, const detail::WaitRequest& request) {
    Slot& s = slots[slot];
    if (s.stopped) return;   // ended when it returns to the scheduler, never queued
    s.waiting = request.kind;
    s.parkedFrame = currentFrame;
    const Entry e{slot, slots.Generation(slot)};
    switch (request.kind) {
    case detail::WaitKind::NEXT_FRAME: nextFrame.push_back(e); break;
    case detail::WaitKind::FIXED_STEP: fixedStep.push_back(e); break;
    case detail::WaitKind::END_OF_FRAME: endOfFrame.push_back(e); break;
    // Due time is the frame's clock plus the wait: at 2000000000 with a request of 500000000 it is
    // 2500000000. The sequence number makes timers with equal due times wake in the order they
    // were parked.
    case detail::WaitKind::SCALED_SECONDS:
        scaledTimers.push({scaledNow + request.nanos, timerSeq++, slot, e.generation});
        break;
    case detail::WaitKind::REAL_SECONDS:
        realTimers.push({unscaledNow + request.nanos, timerSeq++, slot, e.generation});
        break;
    case detail::WaitKind::PREDICATE:
        s.predicate = request.predicate;
        s.negate = request.negate;
        predicates.push_back(e);
        break;
    default: break;
    }
}

void Scheduler::ParkAsync(std::uint32_t slot, detail::AsyncState& state) {
    Slot& s = slots[slot];
    if (s.stopped) return;
    s.waiting = detail::WaitKind::ASYNC;
    state.waiters.push_back(Key(slot, slots.Generation(slot)));
}

void Scheduler::WakeAsync(std::uint64_t key) {
    const Entry e{static_cast<std::uint32_t>(key >> 32), static_cast<std::uint32_t>(key)};
    if (Matches(e, detail::WaitKind::ASYNC)) asyncReady.push_back(e);
}

// Filters out stale entries: the routine may have ended, its slot may have been reused, or it may
// by now be waiting for something else.
bool Scheduler::Matches(const Entry& e, detail::WaitKind kind) const {
    const Slot* s = slots.Find(e);
    return s && s->waiting == kind && !s->stopped;
}

void Scheduler::Resume(std::uint32_t slot) {
    Slot& s = slots[slot];
    s.waiting = detail::WaitKind::NONE;
    s.running = true;
    Routine::Handle h = s.handle;
    h.resume();   // may grow `slots`: no reference into it survives this call
    AfterResume(slot);
}

void Scheduler::AfterResume(std::uint32_t slot) {
    Slot& s = slots[slot];
    s.running = false;
    // Checked before `stopped`, so a routine that reaches its end after being stopped still counts
    // as DONE, or as FAILED if it threw.
    if (s.handle.done()) {
        Finish(slot, s.handle.promise().error ? Outcome::FAILED : Outcome::DONE);
    } else if (s.stopped) {
        Finish(slot, Outcome::STOPPED);
    }
}

// Ends a routine for good: frees its slot, destroys its frame, then settles the routines linked to
// it. Expects a live slot whose coroutine is suspended or done.
void Scheduler::Finish(std::uint32_t slot, Outcome outcome) {
    Slot& s = slots[slot];
    if (outcome == Outcome::FAILED) {
        std::string what = "unknown exception";
        try {
            std::rethrow_exception(s.handle.promise().error);
        } catch (const std::exception& e) {
            what = e.what();
        } catch (...) {
        }
        LogError("routine on " + (s.host ? s.host->DebugName() : std::string("?")) + " failed: " + what);
    }
    // Both links are copied now, because the slot may be taken again or moved once the frame's
    // destructors run.
    const RoutineHandle parent = s.parent;
    const RoutineHandle child = s.child;
    Routine::Handle h = s.handle;
    auto hostIt = routinesPerHost.find(s.host);
    // Entries are erased at zero, which lets StopHost return early for hosts without routines.
    if (hostIt != routinesPerHost.end() && --hostIt->second == 0) routinesPerHost.erase(hostIt);
    s.handle = {};
    s.host = nullptr;
    s.waiting = detail::WaitKind::NONE;
    s.lastOutcome = outcome;
    // Freed before the frame is destroyed, so a destructor that uses this routine's old handle
    // finds nothing to stop.
    slots.Free(slot);
    h.destroy();   // runs the frame's destructors: `s` is not used past this point

    // A routine takes the child it awaits down with it. The child's own Finish then finds no
    // parent, as this generation is already gone.
    if (IsRunning(child)) StopSlot(child.slot);
    if (Slot* p = slots.Find(parent); p && p->waiting == detail::WaitKind::CHILD) {
        p->child = {};
        if (outcome == Outcome::DONE) {
            // The parent is queued instead of resumed here, so a chain of finishing routines does
            // not nest one Resume in another. A failed or stopped child stops its parent, and so
            // on up the chain.
            p->waiting = detail::WaitKind::READY;
            ready.push_back({parent.slot, parent.generation});
        } else {
            StopSlot(parent.slot);
        }
    }
}

void Scheduler::StopRunning(std::uint32_t slot) { slots[slot].stopped = true; }

bool Scheduler::IsStopped(std::uint32_t slot) const { return slots[slot].stopped; }

void Scheduler::StopSlot(std::uint32_t slot) {
    Slot& s = slots[slot];
    if (slots.Generation(slot) == 0 || s.stopped) return;
    s.stopped = true;
    // A coroutine cannot be destroyed while it executes, so the flag is left for AfterResume to
    // act on.
    if (s.running) return;   // destroyed when it next reaches a wait
    Finish(slot, Outcome::STOPPED);
}

void Scheduler::Stop(RoutineHandle handle) {
    if (IsRunning(handle)) StopSlot(handle.slot);
}

// A null `group` selects all routines of the host. End() is read on each pass, and `s` is not used
// after StopSlot, which may run destructors that change the table.
void Scheduler::StopHost(const Component& host, const std::string_view* group) {
    if (!routinesPerHost.contains(&host)) return;
    for (std::uint32_t i = 1; i < slots.End(); ++i) {
        const Slot& s = slots[i];
        if (slots.Generation(i) != 0 && s.host == &host && (!group || s.group == *group)) StopSlot(i);
    }
}

bool Scheduler::IsRunning(RoutineHandle handle) const {
    const Slot* s = slots.Find(handle);
    return s && !s->stopped;
}

void Scheduler::StopAll() {
    for (std::uint32_t i = 1; i < slots.End(); ++i) {
        Slot& s = slots[i];
        if (slots.Generation(i) == 0) continue;
        s.stopped = true;
        s.running = false;
        // Cleared so that Finish does not turn to the parent, which this loop reaches by itself.
        // Children ended through their parent's Finish have generation 0 and are skipped.
        s.parent = {};
        Finish(i, Outcome::STOPPED);
    }
    nextFrame.clear();
    fixedStep.clear();
    endOfFrame.clear();
    predicates.clear();
    asyncReady.clear();
    ready.clear();
    scaledTimers = {};
    realTimers = {};
}

// Repeats until nothing is ready, because a resumed parent may finish and ready its own parent. If
// A awaits B and B awaits C, the end of C can carry through B to A in one call.
void Scheduler::DrainReady() {
    while (!ready.empty()) {
        std::vector<Entry> batch;
        batch.swap(ready);
        for (const Entry& e : batch) {
            if (Matches(e, detail::WaitKind::READY)) Resume(e.slot);
        }
    }
}

// Has to run with a higher frame number before RunFramePhase; otherwise waits from the previous
// frame look as if they began in this one and are put back.
void Scheduler::SetClock(std::uint64_t frame, std::int64_t scaledNanos, std::int64_t unscaledNanos) {
    currentFrame = frame;
    scaledNow = scaledNanos;
    unscaledNow = unscaledNanos;
}

void Scheduler::RunFixedStepWaits() {
    std::vector<Entry> batch;
    // Swapped out so that a routine waiting for another fixed step lands in the emptied queue and
    // runs at the next step, not again in this loop.
    batch.swap(fixedStep);
    for (const Entry& e : batch) {
        if (!Matches(e, detail::WaitKind::FIXED_STEP)) continue;
        Resume(e.slot);
        DrainReady();
    }
}

void Scheduler::RunTimers(TimerQueue& queue, std::int64_t now, detail::WaitKind kind) {
    std::vector<Timer> parkedThisFrame;
    while (!queue.empty() && queue.top().wakeAt <= now) {
        const Timer t = queue.top();
        queue.pop();
        const Entry e{t.slot, t.generation};
        if (!Matches(e, kind)) continue;
        // Set aside until the loop ends: pushed back at once, a due timer would return to the top
        // and be popped forever.
        if (slots[t.slot].parkedFrame >= currentFrame) {
            parkedThisFrame.push_back(t);   // a wait never ends in the frame it began
            continue;
        }
        Resume(t.slot);
        DrainReady();
    }
    for (const Timer& t : parkedThisFrame) queue.push(t);
}

// Order within the phase: next-frame waits, scaled timers, real timers, predicates, then completed
// async work. Each resume is followed by DrainReady, so parents of finished children go on before
// the next entry.
void Scheduler::RunFramePhase() {
    {
        std::vector<Entry> batch;
        batch.swap(nextFrame);
        for (const Entry& e : batch) {
            if (!Matches(e, detail::WaitKind::NEXT_FRAME)) continue;
            // A wait parked while `currentFrame` is 10 is put back during frame 10 and resumes in
            // frame 11.
            if (slots[e.slot].parkedFrame >= currentFrame) {
                nextFrame.push_back(e);
                continue;
            }
            Resume(e.slot);
            DrainReady();
        }
    }
    RunTimers(scaledTimers, scaledNow, detail::WaitKind::SCALED_SECONDS);
    RunTimers(realTimers, unscaledNow, detail::WaitKind::REAL_SECONDS);
    {
        std::vector<Entry> batch;
        batch.swap(predicates);
        for (const Entry& e : batch) {
            if (!Matches(e, detail::WaitKind::PREDICATE)) continue;
            if (slots[e.slot].parkedFrame >= currentFrame) {
                predicates.push_back(e);
                continue;
            }
            // Copies: a predicate may start routines, which can move the slot table.
            const detail::SmallPredicate predicate = slots[e.slot].predicate;
            const bool negate = slots[e.slot].negate;
            bool satisfied = false;
            try {
                // With `negate` set, the wait lasts while the predicate is true: true != true
                // gives false, and false != true ends it.
                satisfied = predicate() != negate;
            } catch (const std::exception& ex) {
                const Component* host = slots[e.slot].host;
                LogError("wait predicate of a routine on " + (host ? host->DebugName() : std::string("?")) +
                         " failed: " + ex.what());
                StopSlot(e.slot);
                continue;
            }
            // Checked again because the predicate is outside code and may have stopped this very
            // routine.
            if (!Matches(e, detail::WaitKind::PREDICATE)) continue;
            if (satisfied) {
                Resume(e.slot);
                DrainReady();
            } else {
                predicates.push_back(e);
            }
        }
    }
    {
        std::vector<Entry> batch;
        // Routines woken while this batch runs are queued for the next frame phase.
        batch.swap(asyncReady);
        for (const Entry& e : batch) {
            if (!Matches(e, detail::WaitKind::ASYNC)) continue;
            Resume(e.slot);
            DrainReady();
        }
    }
}

void Scheduler::RunEndOfFrame() {
    std::vector<Entry> batch;
    // A routine that waits for the end of frame again goes into the emptied queue and resumes at
    // the next call.
    batch.swap(endOfFrame);
    for (const Entry& e : batch) {
        if (!Matches(e, detail::WaitKind::END_OF_FRAME)) continue;
        Resume(e.slot);
        DrainReady();
    }
}

RoutineHandle StartRoutine(Component& host, Routine routine, std::string group) {
    Engine* engine = Engine::Current();
    // Without a current engine the routine is dropped unrun and the caller gets a null handle.
    if (!engine) return {};
    return engine->GetScheduler().Start(host, std::move(routine), std::move(group));
}

void StopRoutine(RoutineHandle handle) {
    if (Engine* engine = Engine::Current()) engine->GetScheduler().Stop(handle);
}

void StopRoutines(Component& host, std::string_view group) {
    // The pointer is never null here, so only routines whose group equals `group` are stopped;
    // StopAllRoutines passes null to take them all.
    if (Engine* engine = Engine::Current()) engine->GetScheduler().StopHost(host, &group);
}

void StopAllRoutines(Component& host) {
    if (Engine* engine = Engine::Current()) engine->GetScheduler().StopHost(host, nullptr);
}

bool IsRoutineRunning(RoutineHandle handle) {
    Engine* engine = Engine::Current();
    return engine && engine->GetScheduler().IsRunning(handle);
}

} // namespace engine
