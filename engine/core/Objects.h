#pragma once
// Copies of live objects and lookups over every object of a type.
#include <algorithm>
#include <cstdint>
#include <utility>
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

namespace detail {
/// Calls `fn(creationSeq, component)` for every component that is a `T` and not destroyed
/// (active and enabled unless `includeInactive`), from the engine's lists by type: one list for
/// each type that is a `T`, each in creation order.
template <class T, class F>
void ForEachOfKind(bool includeInactive, F&& fn) {
    Engine* engine = Engine::Current();
    if (!engine) return;
    engine->ForEachTypeList([&](const TypeInfo& type, const KeyedList<Component>& list) {
        for (std::size_t i = 0; i < list.Size(); ++i) {
            Component* c = list[i];
            if (!c) continue;
            if (!IsKindOf<T>(type, *c)) return;
            if (c->IsDestroyed() || (!includeInactive && !c->IsActiveAndEnabled())) continue;
            fn(list.Entries()[i].key.seq, *c);
        }
    });
}
} // namespace detail

/// Every component that is a `T`, in creation order.
template <class T>
std::vector<Ref<T>> FindObjectsOfType(bool includeInactive = false) {
    std::vector<std::pair<std::uint64_t, T*>> found;
    bool sorted = true;
    detail::ForEachOfKind<T>(includeInactive, [&](std::uint64_t seq, Component& c) {
        if (!found.empty() && seq < found.back().first) sorted = false;
        found.emplace_back(seq, ComponentCast<T>(&c));
    });
    // Several types that are `T`s: their lists interleave in creation order.
    if (!sorted) std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Ref<T>> out;
    out.reserve(found.size());
    for (const auto& entry : found) out.emplace_back(entry.second);
    return out;
}

/// The first `T` in creation order.
template <class T>
Ref<T> FindObjectOfType(bool includeInactive = false) {
    T* best = nullptr;
    std::uint64_t bestSeq = 0;
    detail::ForEachOfKind<T>(includeInactive, [&](std::uint64_t seq, Component& c) {
        if (!best || seq < bestSeq) {
            best = ComponentCast<T>(&c);
            bestSeq = seq;
        }
    });
    return Ref<T>(best);
}

} // namespace engine
