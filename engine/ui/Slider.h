#pragma once
#include "engine/core/PersistentCall.h"
#include "engine/ui/Selectable.h"

namespace engine {

class RectTransform;

/// A value between `minValue` and `maxValue` set by dragging or tapping along the control. The
/// fill rectangle and the handle follow the value. `onValueChanged` fires on every change, also
/// from SetValue.
class Slider : public Selectable {
public:
    enum class Direction { LEFT_TO_RIGHT, RIGHT_TO_LEFT, BOTTOM_TO_TOP, TOP_TO_BOTTOM };

    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    float value = 0.0f;
    Direction direction = Direction::LEFT_TO_RIGHT;
    OptRef<RectTransform> fillRect;
    OptRef<RectTransform> handleRect;
    PersistentEvent<float> onValueChanged;

    float GetValue() const { return value; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float NormalizedValue() const;
    void SetNormalizedValue(float n);

    std::uint32_t HandledEvents() const override;
    void OnPointerDown(PointerEventData&) override;
    void OnInitializePotentialDrag(PointerEventData&) override;
    void OnDrag(PointerEventData&) override;
    void OnEnable() override;
    /// Moves the fill and handle to the value (the layout pass calls it).
    void UpdateVisuals();

private:
    float Clamp(float v) const;
    void Set(float v, bool notify);
    void SetFromPointer(glm::vec2 screen);
};
ENGINE_ENUM(Slider::Direction, LEFT_TO_RIGHT, RIGHT_TO_LEFT, BOTTOM_TO_TOP, TOP_TO_BOTTOM)
ENGINE_FIELDS_INHERIT(Slider, Selectable, minValue, maxValue, wholeNumbers, value, direction, fillRect, handleRect,
                      onValueChanged)

/// A scroll bar: `value` 0..1 is where the handle sits, `size` 0..1 its length. ScrollRect drives
/// it and follows it.
class Scrollbar : public Selectable {
public:
    enum class Direction { LEFT_TO_RIGHT, RIGHT_TO_LEFT, BOTTOM_TO_TOP, TOP_TO_BOTTOM };

    OptRef<RectTransform> handleRect;
    Direction direction = Direction::LEFT_TO_RIGHT;
    float value = 0.0f;
    float size = 0.2f;
    int numberOfSteps = 0;
    PersistentEvent<float> onValueChanged;

    void SetValue(float v);
    void SetValueWithoutNotify(float v);

    std::uint32_t HandledEvents() const override;
    void OnInitializePotentialDrag(PointerEventData&) override;
    void OnBeginDrag(PointerEventData&) override;
    void OnDrag(PointerEventData&) override;
    void OnPointerDown(PointerEventData&) override;
    void UpdateVisuals();

private:
    void Set(float v, bool notify);
    glm::vec2 grabOffset{0.0f};
};
ENGINE_ENUM(Scrollbar::Direction, LEFT_TO_RIGHT, RIGHT_TO_LEFT, BOTTOM_TO_TOP, TOP_TO_BOTTOM)
ENGINE_FIELDS_INHERIT(Scrollbar, Selectable, handleRect, direction, value, size, numberOfSteps, onValueChanged)

ENGINE_METHODS(Slider, SetValue, SetNormalizedValue)
ENGINE_METHODS(Scrollbar, SetValue)

} // namespace engine
