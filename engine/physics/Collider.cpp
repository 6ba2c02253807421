/*
 * Answers spatial queries on one collider and finds the body and contact hooks it belongs with.
 * Queries take the scaled shape from GeometryFor, move the ray or point into the object's unscaled
 * frame, and leave the shape test to detail functions. Refresh fills the cached body and hooks
 * together, keyed by the engine's structure version. Enabling and disabling registers the collider
 * with the current PhysicsWorld and takes it out again.
 */
#include "engine/physics/Collider.h"

#include <glm/gtx/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/ShapeMath.h"

namespace engine {

ColliderGeometry Collider::Geometry() const { return GeometryFor(GetTransform().GetLossyScale()); }

namespace {

std::uint32_t HooksOf(const GameObject& go) {
    std::uint32_t hooks = 0;
    for (const Component* c : go.Components()) hooks |= c->GetTypeInfo().hookMask;
    return hooks;
}

} // namespace

// Version 0, passed when no engine is current, never counts as cached, so the search then runs on
// every call.
void Collider::Refresh(std::uint64_t version) const {
    // Physics asks several times a step for every collider; the answers can only change with
    // the hierarchy, which bumps the engine's structure version.
    if (version != 0 && version == cachedVersion) return;
    Rigidbody* found = nullptr;
    // The nearest enabled body on this object or above; a disabled one does not take colliders.
    for (const Transform* t = &GetTransform(); t && !found; t = t->ParentPtr()) {
        for (Component* c : t->GetGameObject().Components()) {
            if (c->IsDestroyed()) continue;
            if (auto* body = dynamic_cast<Rigidbody*>(c); body && body->IsEnabled()) {
                found = body;
                // Leaves only the component loop; the outer loop ends because `found` is set.
                break;
            }
        }
    }
    attachedBody = found ? Ref<Rigidbody>(found) : Ref<Rigidbody>();
    contactHooks = HooksOf(GetGameObject());
    // Objects between the collider and its body add no hooks; events go only to the two ends.
    if (found && &found->GetGameObject() != &GetGameObject()) contactHooks |= HooksOf(found->GetGameObject());
    cachedVersion = version;
}

Ref<Rigidbody> Collider::AttachedRigidbody() const {
    const Engine* engine = Engine::Current();
    Refresh(engine ? engine->StructureVersion() : 0);
    return attachedBody;
}

std::uint32_t Collider::ContactHooks() const {
    const Engine* engine = Engine::Current();
    Refresh(engine ? engine->StructureVersion() : 0);
    return contactHooks;
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    const float len = glm::length(ray.direction);
    // A zero direction cannot be normalized, and the negated comparison also turns away a NaN
    // distance.
    if (len <= 0.0f || !(maxDistance >= 0.0f)) return false;
    const Transform& t = GetTransform();
    const glm::quat rot = t.GetRotation();
    const glm::quat inv = glm::inverse(rot);
    const glm::vec3 pos = t.GetPosition();
    // Only position and rotation are undone, because Geometry() already includes the scale.
    // Distances thus stay in world units and need no conversion for the hit.
    const glm::vec3 o = inv * (ray.origin - pos);
    const glm::vec3 d = inv * (ray.direction / len);
    float distance = 0.0f;
    glm::vec3 normal(0.0f);
    // `hit` is written only after this test, so a miss leaves the caller's value as it was.
    if (!detail::ShapeRaycast(Geometry(), o, d, maxDistance, distance, normal)) return false;
    hit.distance = distance;
    hit.point = ray.origin + ray.direction / len * distance;
    hit.normal = rot * normal;
    hit.collider = Ref<Collider>(const_cast<Collider*>(this));
    hit.rigidbody = AttachedRigidbody();
    hit.transform = Ref<Transform>(GetTransform());
    return true;
}

bool Collider::ContainsPoint(glm::vec3 worldPoint) const {
    const Transform& t = GetTransform();
    return detail::ShapeContains(Geometry(), glm::inverse(t.GetRotation()) * (worldPoint - t.GetPosition()));
}

void Collider::AppendWorldTriangles(std::vector<glm::vec3>& vertices, std::vector<int>& indices) const {
    const Transform& t = GetTransform();
    AppendGeometryTriangles(Geometry(), t.GetPosition(), t.GetRotation(), vertices, indices);
}

void AppendGeometryTriangles(const ColliderGeometry& geometry, glm::vec3 position, glm::quat rotation,
                             std::vector<glm::vec3>& vertices, std::vector<int>& indices) {
    // The buffers may already hold other shapes' vertices in world space; only those added from
    // here on are still local and need placing.
    const std::size_t first = vertices.size();
    detail::ShapeTriangles(geometry, vertices, indices);
    for (std::size_t i = first; i < vertices.size(); ++i) vertices[i] = position + rotation * vertices[i];
}

bool GeometryContains(const ColliderGeometry& geometry, glm::vec3 localPoint) {
    return detail::ShapeContains(geometry, localPoint);
}

void Collider::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->AddCollider(*this);
}

// The world keeps a reference to the removed collider for its pending exit events, which go out in
// a later step.
void Collider::OnDisable() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->RemoveCollider(*this);
}

} // namespace engine
