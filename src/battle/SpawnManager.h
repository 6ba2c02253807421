#pragma once
#include <deque>
#include <memory>
#include <string>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Action.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "foundation/SceneSingleton.h"

namespace engine {
class Template;
}
class StageList;
class Torqa;

/// Makes the visual objects of battles and of the trail preview behind the menus: effects on a
/// top, companion robots, trails, the menu's trail preview and stage-list rows, and places
/// ready-made copies under the game controller's root object. Requests that load a resource are
/// queued and started one per frame, so a burst of them spreads its loading over several
/// frames; each waits one physics step before it loads, and looks its objects up again then. A
/// missing template creates nothing.
class SpawnManager : public SceneSingleton<SpawnManager> {
public:
    static constexpr const char* FX_PATH = "Vexmar/Prefabs/Fx/";
    static constexpr const char* VOVOZUV_PATH = "Vexmar/Prefabs/Vovozuv/";
    static constexpr const char* TRAIL_PATH = "Vexmar/Prefabs/Trail/";
    static constexpr const char* TRAIL_PREVIEW_SUFFIX = "_p";

    /// Queues the effect `id` on `actor`: one physics step after it starts, the effect is made at
    /// the top's place and becomes its child; `callback` (may be empty) then gets the effect, or
    /// null when the top is gone or there is no such effect. A top already gone when the chain
    /// starts gets no call.
    void InstantiateVfx(engine::Ref<Torqa> actor, std::string id, engine::Action<engine::Ref<engine::GameObject>> callback);
    /// Queues the companion of level row `id` for the top at `actor`, facing `target`: made at
    /// the target's place, set up, recorded by the top with battle index `index` (when one has
    /// it) and made a child of the actor. Nothing when either top is gone by then.
    void InstatiateVovozuv(engine::Ref<engine::Transform> actor, engine::Ref<engine::Transform> target, int index,
                           std::string id);
    /// Queues the trail `id` at `level` on the top at `actor`: recorded by the top with battle
    /// index `index` (when one has it), a child of the actor at its origin.
    void InstatiateTrail(engine::Ref<engine::Transform> actor, int index, std::string id, int level);
    /// Queues the menu's trail preview `id` + "_p" in the 3D view's trail holder, which then holds
    /// it alone; an empty id only clears the holder.
    void InstatiateTrailOnMenu(std::string id);
    /// Deferred steps the caller runs itself: the row is copied under `parent` at once and
    /// handed to `result` one physics step later (null when the copy has no `StageList` or is gone).
    static engine::Routine _InstantiateStage(std::shared_ptr<const engine::Template> stageList,
                                             engine::Ref<engine::Transform> parent,
                                             engine::Action<engine::Ref<StageList>> result);
    /// Copies `tpl` at once at `position` and `rotation` and puts the copy under the game
    /// controller's root object with the local scale it was made with. `isAR` changes nothing.
    static engine::Ref<engine::GameObject> InstantiateLegacy(std::shared_ptr<const engine::Template> tpl,
                                                             glm::vec3 position, glm::quat rotation, bool isAR);
    /// The template at `path`, or null (without an error) when there is none.
    static std::shared_ptr<const engine::Template> LoadIfExists(const std::string& path);

    std::size_t Queued() const { return stepQueue.size(); }

    /// Starts the first queued chain, one a frame.
    void Update() override;

private:
    struct Request {
        enum class Kind { VFX, VOVOZUV, TRAIL, MENU_TRAIL };
        Kind kind = Kind::VFX;
        engine::Ref<Torqa> top;
        engine::Ref<engine::Transform> actor;
        engine::Ref<engine::Transform> target;
        int index = 0;
        int level = 0;
        std::string id;
        engine::Action<engine::Ref<engine::GameObject>> callback;
    };
    engine::Routine VfxChain(engine::Ref<Torqa> actor, std::string id,
                             engine::Action<engine::Ref<engine::GameObject>> callback);
    engine::Routine VovozuvChain(engine::Ref<engine::Transform> actor, engine::Ref<engine::Transform> target, int index,
                                 std::string id);
    engine::Routine TrailChain(engine::Ref<engine::Transform> actor, int index, std::string id, int level);
    engine::Routine MenuTrailChain(std::string id);

    std::deque<Request> stepQueue;
};
