#include "battle/HostedStep.h"

#include "engine/core/GameObject.h"

namespace {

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
