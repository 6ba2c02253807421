/*
 * Records what code asks of a body between physics steps; nothing here integrates motion. Velocity
 * setters overwrite the stored value and raise a flag, while forces and torques add up in one sum
 * per ForceMode, all in private fields that PhysicsWorld can reach as a friend. Position and
 * rotation are not stored here but read from and written to the transform. Enabling and disabling
 * joins and leaves the current world.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

// The tests are independent, so several axes can be frozen at once: with only Y frozen, (1, 2, 3)
// becomes (1, 0, 3). The axes are the world's, as for the velocity.
glm::vec3 Rigidbody::FilterLinear(glm::vec3 v) const {
    if (HasConstraint(constraints, RigidbodyConstraints::FREEZE_POSITION_X)) v.x = 0.0f;
    if (HasConstraint(constraints, RigidbodyConstraints::FREEZE_POSITION_Y)) v.y = 0.0f;
    if (HasConstraint(constraints, RigidbodyConstraints::FREEZE_POSITION_Z)) v.z = 0.0f;
    return v;
}

glm::vec3 Rigidbody::FilterAngular(glm::vec3 v) const {
    if (HasConstraint(constraints, RigidbodyConstraints::FREEZE_ROTATION_X)) v.x = 0.0f;
    if (HasConstraint(constraints, RigidbodyConstraints::FREEZE_ROTATION_Y)) v.y = 0.0f;
    if (HasConstraint(constraints, RigidbodyConstraints::FREEZE_ROTATION_Z)) v.z = 0.0f;
    return v;
}

void Rigidbody::SetVelocity(glm::vec3 value) {
    if (isKinematic) return;
    velocity = FilterLinear(value);
    // Raised even when the filter leaves zero, so a deliberate stop still counts as a set
    // velocity.
    velocitySet = true;
}

void Rigidbody::SetAngularVelocity(glm::vec3 value) {
    if (isKinematic) return;
    angularVelocity = FilterAngular(value);
    angularVelocitySet = true;
}

void Rigidbody::AddForce(glm::vec3 force, ForceMode mode) {
    if (isKinematic) return;
    // One sum per mode, because they differ in whether mass and step length enter the result;
    // repeated calls add up.
    switch (mode) {
    case ForceMode::FORCE: pendingForce += force; break;
    case ForceMode::ACCELERATION: pendingAcceleration += force; break;
    case ForceMode::IMPULSE: pendingImpulse += force; break;
    case ForceMode::VELOCITY_CHANGE: pendingVelocityChange += force; break;
    }
}

void Rigidbody::AddRelativeForce(glm::vec3 force, ForceMode mode) {
    // Uses the rotation at the time of the call; turning the body later does not redirect what is
    // already queued.
    AddForce(GetTransform().GetRotation() * force, mode);
}

void Rigidbody::AddTorque(glm::vec3 torque, ForceMode mode) {
    if (isKinematic) return;
    switch (mode) {
    case ForceMode::FORCE: pendingTorque += torque; break;
    case ForceMode::ACCELERATION: pendingAngularAcceleration += torque; break;
    case ForceMode::IMPULSE: pendingAngularImpulse += torque; break;
    case ForceMode::VELOCITY_CHANGE: pendingAngularVelocityChange += torque; break;
    }
}

void Rigidbody::AddRelativeTorque(glm::vec3 torque, ForceMode mode) {
    AddTorque(GetTransform().GetRotation() * torque, mode);
}

void Rigidbody::MovePosition(glm::vec3 position) { GetTransform().SetPosition(position); }
void Rigidbody::MoveRotation(glm::quat rotation) { GetTransform().SetRotation(rotation); }
glm::vec3 Rigidbody::GetPosition() const { return GetTransform().GetPosition(); }
glm::quat Rigidbody::GetRotation() const { return GetTransform().GetRotation(); }

void Rigidbody::OnEnable() {
    // Without a running world there is nothing to join, and enabling does nothing more.
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->AddBody(*this);
}

void Rigidbody::OnDisable() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->RemoveBody(*this);
}

} // namespace engine
