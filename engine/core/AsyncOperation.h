#pragma once
#include <memory>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Scheduler;

namespace detail {
struct AsyncState {
    bool done = false;
    float progress = 0.0f;
    std::vector<std::uint64_t> waiters;   // routine handles (slot << 32 | generation)
};
void CompleteAsync(AsyncState& state);
} // namespace detail

/// Progress of work that finishes on a later frame (a resource load, a request). A routine can
/// `co_await` it; it resumes in the routines phase of the frame in which the work completed.
/// Completion happens on the main thread only.
class AsyncOperation {
public:
    AsyncOperation() : state(std::make_shared<detail::AsyncState>()) {}
    bool IsDone() const { return state->done; }
    float Progress() const { return state->done ? 1.0f : state->progress; }
    void SetProgress(float value) { state->progress = value; }
    /// Marks the work done and wakes its waiting routines. Later calls do nothing.
    void Complete() { detail::CompleteAsync(*state); }
    const std::shared_ptr<detail::AsyncState>& State() const { return state; }

private:
    std::shared_ptr<detail::AsyncState> state;
};

} // namespace engine
