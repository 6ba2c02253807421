#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Action.h"
#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/KeyedList.h"
#include "engine/core/Log.h"
#include "engine/core/SlotTable.h"
#include "engine/core/Time.h"
#include "engine/core/TypeNumber.h"

namespace engine {

class Component;
class GameObject;
class Object;
class Transform;
class Scheduler;
class SceneManager;
class TypeRegistry;
class Random;
class PlayerPrefs;
class ProtectedStore;
class Resources;
class DeviceInfo;
class Screen;
class Input;
struct DeviceProfile;
class QualitySettings;
class FrameRateSettings;
class Configuration;

/// How the engine starts. The app fills it from the command line; tests pin everything.
struct EngineOptions {
    bool headless = true;
    std::string dataDir;      // stored settings; empty: the XDG data folder
    std::string assetsDir;    // empty: the assets folder the build was configured with
    std::string configFile;   // optional JSON that overrides assets/config.json
    std::uint64_t seed = 0;   // 0: a random seed
    std::unique_ptr<FrameClock> frameClock;         // null: steady clock
    std::unique_ptr<CalendarClock> calendarClock;   // null: system calendar
    std::shared_ptr<const DeviceProfile> deviceProfile;   // null: read from the system
    LogLevel echoLevel = LogLevel::INFO;
};

enum class Shutdown { CLEAN, CRASH };

/// The services every engine the app runs has. The composition root (engine/runtime) makes them
/// and owns them; they outlive every object and every other system.
struct EngineServices {
    PlayerPrefs* prefs = nullptr;
    ProtectedStore* protectedStore = nullptr;
    Resources* resources = nullptr;
    DeviceInfo* deviceInfo = nullptr;
    Screen* screen = nullptr;
    Input* input = nullptr;
    QualitySettings* quality = nullptr;
    FrameRateSettings* frameRate = nullptr;
};

/// The engine: object table, frame loop, routines, scenes, and the services and systems that the
/// composition root installs. One runs at a time in a process; game code reaches it through the
/// engine's free functions and singletons.
class Engine {
public:
    /// Adds the services and systems of an engine; called once at the end of the constructor.
    using Installer = void (*)(Engine& engine);

    /// `install` is `InstallStandardSystems` (engine/runtime) for every engine the app, its tests
    /// and tools run; null leaves the core alone (no services: their getters must not be called).
    Engine(EngineOptions options, Installer install);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The running engine, or null.
    static Engine* Current();

    /// One frame, with the frame clock's time since the previous frame.
    void RunFrame();
    /// Runs frames until `Application::Quit` or, when `maxFrames` >= 0, that many frames.
    void Run(std::int64_t maxFrames = -1);
    bool QuitRequested() const { return quitRequested; }
    /// Skips the clean shutdown (quit hooks, saving settings): what a crash leaves behind.
    void SetShutdown(Shutdown mode) { shutdownMode = mode; }

    // Owned parts.
    LogCapture& GetLog() { return log; }
    Scheduler& GetScheduler() { return *scheduler; }
    SceneManager& GetScenes() { return *scenes; }
    TypeRegistry& GetTypes() { return *types; }
    Random& GetRandom() { return *random; }
    // Services.
    PlayerPrefs& GetPrefs() { return *services.prefs; }
    ProtectedStore& GetProtectedStore() { return *services.protectedStore; }
    Resources& GetResources() { return *services.resources; }
    DeviceInfo& GetDeviceInfo() { return *services.deviceInfo; }
    Screen& GetScreen() { return *services.screen; }
    Input& GetInput() { return *services.input; }
    QualitySettings& GetQuality() { return *services.quality; }
    FrameRateSettings& GetFrameRate() { return *services.frameRate; }
    /// Called by the installer, before the first system that uses a service is added.
    void SetServices(const EngineServices& provided) { services = provided; }
    TimeState& GetTime() { return time; }
    FrameClock& GetFrameClock() { return *frameClock; }
    CalendarClock& GetCalendarClock() { return *calendarClock; }
    const EngineOptions& Options() const { return options; }
    const std::string& DataDir() const { return dataDir; }
    const std::string& AssetsDir() const { return assetsDir; }
    bool IsHeadless() const { return options.headless; }
    /// Merged configuration: assets/config.json, the data folder's config.json, --config, then
    /// environment variables.
    const nlohmann::json& Config() const;
    /// The same with typed access by dotted path and the secret marks.
    const Configuration& GetConfiguration() const { return *configuration; }

    /// Adds a system; it takes part in every frame from the next phase on.
    template <class T>
    T& AddSystem(std::unique_ptr<T> system) {
        T& ref = *system;
        systemsByType.emplace_back(detail::TypeNumber<T>(), system.get());
        // Only systems that look at destroyed objects hear of each one.
        if constexpr (!std::is_same_v<decltype(&T::OnDestroyed), void (EngineSystem::*)(Object&)>)
            destroyListeners.push_back(system.get());
        systems.push_back(std::move(system));
        return ref;
    }
    template <class T>
    T* GetSystem() const {
        const std::uint32_t type = detail::TypeNumber<T>();
        for (const auto& [number, ptr] : systemsByType)
            if (number == type) return static_cast<T*>(ptr);
        return nullptr;
    }
    /// Runs `task` on the main thread at the next delivery point. Safe from any thread.
    void Post(std::function<void()> task);
    /// Calls every system's settle barrier (tests).
    void Settle();

    // Object model, used by GameObject, Component and Instantiate.
    /// `transformType` chooses the transform (a registered `Transform` subclass such as
    /// `RectTransform`); null gives a plain `Transform`.
    GameObject& CreateGameObject(std::string name, Transform* parent, bool active = true,
                                 const TypeInfo* transformType = nullptr);
    Component* AttachComponent(GameObject& go, const struct TypeInfo& type);
    void Destroy(Object& object);
    void OnHierarchyActiveChanged(GameObject& go, bool nowActive);
    void OnComponentEnabledChanged(Component& c);
    void MarkPersistent(GameObject& go);
    /// Bumped whenever an object changes parent, gains a component, has a component enabled or
    /// disabled, or anything is destroyed: caches of what a hierarchy holds compare it.
    std::uint64_t StructureVersion() const { return structureVersion; }
    void NoteStructureChange() { ++structureVersion; }
    /// The scene's root objects in sibling order.
    const std::vector<GameObject*>& Roots() const;
    /// Root list upkeep for `Transform::SetParent` and sibling moves: constant time to add and
    /// remove; `index` clamps to the list.
    void AddRoot(GameObject& go);
    void RemoveRoot(GameObject& go);
    void InsertRoot(GameObject& go, int index);
    int RootIndex(const GameObject& go) const;
    /// Keeps the index by name in step; `GameObject::name` calls it on assignment.
    void OnRenamed(GameObject& go, const std::string& oldName);
    /// Every object (live or destroyed this frame) named `name`, in creation order.
    template <class F>
    void ForEachNamed(std::string_view name, F&& fn) const {
        auto it = objectsByName.find(name);
        if (it == objectsByName.end()) return;
        const KeyedList<GameObject>& list = it->second;
        for (std::size_t i = 0; i < list.Size(); ++i)
            if (GameObject* go = list[i]) fn(*go);
    }
    /// The components of each type in use: `fn(type, list)` with the list in creation order
    /// (holes are null), for look-ups by type.
    template <class F>
    void ForEachTypeList(F&& fn) const {
        for (std::uint32_t id : typesInUse) {
            const TypeList& t = componentsByType[id];
            if (!t.items.Empty()) fn(*t.type, t.items);
        }
    }
    Object* Resolve(RefId id) const;
    LiveCounts CountLive() const;
    /// Cached lookups of scene-wide managers, by type; entries go stale when their object dies.
    RefId& SingletonSlot(std::type_index type) { return singletons[type]; }
    /// Every live component (creation order), for broadcasts and FindObjectsOfType.
    template <class F>
    void ForEachComponent(F&& fn) const {
        // Index loop over the count at the start: callbacks may create components.
        const std::size_t n = allComponents.Size();
        for (std::size_t i = 0; i < n && i < allComponents.Size(); ++i)
            if (Component* c = allComponents[i]) fn(*c);
    }

    // Application events.
    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);
    void RequestQuit();
    Event<bool> onApplicationPause;
    Event<bool> onApplicationFocus;
    Event<> onApplicationQuit;
    /// Called instead of ending the process when the game asks to quit; tests check it.
    std::function<void()> quitHook;
    bool IsQuitting() const { return quitting; }

private:
    struct HookList {
        std::uint32_t bit;
        KeyedList<Component> items;   // by execution order, then creation
    };
    struct TypeList {
        const TypeInfo* type = nullptr;
        KeyedList<Component> items;   // creation order
    };
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
    };

    RefId Register(std::unique_ptr<Object> object);
    void RunStarts();
    void MergePending();
    void RunHook(HookList& list, void (Component::*hook)());
    void RunFixedSteps();
    void FreeDestroyed();
    void LoadPendingScene();
    void DestroyNow(GameObject& go);
    void ActivateComponent(Component& c);
    void DeactivateComponent(Component& c);
    void MarkDestroyed(Object& object);
    void IndexComponent(Component& c);
    void UnindexComponent(Component& c);
    void IndexName(GameObject& go);
    void UnindexName(GameObject& go, std::string_view name);
    void RekeyHookLists();
    void CompactIndexes();
    void ShutdownObjects();
    void LoadConfig();
    template <class F>
    void Guard(const Object* holder, F&& fn);

    EngineOptions options;
    std::string dataDir;
    std::string assetsDir;
    Engine* previous = nullptr;
    LogCapture log;
    TimeState time;
    std::unique_ptr<FrameClock> frameClock;
    std::unique_ptr<CalendarClock> calendarClock;
    std::int64_t lastFrameNanos = 0;
    std::unique_ptr<Configuration> configuration;
    std::unique_ptr<TypeRegistry> types;
    std::unique_ptr<Scheduler> scheduler;
    std::unique_ptr<SceneManager> scenes;
    std::unique_ptr<Random> random;
    EngineServices services;
    std::vector<std::unique_ptr<EngineSystem>> systems;
    std::vector<std::pair<std::uint32_t, EngineSystem*>> systemsByType;   // by detail::TypeNumber
    std::vector<EngineSystem*> destroyListeners;   // systems that override OnDestroyed

    SlotTable<std::unique_ptr<Object>> objects;   // every object and component, by RefId
    // Root objects in sibling order; a removed root leaves a null until the list is next read.
    mutable std::vector<GameObject*> roots;
    mutable std::size_t rootHoles = 0;
    KeyedList<Component> allComponents;   // creation order
    std::vector<TypeList> componentsByType;   // by TypeInfo::id, exact types
    std::vector<std::uint32_t> typesInUse;    // ids whose list was ever used
    std::unordered_map<std::string, KeyedList<GameObject>, NameHash, std::equal_to<>> objectsByName;
    std::size_t liveObjects = 0;
    std::size_t liveComponents = 0;
    std::uint64_t componentSeq = 0;
    std::uint64_t structureVersion = 1;   // 0 is never current: caches start stale
    std::uint64_t hookOrderEpoch = 0;   // the registry's execution-order epoch the lists are sorted by
    HookList fixedUpdates{HOOK_FIXED_UPDATE, {}};
    HookList updates{HOOK_UPDATE, {}};
    HookList lateUpdates{HOOK_LATE_UPDATE, {}};
    std::vector<Component*> pendingJoin;    // created this frame: join the hook lists next frame
    std::vector<Component*> pendingStart;
    std::vector<Object*> destroyQueue;

    std::unordered_map<std::type_index, RefId> singletons;
    std::mutex postMutex;
    std::vector<std::function<void()>> posted;

    bool quitRequested = false;
    bool quitting = false;
    Shutdown shutdownMode = Shutdown::CLEAN;
};

/// Destroys an object or component: inert at once, freed at the end of the frame.
void Destroy(Object& object);
template <class T>
void Destroy(const Ref<T>& ref) {
    if (T* p = ref.Get()) Destroy(static_cast<Object&>(*p));
}
/// Keeps a root object (and its children) across scene loads.
void DontDestroyOnLoad(GameObject& go);

} // namespace engine
