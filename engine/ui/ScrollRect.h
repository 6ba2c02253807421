/*
 * Declares a scroll view's settings, its event handlers and the state it keeps between calls. The
 * one-axis setters and the two scrollbar callbacks meet in one private overload that takes a value
 * and an axis index, so a script call and a scrollbar callback move the content by the same path.
 * Callers can read the velocity and the dragging flag but change the velocity here just through
 * StopMovement.
 */
#pragma once
#include "engine/core/PersistentCall.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UiTypes.h"

namespace engine {

class Scrollbar;

/// A scroll view: the content moves under the viewport (the object's own rectangle when none is
/// set) by dragging, with inertia and an elastic or clamped edge. Normalized positions are 0..1,
/// (0, 0) the lower-left end and (0, 1) the top. Mask the viewport (RectMask2D) to clip the rows.
class ScrollRect : public UIBehaviour {
public:
    enum class MovementType { UNRESTRICTED, ELASTIC, CLAMPED };

    OptRef<RectTransform> content;
    OptRef<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::ELASTIC;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    OptRef<Scrollbar> horizontalScrollbar;
    OptRef<Scrollbar> verticalScrollbar;
    TimeMode updateMode = TimeMode::AUTO;
    PersistentEvent<> onValueChanged;

    glm::vec2 GetNormalizedPosition();
    void SetNormalizedPosition(glm::vec2 value);
    // Works out both axes and drops one, so code that needs x and y should call
    // GetNormalizedPosition once.
    float GetHorizontalNormalizedPosition() { return GetNormalizedPosition().x; }
    float GetVerticalNormalizedPosition() { return GetNormalizedPosition().y; }
    // The second argument is an axis index, not a y position: 0 is x, 1 is y.
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedPosition(v, 0); }
    void SetVerticalNormalizedPosition(float v) { SetNormalizedPosition(v, 1); }
    glm::vec2 Velocity() const { return velocity; }
    // Clears the speed alone; the dragging flag and the content's position stay as they are.
    void StopMovement() { velocity = glm::vec2(0.0f); }
    bool IsDragging() const { return dragging; }

    std::uint32_t HandledEvents() const override { return INITIALIZE_DRAG | BEGIN_DRAG | DRAG | END_DRAG; }
    void OnInitializePotentialDrag(PointerEventData&) override;
    void OnBeginDrag(PointerEventData&) override;
    void OnDrag(PointerEventData&) override;
    void OnEndDrag(PointerEventData&) override;
    void LateUpdate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // Starts as an empty box at the origin. Size() is plain subtraction, so min must not exceed
    // max on either axis or the size turns negative.
    struct Bounds {
        glm::vec2 min{0.0f};
        glm::vec2 max{0.0f};
        glm::vec2 Size() const { return max - min; }
    };
    RectTransform* Viewport() const;
    void UpdateBounds();
    glm::vec2 CalculateOffset(glm::vec2 delta) const;
    void SetContentAnchoredPosition(glm::vec2 position);
    void SetNormalizedPosition(float value, int axis);
    void UpdateScrollbars();
    void OnScrollbarHorizontal(float value) { SetNormalizedPosition(value, 0); }
    void OnScrollbarVertical(float value) { SetNormalizedPosition(value, 1); }

    Bounds viewBounds;
    Bounds contentBounds;
    glm::vec2 pointerStartLocal{0.0f};
    glm::vec2 contentStartPosition{0.0f};
    glm::vec2 prevPosition{0.0f};
    // Starts at -1, outside 0..1, so it equals no normalized position in that range.
    glm::vec2 lastNormalized{-1.0f};
    glm::vec2 velocity{0.0f};
    bool dragging = false;
    bool listening = false;
};
ENGINE_ENUM(ScrollRect::MovementType, UNRESTRICTED, ELASTIC, CLAMPED)
ENGINE_FIELDS(ScrollRect, content, viewport, horizontal, vertical, movementType, elasticity, inertia, decelerationRate,
              horizontalScrollbar, verticalScrollbar, updateMode, onValueChanged)

ENGINE_METHODS(ScrollRect, SetHorizontalNormalizedPosition, SetVerticalNormalizedPosition, StopMovement)

} // namespace engine
