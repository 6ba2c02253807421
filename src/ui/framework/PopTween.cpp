/*
 * Builds the opening and closing pops of a popup frame from tweens. PopIn and PopOut only choose
 * the end values; the shared Pop clears the old tweens and then queues two scale steps and a fade,
 * all started at once and ordered by their delays.
 */
#include "ui/framework/PopTween.h"

#include "engine/anim/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace poptween {

namespace {

// The canvas group is a separate tween target, so its tweens have to be stopped on their own; a
// frame without a group is fine.
void KillTweens(const engine::RectTransform& frame) {
    engine::Tweens::Kill(frame);
    if (const engine::Ref<engine::CanvasGroup> group = frame.GetGameObject().GetComponent<engine::CanvasGroup>())
        engine::Tweens::Kill(*group);
}

/// The two scale steps from `from` over `peak` to `to`, and the fade from `alphaFrom` to `alphaTo`.
void Pop(const engine::Ref<engine::RectTransform>& frame, const PopTiming& t, float from, float to, float alphaFrom,
         float alphaTo) {
    if (!frame) return;
    // Must come before the new tweens: a pop-out started during a pop-in would otherwise compete
    // with it for the same scale and alpha.
    KillTweens(*frame);
    constexpr auto EASE = engine::Ease::IN_QUAD;
    const engine::Ref<engine::Transform> transform(frame);
    if (t.grow > 0.0f)
        engine::Tweens::Scale(transform, glm::vec3(t.peak), t.grow).From(glm::vec3(from)).SetDelay(t.delay).SetEase(EASE);
    // With the default timing the second step starts at 0 + 0.1 = 0.1 s and ends at 0.2 s,
    // together with the fade. Without a grow step it starts right after `delay`, and `settleDelay`
    // is ignored.
    const float settleAt = t.delay + (t.grow > 0.0f ? (t.settleDelay < 0.0f ? t.grow : t.settleDelay) : 0.0f);
    // Without a grow step the peak is never reached, so the scale goes straight from `from` to
    // `to`.
    const float settleFrom = t.grow > 0.0f ? t.peak : from;
    engine::Tweens::Scale(transform, glm::vec3(to), t.settle).From(glm::vec3(settleFrom)).SetDelay(settleAt).SetEase(EASE);
    engine::Tweens::Alpha(frame->GameObjectRef(), alphaTo, t.fade).From(alphaFrom).SetDelay(t.fadeDelay).SetEase(EASE);
}

} // namespace

void PopIn(const engine::Ref<engine::RectTransform>& frame, const PopTiming& timing) {
    Pop(frame, timing, 0.0f, 1.0f, 0.0f, timing.alpha);
}

void PopOut(const engine::Ref<engine::RectTransform>& frame, const PopTiming& timing) {
    Pop(frame, timing, 1.0f, timing.end, timing.alpha, 0.0f);
}

} // namespace poptween
