#pragma once
#include "engine/core/PersistentCall.h"
#include "engine/ui/Selectable.h"

namespace engine {

/// A control that reports clicks: `onClick` runs when a press and release land on it while it is
/// interactable.
class Button : public Selectable {
public:
    PersistentEvent<> onClick;

    /// Runs the click as a tap would (nothing when not interactable).
    void Press();
    std::uint32_t HandledEvents() const override;
    void OnPointerClick(PointerEventData&) override;
};
ENGINE_FIELDS_INHERIT(Button, Selectable, onClick)

ENGINE_METHODS(Button, Press)

} // namespace engine
