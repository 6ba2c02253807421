#pragma once
// Small value types shared by rigid bodies, colliders, contacts and ray casts.
#include <cstdint>
#include <limits>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/geometry/Ray.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

/// How `Rigidbody::AddForce` interprets its vector.
enum class ForceMode : std::uint8_t {
    FORCE = 0,            // newtons, over the next physics step; depends on mass
    ACCELERATION = 5,     // m/s², over the next physics step; ignores mass
    IMPULSE = 1,          // N·s, at once; depends on mass
    VELOCITY_CHANGE = 2,  // m/s, at once; ignores mass
};

/// Axes a body may not move along or turn about (world axes). Bits combine.
enum class RigidbodyConstraints : std::uint32_t {
    NONE = 0,
    FREEZE_POSITION_X = 2,
    FREEZE_POSITION_Y = 4,
    FREEZE_POSITION_Z = 8,
    FREEZE_POSITION = 14,
    FREEZE_ROTATION_X = 16,
    FREEZE_ROTATION_Y = 32,
    FREEZE_ROTATION_Z = 64,
    FREEZE_ROTATION = 112,
    FREEZE_ALL = 126,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return RigidbodyConstraints(std::uint32_t(a) | std::uint32_t(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return RigidbodyConstraints(std::uint32_t(a) & std::uint32_t(b));
}
constexpr RigidbodyConstraints operator~(RigidbodyConstraints a) {
    return RigidbodyConstraints(~std::uint32_t(a) & std::uint32_t(RigidbodyConstraints::FREEZE_ALL));
}
/// True when every bit of `flags` is set in `value`.
constexpr bool HasConstraint(RigidbodyConstraints value, RigidbodyConstraints flags) {
    return (std::uint32_t(value) & std::uint32_t(flags)) == std::uint32_t(flags);
}

/// How hard the world tries not to let a fast body pass through others.
enum class CollisionDetectionMode : std::uint8_t {
    DISCRETE = 0,
    CONTINUOUS = 1,
    CONTINUOUS_DYNAMIC = 2,
    CONTINUOUS_SPECULATIVE = 3,
};

/// Where two colliders touch. The normal points from the other collider towards the receiver.
struct ContactPoint {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    float separation = 0.0f;   // negative while the shapes overlap
    Ref<Collider> thisCollider;
    Ref<Collider> otherCollider;
};

/// The first collider a ray met.
struct RaycastHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
    Ref<Collider> collider;
    Ref<Rigidbody> rigidbody;   // null for static colliders
    Ref<Transform> transform;   // the collider's transform
};

/// Layers a ray cast sees by default: every layer but 2 ("Ignore Raycast").
inline constexpr int DEFAULT_RAYCAST_LAYERS = ~(1 << 2);
inline constexpr int ALL_LAYERS = ~0;

/// Filters of a ray cast.
struct RaycastOptions {
    float maxDistance = std::numeric_limits<float>::infinity();
    int layerMask = DEFAULT_RAYCAST_LAYERS;
    bool hitTriggers = true;
    /// Only scenery: colliders that belong to no body.
    bool staticOnly = false;
    /// Colliders of this body (its own and its children's) are not hit.
    Ref<Rigidbody> ignoreBody;
};

} // namespace engine
