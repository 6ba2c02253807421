#pragma once
#include <cstdint>

namespace engine {

/// Whether something time-driven follows the time scale. Screen elements default to UNSCALED,
/// scene elements to SCALED.
enum class UpdateMode { SCALED, UNSCALED };

/// Frame time of the running engine, as game code reads it. Seconds are derived from int64
/// nanosecond counters kept by the engine.
class Time {
public:
    static constexpr std::int64_t FIXED_STEP_NANOS = 20'000'000;      // 0.02 s
    static constexpr std::int64_t MAX_STEPS_NANOS = 250'000'000;      // at most 0.25 s of steps a frame

    static double TimeSinceStart();          // scaled seconds
    static double UnscaledTime();
    static float DeltaTime();                // scaled; the fixed step inside FixedUpdate
    static float UnscaledDeltaTime();
    static float FixedDeltaTime() { return FIXED_STEP_NANOS / 1e9f; }
    static float TimeScale();
    /// Clamped to [0, 100]; 0 stops fixed steps and scaled waits.
    static void SetTimeScale(float value);
    static std::uint64_t FrameCount();
    static float DeltaFor(UpdateMode mode) { return mode == UpdateMode::SCALED ? DeltaTime() : UnscaledDeltaTime(); }
    /// UTC milliseconds since 1970 from the engine's calendar clock.
    static std::int64_t UtcNowMillis();
    static std::int64_t LocalNowMillis();
};

/// The counters behind `Time`, owned by the engine.
struct TimeState {
    std::int64_t scaledNanos = 0;
    std::int64_t unscaledNanos = 0;
    std::int64_t deltaNanos = 0;
    std::int64_t unscaledDeltaNanos = 0;
    std::int64_t fixedAccumulator = 0;
    std::int64_t fixedStepsTotal = 0;
    double timeScale = 1.0;
    std::uint64_t frameCount = 0;
    bool inFixedStep = false;
};

} // namespace engine
