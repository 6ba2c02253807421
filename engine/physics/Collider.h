#pragma once
#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class Mesh;
class Rigidbody;

/// The shape of a collider after the object's scale, in the collider's own frame (offset by the
/// scaled centre). Physics builds its shapes from it; navigation triangulates it.
struct ColliderGeometry {
    enum class Kind : std::uint8_t { SPHERE, CAPSULE, BOX, MESH };
    Kind kind = Kind::SPHERE;
    glm::vec3 center{0.0f};        // scaled offset from the object's origin
    float radius = 0.0f;           // sphere, capsule
    float height = 0.0f;           // capsule, end to end
    int axis = 1;                  // capsule: 0 X, 1 Y, 2 Z
    glm::vec3 halfExtents{0.0f};   // box
    std::shared_ptr<const Mesh> mesh;
    glm::vec3 meshScale{1.0f};
    bool convex = false;           // mesh: use its convex hull

    friend bool operator==(const ColliderGeometry&, const ColliderGeometry&) = default;
};

/// Base of the physics shapes on an object. A collider belongs to the nearest `Rigidbody` on its
/// object or a parent; without one it is static scenery. Triggers report overlaps instead of
/// pushing. Changes to the fields take effect at the next physics step or query.
class Collider : public Component {
public:
    glm::vec3 center{0.0f};
    bool isTrigger = false;
    float friction = 0.6f;
    float bounciness = 0.0f;

    /// The body this collider moves with, or null when it is static. Found again only after the
    /// engine's hierarchies changed (a parent, a component added, enabled, disabled or destroyed).
    Ref<Rigidbody> AttachedRigidbody() const;
    /// The shape after the lossy scale of this object's transform.
    ColliderGeometry Geometry() const;
    virtual ColliderGeometry GeometryFor(glm::vec3 lossyScale) const = 0;

    /// A ray test against this collider alone (enabled or not). False when the ray misses within
    /// `maxDistance` or starts inside the shape.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;
    /// Whether a world point lies inside the shape (never for a non-convex mesh).
    bool ContainsPoint(glm::vec3 worldPoint) const;
    /// Appends the shape's surface as world-space triangles (outward faces).
    void AppendWorldTriangles(std::vector<glm::vec3>& vertices, std::vector<int>& indices) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    /// The contact hooks (HookBits) that some component hearing this collider's events
    /// overrides: those of its object and of its body's object.
    std::uint32_t ContactHooks() const;
    void Refresh(std::uint64_t version) const;

    // Found again when the engine's structure version moves on (0: never found).
    mutable Ref<Rigidbody> attachedBody;
    mutable std::uint32_t contactHooks = 0;
    mutable std::uint64_t cachedVersion = 0;
};

/// Appends `geometry`'s surface, placed at `position`/`rotation`, as triangles.
void AppendGeometryTriangles(const ColliderGeometry& geometry, glm::vec3 position, glm::quat rotation,
                             std::vector<glm::vec3>& vertices, std::vector<int>& indices);
/// Whether `point` (in the geometry's frame, centre offset included) lies inside it.
bool GeometryContains(const ColliderGeometry& geometry, glm::vec3 localPoint);

ENGINE_FIELDS(Collider, center, isTrigger, friction, bounciness)

} // namespace engine
