/*
 * Two helpers for routine chains: one waits for a step that lives on another object, the other
 * counts whole physics steps.
 */
#include "battle/HostedStep.h"

#include <cmath>
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace {

// A step that is stopped never reaches the assignment, so the shared flag keeps the false written
// by AwaitHosted.
engine::Routine Completing(engine::Routine step, std::shared_ptr<bool> finished) {
    co_await std::move(step);
    *finished = true;
}

} // namespace

engine::Routine AwaitHosted(engine::Ref<engine::Component> host, engine::Routine step,
                            std::shared_ptr<bool> finished) {
    *finished = false;
    if (!host || host->IsDestroyed() || !host->GetGameObject().ActiveInHierarchy()) co_return;
    const engine::RoutineHandle handle = engine::StartRoutine(*host, Completing(std::move(step), finished));
    if (engine::IsRoutineRunning(handle))
        co_await engine::WaitWhile([handle] { return engine::IsRoutineRunning(handle); });
}

engine::Routine WaitPhysicsTime(double seconds) {
    // Integer nanoseconds avoid float drift: with a 20 ms step, 0.05 s takes three steps.
    const std::int64_t wanted = static_cast<std::int64_t>(std::llround(seconds * 1e9));
    for (std::int64_t summed = 0; summed < wanted; summed += engine::Time::FIXED_STEP_NANOS)
        co_await engine::WaitForFixedUpdate();
}
