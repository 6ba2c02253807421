/*
 * Scales the sphere's fields into collider geometry: negative scale mirrors the centre, but the
 * radius takes absolute values.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

namespace engine {

ColliderGeometry SphereCollider::GeometryFor(glm::vec3 s) const {
    ColliderGeometry g;
    g.kind = ColliderGeometry::Kind::SPHERE;
    g.center = center * s;
    const glm::vec3 a = glm::abs(s);
    // Radius 0.5 at scale (1, -3, 2) gives 1.5; a negative radius counts as 0.
    g.radius = std::max(0.0f, radius) * std::max({a.x, a.y, a.z});
    return g;
}

} // namespace engine
