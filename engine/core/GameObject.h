#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

class Transform;
class GameObject;

/// A game object's name. Reads as the `std::string` it is; assigning a new one keeps the engine's
/// index by name in step (so `GameObject::Find` sees renames). Change it by assigning a whole
/// name: the string's own editing calls are closed.
class ObjectName : public std::string {
public:
    ObjectName(const ObjectName&) = delete;
    ObjectName& operator=(const ObjectName& other) { return *this = std::string(other); }
    ObjectName& operator=(std::string value);
    ObjectName& operator=(const char* value) { return *this = std::string(value); }
    ObjectName& operator=(std::string_view value) { return *this = std::string(value); }

private:
    friend class GameObject;
    friend class Engine;
    explicit ObjectName(GameObject& owner) : owner(&owner) {}
    using std::string::append;
    using std::string::assign;
    using std::string::clear;
    using std::string::erase;
    using std::string::insert;
    using std::string::operator+=;
    using std::string::pop_back;
    using std::string::push_back;
    using std::string::replace;
    using std::string::resize;
    using std::string::swap;
    GameObject* owner;
};

/// A scene object: a name, a tag, an active flag, a transform, ordered children and components.
class GameObject final : public Object {
public:
    ObjectName name{*this};
    std::string tag = "Untagged";
    int layer = 0;

    /// A new active object at the scene root, or under `parent` (keeping its local placement).
    static Ref<GameObject> Create(std::string name, Ref<Transform> parent = {});
    /// The same with a chosen transform type, a registered `Transform` subclass (`RectTransform`
    /// for screen objects).
    static Ref<GameObject> Create(std::string name, Ref<Transform> parent, const TypeInfo& transformType);
    /// An object by path from a root ("Canvas/Frame/Title"), active objects only.
    static Ref<GameObject> Find(std::string_view path);
    /// Every active object with `tag`.
    static std::vector<Ref<GameObject>> FindGameObjectsWithTag(std::string_view tag);

    Transform& GetTransform() const { return *transform; }
    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const { return activeInHierarchy && !IsDestroyed(); }
    /// Activating runs Awake/OnEnable on components (parents before children); deactivating runs
    /// OnDisable and stops the routines hosted on this object and its children.
    void SetActive(bool value);
    bool CompareTag(std::string_view value) const { return tag == value; }

    template <class T>
    Ref<T> AddComponent() {
        return Ref<T>(static_cast<T*>(AddComponent(detail::TypeInfoOf<T>())));
    }
    /// Adds a component of a registered type (templates create components by type name).
    Component* AddComponent(const TypeInfo& type);

    template <class T>
    Ref<T> GetComponent() const {
        for (Component* c : components) {
            if (c->IsDestroyed()) continue;
            if (auto* t = ComponentCast<T>(c)) return Ref<T>(t);
        }
        return {};
    }
    template <class T>
    std::vector<Ref<T>> GetComponents() const {
        std::vector<Ref<T>> out;
        for (Component* c : components) {
            if (c->IsDestroyed()) continue;
            if (auto* t = ComponentCast<T>(c)) out.emplace_back(t);
        }
        return out;
    }
    /// Depth first, this object included; inactive objects only when asked.
    template <class T>
    Ref<T> GetComponentInChildren(bool includeInactive = false) const {
        Ref<T> found;
        VisitHierarchy(includeInactive, [&](const GameObject& go) {
            if (!found) found = go.GetComponent<T>();
            return !found;
        });
        return found;
    }
    template <class T>
    std::vector<Ref<T>> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<Ref<T>> out;
        VisitHierarchy(includeInactive, [&](const GameObject& go) {
            for (auto& r : go.GetComponents<T>()) out.push_back(r);
            return true;
        });
        return out;
    }
    template <class T>
    Ref<T> GetComponentInParent() const;

    const std::vector<Component*>& Components() const { return components; }
    /// Path from the root, names joined by '/'.
    std::string Path() const;
    std::string DebugName() const override { return Path(); }
    bool IsPersistent() const { return persistent; }

private:
    friend class Engine;
    friend class Transform;
    friend class Component;
    friend class ObjectName;
    GameObject() { isGameObject = true; }

    // visitor returns false to stop the walk
    template <class F>
    bool VisitHierarchy(bool includeInactive, F&& visitor) const;
    void UpdateActiveInHierarchy(bool parentActive);

    Transform* transform = nullptr;
    std::vector<Component*> components;
    bool activeSelf = true;
    bool activeInHierarchy = false;
    bool persistent = false;   // kept across scene loads
    bool unlinking = false;    // being freed: its parent's list drops it
    std::uint32_t rootIndex = 0;   // place in the engine's root list while a root
};

} // namespace engine

#include "engine/core/Transform.h"

namespace engine {

template <class F>
bool GameObject::VisitHierarchy(bool includeInactive, F&& visitor) const {
    if (IsDestroyed() || (!includeInactive && !ActiveInHierarchy())) return true;
    if (!visitor(*this)) return false;
    for (Transform* child : transform->Children()) {
        if (!child->GetGameObject().VisitHierarchy(includeInactive, visitor)) return false;
    }
    return true;
}

template <class T>
Ref<T> GameObject::GetComponentInParent() const {
    for (const Transform* t = transform; t; t = t->ParentPtr()) {
        if (auto r = t->GetGameObject().GetComponent<T>()) return r;
    }
    return {};
}

template <class T>
Ref<T> Component::GetComponent() const {
    return gameObject->GetComponent<T>();
}

} // namespace engine
