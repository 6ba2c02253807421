#pragma once
#include <glm/glm.hpp>

#include "engine/physics/PhysicsTypes.h"

namespace engine {

/// The running engine's physics world: gravity and queries. Queries see every collider as its
/// transform stands now (changes since the last step are pushed first).
class Physics {
public:
    static constexpr glm::vec3 DEFAULT_GRAVITY{0.0f, -9.81f, 0.0f};

    static glm::vec3 GetGravity();
    static void SetGravity(glm::vec3 gravity);

    /// The nearest collider along the ray; false when nothing is hit. Colliders that contain the
    /// origin are not hit. `direction` need not be unit length (a zero one hits nothing).
    static bool Raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit, const RaycastOptions& options = {});
    static bool Raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit, float maxDistance,
                        Ref<Rigidbody> ignoreBody = {});
    static bool Raycast(const Ray& ray, RaycastHit& hit, const RaycastOptions& options = {}) {
        return Raycast(ray.origin, ray.direction, hit, options);
    }
    /// Pushes transform, collider and body changes into the world now (queries do it themselves).
    static void SyncTransforms();
};

} // namespace engine
