/*
 * Turns a pointer click or a direct Press call into onClick, provided the button is interactable.
 */
#include "engine/ui/Button.h"

namespace engine {

std::uint32_t Button::HandledEvents() const { return Selectable::HandledEvents() | POINTER_CLICK; }

void Button::Press() {
    if (IsInteractable()) onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData&) { Press(); }

} // namespace engine
