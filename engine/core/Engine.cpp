/*
 * Runs the game: it owns the objects and systems, drives each frame and switches scenes. Register
 * puts objects into a slot table that owns them, while the hierarchy and index lists hold plain
 * pointers. RunFrame delivers posted work, merges new components, runs starts, fixed steps,
 * updates and drawing, then frees what was destroyed and loads a waiting scene. Destroy only marks
 * and queues; FreeDestroyed runs the last hooks and releases memory, so pointers stay valid until
 * then. User code is called through a fault barrier, so a throwing hook is reported and the frame
 * goes on.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

#include <nlohmann/json.hpp>

#include "engine/core/Configuration.h"
#include "engine/core/DataFolder.h"
#include "engine/core/FaultBarrier.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

#ifndef VEXMAR_DEFAULT_ASSETS_DIR
// Used when the build defines no folder. It is relative, so it depends on the working directory.
#define VEXMAR_DEFAULT_ASSETS_DIR "assets"
#endif

namespace engine {

namespace {
// The one running engine.
Engine* g_current = nullptr;

std::string DefaultAssetsDir() {
    if (const char* env = std::getenv("VEXMAR_ASSETS"); env && *env) return env;
    return VEXMAR_DEFAULT_ASSETS_DIR;
}

} // namespace

namespace detail {
// Handles are looked up in the current engine, so without one they read as null instead of
// failing.
Object* Resolve(RefId id) noexcept {
    return g_current ? g_current->Resolve(id) : nullptr;
}

[[noreturn]] void ThrowMissing(RefId id, const std::type_info& type) {
    throw MissingObject(std::string("dereferenced a ") + (id.IsNull() ? "null" : "dead") + " Ref<" +
                        ReadableTypeName(type) + ">");
}

void ReportCallbackFault(const Object* owner, const char* what) {
    LogError(std::string("callback of ") + (owner ? owner->DebugName() : std::string("(no owner)")) +
             " failed: " + what);
}

// Must be called only while an engine is current, as there is no registry to return otherwise.
TypeRegistry& CurrentTypeRegistry() { return g_current->GetTypes(); }
} // namespace detail

Engine* Engine::Current() { return g_current; }

// The order matters. The engine becomes current first, so code called during construction can
// reach it. The folders are resolved before LoadConfig, which builds its paths from them, and
// Transform is registered before the installer runs, because CreateGameObject falls back to that
// type. The installer comes after the services it may use.
Engine::Engine(EngineOptions opts, Installer install) : options(std::move(opts)) {
    previous = g_current;
    g_current = this;
    log.SetEchoLevel(options.echoLevel);

    dataDir = ResolveDataFolder(options.dataDir);
    assetsDir = options.assetsDir.empty() ? DefaultAssetsDir() : options.assetsDir;
    // A folder that cannot be prepared is logged and startup continues.
    if (std::string error; !PrepareDataFolder(dataDir, error)) LogError(error);

    frameClock = options.frameClock ? std::move(options.frameClock) : std::make_unique<SteadyFrameClock>();
    calendarClock = options.calendarClock ? std::move(options.calendarClock)
                                          : std::make_unique<SystemCalendarClock>();
    configuration = std::make_unique<Configuration>();
    LoadConfig();

    types = std::make_unique<TypeRegistry>();
    types->Register<Transform>("Transform");
    scheduler = std::make_unique<Scheduler>();
    scenes = std::make_unique<SceneManager>();
    std::uint64_t seed = options.seed;
    // A seed of 0 asks for a random one: two draws, the first shifted into the upper 32 bits. Any
    // other seed is passed on as given.
    if (seed == 0) seed = (std::uint64_t(std::random_device{}()) << 32) ^ std::random_device{}();
    random = std::make_unique<Random>(seed);
    if (install) install(*this);
    // Taken last, so the first frame's delta does not include the time spent on setup.
    lastFrameNanos = frameClock->NowNanos();
}

// Objects go while the systems still exist, because their final hooks and the destroy listeners
// may need them. Systems are then removed from the last added to the first. The previous engine
// becomes current again only at the end, so destructors can still find this one.
Engine::~Engine() {
    if (shutdownMode == Shutdown::CLEAN) {
        // RequestQuit sets the same flag, so components do not get OnApplicationQuit a second time
        // here.
        if (!quitting) {
            quitting = true;
            ForEachComponent([&](Component& c) {
                if (!c.IsDestroyed() && c.IsActiveAndEnabled()) Guard(&c, [&] { c.OnApplicationQuit(); });
            });
            onApplicationQuit.Invoke();
        }
        for (auto& system : systems) system->OnQuit();
    }
    scheduler->StopAll();
    ShutdownObjects();
    while (!systems.empty()) systems.pop_back();
    systemsByType.clear();
    destroyListeners.clear();
    g_current = previous;
}

// Later layers win: a value of 5 in the assets file and 10 in the data folder's file gives 10,
// unless the named file or the environment changes it again.
void Engine::LoadConfig() {
    configuration->MergeFile(assetsDir + "/config.json", Configuration::FileKind::SHIPPED);
    configuration->MergeFile(dataDir + "/config.json", Configuration::FileKind::OVERRIDE);
    if (!options.configFile.empty()) configuration->MergeFile(options.configFile, Configuration::FileKind::NAMED);
    configuration->ApplyProcessEnvironment();
    LogDebug("configuration: " + configuration->Describe());
}

const nlohmann::json& Engine::Config() const { return configuration->Json(); }

template <class F>
void Engine::Guard(const Object* holder, F&& fn) {
    RunGuarded(holder, fn);
}

// Ownership moves into the slot table. The id pairs the slot with its generation, so a handle kept
// after the slot is freed no longer matches, even when the slot is used again.
RefId Engine::Register(std::unique_ptr<Object> object) {
    const SlotId taken = objects.Take();
    const RefId id{taken.slot, taken.generation};
    object->refId = id;
    objects[id.slot] = std::move(object);
    return id;
}

Object* Engine::Resolve(RefId id) const {
    const std::unique_ptr<Object>* entry = objects.Find(id);
    return entry ? entry->get() : nullptr;
}

GameObject& Engine::CreateGameObject(std::string name, Transform* parent, bool active,
                                     const TypeInfo* transformType) {
    auto owned = std::unique_ptr<GameObject>(new GameObject());
    GameObject& go = *owned;
    Register(std::move(owned));
    ++liveObjects;
    // IndexName sorts by the transform's creation number, which is not assigned yet, so the text
    // is stored here without indexing.
    static_cast<std::string&>(go.name) = std::move(name);   // indexed below, once it has a place
    go.activeSelf = active;

    std::unique_ptr<Transform> t;
    if (transformType && transformType->create) {
        Component* made = transformType->create();
        // Only a checked transform is moved into t. If the check fails, t stays empty and the
        // object just made is deleted below.
        if (made && IsKindOf<Transform>(*transformType, *made)) t.reset(static_cast<Transform*>(made));
        if (!t) {
            delete made;
            LogError(go.name + ": " + transformType->name + " is not a transform type; a plain Transform is used");
        }
    }
    // Must be chosen before the fallback fills t, or a plain Transform would be recorded under the
    // rejected type.
    const TypeInfo* typeOfTransform = t ? transformType : &types->Get<Transform>();
    if (!t) t = std::make_unique<Transform>();
    Transform& transform = *t;
    Register(std::move(t));
    transform.gameObject = &go;
    transform.typeInfo = typeOfTransform;
    transform.creationSeq = ++componentSeq;
    // Awake counts as done for a transform, so ActivateComponent will not call it later.
    transform.awoken = true;
    go.transform = &transform;
    go.components.push_back(&transform);
    IndexComponent(transform);
    ++liveComponents;

    // A missing or already destroyed parent makes the new object a root. Under a live parent it is
    // active only when its own flag and the parent's state both are.
    if (parent && !parent->IsDestroyed()) {
        transform.parent = parent;
        parent->children.push_back(&transform);
        parent->MarkHierarchyChanged();
        go.activeInHierarchy = active && parent->GetGameObject().ActiveInHierarchy();
    } else {
        AddRoot(go);
        go.activeInHierarchy = active;
    }
    IndexName(go);
    return go;
}

// Returns null when the type has no factory or the object is destroyed. The component is
// registered, linked and indexed before activation, because its Awake may search for it, add
// others or destroy it.
Component* Engine::AttachComponent(GameObject& go, const TypeInfo& type) {
    if (!type.create) {
        LogError(go.Path() + ": component type " + type.name + " cannot be created");
        return nullptr;
    }
    if (go.IsDestroyed()) {
        LogError(go.Path() + ": cannot add " + type.name + " to a destroyed object");
        return nullptr;
    }
    std::unique_ptr<Object> owned(type.create());
    auto* c = static_cast<Component*>(owned.get());
    Register(std::move(owned));
    c->gameObject = &go;
    c->typeInfo = &type;
    c->creationSeq = ++componentSeq;
    go.components.push_back(c);
    go.transform->MarkHierarchyChanged();
    IndexComponent(*c);
    ++liveComponents;
    // Update lists must not change while RunHook walks them, so a component with frame hooks waits
    // here until MergePending.
    if (type.hookMask & FRAME_HOOKS) pendingJoin.push_back(c);
    NoteStructureChange();
    // On an active object Awake and OnEnable have run by the time this returns; on an inactive one
    // they wait until it is activated.
    if (go.ActiveInHierarchy()) ActivateComponent(*c);
    return c;
}

void Engine::IndexComponent(Component& c) {
    const KeyedList<Component>::Key key{0, c.creationSeq};
    allComponents.Add(key, &c);
    const std::uint32_t id = c.typeInfo->id;
    // The type id is the position in the vector. An id of 7 with three entries present grows it to
    // eight, leaving unused entries without a type.
    if (id >= componentsByType.size()) componentsByType.resize(id + 1);
    TypeList& list = componentsByType[id];
    if (!list.type) {
        list.type = c.typeInfo;
        typesInUse.push_back(id);
    }
    list.items.Add(key, &c);
}

void Engine::UnindexComponent(Component& c) {
    const KeyedList<Component>::Key key{0, c.creationSeq};
    allComponents.Remove(key, &c);
    componentsByType[c.typeInfo->id].items.Remove(key, &c);
    // The flag is set only by MergePending, so a component still waiting to join, or one without
    // frame hooks, has nothing to remove below.
    if (!c.inHookLists) return;
    c.inHookLists = false;
    const KeyedList<Component>::Key hookKey{c.typeInfo->executionOrder, c.creationSeq};
    for (HookList* list : {&fixedUpdates, &updates, &lateUpdates}) {
        if (!(c.typeInfo->hookMask & list->bit)) continue;
        if (list->items.Remove(hookKey, &c)) continue;
        // Only if the lists' keys fell out of step: never leave a freed component behind.
        LogError(c.DebugName() + ": missing from its update list");
        list->items.Rekey([](Component& item) { return KeyedList<Component>::Key{item.typeInfo->executionOrder, item.creationSeq}; });
        list->items.Remove(hookKey, &c);
    }
}

// Hook lists are sorted by execution order, then creation number. When a type's order changes, the
// stored keys are stale and binary search would miss entries, so this must run before adding or
// removing by key.
void Engine::RekeyHookLists() {
    for (HookList* list : {&fixedUpdates, &updates, &lateUpdates})
        list->items.Rekey([](Component& c) { return KeyedList<Component>::Key{c.typeInfo->executionOrder, c.creationSeq}; });
    hookOrderEpoch = types->OrderEpoch();
}

void Engine::IndexName(GameObject& go) {
    auto it = objectsByName.find(std::string_view(go.name));
    if (it == objectsByName.end()) it = objectsByName.emplace(std::string(go.name), KeyedList<GameObject>{}).first;
    it->second.Add({0, go.transform->creationSeq}, &go);
}

// The name is a parameter because after a rename the object already carries the new one, while the
// index still has it under the old. A name with no objects left is dropped from the map.
void Engine::UnindexName(GameObject& go, std::string_view name) {
    auto it = objectsByName.find(name);
    if (it == objectsByName.end()) return;
    it->second.Remove({0, go.transform->creationSeq}, &go);
    if (it->second.Empty()) objectsByName.erase(it);
    else it->second.CompactIfSparse();
}

void Engine::OnRenamed(GameObject& go, const std::string& oldName) {
    UnindexName(go, oldName);
    IndexName(go);
}

void Engine::CompactIndexes() {
    allComponents.CompactIfSparse();
    for (std::uint32_t id : typesInUse) componentsByType[id].items.CompactIfSparse();
    for (HookList* list : {&fixedUpdates, &updates, &lateUpdates}) list->items.CompactIfSparse();
}

// Removed roots leave null holes that are squeezed out here, on the next read. With A, a hole and
// C, C moves from index 2 to 1. The reference shows later changes too, so callers that create or
// destroy roots while walking should take a copy.
const std::vector<GameObject*>& Engine::Roots() const {
    if (rootHoles) {
        std::erase(roots, nullptr);
        for (std::size_t i = 0; i < roots.size(); ++i) roots[i]->rootIndex = static_cast<std::uint32_t>(i);
        rootHoles = 0;
    }
    return roots;
}

void Engine::AddRoot(GameObject& go) {
    go.rootIndex = static_cast<std::uint32_t>(roots.size());
    roots.push_back(&go);
}

void Engine::RemoveRoot(GameObject& go) {
    if (go.rootIndex < roots.size() && roots[go.rootIndex] == &go) {
        // Leaving a hole keeps the stored indexes of the other roots right without shifting them.
        roots[go.rootIndex] = nullptr;
        ++rootHoles;
        return;
    }
    if (auto it = std::find(roots.begin(), roots.end(), &go); it != roots.end()) {
        *it = nullptr;
        ++rootHoles;
    }
}

void Engine::InsertRoot(GameObject& go, int index) {
    Roots();   // squeezes out holes: indexes count live roots
    // Out-of-range positions are clamped: with three roots, -1 inserts at the front and 9 at the
    // end. Roots from that place on are renumbered.
    const auto at = static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(roots.size())));
    roots.insert(roots.begin() + static_cast<std::ptrdiff_t>(at), &go);
    for (std::size_t i = at; i < roots.size(); ++i) roots[i]->rootIndex = static_cast<std::uint32_t>(i);
}

int Engine::RootIndex(const GameObject& go) const {
    Roots();
    return static_cast<int>(go.rootIndex);
}

// Brings a component as far as its state allows: Awake once in its life, OnEnable on each change
// to enabled, and Start queued for RunStarts. It can be called repeatedly, as the flags skip what
// is already done.
void Engine::ActivateComponent(Component& c) {
    if (!c.awoken) {
        c.awoken = true;
        Guard(&c, [&] { c.Awake(); });
        // Awake may destroy the component. It may also disable it or its object, which is why the
        // state is tested again below.
        if (c.IsDestroyed()) return;
    }
    if (c.enabled && !c.enabledCalled && c.GetGameObject().ActiveInHierarchy()) {
        // Set before the call, so a hook that toggles activity cannot cause a second OnEnable for
        // the same change.
        c.enabledCalled = true;
        Guard(&c, [&] { c.OnEnable(); });
        if (!c.started && !c.startQueued) {
            c.startQueued = true;
            pendingStart.push_back(&c);
        }
    }
}

// OnDisable runs only after a matching OnEnable, and clearing the flag first keeps a nested call
// from repeating it.
void Engine::DeactivateComponent(Component& c) {
    if (!c.enabledCalled) return;
    c.enabledCalled = false;
    Guard(&c, [&] { c.OnDisable(); });
}

void Engine::OnHierarchyActiveChanged(GameObject& go, bool nowActive) {
    // Index loops: hooks may add components or children while we walk.
    if (nowActive) {
        for (std::size_t i = 0; i < go.components.size(); ++i) {
            Component* c = go.components[i];
            // Checked for each component, because an earlier hook may have switched the object off
            // again.
            if (!c->IsDestroyed() && go.ActiveInHierarchy()) ActivateComponent(*c);
        }
    } else {
        for (std::size_t i = 0; i < go.components.size(); ++i) {
            Component* c = go.components[i];
            // Routines stop before OnDisable runs. Disabling a single component in
            // OnComponentEnabledChanged does not stop its routines.
            scheduler->StopHost(*c, nullptr);
            DeactivateComponent(*c);
        }
    }
}

void Engine::OnComponentEnabledChanged(Component& c) {
    if (c.IsDestroyed() || !c.GetGameObject().ActiveInHierarchy()) return;
    if (c.enabled) ActivateComponent(c);
    else DeactivateComponent(c);
}

// The mark goes on the topmost ancestor because a scene change looks only at roots, so the whole
// tree survives with it.
void Engine::MarkPersistent(GameObject& go) {
    GameObject* root = &go;
    while (root->transform->parent) root = root->transform->parent->gameObject;
    root->persistent = true;
}

namespace {
GameObject* AsGameObject(Object& object) {
    return object.IsGameObject() ? static_cast<GameObject*>(&object) : nullptr;
}
} // namespace

// Marks an object with its components and descendants at once, stops their routines and tells the
// listeners, children before their parent. The early return makes each object go through this
// once. Nothing is freed here.
void Engine::MarkDestroyed(Object& object) {
    if (object.destroyed) return;
    if (auto* go = AsGameObject(object)) go->transform->MarkHierarchyChanged();
    else if (auto* c = static_cast<Component*>(&object); c->gameObject) c->gameObject->transform->MarkHierarchyChanged();
    object.destroyed = true;
    NoteStructureChange();
    if (auto* go = AsGameObject(object)) {
        for (Component* c : go->components) MarkDestroyed(*c);
        for (Transform* child : go->transform->children) MarkDestroyed(child->GetGameObject());
    } else {
        scheduler->StopHost(static_cast<Component&>(object), nullptr);
    }
    for (EngineSystem* system : destroyListeners) system->OnDestroyed(object);
}

void Engine::Destroy(Object& object) {
    if (object.destroyed) return;
    // Other components rely on their object having a transform, so it can go only together with
    // that object.
    if (auto* t = ObjectCast<Transform>(object); t && &t->GetGameObject().GetTransform() == t) {
        LogError(t->DebugName() + ": a transform cannot be destroyed; destroy its object instead");
        return;
    }
    MarkDestroyed(object);
    // Only the object passed in is queued; its descendants are marked and get freed along with it.
    destroyQueue.push_back(&object);
}

namespace {
template <class F>
void ForSubtree(GameObject& go, F&& fn) {
    fn(go);
    for (Transform* child : go.GetTransform().Children()) ForSubtree(child->GetGameObject(), fn);
}
} // namespace

void Engine::FreeDestroyed() {
    const bool runHooks = shutdownMode == Shutdown::CLEAN;
    // Final hooks may destroy further objects. Those land in the fresh queue and are handled in
    // another round.
    while (!destroyQueue.empty()) {
        std::vector<Object*> queued;
        queued.swap(destroyQueue);
        // Objects inside another queued object's subtree go with it: each is handled once.
        for (Object* o : queued) o->queuedForFree = true;
        // True when an ancestor, or a component's own object, is also queued. If a child and then
        // its parent are destroyed in one frame, only the parent enters the batch, which prevents
        // the child from being freed twice.
        auto covered = [&](Object* o) {
            const Transform* t = nullptr;
            if (auto* go = AsGameObject(*o)) {
                t = go->transform->parent;
            } else {
                auto* c = static_cast<Component*>(o);
                if (c->gameObject->queuedForFree) return true;
                t = c->gameObject->transform->parent;
            }
            for (; t; t = t->parent)
                if (t->gameObject->queuedForFree) return true;
            return false;
        };
        std::vector<Object*> batch;
        for (Object* o : queued)
            if (!covered(o)) batch.push_back(o);
        for (Object* o : queued) o->queuedForFree = false;

        // Phase 1: every OnDisable/OnDestroy, while all objects of the batch still exist.
        auto finalHooks = [&](Component& c) {
            // On a shutdown that is not clean, objects are freed without OnDisable or OnDestroy.
            if (!runHooks) return;
            if (c.enabledCalled) {
                c.enabledCalled = false;
                Guard(&c, [&] { c.OnDisable(); });
            }
            if (c.awoken) {
                c.awoken = false;
                Guard(&c, [&] { c.OnDestroy(); });
            }
        };
        // The same walk counts and marks what goes, for the lists below.
        std::size_t freeingCount = 0;
        for (Object* o : batch) {
            if (auto* go = AsGameObject(*o)) {
                ForSubtree(*go, [&](GameObject& g) {
                    for (std::size_t i = 0; i < g.components.size(); ++i) {
                        g.components[i]->freeing = true;
                        finalHooks(*g.components[i]);
                    }
                    freeingCount += g.components.size();
                });
            } else {
                static_cast<Component*>(o)->freeing = true;
                finalHooks(*static_cast<Component*>(o));
                ++freeingCount;
            }
        }
        // Phase 2: unlink and free; generations change, so every Ref to them reads null. Each
        // list is walked once, however many of its entries go: freed components leave holes
        // in the indexed lists, and each parent's children are filtered in one pass.
        if (types->OrderEpoch() != hookOrderEpoch) RekeyHookLists();
        auto purge = [](std::vector<Component*>& v) {
            std::erase_if(v, [](Component* c) { return c->IsDestroyed(); });
        };
        // The waiting lists hold plain pointers, so destroyed components must leave them before
        // their memory goes.
        purge(pendingJoin);
        purge(pendingStart);
        auto freeSlot = [&](Object& obj) {
            const std::uint32_t slot = obj.refId.slot;
            objects.Free(slot);   // handles read null from here, also inside the destructor
            objects[slot].reset();
        };
        std::vector<Transform*> parents;
        for (Object* o : batch) {
            auto* go = AsGameObject(*o);
            if (!go) continue;
            // The parent is alive here (it is not in this batch), even if it was destroyed by a
            // hook above and waits for the next batch.
            go->unlinking = true;
            if (Transform* parent = go->transform->parent) parents.push_back(parent);
            else RemoveRoot(*go);
        }
        // Sorting brings equal parents together, so a parent losing many children is filtered
        // once.
        std::sort(parents.begin(), parents.end());
        parents.erase(std::unique(parents.begin(), parents.end()), parents.end());
        for (Transform* parent : parents) {
            std::erase_if(parent->children, [](const Transform* t) { return t->gameObject->unlinking; });
            parent->MarkHierarchyChanged();
        }
        // A batch of many components (a scene change) leaves the lists in one filtering pass
        // each; a few leave by binary search.
        std::vector<GameObject*> subtree;
        // Bulk removal is used when more than an eighth of the components go: freeing 100 of 790
        // compares 800 with 790 and filters, while 100 of 800 does not.
        const bool bulk = freeingCount * 8 > allComponents.Size();
        if (bulk) {
            auto freeing = [](const Component& c) { return c.freeing; };
            allComponents.RemoveWhere(freeing);
            for (std::uint32_t id : typesInUse) componentsByType[id].items.RemoveWhere(freeing);
            for (HookList* list : {&fixedUpdates, &updates, &lateUpdates}) list->items.RemoveWhere(freeing);
        }
        auto unindex = [&](Component& c) {
            if (!bulk) UnindexComponent(c);
        };
        for (Object* o : batch) {
            if (auto* go = AsGameObject(*o)) {
                subtree.clear();
                // The subtree is listed before anything is freed, since walking it reads
                // transforms that are about to go.
                ForSubtree(*go, [&](GameObject& g) { subtree.push_back(&g); });
                for (GameObject* g : subtree) {
                    UnindexName(*g, g->name);
                    for (Component* c : g->components) {
                        unindex(*c);
                        --liveComponents;
                        freeSlot(*c);
                    }
                    g->components.clear();
                }
                // Free children before parents: a subtree walk needs parents alive.
                for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
                    --liveObjects;
                    freeSlot(**it);
                }
            } else {
                auto* c = static_cast<Component*>(o);
                std::erase(c->gameObject->components, c);
                unindex(*c);
                --liveComponents;
                freeSlot(*c);
            }
        }
    }
    CompactIndexes();
}

void Engine::ShutdownObjects() {
    // Persistent roots are included here, unlike in a scene change. The list is copied so that
    // hooks changing the roots cannot disturb the loop.
    for (GameObject* root : std::vector<GameObject*>(Roots())) Destroy(*root);
    FreeDestroyed();
}

void Engine::MergePending() {
    if (types->OrderEpoch() != hookOrderEpoch) RekeyHookLists();
    if (pendingJoin.empty()) return;
    std::vector<Component*> batch;
    batch.swap(pendingJoin);
    for (Component* c : batch) {
        if (c->IsDestroyed()) continue;
        // New components have the highest creation numbers: they go last among their order.
        const KeyedList<Component>::Key key{c->typeInfo->executionOrder, c->creationSeq};
        for (HookList* list : {&fixedUpdates, &updates, &lateUpdates})
            if (c->typeInfo->hookMask & list->bit) list->items.Add(key, c);
        c->inHookLists = true;
    }
}

// A Start that activates other components queues their starts, which run in the next round of the
// same frame.
void Engine::RunStarts() {
    while (!pendingStart.empty()) {
        std::vector<Component*> batch;
        batch.swap(pendingStart);
        for (Component* c : batch) {
            // Cleared even when the component is skipped as inactive, so enabling it later can
            // queue its Start again.
            c->startQueued = false;
            if (c->IsDestroyed() || c->started || !c->IsActiveAndEnabled()) continue;
            c->started = true;
            Guard(c, [&] { c->Start(); });
        }
        // Components created inside Start begin next frame.
        if (!pendingJoin.empty()) break;
    }
}

void Engine::RunHook(HookList& list, void (Component::*hook)()) {
    // The list does not change during the pass: new components wait in pendingJoin and freeing
    // happens at the end of the frame.
    // The fault barrier wraps the walk rather than each call, so the loop stays tight; a hook
    // that throws is reported as every guarded call is, naming its holder, and the walk goes on.
    const std::size_t n = list.items.Size();
    // Kept outside the try block so the position survives a throw; the handler steps past the
    // failing component and the walk resumes.
    std::size_t i = 0;
    while (i < n) {
        Component* c = nullptr;
        try {
            for (; i < n; ++i) {
                c = list.items[i];
                if (!c || !c->started || c->IsDestroyed() || !c->enabledCalled) continue;
                (c->*hook)();
            }
        } catch (...) {
            ++i;
            // Rethrows the caught exception inside the barrier, which reports it under the
            // component that was running.
            RunGuarded(c, [] { throw; });
        }
    }
}

// Runs as many whole steps as the gathered time allows and keeps the rest. If a step were 20 ms,
// 50 ms would give two steps and leave 10 ms for the next frame.
void Engine::RunFixedSteps() {
    time.fixedAccumulator += time.deltaNanos;
    const std::int64_t maxSteps = Time::MAX_STEPS_NANOS / Time::FIXED_STEP_NANOS;
    std::int64_t steps = 0;
    const std::int64_t frameDelta = time.deltaNanos;
    while (time.fixedAccumulator >= Time::FIXED_STEP_NANOS && steps < maxSteps) {
        time.inFixedStep = true;
        // Code reading the delta inside a fixed step must see the step length, so the frame's own
        // value is put back after the loop.
        time.deltaNanos = Time::FIXED_STEP_NANOS;
        ++time.fixedStepsTotal;
        RunHook(fixedUpdates, &Component::FixedUpdate);
        for (auto& system : systems) system->FixedStep(Time::FIXED_STEP_NANOS / 1e9f);
        scheduler->RunFixedStepWaits();
        time.fixedAccumulator -= Time::FIXED_STEP_NANOS;
        ++steps;
    }
    // A frame too long to catch up on drops the backlog instead of spiralling.
    if (time.fixedAccumulator >= Time::FIXED_STEP_NANOS) time.fixedAccumulator %= Time::FIXED_STEP_NANOS;
    time.inFixedStep = false;
    time.deltaNanos = frameDelta;
}

void Engine::RunFrame() {
    const std::int64_t now = frameClock->NowNanos();
    std::int64_t dt = now - lastFrameNanos;
    lastFrameNanos = now;
    if (dt < 0) dt = 0;
    // Scaled time advances by at most 0.25 s a frame, so a stall does not fast-forward the game.
    const std::int64_t clamped = std::min<std::int64_t>(dt, Time::MAX_STEPS_NANOS);
    // A stall of 400 ms at a time scale of 0.5 is cut to 250 ms and adds 125 ms of scaled time,
    // while unscaled time advances by the full 400 ms.
    const std::int64_t scaledDelta = static_cast<std::int64_t>(std::llround(double(clamped) * time.timeScale));
    ++time.frameCount;
    time.unscaledDeltaNanos = dt;
    time.unscaledNanos += dt;
    time.deltaNanos = scaledDelta;
    time.scaledNanos += scaledDelta;
    scheduler->SetClock(time.frameCount, time.scaledNanos, time.unscaledNanos);

    // Deliveries: completions from worker threads and posted tasks.
    std::vector<std::function<void()>> tasks;
    {
        // Tasks are taken under the lock but run outside it, so a task can call Post without
        // deadlock; what it posts runs next frame.
        std::lock_guard lock(postMutex);
        tasks.swap(posted);
    }
    for (auto& task : tasks) Guard(nullptr, task);
    for (auto& system : systems) system->Deliver();
    for (auto& system : systems) system->ReadInput();

    // Joining comes before the starts, so a component created before this point can start and
    // update in this same frame.
    MergePending();
    RunStarts();
    for (auto& system : systems) system->ProcessInput();
    RunFixedSteps();
    RunHook(updates, &Component::Update);
    scheduler->RunFramePhase();
    for (auto& system : systems) system->AfterUpdate();
    RunHook(lateUpdates, &Component::LateUpdate);
    for (auto& system : systems) system->Draw();
    scheduler->RunEndOfFrame();
    // Freed after drawing, when no hook list is being walked, and before a scene change begins its
    // own teardown.
    FreeDestroyed();
    LoadPendingScene();
}

void Engine::Run(std::int64_t maxFrames) {
    // A negative maxFrames means no limit. A quit request is seen between frames, so the current
    // frame finishes.
    for (std::int64_t frame = 0; !quitRequested && (maxFrames < 0 || frame < maxFrames); ++frame) {
        RunFrame();
    }
}

void Engine::LoadPendingScene() {
    const SceneDefinition* scene = scenes->TakePending();
    if (!scene) return;
    // Teardown hooks (OnDestroy) may make objects; those belong to the old scene too, so the
    // teardown repeats until none is left. A hook that always makes another ends after a bound.
    constexpr int MAX_TEARDOWN_ROUNDS = 64;
    for (int round = 0;; ++round) {
        std::vector<GameObject*> doomed;
        for (GameObject* root : Roots())
            if (!root->persistent && !root->IsDestroyed()) doomed.push_back(root);
        if (doomed.empty()) break;
        if (round == MAX_TEARDOWN_ROUNDS) {
            LogError("scene " + scene->name + ": teardown hooks keep making objects; " +
                     std::to_string(doomed.size()) + " of them stay");
            break;
        }
        // All old roots are marked before any is freed, so their final hooks run while the whole
        // group still exists.
        for (GameObject* root : doomed) Destroy(*root);
        FreeDestroyed();
    }
    scenes->SetActive(scene);
    LogInfo("scene " + scene->name + " loaded");
    // If the build function throws, the fault is reported, the scene stays active and sceneLoaded
    // is still sent.
    if (scene->build) Guard(nullptr, scene->build);
    scenes->sceneLoaded.Invoke(scene->name);
}

// Callable from worker threads; tasks run on the frame thread in the order they were posted.
void Engine::Post(std::function<void()> task) {
    std::lock_guard lock(postMutex);
    posted.push_back(std::move(task));
}

void Engine::Settle() {
    for (auto& system : systems) system->Settle();
}

LiveCounts Engine::CountLive() const {
    LiveCounts counts;
    // Destroyed objects still count until FreeDestroyed releases them.
    counts.objects = liveObjects;
    counts.components = liveComponents;
    counts.routines = scheduler->LiveCount();
    for (const auto& system : systems) system->CountLive(counts);
    return counts;
}

void Engine::SendApplicationPause(bool paused) {
    ForEachComponent([&](Component& c) {
        if (!c.IsDestroyed() && c.IsActiveAndEnabled()) Guard(&c, [&] { c.OnApplicationPause(paused); });
    });
    onApplicationPause.Invoke(paused);
}

void Engine::SendApplicationFocus(bool focused) {
    ForEachComponent([&](Component& c) {
        if (!c.IsDestroyed() && c.IsActiveAndEnabled()) Guard(&c, [&] { c.OnApplicationFocus(focused); });
    });
    onApplicationFocus.Invoke(focused);
}

// Only the first call has an effect, and setting the flag up front stops a hook from re-entering.
// Components hear first, then the event's listeners, then the systems; Run is told to stop after
// that.
void Engine::RequestQuit() {
    if (quitting) return;
    quitting = true;
    ForEachComponent([&](Component& c) {
        if (!c.IsDestroyed() && c.IsActiveAndEnabled()) Guard(&c, [&] { c.OnApplicationQuit(); });
    });
    onApplicationQuit.Invoke();
    for (auto& system : systems) system->OnQuit();
    quitRequested = true;
    if (quitHook) quitHook();
}

// Does nothing when no engine is current.
void Destroy(Object& object) {
    if (Engine* engine = Engine::Current()) engine->Destroy(object);
}

void DontDestroyOnLoad(GameObject& go) {
    if (Engine* engine = Engine::Current()) engine->MarkPersistent(go);
}

} // namespace engine
