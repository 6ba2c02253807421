#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldTypes.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"

namespace engine {
class Camera;
}
class MainCamera;
class Torqa;
class UiConvert;

/// The 3D stage under the menus and the battle arena. This part holds what the screen manager,
/// the screen loader and the battle read or switch: the holders of the previews, the cameras
/// (home, arena, battle and the two that render into textures), the objects switched on at first
/// start and the presentation the views ask for; the three arenas with their two-stage wreck
/// effects, the arena's centre point (where an escaped top is put back), the top-destroyed effect,
/// the target point in front of the player's top and the two markers over the tops at the start of
/// a battle. Loading and revealing the top models joins it with the 3D view's own work.
class Torqa3DView : public engine::Component {
public:
    enum class ARENA : int { Stadium = 0, GhoulPalace = 1, AncientColoseum = 2 };
    enum class Preview : int { None = 0, Home = 1, Manage = 2, Convert = 3, Vovozuv = 4 };
    static constexpr int ARENA_COUNT = 3;
    static constexpr float RESTING_TARGET_DISTANCE = 2.5f;
    /// The markers' place over a top.
    static constexpr glm::vec3 INDICATOR_POSITION{0.0f, 1.5f, 0.0f};
    static constexpr glm::vec3 INDICATOR_ROTATION{40.0f, 0.0f, -90.0f};
    static constexpr float INDICATOR_SECONDS = 4.0f;

    engine::OptRef<engine::Transform> torqaContainer;
    engine::OptRef<engine::Transform> vovozuvContainer;
    /// Where the spawner places the trail preview behind the menus.
    engine::OptRef<engine::Transform> trailContainer;
    engine::OptRef<engine::Transform> convertTorqaContainer;
    engine::OptRef<engine::GameObject> cameraArena;
    /// The home camera object.
    engine::OptRef<engine::GameObject> home;
    /// The battle camera's behaviour.
    engine::OptRef<MainCamera> mainCamera;
    engine::OptRef<engine::Camera> renderTextureTorqa;
    engine::OptRef<engine::Camera> renderTextureArena;
    engine::OptRef<engine::GameObject> vovozuvPreviewHome;
    engine::OptRef<engine::GameObject> centerPoint;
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
    /// Switched on one by one by the screen loader after the view was created.
    std::vector<engine::OptRef<engine::GameObject>> firstObjectInit;
    ARENA arenaSelected = ARENA::Stadium;
    /// The detail id last passed to `DisplayTorqa`.
    std::string lastTorqa;
    engine::OptRef<engine::GameObject> buildedTorqa;
    Preview preview = Preview::None;
    bool vovozuvPreviewAtHome = false;

    engine::Ref<engine::GameObject> GetCenterPoint() const { return centerPoint; }
    engine::Ref<engine::GameObject> GetArenaCamera() const { return cameraArena; }
    engine::Ref<engine::GameObject> GetContainerTorqa() const;
    engine::Ref<engine::GameObject> GetContainerVovozuv() const;
    engine::Ref<engine::Transform> GetContainerTrail() const { return trailContainer; }
    engine::Ref<MainCamera> GetMainCamera() const { return mainCamera; }
    engine::Ref<engine::GameObject> GetDeathFx() const { return destroyTorqaFx; }
    engine::Ref<engine::GameObject> GetTargetTorqaPosition() const { return targetTorqaPosition; }
    ARENA GetActiveArena() const { return arenaSelected; }

    void EnabelHomeCamera() { SetHomeCamera(true); }
    void DisableHomeCamera() { SetHomeCamera(false); }
    void SetHomePreview() { preview = Preview::Home; }
    void SetManagePreview() { preview = Preview::Manage; }
    void SetConvertPreview() { preview = Preview::Convert; }
    void SetVovozuvPreview() { preview = Preview::Vovozuv; }
    void SetVovozuvPreviewPosition(bool isHome) { vovozuvPreviewAtHome = isHome; }
    void SetVovozuvPreviewtActive(bool set);
    void ClearLastTorqa() { lastTorqa.clear(); }
    void DestroyBuildedTorqa();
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
    /// Deferred steps that show a top; without its model the id is remembered.
    engine::Routine DisplayTorqa(std::string torqaDetailId, int menu, int vfx, engine::Ref<UiConvert> convertUI);
    /// Deferred steps that reveal a built or upgraded companion.
    engine::Routine DisplayVovozuv(engine::Ref<UiConvert> convertUI, bool isBuild);

    void LateUpdate() override;

private:
    void SetHomeCamera(bool on) {
        if (home) home->SetActive(on);
    }
    static engine::Routine ShowIndicatorSteps(engine::Ref<Torqa3DView> view, engine::Ref<Torqa> player,
                                              engine::Ref<Torqa> enemy);
    static engine::Routine HideIndicatorSteps(engine::Ref<Torqa3DView> view);
};
ENGINE_ENUM(Torqa3DView::ARENA, Stadium, GhoulPalace, AncientColoseum)
ENGINE_FIELDS(Torqa3DView, torqaContainer, vovozuvContainer, trailContainer, convertTorqaContainer, cameraArena, home,
              mainCamera, renderTextureTorqa, renderTextureArena, vovozuvPreviewHome, centerPoint, destroyTorqaFx,
              targetTorqaPosition, targetFollower, indicatorPlayer, indicatorEnemy, arena, arena1DestroyedFx,
              arena2DestroyedFx, arena3DestroyedFx, firstObjectInit, arenaSelected)
