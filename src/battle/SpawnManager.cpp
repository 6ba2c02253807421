/*
 * Turns spawn requests into effects, companions and trails in the scene. The request calls only
 * append to stepQueue; Update takes one from the front and starts the chain for its kind. Each of
 * those chains waits for a fixed update, checks its references again because objects may have gone
 * meanwhile, loads its template and attaches the new object to its parent. Companions and trails
 * are also registered with the top that has the given battle index. _InstantiateStage and
 * InstantiateLegacy work outside the queue.
 */
#include "battle/SpawnManager.h"

#include "battle/GameplayManager.h"
#include "battle/Torqa.h"
#include "battle/Vovozuv.h"
#include "control/GameManager.h"
#include "data/DataViewManager.h"
#include "engine/core/Engine.h"
#include "engine/io/Resources.h"
#include "engine/template/Template.h"
#include "foundation/Trail.h"
#include "ui/battle/StageList.h"
#include "ui/framework/UIManager.h"
#include "ui/torqa/Torqa3DView.h"

namespace {

template <class T>
bool Alive(const engine::Ref<T>& ref) {
    // A reference can be set while its object is already destroyed, so both tests are needed, with
    // the null test first to guard the call.
    return ref && !ref->IsDestroyed();
}

// The w component comes first, so this is the identity rotation, not an all-zero quaternion.
constexpr glm::quat NO_ROTATION(1.0f, 0.0f, 0.0f, 0.0f);

// Empty when there is no gameplay manager; callers then skip the registration but keep the object
// they made.
engine::Ref<Torqa> TopWithIndex(int index) {
    const engine::Ref<GameplayManager> gameplay = GameplayManager::Instance();
    return gameplay ? gameplay->GetTorqaById(index) : engine::Ref<Torqa>();
}

/// A copy of `tpl` at `position` with no rotation, at the top of the scene.
engine::Ref<engine::GameObject> MakeAt(const std::shared_ptr<const engine::Template>& tpl, glm::vec3 position) {
    engine::Ref<engine::GameObject> made = engine::Instantiate(tpl);
    if (!made) return {};
    made->GetTransform().SetPosition(position);
    made->GetTransform().SetRotation(NO_ROTATION);
    return made;
}

} // namespace

// Null both without a running engine and for a path that doesn't exist, so callers handle a
// missing template with a single null test and Load is reached only for paths that exist.
std::shared_ptr<const engine::Template> SpawnManager::LoadIfExists(const std::string& path) {
    engine::Engine* engine = engine::Engine::Current();
    if (!engine || !engine->GetResources().Exists(path)) return nullptr;
    return engine::Resources::Load(path);
}

// The callback runs later, from the chain. It gets an empty reference when the template is missing
// or the top goes during the wait; a top already gone when the chain starts ends it without a
// callback.
void SpawnManager::InstantiateVfx(engine::Ref<Torqa> actor, std::string id,
                                  engine::Action<engine::Ref<engine::GameObject>> callback) {
    Request request;
    request.kind = Request::Kind::VFX;
    request.top = actor;
    request.id = std::move(id);
    request.callback = callback;
    stepQueue.push_back(std::move(request));
}

// `actor` becomes the parent and `target` gives the starting position, while `index` separately
// selects the top that is told about its companion.
void SpawnManager::InstatiateVovozuv(engine::Ref<engine::Transform> actor, engine::Ref<engine::Transform> target,
                                     int index, std::string id) {
    Request request;
    request.kind = Request::Kind::VOVOZUV;
    request.actor = actor;
    request.target = target;
    request.index = index;
    request.id = std::move(id);
    stepQueue.push_back(std::move(request));
}

void SpawnManager::InstatiateTrail(engine::Ref<engine::Transform> actor, int index, std::string id, int level) {
    Request request;
    request.kind = Request::Kind::TRAIL;
    request.actor = actor;
    request.index = index;
    request.id = std::move(id);
    request.level = level;
    stepQueue.push_back(std::move(request));
}

// An empty id is a valid request: it clears the preview without making a new one.
void SpawnManager::InstatiateTrailOnMenu(std::string id) {
    Request request;
    request.kind = Request::Kind::MENU_TRAIL;
    request.id = std::move(id);
    stepQueue.push_back(std::move(request));
}

void SpawnManager::Update() {
    if (stepQueue.empty()) return;
    // Moved out before the pop, which destroys the queue's element. With three requests waiting,
    // the third starts on the third Update, whether or not the earlier chains have finished.
    Request request = std::move(stepQueue.front());
    stepQueue.pop_front();
    switch (request.kind) {
    // `request` ends with this call, but the chains take their parameters by value and so keep
    // their own copies across the wait.
    case Request::Kind::VFX: StartRoutine(VfxChain(request.top, std::move(request.id), request.callback)); break;
    case Request::Kind::VOVOZUV:
        StartRoutine(VovozuvChain(request.actor, request.target, request.index, std::move(request.id)));
        break;
    case Request::Kind::TRAIL:
        StartRoutine(TrailChain(request.actor, request.index, std::move(request.id), request.level));
        break;
    case Request::Kind::MENU_TRAIL: StartRoutine(MenuTrailChain(std::move(request.id))); break;
    }
}

engine::Routine SpawnManager::VfxChain(engine::Ref<Torqa> actor, std::string id,
                                       engine::Action<engine::Ref<engine::GameObject>> callback) {
    if (!Alive(actor)) co_return;
    co_await engine::WaitForFixedUpdate();
    engine::Ref<engine::GameObject> made;
    // An effect id without a template is a silent miss, as the callers expect.
    if (Alive(actor)) {
        if (const auto tpl = LoadIfExists(FX_PATH + id)) {
            made = MakeAt(tpl, actor->GetTransform().GetPosition());
            if (made) made->GetTransform().SetParent(engine::Ref<engine::Transform>(actor->GetTransform()), true);
        }
    }
    // Reached after a miss too, so a caller waiting for the effect learns that none was made.
    if (callback) callback(made);
}

engine::Routine SpawnManager::VovozuvChain(engine::Ref<engine::Transform> actor, engine::Ref<engine::Transform> target,
                                           int index, std::string id) {
    co_await engine::WaitForFixedUpdate();
    // Either top may have gone during the wait (a wave ended, the battle was left).
    if (!Alive(actor) || !Alive(target)) co_return;
    const engine::Ref<DataViewManager> views = DataViewManager::Instance();
    // The requested id only finds the header; the header's own id names the template. An unknown
    // id ends the chain before anything is made.
    const std::optional<B_VovozuvHeader> header = views ? views->GetVovozuvHeader(id) : std::nullopt;
    if (!header) co_return;
    const auto tpl = LoadIfExists(VOVOZUV_PATH + header->id);
    if (!tpl) co_return;
    const engine::Ref<engine::GameObject> made = MakeAt(tpl, target->GetPosition());
    if (!made) co_return;
    const engine::Ref<Vovozuv> companion = made->GetComponent<Vovozuv>();
    // The companion gets its data before its owner learns of it, so SetVovozuv never hands over
    // one that is still without data.
    if (companion) companion->SetData(actor, target, index, id);
    if (const engine::Ref<Torqa> owner = TopWithIndex(index)) owner->SetVovozuv(companion);
    made->GetTransform().SetParent(actor, true);
}

engine::Routine SpawnManager::TrailChain(engine::Ref<engine::Transform> actor, int index, std::string id, int level) {
    co_await engine::WaitForFixedUpdate();
    if (!Alive(actor)) co_return;
    const auto tpl = LoadIfExists(TRAIL_PATH + id);
    if (!tpl) co_return;
    const engine::Ref<engine::GameObject> made = MakeAt(tpl, actor->GetPosition());
    if (!made) co_return;
    const engine::Ref<Trail> trail = made->GetComponent<Trail>();
    if (!trail) co_return;
    if (const engine::Ref<Torqa> owner = TopWithIndex(index)) owner->SetTrail(trail);
    engine::Transform& place = made->GetTransform();
    place.SetParent(actor, true);
    trail->SetData(level);
    // Local values are relative to the parent, so they are written after SetParent. The trail ends
    // at the actor's origin and follows its scale: under an actor of scale 2, a local scale of 1
    // shows at size 2.
    place.localPosition = glm::vec3(0.0f);
    place.localScale = glm::vec3(1.0f);
}

engine::Routine SpawnManager::MenuTrailChain(std::string id) {
    co_await engine::WaitForFixedUpdate();
    const engine::Ref<UIManager> screens = UIManager::Instance();
    const engine::Ref<Torqa3DView> view = screens ? screens->GetTorqa3dView() : engine::Ref<Torqa3DView>();
    const engine::Ref<engine::Transform> holder = view ? view->GetContainerTrail() : engine::Ref<engine::Transform>();
    if (!Alive(holder)) co_return;
    // Every earlier preview goes, also one that another chain made in this same step, so the
    // holder shows the newest alone.
    for (int i = 0; i < holder->ChildCount(); ++i) {
        // The index advances after each Destroy, so the loop depends on the child list keeping its
        // length meanwhile. If children left the list at once, index 1 would land on the third
        // child and the second would stay.
        const engine::Ref<engine::Transform> child = holder->GetChild(i);
        if (Alive(child)) engine::Destroy(child->GetGameObject());
    }
    // Tested only after the clearing, which is what lets an empty id leave the holder empty.
    if (id.empty()) co_return;
    const auto tpl = LoadIfExists(TRAIL_PATH + id + TRAIL_PREVIEW_SUFFIX);
    if (!tpl) co_return;
    const engine::Ref<engine::GameObject> made = MakeAt(tpl, holder->GetPosition());
    if (!made) co_return;
    made->GetTransform().SetParent(holder, true);
    // MakeAt set the rotation before there was a parent; this one is relative to the holder, so
    // the preview faces the way the holder does.
    made->GetTransform().localRotation = NO_ROTATION;
}

engine::Routine SpawnManager::_InstantiateStage(std::shared_ptr<const engine::Template> stageList,
                                                engine::Ref<engine::Transform> parent,
                                                engine::Action<engine::Ref<StageList>> result) {
    // The row is made before the wait and handed over after it, so it has existed for a fixed
    // update when `result` sees it. A missing template, a missing StageList or a row destroyed
    // meanwhile gives an empty reference, and `result` is still called.
    const engine::Ref<engine::GameObject> made =
        stageList ? engine::Instantiate(stageList, parent) : engine::Ref<engine::GameObject>();
    const engine::Ref<StageList> row = made ? made->GetComponent<StageList>() : engine::Ref<StageList>();
    co_await engine::WaitForFixedUpdate();
    if (result) result(Alive(row) ? row : engine::Ref<StageList>());
}

// Works at once and returns the object, with no queue and no wait.
engine::Ref<engine::GameObject> SpawnManager::InstantiateLegacy(std::shared_ptr<const engine::Template> tpl,
                                                                glm::vec3 position, glm::quat rotation, bool isAR) {
    (void)isAR;
    if (!tpl) return {};
    const engine::Ref<engine::GameObject> made = engine::Instantiate(tpl);
    if (!made) return {};
    engine::Transform& place = made->GetTransform();
    place.SetPosition(position);
    place.SetRotation(rotation);
    // Under the root object with the size it was made with, whatever the root's scale.
    const glm::vec3 scale = place.localScale;
    // Without a controller or a root object, the new object stays at the top of the scene, already
    // placed.
    if (const engine::Ref<GameManager> controller = GameManager::Instance())
        if (const engine::Ref<engine::GameObject> root = controller->GetRootObject())
            place.SetParent(engine::Ref<engine::Transform>(root->GetTransform()), true);
    // Attaching may change the local scale, so the one read before is written back. With a
    // template scale of 1 under a root of scale 2, the local scale ends at 1 and the object shows
    // at size 2.
    place.localScale = scale;
    return made;
}
