/*
 * Turns queued input events into state that holds for one frame. The Inject methods only append to
 * the pending queue; BeginFrame clears the last frame's edges, replays the queue through
 * ApplyButton and ApplyTouch, and puts back the events that must wait. The getters then read the
 * resulting keys, buttons and touches without changing them. Axis values skip the queue: SetAxis
 * stores them directly, and GetAxisRaw weighs them against the held keys.
 */
#include "engine/device/Input.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

bool IsFinished(TouchPhase phase) { return phase == TouchPhase::ENDED || phase == TouchPhase::CANCELED; }

// std::clamp would let NaN through, as its comparisons with NaN are false; infinities become -1 or
// 1.
float ClampAxis(float value) { return std::isnan(value) ? 0.0f : std::clamp(value, -1.0f, 1.0f); }

} // namespace

void Input::InjectKeyDown(KeyCode key) {
    // BeginFrame indexes the key array without a check, so invalid keys have to be dropped here.
    if (ValidKey(key)) pending.push_back({.kind = EventKind::KEY, .key = key, .down = true});
}

void Input::InjectKeyUp(KeyCode key) {
    if (ValidKey(key)) pending.push_back({.kind = EventKind::KEY, .key = key, .down = false});
}

void Input::InjectTouch(int fingerId, TouchPhase phase, glm::vec2 position) {
    pending.push_back({.kind = EventKind::TOUCH, .index = fingerId, .phase = phase, .position = position});
}

void Input::InjectPointer(glm::vec2 position, bool buttonDown) {
    // Index 0 makes the pointer share its button state, and its waiting, with mouse button 0.
    pending.push_back({.kind = EventKind::POINTER, .index = 0, .down = buttonDown, .position = position});
}

void Input::InjectMouseButton(int button, bool down) {
    if (button >= 0 && button < MOUSE_BUTTON_COUNT) {
        pending.push_back({.kind = EventKind::MOUSE_BUTTON, .index = button, .down = down});
    }
}

void Input::InjectBackKey() {
    // The press is a BACK event so that the back flag is set together with the key edge. The
    // release is an ordinary key event, which waits a frame when the press made an edge.
    pending.push_back({.kind = EventKind::BACK, .key = KeyCode::ESCAPE, .down = true});
    pending.push_back({.kind = EventKind::KEY, .key = KeyCode::ESCAPE, .down = false});
}

void Input::InjectText(std::string utf8) {
    if (!utf8.empty()) pending.push_back({.kind = EventKind::TEXT, .text = std::move(utf8)});
}

void Input::SetAxis(const std::string& name, float value) { injectedAxes[name] = ClampAxis(value); }

// True means the event is used up, even if it changed nothing, such as a release of a key that is
// not held. Press, release, press queued together take three frames: the release waits behind the
// first press edge, and the second press behind the release edge.
bool Input::ApplyButton(ButtonState& state, bool down) {
    if (down) {
        if (state.held) return true; // key repeat: no new edge
        if (state.released) return false;
        state.held = true;
        state.pressed = true;
    } else {
        if (!state.held) return true;
        if (state.pressed) return false;
        state.held = false;
        state.released = true;
    }
    return true;
}

bool Input::ApplyTouch(const Event& event) {
    auto it = std::find_if(touches.begin(), touches.end(), [&](const Touch& t) { return t.fingerId == event.index; });
    if (it == touches.end()) {
        // A finger that is not taken on here stays untracked, so its later moves and its lift are
        // also used up without effect.
        if (event.phase == TouchPhase::BEGAN && (multiTouchEnabled || touches.empty())) {
            touches.push_back({.fingerId = event.index, .position = event.position, .phase = TouchPhase::BEGAN});
        }
        return true;
    }
    Touch& touch = *it;
    if (IsFinished(touch.phase)) {
        // Lifted earlier this frame: a new touch by the same finger shows from the next frame on.
        return event.phase != TouchPhase::BEGAN;
    }
    const bool finishing = IsFinished(event.phase);
    // A tap whose BEGAN and ENDED arrive together shows BEGAN in one frame and ENDED in the next;
    // the lift position waits with it.
    if (finishing && touch.phase == TouchPhase::BEGAN) return false; // let the frame show BEGAN first
    // Adds up over the frame: moves from x 10 to 14 and then to 20 give 4 + 6 = 10.
    touch.deltaPosition += event.position - touch.position;
    touch.position = event.position;
    if (finishing) {
        touch.phase = event.phase;
    } else if (touch.phase != TouchPhase::BEGAN) {
        // A finger still in BEGAN keeps that phase while its position updates. One that moves away
        // and returns exactly within a frame has a zero delta and reads STATIONARY.
        touch.phase = touch.deltaPosition == glm::vec2(0.0f) ? TouchPhase::STATIONARY : TouchPhase::MOVED;
    }
    return true;
}

void Input::BeginFrame() {
    // Edges must be cleared before the replay, because ApplyButton makes events wait on edges that
    // are still set.
    for (ButtonState& key : keys) key.pressed = key.released = false;
    for (ButtonState& button : mouseButtons) button.pressed = button.released = false;
    backKeyPressed = false;
    inputString.clear();
    // Finished touches are removed here rather than when they lift, so game code can see ENDED or
    // CANCELED for a whole frame.
    std::erase_if(touches, [](const Touch& t) { return IsFinished(t.phase); });
    for (Touch& touch : touches) {
        touch.phase = TouchPhase::STATIONARY;
        touch.deltaPosition = glm::vec2(0.0f);
    }

    // Once an event for a key, button or finger waits, every later one for it waits too, so that
    // each sees its events in the order they came.
    std::array<bool, KEY_COUNT> keyWaits{};
    std::array<bool, MOUSE_BUTTON_COUNT> buttonWaits{};
    std::vector<int> fingerWaits;
    // The queue is moved out because the loop appends waiting events to pending, which would
    // invalidate iteration over it. Those events keep their order and stay ahead of later input.
    std::vector<Event> events = std::move(pending);
    pending.clear();
    for (const Event& event : events) {
        bool applied = false;
        switch (event.kind) {
        case EventKind::KEY: {
            const auto k = static_cast<size_t>(event.key);
            applied = !keyWaits[k] && ApplyButton(keys[k], event.down);
            keyWaits[k] = !applied;
            break;
        }
        case EventKind::BACK: {
            const auto k = static_cast<size_t>(KeyCode::ESCAPE);
            // If ESCAPE is already held, the press makes no new edge but the back flag is still
            // set. The flag test holds a second back press for a later frame.
            applied = !keyWaits[k] && !backKeyPressed && ApplyButton(keys[k], true);
            if (applied) backKeyPressed = true;
            keyWaits[k] = !applied;
            break;
        }
        case EventKind::MOUSE_BUTTON:
        case EventKind::POINTER: {
            const auto b = static_cast<size_t>(event.index);
            applied = !buttonWaits[b] && ApplyButton(mouseButtons[b], event.down);
            // The position changes only when the button event is accepted, so a waiting release
            // keeps its own position until the frame that shows it.
            if (applied && event.kind == EventKind::POINTER) mousePosition = event.position;
            buttonWaits[b] = !applied;
            break;
        }
        case EventKind::TEXT:
            inputString += event.text;
            applied = true;
            break;
        case EventKind::TOUCH: {
            const bool waits = std::find(fingerWaits.begin(), fingerWaits.end(), event.index) != fingerWaits.end();
            applied = !waits && ApplyTouch(event);
            // Recorded only on the first refusal, so each finger is listed once however many of
            // its events wait.
            if (!applied && !waits) fingerWaits.push_back(event.index);
            break;
        }
        }
        if (!applied) pending.push_back(event);
    }
}

bool Input::GetKey(KeyCode key) const { return ValidKey(key) && keys[static_cast<size_t>(key)].held; }
bool Input::GetKeyDown(KeyCode key) const { return ValidKey(key) && keys[static_cast<size_t>(key)].pressed; }
bool Input::GetKeyUp(KeyCode key) const { return ValidKey(key) && keys[static_cast<size_t>(key)].released; }

// Looks at keyboard keys only, whereas AnyKeyDown also counts mouse buttons.
bool Input::AnyKey() const {
    return std::any_of(keys.begin(), keys.end(), [](const ButtonState& k) { return k.held; });
}

bool Input::AnyKeyDown() const {
    const auto pressed = [](const ButtonState& b) { return b.pressed; };
    return std::any_of(keys.begin(), keys.end(), pressed) ||
           std::any_of(mouseButtons.begin(), mouseButtons.end(), pressed);
}

float Input::KeyAxis(std::string_view name) const {
    const auto held = [this](KeyCode a, KeyCode b) { return GetKey(a) || GetKey(b); };
    if (name == "Horizontal") {
        // Opposite directions held together cancel to 0, which lets any nonzero injected value win
        // in GetAxisRaw.
        return (held(KeyCode::RIGHT_ARROW, KeyCode::D) ? 1.0f : 0.0f) -
               (held(KeyCode::LEFT_ARROW, KeyCode::A) ? 1.0f : 0.0f);
    }
    if (name == "Vertical") {
        return (held(KeyCode::UP_ARROW, KeyCode::W) ? 1.0f : 0.0f) -
               (held(KeyCode::DOWN_ARROW, KeyCode::S) ? 1.0f : 0.0f);
    }
    return 0.0f;
}

float Input::GetAxisRaw(std::string_view name) const {
    const float fromKeys = KeyAxis(name);
    const auto it = injectedAxes.find(name);
    const float injected = it == injectedAxes.end() ? 0.0f : it->second;
    // The comparison is strict, so keys win a tie: injected -1 against a held right arrow gives 1.
    // With no key held, an injected 0.5 is returned.
    return std::abs(injected) > std::abs(fromKeys) ? injected : fromKeys;
}

float Input::GetAxis(std::string_view name) const { return GetAxisRaw(name); }

bool Input::GetMouseButton(int button) const {
    return button >= 0 && button < MOUSE_BUTTON_COUNT && mouseButtons[static_cast<size_t>(button)].held;
}

bool Input::GetMouseButtonDown(int button) const {
    return button >= 0 && button < MOUSE_BUTTON_COUNT && mouseButtons[static_cast<size_t>(button)].pressed;
}

bool Input::GetMouseButtonUp(int button) const {
    return button >= 0 && button < MOUSE_BUTTON_COUNT && mouseButtons[static_cast<size_t>(button)].released;
}

Touch Input::GetTouch(int index) const {
    if (index < 0 || index >= TouchCount()) return {};
    return touches[static_cast<size_t>(index)];
}

} // namespace engine
