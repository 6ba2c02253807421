#pragma once
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {

class TriggerArea2D;

/// What the event routing knows of one pointer (the mouse or a finger) while it is down.
/// Positions are screen pixels, y up.
struct PointerEventData {
    int pointerId = 0;              // -1 the mouse, otherwise the finger id
    glm::vec2 position{0.0f};
    glm::vec2 delta{0.0f};          // moved since the previous frame
    glm::vec2 pressPosition{0.0f};
    Ref<GameObject> pointerCurrentRaycast;   // topmost raycast target under the pointer
    Ref<GameObject> pointerPress;            // received the press (handles up and click)
    Ref<GameObject> rawPointerPress;         // hit by the press
    Ref<GameObject> pointerDrag;             // handles the drag
    bool eligibleForClick = false;
    bool dragging = false;
    /// A drag handler may clear this in OnInitializePotentialDrag to get drags from the first move
    /// (joysticks do).
    bool useDragThreshold = true;
};

/// Pointer events a screen behaviour handles; an event goes to the topmost raycast target and
/// bubbles up to the nearest ancestor with a behaviour that handles it.
enum PointerEvents : std::uint32_t {
    POINTER_ENTER = 1u << 0,
    POINTER_EXIT = 1u << 1,
    POINTER_DOWN = 1u << 2,
    POINTER_UP = 1u << 3,
    POINTER_CLICK = 1u << 4,
    INITIALIZE_DRAG = 1u << 5,
    BEGIN_DRAG = 1u << 6,
    DRAG = 1u << 7,
    END_DRAG = 1u << 8,
};

/// Base of screen components that take pointer events, selection and 2D trigger contacts.
/// A subclass says which pointer events it handles with HandledEvents().
class UIBehaviour : public Component {
public:
    virtual std::uint32_t HandledEvents() const { return 0; }

    virtual void OnPointerEnter(PointerEventData&) {}
    virtual void OnPointerExit(PointerEventData&) {}
    virtual void OnPointerDown(PointerEventData&) {}
    virtual void OnPointerUp(PointerEventData&) {}
    virtual void OnPointerClick(PointerEventData&) {}
    virtual void OnInitializePotentialDrag(PointerEventData&) {}
    virtual void OnBeginDrag(PointerEventData&) {}
    virtual void OnDrag(PointerEventData&) {}
    virtual void OnEndDrag(PointerEventData&) {}
    /// Input focus moved to or away from this object.
    virtual void OnSelect() {}
    virtual void OnDeselect() {}
    /// Another 2D trigger area started or stopped overlapping one on this object.
    virtual void OnTriggerEnter2D(TriggerArea2D& other) { (void)other; }
    virtual void OnTriggerExit2D(TriggerArea2D& other) { (void)other; }

protected:
    /// A base: only its subclasses are components.
    UIBehaviour() = default;
};

} // namespace engine
