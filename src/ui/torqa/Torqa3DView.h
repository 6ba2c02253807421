#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldTypes.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"

class MainCamera;
class Torqa;

/// The 3D stage under the menus and the battle arena. This part holds what the battle and the
/// other parts use of it: the three arenas with their two-stage wreck effects, the arena's centre
/// point (where an escaped top is put back), the battle camera, the top-destroyed effect, the
/// target point in front of the player's top, the two markers over the tops at the start of a
/// battle, and the holder of the menu's trail preview. The menu previews come with the Torqa
/// management screens.
class Torqa3DView : public engine::Component {
public:
    enum class ARENA : int { Stadium = 0, GhoulPalace = 1, AncientColoseum = 2 };
    static constexpr int ARENA_COUNT = 3;
    /// The markers' place over a top.
    static constexpr glm::vec3 INDICATOR_POSITION{0.0f, 1.5f, 0.0f};
    static constexpr glm::vec3 INDICATOR_ROTATION{40.0f, 0.0f, -90.0f};
    static constexpr float INDICATOR_SECONDS = 4.0f;

    engine::OptRef<engine::GameObject> centerPoint;
    /// Where the spawner places the trail preview behind the menus.
    engine::OptRef<engine::Transform> trailContainer;
    /// The battle camera's behaviour.
    engine::OptRef<MainCamera> mainCamera;
    /// Shown where a top is destroyed; placed by the battle.
    engine::OptRef<engine::GameObject> destroyTorqaFx;
    /// The battle's target point; its local z is the target distance.
    engine::OptRef<engine::GameObject> targetTorqaPosition;
    /// The target point's parent, which the view keeps on the player's top during a battle, so
    /// that the point stays in front of it.
    engine::OptRef<engine::Transform> targetFollower;
    engine::OptRef<engine::GameObject> indicatorPlayer;
    engine::OptRef<engine::GameObject> indicatorEnemy;
    /// The arenas by `ARENA`; one is shown at a time.
    std::vector<engine::Ref<engine::GameObject>> arena;
    /// The wreck effects of each arena: entry 0 the first stage, entry 1 the second.
    std::vector<engine::Ref<engine::GameObject>> arena1DestroyedFx;
    std::vector<engine::Ref<engine::GameObject>> arena2DestroyedFx;
    std::vector<engine::Ref<engine::GameObject>> arena3DestroyedFx;
    ARENA arenaSelected = ARENA::Stadium;

    engine::Ref<engine::GameObject> GetCenterPoint() const { return centerPoint; }
    engine::Ref<engine::Transform> GetContainerTrail() const { return trailContainer; }
    engine::Ref<MainCamera> GetMainCamera() const { return mainCamera; }
    engine::Ref<engine::GameObject> GetDeathFx() const { return destroyTorqaFx; }
    engine::Ref<engine::GameObject> GetTargetTorqaPosition() const { return targetTorqaPosition; }
    ARENA GetActiveArena() const { return arenaSelected; }

    /// Shows arena `selected` (Stadium for an unknown value) and hides the others.
    void ChangeArena(ARENA selected);
    /// 0 hides every wreck effect of the three arenas; 1 shows the selected arena's first stage
    /// and hides its second; 2 the other way round; any other stage does nothing.
    void SetDestroyedArenaFx(int stage);
    /// Sets the local z of the target point, keeping x and y.
    void SetTargetDistance(float distance);
    /// One physics step later the markers go over both tops for 4 s (steps on the game
    /// controller's object); nothing unless both tops are there.
    void ShowTorqaIndicator(engine::Ref<Torqa> player, engine::Ref<Torqa> enemy);
    /// One physics step later the markers come back to the view, hidden.
    void HideTorqaIndicator();

    void LateUpdate() override;

private:
    static engine::Routine ShowIndicatorSteps(engine::Ref<Torqa3DView> view, engine::Ref<Torqa> player,
                                              engine::Ref<Torqa> enemy);
    static engine::Routine HideIndicatorSteps(engine::Ref<Torqa3DView> view);
};
ENGINE_ENUM(Torqa3DView::ARENA, Stadium, GhoulPalace, AncientColoseum)
ENGINE_FIELDS(Torqa3DView, centerPoint, trailContainer, mainCamera, destroyTorqaFx, targetTorqaPosition,
              targetFollower, indicatorPlayer, indicatorEnemy, arena, arena1DestroyedFx, arena2DestroyedFx,
              arena3DestroyedFx, arenaSelected)
