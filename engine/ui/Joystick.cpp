/*
 * Turns a press and its drags into a stick direction. Pointer positions go through Move, which
 * measures them against the background, then SetDirection, which limits the value, places the
 * handle, feeds the input axes and notifies last. Release and disabling both go through
 * ResetStick, so neither leaves an axis held.
 */
#include "engine/ui/Joystick.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/device/Input.h"

namespace engine {

RectTransform* Joystick::Background() const {
    if (RectTransform* b = background.Get()) return b;
    return dynamic_cast<RectTransform*>(&GetTransform());
}

void Joystick::SetDirection(glm::vec2 value) {
    if (axisOptions == AxisOptions::HORIZONTAL) value.y = 0.0f;
    if (axisOptions == AxisOptions::VERTICAL) value.x = 0.0f;
    // Measured after the unused axis is dropped: a HORIZONTAL stick given (0.6, 0.8) has length
    // 0.6, not 1.
    const float length = glm::length(value);
    if (length < deadZone) value = glm::vec2(0.0f);
    else if (length > 1.0f) value /= length;
    const bool changed = value != direction;
    direction = value;
    if (RectTransform* h = handle.Get()) {
        RectTransform* bg = Background();
        const glm::vec2 radius = bg ? bg->Size() * 0.5f : glm::vec2(0.0f);
        // With a background 200 wide and a handleRange of 0.5, full right puts the handle 50 units
        // from the centre.
        h->anchoredPosition = direction * radius * handleRange;
    }
    Input& input = Engine::Current()->GetInput();
    // Axes are written even when the direction is unchanged; only the event depends on a change.
    if (!horizontalAxis.empty()) input.SetAxis(horizontalAxis, direction.x);
    if (!verticalAxis.empty()) input.SetAxis(verticalAxis, direction.y);
    if (changed) onValueChanged.Invoke(direction);
}

void Joystick::Move(glm::vec2 screen) {
    RectTransform* bg = Background();
    if (!bg) return;
    const Rect r = bg->GetRect();
    const glm::vec2 radius = r.Size() * 0.5f;
    if (radius.x <= 0.0f || radius.y <= 0.0f) return;
    const glm::vec2 local = bg->ScreenToLocal(screen) - r.Center();
    // The lower bound avoids dividing by zero when handleRange is 0.
    glm::vec2 value = local / (radius * std::max(handleRange, 0.0001f));
    if (joystickType == Type::DYNAMIC && glm::length(value) > 1.0f) {
        // The background follows the finger past its edge.
        const glm::vec2 past = glm::normalize(value) * (glm::length(value) - 1.0f) * radius * handleRange;
        bg->anchoredPosition += past;
        bg->SyncLocalPosition();
        value = glm::normalize(value);
    }
    SetDirection(value);
}

void Joystick::OnPointerDown(PointerEventData& data) {
    pressed = true;
    if (joystickType != Type::FIXED) {
        // The background moves only when it is a separate object; the joystick's own rectangle
        // stays in place.
        if (RectTransform* bg = Background(); bg && bg != &GetTransform()) {
            // The rest position is saved only once, so later presses cannot replace it with a
            // displaced one.
            if (!restSaved) {
                restPosition = bg->anchoredPosition;
                restSaved = true;
            }
            // Centre the background under the press.
            const glm::vec2 local = bg->ScreenToLocal(data.position) - bg->GetRect().Center();
            const glm::vec3 scale = bg->localScale;
            bg->anchoredPosition += local * glm::vec2(scale);
            // The new position must take effect before Move measures the same press against it.
            bg->SyncLocalPosition();
        }
    }
    Move(data.position);
}

// Without the threshold, small movements steer the stick at once.
void Joystick::OnInitializePotentialDrag(PointerEventData& data) { data.useDragThreshold = false; }

void Joystick::OnDrag(PointerEventData& data) {
    if (pressed) Move(data.position);
}

void Joystick::OnPointerUp(PointerEventData&) { ResetStick(); }

void Joystick::ResetStick() {
    pressed = false;
    if (restSaved) {
        if (RectTransform* bg = Background()) bg->anchoredPosition = restPosition;
    }
    // Sends zero through the usual path, so the handle, axes and listeners all see the release.
    SetDirection(glm::vec2(0.0f));
}

void Joystick::OnDisable() { ResetStick(); }

} // namespace engine
