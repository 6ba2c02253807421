#pragma once
#include <typeinfo>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"

/// The one T of the running engine, for the app's long-lived services: the cached one while it
/// lives, else the first T in the scenes, else a new object `objectName` kept across scene loads.
/// Cached by the engine, so a restarted engine starts afresh. Null without a running engine.
template <class T>
engine::Ref<T> FindOrCreatePersistent(const char* objectName) {
    engine::Engine* engine = engine::Engine::Current();
    if (!engine) return {};
    engine::Ref<T> held = engine::Ref<T>::FromId(engine->SingletonSlot(typeid(T)));
    if (held && !held->IsDestroyed()) return held;
    held = engine::FindObjectOfType<T>();
    if (!held) {
        const engine::Ref<engine::GameObject> go = engine::GameObject::Create(objectName);
        engine::DontDestroyOnLoad(*go);
        held = go->AddComponent<T>();
    }
    engine->SingletonSlot(typeid(T)) = held.Id();
    return held;
}
