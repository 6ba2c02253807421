#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

enum class KeyCode : std::uint16_t {
    NONE = 0,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    ALPHA_0, ALPHA_1, ALPHA_2, ALPHA_3, ALPHA_4, ALPHA_5, ALPHA_6, ALPHA_7, ALPHA_8, ALPHA_9,
    UP_ARROW, DOWN_ARROW, LEFT_ARROW, RIGHT_ARROW,
    SPACE, RETURN, ESCAPE, BACKSPACE, TAB, DELETE,
    LEFT_SHIFT, RIGHT_SHIFT, LEFT_CONTROL, RIGHT_CONTROL, LEFT_ALT, RIGHT_ALT,
    HOME, END, PAGE_UP, PAGE_DOWN,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
};

enum class TouchPhase : std::uint8_t { BEGAN, MOVED, STATIONARY, ENDED, CANCELED };

/// One finger on the screen during the current frame. Positions are in screen pixels from the
/// top-left corner, y down, as the window reports them (and as cameras' screen points are).
struct Touch {
    int fingerId = -1;
    glm::vec2 position{0.0f};
    glm::vec2 deltaPosition{0.0f}; // moved since the previous frame
    TouchPhase phase = TouchPhase::CANCELED;
};

/// Keyboard, pointer, touch and axis state for game code, as seen during one frame. Events are
/// queued by the window's event pump (or by tests) and applied in order by BeginFrame, which the
/// engine calls once a frame; between two BeginFrame calls every answer stays the same.
///
/// Each key, mouse button and finger shows at most one edge a frame: an event that would hide an
/// edge already seen this frame (a release right after a press, a finger lifted in the frame it
/// touched) waits for the next frame, with every later event for the same key, button or finger.
class Input {
public:
    static constexpr int MOUSE_BUTTON_COUNT = 3;

    void InjectKeyDown(KeyCode key);
    void InjectKeyUp(KeyCode key);
    /// BEGAN starts a finger (for an active finger it is a move); other phases for a finger that is
    /// not on the screen are ignored.
    void InjectTouch(int fingerId, TouchPhase phase, glm::vec2 position);
    /// Moves the pointer and sets the primary (left) button.
    void InjectPointer(glm::vec2 position, bool buttonDown);
    void InjectMouseButton(int button, bool down);
    /// The device back key (Android's): BackKeyPressed() for one frame, and a press and release of
    /// ESCAPE, the key the back key stands for on a desktop.
    void InjectBackKey();
    /// Analog input for a named axis (an on-screen joystick, a gamepad), clamped to -1..1. Applies at
    /// once and holds until set again.
    void SetAxis(const std::string& name, float value);
    /// Text typed on the keyboard (UTF-8), as the window's text-input events give it. It shows in
    /// InputString() during the frame it is applied.
    void InjectText(std::string utf8);

    /// Starts a frame: drops fingers that ended last frame, clears edges, applies queued events.
    void BeginFrame();

    /// Held during this frame.
    bool GetKey(KeyCode key) const;
    /// Pressed in this frame.
    bool GetKeyDown(KeyCode key) const;
    /// Released in this frame.
    bool GetKeyUp(KeyCode key) const;
    bool AnyKey() const;
    /// Some key or mouse button was pressed in this frame.
    bool AnyKeyDown() const;

    /// -1..1. "Horizontal" reads the left/right arrows and A/D, "Vertical" the up/down arrows and
    /// W/S; a value given by SetAxis competes, and the larger magnitude wins. Unknown names read 0.
    /// Keys are not smoothed, so GetAxis and GetAxisRaw read the same.
    float GetAxis(std::string_view name) const;
    float GetAxisRaw(std::string_view name) const;

    glm::vec2 MousePosition() const { return mousePosition; }
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;

    int TouchCount() const { return static_cast<int>(touches.size()); }
    /// A default Touch (fingerId -1) when `index` is out of range.
    Touch GetTouch(int index) const;
    /// In the order the fingers touched down.
    const std::vector<Touch>& Touches() const { return touches; }

    /// With multi-touch off only the first finger on the screen is followed; the others are
    /// ignored until they lift. Starts on, as a phone's input does. Turning it off keeps the
    /// fingers already down.
    bool MultiTouchEnabled() const { return multiTouchEnabled; }
    void SetMultiTouchEnabled(bool enabled) { multiTouchEnabled = enabled; }

    /// The device back key was pressed in this frame.
    bool BackKeyPressed() const { return backKeyPressed; }

    /// Text typed during this frame, in order.
    const std::string& InputString() const { return inputString; }

private:
    enum class EventKind : std::uint8_t { KEY, MOUSE_BUTTON, POINTER, TOUCH, BACK, TEXT };
    struct Event {
        EventKind kind = EventKind::KEY;
        KeyCode key = KeyCode::NONE;
        int index = 0; // mouse button or finger id
        bool down = false;
        TouchPhase phase = TouchPhase::BEGAN;
        glm::vec2 position{0.0f};
        std::string text = {};
    };
    /// Pressed state of one key or button, and its edge in this frame.
    struct ButtonState {
        bool held = false;
        bool pressed = false;
        bool released = false;
    };
    static constexpr size_t KEY_COUNT = static_cast<size_t>(KeyCode::F12) + 1;

    /// False when the press or release must wait for the next frame.
    static bool ApplyButton(ButtonState& state, bool down);
    /// False when the event must wait for the next frame.
    bool ApplyTouch(const Event& event);
    float KeyAxis(std::string_view name) const;
    static bool ValidKey(KeyCode key) { return key != KeyCode::NONE && static_cast<size_t>(key) < KEY_COUNT; }

    std::vector<Event> pending;
    std::array<ButtonState, KEY_COUNT> keys{};
    std::array<ButtonState, MOUSE_BUTTON_COUNT> mouseButtons{};
    glm::vec2 mousePosition{0.0f};
    std::vector<Touch> touches;
    std::map<std::string, float, std::less<>> injectedAxes;
    bool backKeyPressed = false;
    bool multiTouchEnabled = true;
    std::string inputString;
};

} // namespace engine
