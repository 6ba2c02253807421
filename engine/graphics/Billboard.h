#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

/// One particle as the 3D view draws it: a square facing the camera, unlit.
struct Billboard {
    glm::vec3 position{0.0f};   // world
    float size = 0.1f;          // edge length, world units
    glm::vec4 color{1.0f};      // RGBA 0..1
};

/// Base of the components whose particles the 3D view draws: each drawing asks every active and
/// enabled one for its live particles.
class BillboardSource : public Component {
public:
    virtual void CollectBillboards(std::vector<Billboard>& out) const = 0;
};

} // namespace engine
