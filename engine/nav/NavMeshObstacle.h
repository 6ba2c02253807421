#pragma once
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace engine {

enum class NavMeshObstacleShape : std::uint8_t { CAPSULE = 0, BOX = 1 };

/// Something agents keep clear of. Without carving, agents steer round it as they do round each
/// other; with carving it cuts its footprint out of the mesh (once it has stood still for
/// `carvingTimeToStationary` seconds, when `carveOnlyStationary`), so paths go round it.
class NavMeshObstacle : public Component {
public:
    NavMeshObstacleShape shape = NavMeshObstacleShape::BOX;
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};        // box
    float radius = 0.5f;         // capsule
    float height = 2.0f;         // capsule
    bool carving = false;
    float carvingMoveThreshold = 0.1f;
    float carvingTimeToStationary = 0.5f;
    bool carveOnlyStationary = true;

    void OnEnable() override;
    void OnDisable() override;
};
ENGINE_FIELDS(NavMeshObstacle, shape, center, size, radius, height, carving, carvingMoveThreshold,
              carvingTimeToStationary, carveOnlyStationary)

} // namespace engine
