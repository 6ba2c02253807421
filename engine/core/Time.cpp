/*
 * Answers game code's questions about time from the running engine's `TimeState` counters and its
 * calendar clock. The engine is looked up anew on each call, and without one the getters fall back
 * to zero, or to 1 for the time scale.
 */
#include "engine/core/Time.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {

namespace {
TimeState* State() {
    Engine* engine = Engine::Current();
    return engine ? &engine->GetTime() : nullptr;
}
} // namespace

double Time::TimeSinceStart() {
    const TimeState* s = State();
    return s ? s->scaledNanos / 1e9 : 0.0;
}

double Time::UnscaledTime() {
    const TimeState* s = State();
    return s ? s->unscaledNanos / 1e9 : 0.0;
}

// Divides in double and narrows last, so only the final result is rounded to float.
float Time::DeltaTime() {
    const TimeState* s = State();
    return s ? static_cast<float>(s->deltaNanos / 1e9) : 0.0f;
}

float Time::UnscaledDeltaTime() {
    const TimeState* s = State();
    return s ? static_cast<float>(s->unscaledDeltaNanos / 1e9) : 0.0f;
}

float Time::TimeScale() {
    const TimeState* s = State();
    return s ? static_cast<float>(s->timeScale) : 1.0f;
}

// Without an engine the value is dropped. 150 is stored as 100, and -2 as 0.
void Time::SetTimeScale(float value) {
    if (TimeState* s = State()) s->timeScale = std::clamp(static_cast<double>(value), 0.0, 100.0);
}

std::uint64_t Time::FrameCount() {
    const TimeState* s = State();
    return s ? s->frameCount : 0;
}

std::int64_t Time::UtcNowMillis() {
    Engine* engine = Engine::Current();
    return engine ? engine->GetCalendarClock().UtcMillis() : 0;
}

std::int64_t Time::LocalNowMillis() {
    Engine* engine = Engine::Current();
    return engine ? engine->GetCalendarClock().LocalMillis() : 0;
}

} // namespace engine
