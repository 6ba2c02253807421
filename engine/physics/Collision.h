#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

/// A contact between two non-trigger colliders as one side sees it: the other collider, its
/// object and body, and the points where they touch (none on exit).
struct Collision {
    Ref<Collider> collider;       // the other collider
    Ref<GameObject> gameObject;   // its object
    Ref<Transform> transform;
    Ref<Rigidbody> rigidbody;     // the other body; null for a static collider
    /// The other body's velocity minus the receiver's, at the end of the step.
    glm::vec3 relativeVelocity{0.0f};
    /// Sum of the impulses the solver applied at the contacts this step, towards the receiver.
    glm::vec3 impulse{0.0f};
    std::vector<ContactPoint> contacts;

    int ContactCount() const { return static_cast<int>(contacts.size()); }
    /// The contact at `index`; a default contact when out of range.
    ContactPoint GetContact(int index) const {
        return index >= 0 && index < ContactCount() ? contacts[static_cast<std::size_t>(index)] : ContactPoint{};
    }
};

} // namespace engine
