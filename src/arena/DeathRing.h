#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace arena {

/// One point of the ring's shrinking: the ring's scale across (x and z) at `time` seconds into
/// its "DeathRing" state.
struct DeathRingStep {
    float time = 0.0f;
    float scale = 1.0f;
};
ENGINE_FIELDS(DeathRingStep, time, scale)

/// The closing ring. While its animator plays the state "DeathRing" the ring's scale across
/// follows `shrinkSchedule` (straight lines between the points, on scaled time counted in physics
/// ticks, so the bound moves the same at any frame rate); the state's events call the three hooks,
/// which the battle HUD answers with its ring countdown.
class DeathRing : public engine::Component {
public:
    static constexpr const char* STATE = "DeathRing";

    /// Points in rising time; before the first the ring is whole, after the last it holds.
    std::vector<DeathRingStep> shrinkSchedule;
    /// Seconds of the "DeathRing" state shrunk so far.
    float elapsed = 0.0f;

    void FixedUpdate() override;

    void ShowWillShrink(int count);
    void DisableWillShrink();
    void ShowEndGame();
    /// Back to a whole ring, for a new match.
    void ResetShrink();
    /// The scale across at `seconds` into the state.
    float ScaleAt(float seconds) const;
};
ENGINE_FIELDS(DeathRing, shrinkSchedule)
ENGINE_METHODS(DeathRing, ShowWillShrink, DisableWillShrink, ShowEndGame)

} // namespace arena
