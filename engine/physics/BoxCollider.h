#pragma once
#include "engine/physics/Collider.h"

namespace engine {

/// An oriented box of `size` (full edge lengths) in the object's frame; walls and floors.
class BoxCollider : public Collider {
public:
    glm::vec3 size{1.0f};
    ColliderGeometry GeometryFor(glm::vec3 lossyScale) const override;
};
ENGINE_FIELDS_INHERIT(BoxCollider, Collider, size)

} // namespace engine
