/*
 * Stores placement relative to the parent and works out world values on demand by climbing the
 * parent chain, so a world read costs more the deeper the object sits. World setters convert back
 * to local values and bump the version. Changes of parent or sibling order keep one list in step,
 * the parent's children or the engine's roots, and are also counted on the root of the tree.
 */
#include "engine/core/Transform.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
// `fmod` keeps the sign, so -90 becomes 270 by adding a turn. Angles a hair under 360 snap to 0:
// -0.0001 would otherwise read as 359.9999.
float NormalizeDegrees(float d) {
    d = std::fmod(d, 360.0f);
    if (d < 0.0f) d += 360.0f;
    if (d >= 359.9995f) d = 0.0f;
    return d;
}

// The rightmost factor acts first. `ToEuler` is derived from this exact product, so the two must
// change together.
glm::quat FromEuler(glm::vec3 degrees) {
    const glm::vec3 r = glm::radians(degrees);
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

// Pitch comes from an arcsine and so lies within 90 degrees of level. Other inputs read back as an
// equal rotation with different numbers: (120, 0, 0) returns about (60, 180, 180).
glm::vec3 ToEuler(glm::quat q) {
    // Inverse of Y * X * Z; glm matrices are column-major (m[column][row]).
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // Rounding can push the sine slightly past 1, where `asin` would give NaN.
    const float sx = glm::clamp(-m[2][1], -1.0f, 1.0f);
    const float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking almost straight up or down, yaw and roll turn about the same axis and only their
        // combination is known. Roll is set to 0 and yaw takes it all: (90, 30, 10) reads back as
        // about (90, 20, 0).
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {NormalizeDegrees(glm::degrees(x)), NormalizeDegrees(glm::degrees(y)), NormalizeDegrees(glm::degrees(z))};
}
} // namespace

// A point is scaled first, then rotated, then moved: with scale 2 and position x = 5, local x = 1
// lands at 7.
glm::mat4 Transform::LocalMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition);
    m *= glm::mat4_cast(localRotation);
    return glm::scale(m, localScale);
}

glm::mat4 Transform::LocalToWorldMatrix() const {
    return parent ? parent->LocalToWorldMatrix() * LocalMatrix() : LocalMatrix();
}

glm::mat4 Transform::WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }

glm::vec3 Transform::GetPosition() const {
    return parent ? parent->TransformPoint(localPosition) : localPosition;
}

// The parent's whole matrix is undone, scale included: under a parent at x = 10 with scale 2,
// world x = 14 is stored as 2.
void Transform::SetPosition(glm::vec3 position) {
    localPosition = parent ? parent->InverseTransformPoint(position) : position;
    MarkChanged();
}

glm::quat Transform::GetRotation() const {
    return parent ? parent->GetRotation() * localRotation : localRotation;
}

// World rotation is parent times local, so the parent's inverse goes on the left.
void Transform::SetRotation(glm::quat rotation) {
    localRotation = parent ? glm::inverse(parent->GetRotation()) * rotation : rotation;
    MarkChanged();
}

glm::vec3 Transform::GetEulerAngles() const { return ToEuler(GetRotation()); }
void Transform::SetEulerAngles(glm::vec3 degrees) { SetRotation(FromEuler(degrees)); }
glm::vec3 Transform::GetLocalEulerAngles() const { return ToEuler(localRotation); }
void Transform::SetLocalEulerAngles(glm::vec3 degrees) {
    localRotation = FromEuler(degrees);
    MarkChanged();
}

// Multiplies axis by axis and ignores rotation, so it is only approximate for a rotated child of
// an unevenly scaled parent.
glm::vec3 Transform::GetLossyScale() const {
    return parent ? parent->GetLossyScale() * localScale : localScale;
}

glm::vec3 Transform::Forward() const { return GetRotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::Right() const { return GetRotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::Up() const { return GetRotation() * glm::vec3(0, 1, 0); }

glm::vec3 Transform::TransformPoint(glm::vec3 p) const { return glm::vec3(LocalToWorldMatrix() * glm::vec4(p, 1.0f)); }
glm::vec3 Transform::InverseTransformPoint(glm::vec3 p) const {
    return glm::vec3(WorldToLocalMatrix() * glm::vec4(p, 1.0f));
}
// Uses rotation alone: position and scale have no effect, and the length is kept.
glm::vec3 Transform::TransformDirection(glm::vec3 d) const { return GetRotation() * d; }
glm::vec3 Transform::InverseTransformDirection(glm::vec3 d) const { return glm::inverse(GetRotation()) * d; }

// `delta` is in world lengths even for `SELF`, which only turns it. Under a parent scaled by 2, a
// step of 1 changes the local position by 0.5.
void Transform::Translate(glm::vec3 delta, Space space) {
    if (space == Space::SELF) delta = TransformDirection(delta);
    SetPosition(GetPosition() + delta);
}

void Transform::Rotate(glm::vec3 eulerDegrees, Space space) {
    const glm::quat r = FromEuler(eulerDegrees);
    if (space == Space::SELF) {
        // Multiplying on the right turns about the object's own axes; the world branch multiplies
        // on the left.
        localRotation = localRotation * r;
        MarkChanged();
    } else {
        SetRotation(r * GetRotation());
    }
}

void Transform::Rotate(glm::vec3 axis, float degrees, Space space) {
    // A zero axis cannot be normalized; the call then changes nothing.
    if (glm::length(axis) < 1e-6f) return;
    const glm::quat r = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    if (space == Space::SELF) {
        localRotation = localRotation * r;
        MarkChanged();
    } else {
        SetRotation(r * GetRotation());
    }
}

void Transform::LookAt(glm::vec3 target, glm::vec3 worldUp) {
    const glm::vec3 dir = target - GetPosition();
    if (glm::length(dir) < 1e-6f) return;
    glm::vec3 up = worldUp;
    // An up vector nearly parallel to the view direction fixes no roll, as when looking straight
    // down with the default up, so +Z stands in.
    if (std::abs(glm::dot(glm::normalize(dir), glm::normalize(up))) > 0.9999f) up = glm::vec3(0, 0, 1);
    SetRotation(glm::quatLookAtLH(glm::normalize(dir), up));
}

// The object counts as a child of itself, which is how `SetParent` also refuses to put it under
// itself.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent) {
        if (t == &other) return true;
    }
    return false;
}

void Transform::MarkHierarchyChanged() {
    Transform* t = this;
    while (t->parent) t = t->parent;
    ++t->hierarchyVersion;
}

Ref<Transform> Transform::Root() const {
    const Transform* t = this;
    while (t->parent) t = t->parent;
    return Ref<Transform>(const_cast<Transform*>(t));
}

bool Transform::SetParent(Ref<Transform> newParentRef, bool worldPositionStays) {
    Transform* newParent = newParentRef.Get();
    if (newParent == parent) return true;
    if (IsDestroyed()) return false;
    if (newParent && (newParent->IsDestroyed() || newParent->IsChildOf(*this))) {
        LogError(DebugName() + ": cannot be parented under " + newParent->DebugName() +
                 " (destroyed, or inside its own subtree)");
        return false;
    }
    Engine* engine = Engine::Current();
    // Read before relinking, since these values depend on the old parent chain.
    const glm::vec3 worldPos = GetPosition();
    const glm::quat worldRot = GetRotation();
    const glm::vec3 worldScale = GetLossyScale();

    GameObject& go = GetGameObject();
    // Counts the change on the old tree's root while the link still leads there. The second call,
    // after relinking, reaches the new root.
    MarkHierarchyChanged();
    if (parent) std::erase(parent->children, this);
    else engine->RemoveRoot(go);
    parent = newParent;
    if (parent) parent->children.push_back(this);
    else engine->AddRoot(go);

    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        // World scale 6 under a parent of 2 becomes local 3. An axis where the parent's scale is 0
        // keeps the world value instead of dividing.
        const glm::vec3 parentScale = parent ? parent->GetLossyScale() : glm::vec3(1.0f);
        localScale = glm::vec3(parentScale.x != 0 ? worldScale.x / parentScale.x : worldScale.x,
                               parentScale.y != 0 ? worldScale.y / parentScale.y : worldScale.y,
                               parentScale.z != 0 ? worldScale.z / parentScale.z : worldScale.z);
    }
    MarkChanged();
    engine->NoteStructureChange();
    MarkHierarchyChanged();
    // A root has no parent that could be inactive, so it passes true.
    go.UpdateActiveInHierarchy(parent ? parent->GetGameObject().ActiveInHierarchy() : true);
    return true;
}

Ref<Transform> Transform::GetChild(int index) const {
    if (index < 0 || index >= static_cast<int>(children.size())) return {};
    return Ref<Transform>(children[static_cast<std::size_t>(index)]);
}

// Takes the first living child with a matching name at each level and never goes back to try a
// later namesake. An empty path returns this object.
Ref<Transform> Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (const Transform* child : current->children) {
            if (!child->IsDestroyed() && child->GetGameObject().name == part) {
                next = child;
                break;
            }
        }
        if (!next) return {};
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return Ref<Transform>(const_cast<Transform*>(current));
}

int Transform::GetSiblingIndex() const {
    if (parent) {
        for (std::size_t i = 0; i < parent->children.size(); ++i)
            if (parent->children[i] == this) return static_cast<int>(i);
        return 0;
    }
    return Engine::Current()->RootIndex(GetGameObject());
}

void Transform::SetSiblingIndex(int index) {
    if (parent) {
        auto& list = parent->children;
        // Removed first, so `index` counts positions without this object: moving A to 1 in [A, B,
        // C] gives [B, A, C].
        std::erase(list, this);
        index = std::clamp(index, 0, static_cast<int>(list.size()));
        list.insert(list.begin() + index, this);
    } else {
        Engine* engine = Engine::Current();
        engine->RemoveRoot(GetGameObject());
        engine->InsertRoot(GetGameObject(), index);
    }
    MarkChanged();
    MarkHierarchyChanged();
}

// For a child, `SetSiblingIndex` clamps this oversized index to the end of the list.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

} // namespace engine
