#pragma once
#include <mutex>
#include <string>
#include <typeinfo>
#include <typeindex>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "foundation/Orvex.h"

/// The running engine's one T, found and never made: the cached one while it lives, else the
/// first active T in the loaded scenes, which is then cached. Null when there is none or no
/// engine runs. For holders that another class makes (the tables on the game-server client).
template <class T>
engine::Ref<T> FindSingleton() {
    engine::Engine* engine = engine::Engine::Current();
    if (!engine) return {};
    engine::RefId& slot = engine->SingletonSlot(typeid(T));
    engine::Ref<T> held = engine::Ref<T>::FromId(slot);
    if (held && !held->IsDestroyed()) return held;
    held = engine::FindObjectOfType<T>();
    if (held) slot = held.Id();
    return held;
}

/// `FindSingleton`, else a new T on a new object `objectName` kept across scene loads: for the
/// long-lived services that the game names by an object of their own (`X_Client`,
/// `PlatformScript`). Null without a running engine.
template <class T>
engine::Ref<T> FindOrCreateSingleton(const char* objectName) {
    if (engine::Ref<T> found = FindSingleton<T>()) return found;
    engine::Engine* engine = engine::Engine::Current();
    if (!engine) return {};
    const engine::Ref<engine::GameObject> go = engine::GameObject::Create(objectName);
    engine::DontDestroyOnLoad(*go);
    const engine::Ref<T> made = go->template AddComponent<T>();
    engine->SingletonSlot(typeid(T)) = made.Id();
    return made;
}

/// Base of the scene-wide managers (`GameManager`, `UIManager`, `DataManager` ...): `Instance`
/// finds the one component of type T in the loaded scenes or creates an object for it that
/// survives scene loads. The instance is cached by the running engine, so a restarted engine
/// starts afresh.
template <class T>
class SceneSingleton : public engine::Component {
public:
    /// The one T: the cached one while it lives, else the first active T in the scenes, else a
    /// new object "(singleton) T" kept across scene loads. Null without a running engine, and
    /// null (with an error line) once the instance was destroyed while the app quits.
    static engine::Ref<T> Instance();

    /// True once T's instance was destroyed while the app quits; it never becomes false again.
    static bool ApplicationIsQuitting();

    static std::string TypeName() { return engine::ReadableTypeName(typeid(T)); }

private:
    // Guards find-or-create; recursive because T's Awake may ask for Instance while it is made.
    static inline std::recursive_mutex _lock;
};

template <class T>
bool SceneSingleton<T>::ApplicationIsQuitting() {
    engine::Engine* engine = engine::Engine::Current();
    if (!engine || !engine->IsQuitting()) return false;
    const engine::RefId held = engine->SingletonSlot(typeid(T));
    if (held.IsNull()) return false;
    // An instance existed; gone or destroyed now that the app quits means it went down with it.
    const engine::Ref<T> instance = engine::Ref<T>::FromId(held);
    return !instance || instance->IsDestroyed();
}

template <class T>
engine::Ref<T> SceneSingleton<T>::Instance() {
    engine::Engine* engine = engine::Engine::Current();
    if (!engine) return {};
    if (ApplicationIsQuitting()) {
        Orvex::LogError("[Singleton] Instance '" + TypeName() +
                        "' already destroyed on application quit. Won't create again - returning null.");
        return {};
    }
    std::lock_guard lock(_lock);
    engine::RefId& slot = engine->SingletonSlot(typeid(T));
    engine::Ref<T> held = engine::Ref<T>::FromId(slot);
    if (held && !held->IsDestroyed()) return held;

    const std::vector<engine::Ref<T>> found = engine::FindObjectsOfType<T>();
    if (found.size() > 1) {
        held = found.front();
        engine::DontDestroyOnLoad(held->GetGameObject());
    } else if (found.size() == 1) {
        held = found.front();
    } else {
        const engine::Ref<engine::GameObject> go = engine::GameObject::Create("(singleton) " + TypeName());
        engine::DontDestroyOnLoad(*go);
        held = go->template AddComponent<T>();
    }
    slot = held.Id();
    return held;
}
