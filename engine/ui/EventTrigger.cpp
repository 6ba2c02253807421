#include "engine/ui/EventTrigger.h"

namespace engine {

std::uint32_t EventTrigger::HandledEvents() const {
    std::uint32_t bits = 0;
    if (onPointerDown.Count()) bits |= POINTER_DOWN;
    if (onPointerUp.Count()) bits |= POINTER_UP | POINTER_DOWN;   // an up needs the press
    if (onPointerClick.Count()) bits |= POINTER_CLICK | POINTER_DOWN;   // a click needs the press too
    if (onPointerEnter.Count()) bits |= POINTER_ENTER;
    if (onPointerExit.Count()) bits |= POINTER_EXIT;
    if (onBeginDrag.Count() || onDrag.Count() || onEndDrag.Count()) bits |= INITIALIZE_DRAG | BEGIN_DRAG | DRAG | END_DRAG;
    return bits;
}

} // namespace engine
