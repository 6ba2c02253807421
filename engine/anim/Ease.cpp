/*
 * Maps each easing name to the tweeny curve of the same shape and runs it from 0 to 1, so the
 * result is a factor the caller can scale to its own range. Progress is clamped first, and the
 * exponential curves have their ends set by hand.
 */
#include "engine/anim/Ease.h"

#include <algorithm>

#include "engine/anim/detail/Tweeny.h"

namespace engine {

float Evaluate(Ease ease, float p) {
    // Progress past the end, such as 1.02 from a long last frame, counts as 1.
    p = std::clamp(p, 0.0f, 1.0f);
    using E = tweeny::easing;
    switch (ease) {
    // Float end points keep the library's result a float; integer ones would give whole numbers.
    case Ease::LINEAR: return E::linear.run(p, 0.0f, 1.0f);
    case Ease::IN_QUAD: return E::quadraticIn.run(p, 0.0f, 1.0f);
    case Ease::OUT_QUAD: return E::quadraticOut.run(p, 0.0f, 1.0f);
    case Ease::IN_OUT_QUAD: return E::quadraticInOut.run(p, 0.0f, 1.0f);
    case Ease::IN_CUBIC: return E::cubicIn.run(p, 0.0f, 1.0f);
    case Ease::OUT_CUBIC: return E::cubicOut.run(p, 0.0f, 1.0f);
    case Ease::IN_OUT_CUBIC: return E::cubicInOut.run(p, 0.0f, 1.0f);
    case Ease::IN_QUART: return E::quarticIn.run(p, 0.0f, 1.0f);
    case Ease::OUT_QUART: return E::quarticOut.run(p, 0.0f, 1.0f);
    case Ease::IN_OUT_QUART: return E::quarticInOut.run(p, 0.0f, 1.0f);
    case Ease::IN_QUINT: return E::quinticIn.run(p, 0.0f, 1.0f);
    case Ease::OUT_QUINT: return E::quinticOut.run(p, 0.0f, 1.0f);
    case Ease::IN_OUT_QUINT: return E::quinticInOut.run(p, 0.0f, 1.0f);
    case Ease::IN_SINE: return E::sinusoidalIn.run(p, 0.0f, 1.0f);
    case Ease::OUT_SINE: return E::sinusoidalOut.run(p, 0.0f, 1.0f);
    case Ease::IN_OUT_SINE: return E::sinusoidalInOut.run(p, 0.0f, 1.0f);
    // The curve is 2^(10(p - 1)), which at 0 gives about 0.001, so the exact start is returned
    // instead.
    case Ease::IN_EXPO: return p <= 0.0f ? 0.0f : E::exponentialIn.run(p, 0.0f, 1.0f);
    case Ease::OUT_EXPO: return p >= 1.0f ? 1.0f : E::exponentialOut.run(p, 0.0f, 1.0f);
    case Ease::IN_OUT_EXPO:
        // After the clamp p is exactly 0 or 1 here, which is also the wanted result.
        if (p <= 0.0f || p >= 1.0f) return p;
        return E::exponentialInOut.run(p, 0.0f, 1.0f);
    case Ease::IN_CIRC: return E::circularIn.run(p, 0.0f, 1.0f);
    case Ease::OUT_CIRC: return E::circularOut.run(p, 0.0f, 1.0f);
    case Ease::IN_OUT_CIRC: return E::circularInOut.run(p, 0.0f, 1.0f);
    case Ease::IN_BACK: return E::backIn.run(p, 0.0f, 1.0f);
    case Ease::OUT_BACK: return E::backOut.run(p, 0.0f, 1.0f);
    case Ease::IN_OUT_BACK: return E::backInOut.run(p, 0.0f, 1.0f);
    case Ease::IN_ELASTIC: return E::elasticIn.run(p, 0.0f, 1.0f);
    case Ease::OUT_ELASTIC: return E::elasticOut.run(p, 0.0f, 1.0f);
    case Ease::IN_OUT_ELASTIC: return E::elasticInOut.run(p, 0.0f, 1.0f);
    case Ease::IN_BOUNCE: return E::bounceIn.run(p, 0.0f, 1.0f);
    case Ease::OUT_BOUNCE: return E::bounceOut.run(p, 0.0f, 1.0f);
    case Ease::IN_OUT_BOUNCE: return E::bounceInOut.run(p, 0.0f, 1.0f);
    }
    // Reached only by a value outside the enum, which is treated as linear.
    return p;
}

} // namespace engine
