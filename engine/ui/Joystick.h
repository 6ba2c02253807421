#pragma once
#include <string>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

/// An on-screen stick: pressing and dragging inside its background moves the handle up to
/// `handleRange` times the background's radius; Direction() is the offset as -1..1 per axis, 0
/// inside `deadZone`. FLOATING moves the background to where the press lands; DYNAMIC also drags
/// it along when the finger goes past the edge. When axis names are set it also feeds
/// Input::SetAxis. Releasing resets it to the centre.
class Joystick : public UIBehaviour {
public:
    enum class Type { FIXED, FLOATING, DYNAMIC };
    enum class AxisOptions { BOTH, HORIZONTAL, VERTICAL };

    OptRef<RectTransform> background;   // the object's own rectangle when none is set
    OptRef<RectTransform> handle;
    Type joystickType = Type::FIXED;
    AxisOptions axisOptions = AxisOptions::BOTH;
    float handleRange = 1.0f;
    float deadZone = 0.0f;
    std::string horizontalAxis;
    std::string verticalAxis;
    Event<glm::vec2> onValueChanged;

    glm::vec2 Direction() const { return direction; }
    float Horizontal() const { return direction.x; }
    float Vertical() const { return direction.y; }
    bool IsPressed() const { return pressed; }
    /// Back to the centre, released.
    void ResetStick();

    std::uint32_t HandledEvents() const override { return POINTER_DOWN | POINTER_UP | INITIALIZE_DRAG | BEGIN_DRAG | DRAG | END_DRAG; }
    void OnPointerDown(PointerEventData&) override;
    void OnPointerUp(PointerEventData&) override;
    void OnInitializePotentialDrag(PointerEventData&) override;
    void OnDrag(PointerEventData&) override;
    void OnDisable() override;

private:
    RectTransform* Background() const;
    void Move(glm::vec2 screen);
    void SetDirection(glm::vec2 value);
    glm::vec2 direction{0.0f};
    glm::vec2 restPosition{0.0f};
    bool pressed = false;
    bool restSaved = false;
};
ENGINE_ENUM(Joystick::Type, FIXED, FLOATING, DYNAMIC)
ENGINE_ENUM(Joystick::AxisOptions, BOTH, HORIZONTAL, VERTICAL)
ENGINE_FIELDS(Joystick, background, handle, joystickType, axisOptions, handleRange, deadZone, horizontalAxis, verticalAxis)

ENGINE_METHODS(Joystick, ResetStick)

} // namespace engine
