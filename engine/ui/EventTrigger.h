#pragma once
#include "engine/core/PersistentCall.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

/// Pointer events of an object as events, for objects that are not controls (a drag area, a
/// picture that reacts to presses). It handles only the events that have listeners or stored
/// calls, so others bubble on to its ancestors.
class EventTrigger : public UIBehaviour {
public:
    PersistentEvent<> onPointerDown;
    PersistentEvent<> onPointerUp;
    PersistentEvent<> onPointerClick;
    PersistentEvent<> onPointerEnter;
    PersistentEvent<> onPointerExit;
    PersistentEvent<> onBeginDrag;
    PersistentEvent<glm::vec2> onDrag;   // screen delta of this move
    PersistentEvent<> onEndDrag;

    std::uint32_t HandledEvents() const override;
    void OnPointerDown(PointerEventData&) override { onPointerDown.Invoke(); }
    void OnPointerUp(PointerEventData&) override { onPointerUp.Invoke(); }
    void OnPointerClick(PointerEventData&) override { onPointerClick.Invoke(); }
    void OnPointerEnter(PointerEventData&) override { onPointerEnter.Invoke(); }
    void OnPointerExit(PointerEventData&) override { onPointerExit.Invoke(); }
    void OnBeginDrag(PointerEventData&) override { onBeginDrag.Invoke(); }
    void OnDrag(PointerEventData& data) override { onDrag.Invoke(data.delta); }
    void OnEndDrag(PointerEventData&) override { onEndDrag.Invoke(); }
};
ENGINE_FIELDS(EventTrigger, onPointerDown, onPointerUp, onPointerClick, onPointerEnter, onPointerExit, onBeginDrag,
              onDrag, onEndDrag)

} // namespace engine
