/*
 * Implements scene objects, their names and the calls components make through their owner.
 * Creation, lookup and attaching go through the current engine, and yield an empty result when
 * there is none. An active state is kept twice: the object's own flag, and a cached one combining
 * it with its parents', which SetActive pushes down the tree, telling the engine of each change on
 * the way.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"

namespace engine {

Ref<GameObject> GameObject::Create(std::string name, Ref<Transform> parent) {
    Engine* engine = Engine::Current();
    if (!engine) return {};
    return Ref<GameObject>(&engine->CreateGameObject(std::move(name), parent.Get()));
}

Ref<GameObject> GameObject::Create(std::string name, Ref<Transform> parent, const TypeInfo& transformType) {
    Engine* engine = Engine::Current();
    if (!engine) return {};
    return Ref<GameObject>(&engine->CreateGameObject(std::move(name), parent.Get(), true, &transformType));
}

// The text is replaced before OnRenamed runs, so the engine gets the old name as an argument and
// reads the new one from the object. An owner whose id does not resolve to this very object is
// renamed without that call.
ObjectName& ObjectName::operator=(std::string value) {
    std::string& self = *this;
    if (self == value) return *this;
    std::string old = std::move(self);
    self = std::move(value);
    Engine* engine = Engine::Current();
    if (engine && engine->Resolve(owner->GetRefId()) == owner) engine->OnRenamed(*owner, old);
    return *this;
}

Ref<GameObject> GameObject::Find(std::string_view path) {
    Engine* engine = Engine::Current();
    if (!engine || path.empty()) return {};
    if (path.front() == '/') path.remove_prefix(1);
    // "/Canvas/Frame/Title" loses its leading slash, so slash is 6: "Canvas" picks the root and
    // "Frame/Title" is left for Transform::Find.
    const std::size_t slash = path.find('/');
    // From the index by name: the first active root of that name in sibling order, and the first
    // active object of that name anywhere (creation order) for a bare name that is no root's.
    GameObject* rootObject = nullptr;
    GameObject* anywhere = nullptr;
    int rootIndex = 0;
    engine->ForEachNamed(path.substr(0, slash), [&](GameObject& go) {
        if (!go.ActiveInHierarchy()) return;
        if (!anywhere) anywhere = &go;
        if (go.transform->ParentPtr()) return;
        const int index = engine->RootIndex(go);
        // Matches need not arrive in sibling order, so the lowest index wins: a root at 4 gives
        // way to a later match at 1.
        if (!rootObject || index < rootIndex) {
            rootObject = &go;
            rootIndex = index;
        }
    });
    if (!rootObject) {
        if (slash != std::string_view::npos || !anywhere) return {};
        return Ref<GameObject>(anywhere);
    }
    Transform* root = rootObject->transform;
    if (slash == std::string_view::npos) return Ref<GameObject>(&root->GetGameObject());
    Ref<Transform> t = root->Find(path.substr(slash + 1));
    // The target's flag already includes its parents', so this one check covers the objects
    // between it and the root.
    if (!t || !t->GetGameObject().ActiveInHierarchy()) return {};
    return Ref<GameObject>(&t->GetGameObject());
}

std::vector<Ref<GameObject>> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<Ref<GameObject>> out;
    Engine* engine = Engine::Current();
    if (!engine) return out;
    // Matching on the Transform keeps an object with several components from being listed once for
    // each.
    engine->ForEachComponent([&](Component& c) {
        if (ComponentCast<Transform>(&c) && !c.IsDestroyed() && c.GetGameObject().tag == tag &&
            c.GetGameObject().ActiveInHierarchy())
            out.emplace_back(&c.GetGameObject());
    });
    return out;
}

void GameObject::SetActive(bool value) {
    if (activeSelf == value || IsDestroyed()) return;
    activeSelf = value;
    transform->MarkHierarchyChanged();
    const Transform* parent = transform->ParentPtr();
    // A root counts as having an active parent. Under an inactive parent only activeSelf changes,
    // and no hook runs.
    UpdateActiveInHierarchy(parent ? parent->GetGameObject().ActiveInHierarchy() : true);
}

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
    const bool now = activeSelf && parentActive && !IsDestroyed();
    // Children depend on this object only through the combined flag, so if it stays the same the
    // whole subtree can be skipped.
    if (now == activeInHierarchy) return;
    activeInHierarchy = now;
    Engine::Current()->OnHierarchyActiveChanged(*this, now);
    // A hook above may have changed the flags again; children follow what holds now.
    const bool forChildren = ActiveInHierarchy();
    // Iterates over a copy because hooks run during the loop may change the child list.
    const std::vector<Transform*> snapshot = transform->Children();
    for (Transform* child : snapshot) {
        if (!child->IsDestroyed()) child->GetGameObject().UpdateActiveInHierarchy(forChildren);
    }
}

Component* GameObject::AddComponent(const TypeInfo& type) {
    Engine* engine = Engine::Current();
    if (!engine) return nullptr;
    return engine->AttachComponent(*this, type);
}

std::string GameObject::Path() const {
    std::string path = name;
    // Builds from the leaf up: "Title", "Frame/Title", "Canvas/Frame/Title".
    for (const Transform* t = transform ? transform->ParentPtr() : nullptr; t; t = t->ParentPtr()) {
        path = t->GetGameObject().name + "/" + path;
    }
    return path;
}

Transform& Component::GetTransform() const { return gameObject->GetTransform(); }
Ref<GameObject> Component::GameObjectRef() const { return Ref<GameObject>(gameObject); }
const std::string& Component::GetTag() const { return gameObject->tag; }
bool Component::CompareTag(std::string_view value) const { return gameObject->tag == value; }

void Component::SetEnabled(bool value) {
    if (enabled == value) return;
    enabled = value;
    // The flag can also be set before the component has an owner, when there is no transform to
    // mark.
    if (gameObject) gameObject->GetTransform().MarkHierarchyChanged();
    if (Engine* engine = Engine::Current()) {
        engine->NoteStructureChange();
        engine->OnComponentEnabledChanged(*this);
    }
}

bool Component::IsActiveAndEnabled() const {
    return enabled && !IsDestroyed() && gameObject->ActiveInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine, std::string group) {
    // The engine:: prefix is needed: the member of the same name hides the free function.
    return engine::StartRoutine(*this, std::move(routine), std::move(group));
}

void Component::StopRoutines(std::string_view group) { engine::StopRoutines(*this, group); }
void Component::StopAllRoutines() { engine::StopAllRoutines(*this); }

// Works without an owner or type, giving "? (?)" when both are null.
std::string Component::DebugName() const {
    return (gameObject ? gameObject->Path() : std::string("?")) + " (" + (typeInfo ? typeInfo->name : "?") + ")";
}

} // namespace engine
