/*
 * Converts between a pointer position, a stored value and the anchors of a fill or handle, for a
 * slider and a scroll bar. In both controls a drag is measured along the parent rectangle, turned
 * into a 0..1 fraction, flipped for reversed directions and passed to Set. Set limits the value,
 * stores it, moves the visuals and then fires the event if the value changed. UpdateVisuals does
 * the reverse trip from value to anchors, so its arithmetic and that of the pointer code must be
 * changed together.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
int AxisOf(bool vertical) { return vertical ? 1 : 0; }
} // namespace

// Accepts a range given backwards, with minValue above maxValue. NaN becomes the low end, since
// std::clamp would let it through. Whole numbers round halves away from zero: 2.5 becomes 3.
float Slider::Clamp(float v) const {
    const float lo = std::min(minValue, maxValue);
    const float hi = std::max(minValue, maxValue);
    v = std::clamp(std::isnan(v) ? lo : v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::Set(float v, bool notify) {
    const float clamped = Clamp(v);
    const bool changed = clamped != value;
    value = clamped;
    UpdateVisuals();
    // Fires last, so listeners see the new value and the moved visuals.
    if (changed && notify) onValueChanged.Invoke(value);
}

float Slider::NormalizedValue() const {
    // Equal ends would divide by zero. A backwards range works: from 10 to 0, a value of 7.5 gives
    // -2.5 / -10 = 0.25.
    if (maxValue == minValue) return 0.0f;
    return std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

// With a range of 10 to 20, 0.25 gives 12.5, which Set rounds to 13 when wholeNumbers is on.
void Slider::SetNormalizedValue(float n) { SetValue(minValue + (maxValue - minValue) * std::clamp(n, 0.0f, 1.0f)); }

std::uint32_t Slider::HandledEvents() const {
    return Selectable::HandledEvents() | INITIALIZE_DRAG | BEGIN_DRAG | DRAG | END_DRAG;
}

void Slider::SetFromPointer(glm::vec2 screen) {
    // The track is the fill's parent (or the handle's), else the slider itself.
    RectTransform* track = nullptr;
    // The fill and handle anchors are fractions of their parent, so measuring on that parent puts
    // them under the pointer. The cast gives null for a parent that is not a RectTransform, and
    // the next choice is tried.
    if (RectTransform* f = fillRect.Get()) track = dynamic_cast<RectTransform*>(f->ParentPtr());
    if (!track)
        if (RectTransform* h = handleRect.Get()) track = dynamic_cast<RectTransform*>(h->ParentPtr());
    if (!track) track = dynamic_cast<RectTransform*>(&GetTransform());
    if (!track) return;
    const bool vertical = direction == Direction::BOTTOM_TO_TOP || direction == Direction::TOP_TO_BOTTOM;
    const bool reverse = direction == Direction::RIGHT_TO_LEFT || direction == Direction::TOP_TO_BOTTOM;
    const Rect r = track->GetRect();
    const glm::vec2 local = track->ScreenToLocal(screen);
    const int axis = AxisOf(vertical);
    const float extent = r.Size()[axis];
    if (extent <= 0.0f) return;
    // On a track from -100 to 100, a local position of -50 gives 50 / 200 = 0.25, or 0.75 when
    // reversed. Positions past the ends are clamped in SetNormalizedValue.
    float n = (local[axis] - r.Min()[axis]) / extent;
    if (reverse) n = 1.0f - n;
    SetNormalizedValue(n);
}

void Slider::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    // A press jumps to the pointed value at once, without waiting for a drag.
    if (IsInteractable()) SetFromPointer(data.position);
}

void Slider::OnInitializePotentialDrag(PointerEventData& data) { data.useDragThreshold = false; }

void Slider::OnDrag(PointerEventData& data) {
    if (IsInteractable()) SetFromPointer(data.position);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // `value` is a public field and may have been set outside the range; it is corrected here
    // without firing the event.
    value = Clamp(value);
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const float n = NormalizedValue();
    const bool vertical = direction == Direction::BOTTOM_TO_TOP || direction == Direction::TOP_TO_BOTTOM;
    const bool reverse = direction == Direction::RIGHT_TO_LEFT || direction == Direction::TOP_TO_BOTTOM;
    const int axis = AxisOf(vertical);
    if (RectTransform* f = fillRect.Get()) {
        glm::vec2 lo(0.0f), hi(1.0f);
        // For n = 0.25 the fill spans 0 to 0.25, or 0.75 to 1 when reversed. The other axis keeps
        // the full 0 to 1.
        if (reverse) lo[axis] = 1.0f - n;
        else hi[axis] = n;
        f->anchorMin = lo;
        f->anchorMax = hi;
    }
    if (RectTransform* h = handleRect.Get()) {
        glm::vec2 lo(0.0f), hi(1.0f);
        const float at = reverse ? 1.0f - n : n;
        // Both anchors meet at one point on the axis, unlike the scroll bar's handle, whose
        // anchors span its length.
        lo[axis] = at;
        hi[axis] = at;
        h->anchorMin = lo;
        h->anchorMax = hi;
    }
}

void Scrollbar::SetValue(float v) { Set(v, true); }
void Scrollbar::SetValueWithoutNotify(float v) { Set(v, false); }

void Scrollbar::Set(float v, bool notify) {
    v = std::clamp(std::isnan(v) ? 0.0f : v, 0.0f, 1.0f);
    // N steps leave N - 1 gaps: with 5 steps, 0.6 becomes 2.4, rounds to 2 and gives 0.5. A count
    // of 0 or 1 means no snapping, and the test also prevents a division by zero.
    if (numberOfSteps > 1) v = std::round(v * float(numberOfSteps - 1)) / float(numberOfSteps - 1);
    const bool changed = v != value;
    value = v;
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(value);
}

std::uint32_t Scrollbar::HandledEvents() const {
    return Selectable::HandledEvents() | INITIALIZE_DRAG | BEGIN_DRAG | DRAG | END_DRAG;
}

void Scrollbar::OnInitializePotentialDrag(PointerEventData& data) { data.useDragThreshold = false; }

// Marks the bar as pressed without moving it; a tap on the track does not change the value as it
// does on a Slider.
void Scrollbar::OnPointerDown(PointerEventData& data) { Selectable::OnPointerDown(data); }

void Scrollbar::OnBeginDrag(PointerEventData& data) {
    grabOffset = glm::vec2(0.0f);
    if (RectTransform* h = handleRect.Get()) {
        // Remembers how far from the handle's centre it was grabbed, so it does not jump when the
        // drag starts. After a press beside the handle the offset stays zero and the drag centres
        // the handle on the pointer.
        if (h->ContainsScreenPoint(data.pressPosition)) grabOffset = h->ScreenToLocal(data.pressPosition) - h->GetRect().Center();
    }
}

void Scrollbar::OnDrag(PointerEventData& data) {
    if (!IsInteractable()) return;
    RectTransform* h = handleRect.Get();
    RectTransform* track = h ? dynamic_cast<RectTransform*>(h->ParentPtr()) : nullptr;
    if (!track) return;
    const bool vertical = direction == Direction::BOTTOM_TO_TOP || direction == Direction::TOP_TO_BOTTOM;
    const bool reverse = direction == Direction::RIGHT_TO_LEFT || direction == Direction::TOP_TO_BOTTOM;
    const int axis = AxisOf(vertical);
    const Rect r = track->GetRect();
    const glm::vec2 local = track->ScreenToLocal(data.position) - grabOffset;
    const float handleLength = r.Size()[axis] * std::clamp(size, 0.0f, 1.0f);
    const float travel = r.Size()[axis] - handleLength;
    // A handle as long as the track has nowhere to go, and dividing by its travel would fail.
    if (travel <= 0.0f) return;
    // The handle's centre can't come nearer to an end than half its length. On a track from 0 to
    // 100 with size 0.2, the handle is 20 long and travels 80, so a local position of 50 gives (50
    // - 10) / 80 = 0.5.
    float n = (local[axis] - r.Min()[axis] - handleLength * 0.5f) / travel;
    if (reverse) n = 1.0f - n;
    SetValue(n);
}

void Scrollbar::UpdateVisuals() {
    RectTransform* h = handleRect.Get();
    if (!h) return;
    const bool vertical = direction == Direction::BOTTOM_TO_TOP || direction == Direction::TOP_TO_BOTTOM;
    const bool reverse = direction == Direction::RIGHT_TO_LEFT || direction == Direction::TOP_TO_BOTTOM;
    const int axis = AxisOf(vertical);
    const float s = std::clamp(size, 0.0f, 1.0f);
    float start = value * (1.0f - s);
    // Mirrors the whole span, not just its start: value 0.25 with size 0.2 covers 0.2 to 0.4, and
    // 0.6 to 0.8 when reversed.
    if (reverse) start = 1.0f - s - start;
    glm::vec2 lo(0.0f), hi(1.0f);
    lo[axis] = start;
    hi[axis] = start + s;
    h->anchorMin = lo;
    h->anchorMax = hi;
}

} // namespace engine
