#pragma once
#include <deque>
#include <string>

#include "engine/core/Action.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "foundation/SceneSingleton.h"

class Torqa;

/// Makes the visual objects of battles. Requests that load a resource are queued and started one
/// per frame, so a burst of them spreads its loading over several frames. This part holds the
/// effects on a top and the trail preview of the menus.
class SpawnManager : public SceneSingleton<SpawnManager> {
public:
    static constexpr const char* FX_PATH = "Vexmar/Prefabs/Fx/";

    /// Queues the effect `id` on `actor`: one physics step after it starts, the effect is made at
    /// the top's place and becomes its child; `callback` (may be empty) then gets the effect, or
    /// null when the top is gone or there is no such effect.
    void InstantiateVfx(engine::Ref<Torqa> actor, std::string id, engine::Action<engine::Ref<engine::GameObject>> callback);
    std::size_t Queued() const { return stepQueue.size(); }
    /// One physics step later the 3D view's trail holder is emptied and `menuTrailId` becomes the
    /// trail header shown there ("" clears it). The trails' menu effects join it with the trails.
    void InstatiateTrailOnMenu(std::string id);
    std::string menuTrailId;

    void Update() override;

private:
    struct VfxRequest {
        engine::Ref<Torqa> actor;
        std::string id;
        engine::Action<engine::Ref<engine::GameObject>> callback;
    };
    engine::Routine TrailOnMenu(std::string id);
    engine::Routine VfxChain(engine::Ref<Torqa> actor, std::string id,
                             engine::Action<engine::Ref<engine::GameObject>> callback);

    std::deque<VfxRequest> stepQueue;
};
