#pragma once
#include <cstdint>
#include <memory>

#include <glm/glm.hpp>

#include "engine/core/EngineSystem.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class Collider;
class Rigidbody;

/// The engine's rigid-body world (Bullet, single precision). Steps once per fixed step, so it
/// follows the time scale; after each step it writes body placements back to their transforms
/// and delivers trigger and collision enter/stay/exit to the components of both objects, in the
/// order of the colliders' registration. Single-threaded and deterministic: the same scene and
/// inputs give the same placements after the same steps.
class PhysicsWorld final : public EngineSystem {
public:
    /// Contacts closer than this count as touching.
    static constexpr float CONTACT_OFFSET = 0.01f;

    PhysicsWorld();
    ~PhysicsWorld() override;

    /// The running engine's world, or null.
    static PhysicsWorld* Current();

    void FixedStep(float stepSeconds) override;
    void OnDestroyed(Object& object) override;

    // Colliders and bodies join while active and enabled (their OnEnable/OnDisable call these).
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);

    glm::vec3 GetGravity() const;
    void SetGravity(glm::vec3 gravity);
    /// With `sync` false the world is taken as it stands (callers that cast many rays call
    /// Sync once first).
    bool Raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit, const RaycastOptions& options, bool sync = true);
    /// Pushes changed transforms, shapes and body settings into the world.
    void Sync();

    std::size_t BodyCount() const;
    std::size_t ColliderCount() const;
    std::uint64_t StepCount() const;
    /// A hash of every body's placement and velocity, in registration order (determinism checks).
    std::uint64_t StateHash() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

} // namespace engine
