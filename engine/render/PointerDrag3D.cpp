#include "engine/render/PointerDrag3D.h"

namespace engine {

void PointerDrag3D::OnDisable() {
    // A drag ends with its object; the release is not reported.
    dragging = false;
}

} // namespace engine
