#pragma once
#include <glm/glm.hpp>

#include "engine/core/Action.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

namespace engine {

class Camera;

/// Lets the pointer (mouse or first finger) press and drag an object seen in a 3D view: the ray
/// from the camera under the pointer is tested against the colliders, and a press on one of this
/// object's colliders (or its children's) starts a drag that lasts until release, wherever the
/// pointer goes. Screen positions and movements are in pixels.
class PointerDrag3D : public Component {
public:
    /// The camera whose view is dragged; unset, the cameras drawing to the screen, topmost first.
    OptRef<Camera> camera;

    Event<glm::vec2> onPointerDown;   // where it was pressed
    Event<glm::vec2> onDrag;          // movement since the last frame, every frame of the drag
    Event<glm::vec2> onPointerUp;     // where it was released

    bool IsDragging() const { return dragging; }

    void OnDisable() override;

private:
    friend class Render3DSystem;
    bool dragging = false;
    glm::vec2 last{0.0f};
};
ENGINE_FIELDS(PointerDrag3D, camera)

} // namespace engine
