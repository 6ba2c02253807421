/*
 * Scales a box per axis; abs keeps mirrored scales valid: size 2 at scale -3 gives half extent 3.
 */
#include "engine/physics/BoxCollider.h"

#include <cmath>

namespace engine {

ColliderGeometry BoxCollider::GeometryFor(glm::vec3 s) const {
    ColliderGeometry g;
    g.kind = ColliderGeometry::Kind::BOX;
    g.center = center * s;
    g.halfExtents = glm::max(glm::abs(size * s) * 0.5f, glm::vec3(0.0f));
    return g;
}

} // namespace engine
