#pragma once
#include <typeinfo>
#include <typeindex>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"

/// The one long-lived T of the running engine: the cached one while it lives, else the first T
/// in the scenes, else a new object `name` with a T, kept across scene loads. Null without a
/// running engine. The cache is the engine's, so a restarted engine starts afresh.
template <class T>
engine::Ref<T> FindOrCreatePersistent(const char* name) {
    engine::Engine* engine = engine::Engine::Current();
    if (!engine) return {};
    engine::RefId& slot = engine->SingletonSlot(typeid(T));
    engine::Ref<T> found = engine::Ref<T>::FromId(slot);
    if (found && !found->IsDestroyed()) return found;
    found = engine::FindObjectOfType<T>();
    if (!found) {
        const engine::Ref<engine::GameObject> go = engine::GameObject::Create(name);
        engine::DontDestroyOnLoad(*go);
        found = go->AddComponent<T>();
    }
    slot = found.Id();
    return found;
}
