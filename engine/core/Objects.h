#pragma once
// Copies of live objects and lookups over every object of a type.
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

/// Copies `original` with its children and components (declared fields copied), under `parent`
/// keeping the local placement. References inside the copy that pointed into the original now
/// point at the copies; references to outside objects are kept. Awake and OnEnable run once the
/// whole copy exists.
Ref<GameObject> Instantiate(const GameObject& original, Ref<Transform> parent = {});

/// Copies the object of `component` and returns the copy's matching component.
template <class T>
    requires std::is_base_of_v<Component, T>
Ref<T> Instantiate(const T& component, Ref<Transform> parent = {}) {
    const GameObject& go = component.GetGameObject();
    std::size_t index = 0;
    for (; index < go.Components().size(); ++index)
        if (go.Components()[index] == &component) break;
    Ref<GameObject> copy = Instantiate(go, parent);
    if (!copy || index >= copy->Components().size()) return {};
    return Ref<T>(static_cast<T*>(copy->Components()[index]));
}

template <class T>
std::vector<Ref<T>> FindObjectsOfType(bool includeInactive = false) {
    std::vector<Ref<T>> out;
    if (Engine* engine = Engine::Current()) {
        engine->ForEachComponent([&](Component& c) {
            if (c.IsDestroyed() || (!includeInactive && !c.IsActiveAndEnabled())) return;
            if (auto* t = dynamic_cast<T*>(&c)) out.emplace_back(t);
        });
    }
    return out;
}

template <class T>
Ref<T> FindObjectOfType(bool includeInactive = false) {
    Ref<T> found;
    if (Engine* engine = Engine::Current()) {
        engine->ForEachComponent([&](Component& c) {
            if (found || c.IsDestroyed() || (!includeInactive && !c.IsActiveAndEnabled())) return;
            if (auto* t = dynamic_cast<T*>(&c)) found = Ref<T>(t);
        });
    }
    return found;
}

} // namespace engine
