#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"

namespace engine::testing {

/// Drives screens in tests the way a player would: finds objects by path ("Canvas/Frame/Row[2]",
/// `[i]` for repeated names) or a button by its label, clicks through the real hit test and event
/// routing, types into fields, drags, presses the back key, and reads what is shown. A failed step
/// fails the test with a message naming the object and the visible tree of every canvas.
class UiDriver {
public:
    /// `stepFrames` runs that many frames and `stepSeconds` that much time (the fixture's
    /// StepFrames and Step).
    UiDriver(std::function<void(int)> stepFrames, std::function<void(double)> stepSeconds);

    /// The object at a path from a root, inactive ones included; fails the test when there is none.
    Ref<GameObject> Find(std::string_view path);
    /// The same without failing; `why` says what did not match.
    Ref<GameObject> TryFind(std::string_view path, std::string* why = nullptr) const;
    /// The active button whose label (a Text on it or below it) reads `label`, tags stripped.
    Ref<GameObject> FindButton(std::string_view label);
    /// The same without failing: null when no active button, or more than one, reads `label`.
    Ref<GameObject> TryFindButton(std::string_view label) const;

    /// Presses and releases the pointer at the object's centre, one frame each. Fails (and does
    /// nothing) when the object is missing, inactive, not interactable or covered by another.
    bool Click(std::string_view path);
    bool Click(Ref<GameObject> object);
    bool ClickButton(std::string_view label);
    /// Clicks a toggle (switching it, as a tap does).
    bool Toggle(std::string_view path) { return Click(path); }
    /// Focuses a text field by clicking it, types `text` and, with `submit`, presses Return.
    bool Type(std::string_view path, std::string_view text, bool submit = false);
    /// Presses at the object's centre, moves by `delta` screen pixels (y up, as rectangles) over
    /// `steps` frames, releases.
    bool Drag(std::string_view path, glm::vec2 delta, int steps = 8);
    /// A drag that stays down (a joystick held): BeginDrag presses, MoveDragTo moves to an offset
    /// from the press over `steps` frames, EndDrag releases.
    bool BeginDrag(std::string_view path);
    void MoveDragTo(glm::vec2 offset, int steps = 4);
    void EndDrag();
    /// The device back key: pressed in one frame, released in the next.
    void PressBack();

    /// The label's text: a Text on the object, else the first below it.
    std::string Text(std::string_view path);
    std::string Sprite(std::string_view path);
    Color Tint(std::string_view path);
    /// A tap at the object's centre would reach it now (see Click), without failing the test.
    bool CanClick(std::string_view path) const;
    /// Active, and not faded out by its CanvasGroups or its own colour.
    bool IsShown(std::string_view path) const;
    /// Screen point (y up) at the object's centre.
    glm::vec2 CenterOf(const GameObject& object) const;

    void StepFrames(int frames) { stepFrames(frames); }
    void StepSeconds(double seconds) { stepSeconds(seconds); }
    /// Every canvas's active objects, indented, with what each shows.
    std::string VisibleTree() const;

private:
    bool Fail(const std::string& message) const;
    std::vector<Ref<GameObject>> ButtonsLabelled(std::string_view label) const;
    bool CheckClickable(GameObject& go, const std::string& name, std::uint32_t event, glm::vec2& at);
    /// "" when a tap at the object's centre reaches it, else why not.
    std::string WhyNotClickable(GameObject& go, const std::string& name, std::uint32_t event, glm::vec2& at) const;

    std::function<void(int)> stepFrames;
    std::function<void(double)> stepSeconds;
    glm::vec2 dragStart{0.0f};
    bool dragging = false;
};

} // namespace engine::testing
