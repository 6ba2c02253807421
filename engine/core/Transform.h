#pragma once
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace engine {

enum class Space { SELF, WORLD };

/// Position, rotation and scale of an object, and its place in the hierarchy. Siblings are kept
/// in order; for screen objects the order is the draw order.
class Transform : public Component {
public:
    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale{1.0f};

    glm::vec3 GetPosition() const;
    void SetPosition(glm::vec3 position);
    glm::quat GetRotation() const;
    void SetRotation(glm::quat rotation);
    /// Degrees, applied Z then X then Y (roll, then pitch, then yaw).
    glm::vec3 GetEulerAngles() const;
    void SetEulerAngles(glm::vec3 degrees);
    glm::vec3 GetLocalEulerAngles() const;
    void SetLocalEulerAngles(glm::vec3 degrees);
    glm::vec3 GetLossyScale() const;

    glm::vec3 Forward() const;   // +Z
    glm::vec3 Right() const;     // +X
    glm::vec3 Up() const;        // +Y

    glm::mat4 LocalMatrix() const;
    glm::mat4 LocalToWorldMatrix() const;
    glm::mat4 WorldToLocalMatrix() const;
    glm::vec3 TransformPoint(glm::vec3 p) const;
    glm::vec3 InverseTransformPoint(glm::vec3 p) const;
    glm::vec3 TransformDirection(glm::vec3 d) const;
    glm::vec3 InverseTransformDirection(glm::vec3 d) const;

    void Translate(glm::vec3 delta, Space space = Space::SELF);
    void Rotate(glm::vec3 eulerDegrees, Space space = Space::SELF);
    void Rotate(glm::vec3 axis, float degrees, Space space = Space::SELF);
    void LookAt(glm::vec3 target, glm::vec3 worldUp = {0.0f, 1.0f, 0.0f});

    Ref<Transform> GetParent() const { return Ref<Transform>(parent); }
    Transform* ParentPtr() const { return parent; }
    /// Re-parents; `worldPositionStays` keeps the world placement, otherwise the local one.
    /// Refuses a parent inside this object's own subtree.
    bool SetParent(Ref<Transform> newParent, bool worldPositionStays = true);
    int ChildCount() const { return static_cast<int>(children.size()); }
    /// The child at `index`, or null when out of range.
    Ref<Transform> GetChild(int index) const;
    /// A descendant by relative path ("Frame/Sliders/BGM"), inactive ones included.
    Ref<Transform> Find(std::string_view path) const;
    const std::vector<Transform*>& Children() const { return children; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform& other) const;
    Ref<Transform> Root() const;

    /// Bumped on every change of local placement or parent; layout and physics compare it.
    std::uint64_t Version() const { return version; }
    void MarkChanged() { ++version; }
    /// Counted on the root: changes whenever the tree changes shape (objects or components added
    /// or destroyed, moves, sibling order, activation, enabling), so caches of a tree's shape
    /// (the screen layout's) know when to look again.
    std::uint64_t HierarchyVersion() const { return hierarchyVersion; }
    void MarkHierarchyChanged();

private:
    friend class Engine;
    friend class GameObject;
    Transform* parent = nullptr;
    std::vector<Transform*> children;
    std::uint64_t version = 0;
    std::uint64_t hierarchyVersion = 0;
};

} // namespace engine
namespace engine {
ENGINE_FIELDS(Transform, localPosition, localRotation, localScale)
} // namespace engine
