#pragma once
#include "engine/core/Routine.h"
#include "engine/core/Time.h"

/// One physics step, or one frame while the game stands still (at time scale 0 no physics step
/// runs, and a popup must still be able to close).
inline engine::Routine ScreenStep() {
    if (engine::Time::TimeScale() > 0) co_await engine::WaitForFixedUpdate();
    else co_await engine::WaitForNextFrame();
}
