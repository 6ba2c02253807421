/*
 * Moves a content rectangle behind a viewport by dragging, coasting, springing back or a set
 * position, and keeps the scrollbars in step. UpdateBounds expresses both rectangles in the
 * viewport's space, and the other methods work from those bounds, so it runs before they are read.
 * The drag handlers place the content directly; LateUpdate then derives a velocity while dragging
 * and uses it up after release. Changes of position pass through SetContentAnchoredPosition, which
 * respects the allowed axes and refreshes the bounds.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

// Turns an overrun into a smaller visible one that approaches the view's size but never reaches
// it. Example: 100 past the edge of a view of 200 gives (1 - 1 / 1.275) * 200, about 43.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0.0f) return 0.0f;
    return (1.0f - 1.0f / (std::abs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize *
           (overStretching < 0 ? -1.0f : 1.0f);
}

// Moves current towards target like a critically damped spring, with a polynomial in place of the
// exponential. The velocity is carried between calls through the reference.
float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float deltaTime) {
    // The floor keeps an elasticity of zero from dividing by zero.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // Stops an overshoot: from 0 towards 10, a result of 10.5 becomes 10 and the velocity becomes
    // zero.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        currentVelocity = deltaTime > 0.0f ? (output - target) / deltaTime : 0.0f;
    }
    return output;
}

} // namespace

// Without a viewport of its own the component's rectangle serves; the result is null if that
// transform is no RectTransform.
RectTransform* ScrollRect::Viewport() const {
    if (RectTransform* v = viewport.Get()) return v;
    return dynamic_cast<RectTransform*>(&GetTransform());
}

void ScrollRect::UpdateBounds() {
    RectTransform* view = Viewport();
    RectTransform* c = content.Get();
    if (!view) return;
    const Rect vr = view->GetRect();
    viewBounds = {vr.Min(), vr.Max()};
    if (!c) {
        // Equal bounds mean nothing is hidden and nothing needs correcting.
        contentBounds = viewBounds;
        return;
    }
    // The anchored position may have been written since the last sync, and the matrices below
    // depend on the local position.
    c->SyncLocalPosition();
    const Rect cr = c->GetRect();
    const glm::mat4 toView = view->WorldToLocalMatrix() * c->LocalToWorldMatrix();
    glm::vec2 lo(1e30f), hi(-1e30f);
    // All four corners are transformed, so rotated content still gets a box that encloses it.
    for (glm::vec2 corner : {cr.Min(), cr.Max(), glm::vec2(cr.x, cr.y + cr.height), glm::vec2(cr.x + cr.width, cr.y)}) {
        const glm::vec2 p(toView * glm::vec4(corner, 0.0f, 1.0f));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // Content smaller than the view stays against the view's edge on its pivot's side.
    glm::vec2 size = hi - lo;
    const glm::vec2 viewSize = viewBounds.Size();
    for (int axis = 0; axis < 2; ++axis) {
        // Example: content 60 high in a view of 100 with its pivot at the top (1) grows by 40
        // downward and by nothing upward.
        if (size[axis] < viewSize[axis]) {
            const float grow = viewSize[axis] - size[axis];
            lo[axis] -= grow * c->pivot[axis];
            hi[axis] += grow * (1.0f - c->pivot[axis]);
        }
    }
    contentBounds = {lo, hi};
}

// Returns the shift that would bring the content back over the view after it moved by delta.
// Example: view 0 to 100, content 0 to 300, delta 20: the lower edge stands at 20, so the result
// is -20.
glm::vec2 ScrollRect::CalculateOffset(glm::vec2 delta) const {
    glm::vec2 offset(0.0f);
    if (movementType == MovementType::UNRESTRICTED) return offset;
    glm::vec2 lo = contentBounds.min + delta;
    glm::vec2 hi = contentBounds.max + delta;
    for (int axis = 0; axis < 2; ++axis) {
        if (axis == 0 && !horizontal) continue;
        if (axis == 1 && !vertical) continue;
        if (lo[axis] > viewBounds.min[axis]) offset[axis] = viewBounds.min[axis] - lo[axis];
        else if (hi[axis] < viewBounds.max[axis]) offset[axis] = viewBounds.max[axis] - hi[axis];
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(glm::vec2 position) {
    RectTransform* c = content.Get();
    if (!c) return;
    // An axis that may not scroll keeps its present value, whatever the caller passed.
    if (!horizontal) position.x = c->anchoredPosition.x;
    if (!vertical) position.y = c->anchoredPosition.y;
    if (position != c->anchoredPosition) {
        c->anchoredPosition = position;
        c->SyncLocalPosition();
        UpdateBounds();
    }
}

// Pressing stops content that is still coasting.
void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity = glm::vec2(0.0f); }

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    RectTransform* view = Viewport();
    RectTransform* c = content.Get();
    if (!view || !c) return;
    UpdateBounds();
    // Measured from where the pointer was pressed, so movement made before the drag began counts
    // too.
    pointerStartLocal = view->ScreenToLocal(data.pressPosition);
    contentStartPosition = c->anchoredPosition;
    dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
    RectTransform* view = Viewport();
    RectTransform* c = content.Get();
    if (!dragging || !view || !c) return;
    UpdateBounds();
    const glm::vec2 local = view->ScreenToLocal(data.position);
    // Computed from the start of the drag, not from the last event, so rounding errors do not add
    // up.
    glm::vec2 position = contentStartPosition + (local - pointerStartLocal);
    const glm::vec2 offset = CalculateOffset(position - c->anchoredPosition);
    // The position is first brought fully back to the edge; elastic movement then gives part of
    // the overrun back. An offset of -100 in a view of 200 leaves the content about 43 past the
    // edge.
    position += offset;
    if (movementType == MovementType::ELASTIC) {
        for (int axis = 0; axis < 2; ++axis)
            if (offset[axis] != 0.0f) position[axis] -= RubberDelta(offset[axis], viewBounds.Size()[axis]);
    }
    SetContentAnchoredPosition(position);
}

// The velocity is kept, so LateUpdate can let the content coast.
void ScrollRect::OnEndDrag(PointerEventData&) { dragging = false; }

void ScrollRect::OnEnable() {
    // The flag outlives OnDisable, so enabling again does not add the listeners twice.
    if (!listening) {
        if (Scrollbar* s = horizontalScrollbar.Get()) s->onValueChanged.Add(*this, &ScrollRect::OnScrollbarHorizontal);
        if (Scrollbar* s = verticalScrollbar.Get()) s->onValueChanged.Add(*this, &ScrollRect::OnScrollbarVertical);
        listening = true;
    }
}

void ScrollRect::OnDisable() {
    dragging = false;
    velocity = glm::vec2(0.0f);
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.Get();
    if (!c) return;
    const float dt = Time::DeltaFor(UiSystem::ResolveMode(*this, updateMode));
    UpdateBounds();
    const glm::vec2 offset = CalculateOffset(glm::vec2(0.0f));
    // With no time passed nothing moves, and the divisions by dt further down are guarded in the
    // same way.
    if (!dragging && (offset != glm::vec2(0.0f) || velocity != glm::vec2(0.0f)) && dt > 0.0f) {
        glm::vec2 position = c->anchoredPosition;
        for (int axis = 0; axis < 2; ++axis) {
            if (movementType == MovementType::ELASTIC && offset[axis] != 0.0f) {
                float speed = velocity[axis];
                const float smooth = elasticity;
                position[axis] = SmoothDamp(position[axis], position[axis] + offset[axis], speed, smooth, dt);
                // Speeds below one unit per second count as rest, so the movement comes to an end.
                if (std::abs(speed) < 1.0f) speed = 0.0f;
                velocity[axis] = speed;
            } else if (inertia) {
                // The rate is the share of speed left after one second: at 0.1, a speed of 1000
                // falls to 100 whatever the frame rate.
                velocity[axis] *= std::pow(decelerationRate, dt);
                if (std::abs(velocity[axis]) < 1.0f) velocity[axis] = 0.0f;
                position[axis] += velocity[axis] * dt;
            } else {
                velocity[axis] = 0.0f;
            }
        }
        if (movementType == MovementType::CLAMPED) {
            UpdateBounds();
            // Corrects the step before it is applied, so clamped content does not show past its
            // edge.
            position += CalculateOffset(position - c->anchoredPosition);
        }
        SetContentAnchoredPosition(position);
    }
    if (dragging && inertia && dt > 0.0f) {
        const glm::vec2 newVelocity = (c->anchoredPosition - prevPosition) / dt;
        // Smooths the measured speed: at dt 0.02 it takes over a fifth of the difference, from 0.1
        // on all of it. An uneven last frame thus weighs less on release.
        velocity = velocity + (newVelocity - velocity) * std::min(1.0f, dt * 10.0f);
    }
    // Updated outside drags too, so the first frame of a drag measures from a recent position.
    prevPosition = c->anchoredPosition;
    const glm::vec2 normalized = GetNormalizedPosition();
    if (normalized != lastNormalized) {
        // An x below -0.5 stands for no earlier reading: the scrollbars are set, but listeners are
        // not told of a change.
        const bool first = lastNormalized.x < -0.5f;
        lastNormalized = normalized;
        UpdateScrollbars();
        if (!first) onValueChanged.Invoke();
    }
}

// Gives 0 where the lower or left edges meet and 1 where the opposite ones do. Example: view 0 to
// 100, content -50 to 250: 200 are hidden and the result is 50 / 200 = 0.25.
glm::vec2 ScrollRect::GetNormalizedPosition() {
    UpdateBounds();
    glm::vec2 out(0.0f);
    for (int axis = 0; axis < 2; ++axis) {
        const float hidden = contentBounds.Size()[axis] - viewBounds.Size()[axis];
        // With nothing hidden there is no range to divide by, so the answer is one of the two
        // ends.
        if (hidden <= 0.0f) {
            out[axis] = viewBounds.min[axis] > contentBounds.min[axis] ? 1.0f : 0.0f;
            continue;
        }
        out[axis] = (viewBounds.min[axis] - contentBounds.min[axis]) / hidden;
    }
    return out;
}

void ScrollRect::SetNormalizedPosition(glm::vec2 value) {
    SetNormalizedPosition(value.x, 0);
    SetNormalizedPosition(value.y, 1);
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
    RectTransform* c = content.Get();
    if (!c) return;
    UpdateBounds();
    const float hidden = contentBounds.Size()[axis] - viewBounds.Size()[axis];
    // The inverse of GetNormalizedPosition: 0.25 with 200 hidden and a view starting at 0 wants
    // the content's edge at -50. The tolerance below ignores rounding differences.
    const float wantedMin = viewBounds.min[axis] - value * hidden;
    const float delta = wantedMin - contentBounds.min[axis];
    if (std::abs(delta) > 0.001f) {
        glm::vec2 position = c->anchoredPosition;
        position[axis] += delta;
        const bool h = horizontal;
        const bool v = vertical;
        horizontal = vertical = true;   // code may move an axis the user cannot drag
        SetContentAnchoredPosition(position);
        horizontal = h;
        vertical = v;
        // Otherwise earlier momentum would carry the content away from the position just set.
        velocity[axis] = 0.0f;
    }
}

// Sets handle size and value from the last reading: a view of 100 over content of 400 gives a
// handle of 0.25. The values go in without notification, so the scrollbars do not call back into
// this component.
void ScrollRect::UpdateScrollbars() {
    const glm::vec2 n = lastNormalized;
    const glm::vec2 viewSize = viewBounds.Size();
    const glm::vec2 contentSize = contentBounds.Size();
    if (Scrollbar* s = horizontalScrollbar.Get()) {
        s->size = contentSize.x > 0.0f ? std::clamp(viewSize.x / contentSize.x, 0.0f, 1.0f) : 1.0f;
        s->SetValueWithoutNotify(n.x);
    }
    if (Scrollbar* s = verticalScrollbar.Get()) {
        s->size = contentSize.y > 0.0f ? std::clamp(viewSize.y / contentSize.y, 0.0f, 1.0f) : 1.0f;
        s->SetValueWithoutNotify(n.y);
    }
}

} // namespace engine
