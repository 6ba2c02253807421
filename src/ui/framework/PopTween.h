#pragma once
// The pop of a popup frame: it grows past its size and settles while it fades in, and grows,
// shrinks and fades out on its way out. Screens pass their own timings.
#include "engine/core/Ref.h"

namespace engine {
class RectTransform;
}

namespace poptween {

/// One pop's steps, in seconds and scale factors. The two scale steps run one after the other
/// (the second waits `settleDelay`, by default the first step's length); the fade runs beside them.
struct PopTiming {
    float grow = 0.1f;          // to `peak` (in: from 0; out: from 1); no step when 0
    float settle = 0.1f;        // from `peak` to 1 (in) or to `end` (out)
    float fade = 0.2f;
    float peak = 1.1f;
    float end = 0.4f;           // the scale a pop-out ends at
    float alpha = 1.0f;         // the frame's alpha while it is shown
    float delay = 0.0f;         // before the first scale step
    float settleDelay = -1.0f;  // after `delay`, before the second step; below 0: `grow`
    float fadeDelay = 0.0f;
};

/// Kills the frame's running tweens (its own and its canvas group's) and pops it in: scale from 0
/// up to `peak` and back to 1, alpha from 0 to `alpha`. Nothing for a missing frame.
void PopIn(const engine::Ref<engine::RectTransform>& frame, const PopTiming& timing);
/// Kills the frame's running tweens and pops it out: scale from 1 up to `peak` and down to
/// `end`, alpha from `alpha` to 0. Nothing for a missing frame.
void PopOut(const engine::Ref<engine::RectTransform>& frame, const PopTiming& timing);

} // namespace poptween
