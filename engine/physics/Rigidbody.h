#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/FieldTypes.h"
#include "engine/core/Fields.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

/// Makes an object move under forces, gravity and contacts; its colliders (on the object and its
/// children) form the body's shape. A kinematic body is moved by its transform (by code or a
/// navigation agent) and pushes dynamic bodies without being pushed. The fields take effect at
/// the next physics step; velocities and forces are read and queued through the methods.
class Rigidbody : public Component {
public:
    float mass = 1.0f;           // kg; at least 1e-4
    float drag = 0.0f;           // linear damping: the velocity loses drag x step of itself a step
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    RigidbodyConstraints constraints = RigidbodyConstraints::NONE;
    CollisionDetectionMode collisionDetectionMode = CollisionDetectionMode::DISCRETE;

    /// World velocity after the last step, or as last set. A kinematic body reports the speed at
    /// which its transform moved.
    glm::vec3 GetVelocity() const { return velocity; }
    /// Ignored for kinematic bodies; frozen axes stay 0.
    void SetVelocity(glm::vec3 value);
    glm::vec3 GetAngularVelocity() const { return angularVelocity; }   // rad/s, world axes
    void SetAngularVelocity(glm::vec3 value);

    /// World-space force; FORCE and ACCELERATION act over the next step, IMPULSE and
    /// VELOCITY_CHANGE change the velocity at the next step. Ignored for kinematic bodies.
    void AddForce(glm::vec3 force, ForceMode mode = ForceMode::FORCE);
    /// A force given in the body's own frame (x right, y up, z forward).
    void AddRelativeForce(glm::vec3 force, ForceMode mode = ForceMode::FORCE);
    void AddTorque(glm::vec3 torque, ForceMode mode = ForceMode::FORCE);
    void AddRelativeTorque(glm::vec3 torque, ForceMode mode = ForceMode::FORCE);

    /// Moves the body's transform; a kinematic body sweeps there over the next step.
    void MovePosition(glm::vec3 position);
    void MoveRotation(glm::quat rotation);
    glm::vec3 GetPosition() const;
    glm::quat GetRotation() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    glm::vec3 FilterLinear(glm::vec3 v) const;
    glm::vec3 FilterAngular(glm::vec3 v) const;

    glm::vec3 velocity{0.0f};
    glm::vec3 angularVelocity{0.0f};
    bool velocitySet = false;          // SetVelocity since the last step
    bool angularVelocitySet = false;
    glm::vec3 pendingForce{0.0f};      // N, this step
    glm::vec3 pendingAcceleration{0.0f};
    glm::vec3 pendingImpulse{0.0f};    // N·s
    glm::vec3 pendingVelocityChange{0.0f};
    glm::vec3 pendingTorque{0.0f};
    glm::vec3 pendingAngularImpulse{0.0f};
    glm::vec3 pendingAngularAcceleration{0.0f};
    glm::vec3 pendingAngularVelocityChange{0.0f};
};
ENGINE_ENUM(CollisionDetectionMode, DISCRETE, CONTINUOUS, CONTINUOUS_DYNAMIC, CONTINUOUS_SPECULATIVE)
ENGINE_FIELDS(Rigidbody, mass, drag, angularDrag, useGravity, isKinematic, constraints, collisionDetectionMode)

} // namespace engine
