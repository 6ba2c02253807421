#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

namespace engine {

ColliderGeometry CapsuleCollider::GeometryFor(glm::vec3 s) const {
    ColliderGeometry g;
    g.kind = ColliderGeometry::Kind::CAPSULE;
    g.axis = std::clamp(direction, 0, 2);
    g.center = center * s;
    const glm::vec3 a = glm::abs(s);
    // The radius follows the larger of the two cross axes, the height the capsule's own axis.
    const float across = std::max(a[(g.axis + 1) % 3], a[(g.axis + 2) % 3]);
    g.radius = std::max(0.0f, radius) * across;
    g.height = std::max(std::max(0.0f, height) * a[g.axis], 2.0f * g.radius);
    return g;
}

} // namespace engine
