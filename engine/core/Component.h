#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/ComponentMemory.h"
#include "engine/core/Ref.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;
struct TypeInfo;
class Routine;
struct RoutineHandle;

/// Hooks a component type overrides; each frame phase iterates only the components whose type
/// overrides its hook, and physics sends contact events only to those that override theirs.
enum HookBits : std::uint32_t {
    HOOK_UPDATE = 1u << 0,
    HOOK_FIXED_UPDATE = 1u << 1,
    HOOK_LATE_UPDATE = 1u << 2,
    HOOK_TRIGGER_ENTER = 1u << 3,
    HOOK_TRIGGER_STAY = 1u << 4,
    HOOK_TRIGGER_EXIT = 1u << 5,
    HOOK_COLLISION_ENTER = 1u << 6,
    HOOK_COLLISION_STAY = 1u << 7,
    HOOK_COLLISION_EXIT = 1u << 8,
};
/// The hooks the frame phases run (the others are called by the systems that raise them).
inline constexpr std::uint32_t FRAME_HOOKS = HOOK_UPDATE | HOOK_FIXED_UPDATE | HOOK_LATE_UPDATE;

/// Behaviour attached to a `GameObject`. Hooks follow the usual life cycle: `Awake` once when the
/// object is first active, `OnEnable`/`OnDisable` each time it becomes active and enabled or stops
/// being so, `Start` before its first update, `OnDestroy` once when it is freed.
class Component : public Object {
public:
    // Components of one size share blocks (engine/core/ComponentMemory.h).
    static void* operator new(std::size_t size) { return detail::AllocateComponent(size); }
    static void operator delete(void* memory, std::size_t size) noexcept { detail::FreeComponent(memory, size); }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void OnApplicationFocus(bool focused) { (void)focused; }
    virtual void OnApplicationQuit() {}

    GameObject& GetGameObject() const { return *gameObject; }
    Transform& GetTransform() const;
    Ref<GameObject> GameObjectRef() const;
    const std::string& GetTag() const;
    bool CompareTag(std::string_view tag) const;

    bool IsEnabled() const { return enabled; }
    void SetEnabled(bool value);
    /// Enabled, its object active in the hierarchy, and not destroyed.
    bool IsActiveAndEnabled() const;

    template <class T>
    Ref<T> GetComponent() const;

    /// Starts a routine hosted by this component (see `engine::StartRoutine`).
    RoutineHandle StartRoutine(Routine routine, std::string group = {});
    void StopRoutines(std::string_view group);
    void StopAllRoutines();

    const TypeInfo& GetTypeInfo() const { return *typeInfo; }
    std::string DebugName() const override;

private:
    friend class GameObject;
    friend class Engine;
    friend class Scene;
    GameObject* gameObject = nullptr;
    const TypeInfo* typeInfo = nullptr;
    std::uint64_t creationSeq = 0;
    bool enabled = true;
    bool awoken = false;
    bool started = false;
    bool enabledCalled = false;   // OnEnable delivered without a matching OnDisable yet
    bool startQueued = false;
    bool inHookLists = false;   // joined the update lists of the hooks it has
    bool freeing = false;       // freed with many others: the lists drop it in one pass
};

} // namespace engine
