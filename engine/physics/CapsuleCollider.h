#pragma once
#include "engine/physics/Collider.h"

namespace engine {

/// A capsule along one local axis (`direction`: 0 X, 1 Y, 2 Z). `height` runs end to end and is
/// never less than the diameter; the tops' contact volume.
class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;
    ColliderGeometry GeometryFor(glm::vec3 lossyScale) const override;
};
ENGINE_FIELDS_INHERIT(CapsuleCollider, Collider, radius, height, direction)

} // namespace engine
