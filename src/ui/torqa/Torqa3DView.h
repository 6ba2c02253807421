#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/FieldTypes.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"

namespace engine {
class Animator;
class Camera;
class MeshRenderer;
class ParticleSystem;
class Template;
}
class MainCamera;
class Torqa;
class UiConvert;

/// The 3D stage under the menus and the battle arena, made once by the screen loader and kept for
/// the app's lifetime. It shows the equipped or inspected top in the top holder (one cached model
/// per detail id, never evicted), reveals built or evolved tops and companions on the convert
/// stage, keeps the companion and trail previews, and switches the cameras for the presentation a
/// view asks for. The battle reads its arenas with their two-stage wreck effects, the arena's
/// centre point (where an escaped top is put back), the top-destroyed effect, the target point in
/// front of the player's top and the two markers over the tops at the start of a battle.
class Torqa3DView : public engine::Component {
public:
    enum class ARENA : int { Stadium = 0, GhoulPalace = 1, AncientColoseum = 2 };
    static constexpr int ARENA_COUNT = 3;
    /// The stand-by top model, shown for any detail id without a model of its own.
    static constexpr const char* STANDBY_TORQA = "GD999";
    /// The convert stage's resting place and the reveal's start and end (local positions).
    static constexpr glm::vec3 CONVERT_STAGE{-0.01f, 1000.85f, 0.0f};
    static constexpr glm::vec3 REVEAL_FROM{-0.1f, 1000.85f, 0.0f};
    static constexpr glm::vec3 REVEAL_TO{-0.05f, 1000.9f, 4.0f};
    static constexpr float REVEAL_SECONDS = 0.2f;
    /// How long a revealed top or companion stays hidden while the effect plays.
    static constexpr float REVEAL_DELAY = 2.6f;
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
    engine::OptRef<engine::MeshRenderer> vovozuvBody;
    engine::OptRef<engine::MeshRenderer> vovozuvEye;
    engine::OptRef<engine::MeshRenderer> vovozuvCircle;
    engine::OptRef<engine::ParticleSystem> fxVovozuvPreview;
    /// The preview object (the preview lines and their light) and the main-camera object, which
    /// holds `theCamera`, the camera placed for the convert and companion stages.
    engine::OptRef<engine::GameObject> preview;
    engine::OptRef<engine::GameObject> mainCameraObject;
    engine::OptRef<engine::Camera> theCamera;
    /// Played when a top or companion is built, and when one evolves or is upgraded.
    std::vector<engine::Ref<engine::ParticleSystem>> converVfx;
    std::vector<engine::Ref<engine::ParticleSystem>> evoVfx;
    /// Restarted by `RotateTorqaContainer`.
    engine::OptRef<engine::GameObject> homeFx;
    engine::Color colorKilo = engine::Color::White();
    engine::Color colorMega = engine::Color::White();
    engine::Color colorGiga = engine::Color::White();
    /// The preview lines; the first six take the shown top's rank colour.
    std::vector<engine::Ref<engine::ParticleSystem>> fxPreviewLine;
    /// Plays "CameraEnterBattle".
    engine::OptRef<engine::Animator> animatorMainCamera;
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
    /// The model cache: detail id -> its instance under `torqaContainer` (the stand-by model's
    /// instance for an id without a model).
    std::unordered_map<std::string, engine::Ref<engine::GameObject>> loadedTorqas;
    engine::OptRef<engine::GameObject> activeTorqa;
    /// The model on the convert stage, from the middle of a reveal to the next one.
    engine::OptRef<engine::GameObject> buildedTorqa;

    engine::Ref<engine::GameObject> GetCenterPoint() const { return centerPoint; }
    engine::Ref<engine::GameObject> GetArenaCamera() const { return cameraArena; }
    engine::Ref<engine::GameObject> GetContainerTorqa() const;
    engine::Ref<engine::GameObject> GetContainerVovozuv() const;
    engine::Ref<engine::GameObject> GetTorqaContainerConvert() const;
    engine::Ref<engine::ParticleSystem> GetFxVovozuvPreview() const { return fxVovozuvPreview; }
    const std::string& GetTorqaIdLast() const { return lastTorqa; }
    engine::Ref<engine::Transform> GetContainerTrail() const { return trailContainer; }
    engine::Ref<MainCamera> GetMainCamera() const { return mainCamera; }
    engine::Ref<engine::GameObject> GetDeathFx() const { return destroyTorqaFx; }
    engine::Ref<engine::GameObject> GetTargetTorqaPosition() const { return targetTorqaPosition; }
    ARENA GetActiveArena() const { return arenaSelected; }

    void EnabelHomeCamera() { SetHomeCamera(true); }
    void DisableHomeCamera() { SetHomeCamera(false); }
    /// The four presentations: which of the home camera, the main camera and the preview are on,
    /// and where the convert stage and its camera stand.
    void SetHomePreview();
    void SetManagePreview();
    void SetConvertPreview();
    void SetVovozuvPreview();
    /// True always applies; false only while the detail screen exists and is hidden, so that the
    /// shown detail screen keeps both objects on.
    void SetMainCameraObjectActive(bool active);
    void SetPreviewObjectActive(bool active);
    /// The companion holder's place on the home (small, in the corner) or elsewhere.
    void SetVovozuvPreviewPosition(bool isHome);
    /// The companion preview shown, and the home screen's companion button the other way round.
    void SetVovozuvPreviewtActive(bool set);
    /// `body` dresses the companion's body and circle, `eye` its eye; either may be left out.
    void SetMaterialsVovozuv(std::optional<engine::Material> body, std::optional<engine::Material> eye);
    void ClearLastTorqa() { lastTorqa.clear(); }
    void DisableActiveTorqa();
    void EnableActiveTorqa();
    void DestroyBuildedTorqa();
    /// Two turns of the top holder in half a second; the home effect restarts.
    void RotateTorqaContainer();
    /// The first six preview lines start in `rankColor`.
    void SetColorPreviewTorqa(engine::Color rankColor);
    void PlayConvertVfx();
    void PlayEvoVfx();
    /// The reveal: the convert stage moves towards the camera.
    void MakeBiggerTorqaConvert();
    /// The enter-battle camera animation; after 4 s of real time the battle camera takes over.
    void PlayAnimationEnterBatlle();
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
    /// Shows a top: `menu` 0 in the top holder, 1 revealed on the convert stage (`vfx` 1 the
    /// build effect, 2 the evolution effect), any other value nothing. The same id as last time
    /// only shows the active model again. The display itself runs on the view a frame later and
    /// is not awaited; a display overtaken by a later call shows nothing. `convertUI` hears
    /// `ShowFrameGetTorqa` when a reveal ends.
    engine::Routine DisplayTorqa(std::string torqaDetailId, int menu, int vfx, engine::Ref<UiConvert> convertUI);
    /// Reveals a copy of the companion preview on the convert stage (the build effect for a first
    /// assembly, the evolution effect for an upgrade), then tells `convertUI`.
    engine::Routine DisplayVovozuv(engine::Ref<UiConvert> convertUI, bool isBuild);

    void Start() override;
    void LateUpdate() override;

private:
    void SetHomeCamera(bool on) {
        if (home) home->SetActive(on);
    }
    static engine::Routine ShowIndicatorSteps(engine::Ref<Torqa3DView> view, engine::Ref<Torqa> player,
                                              engine::Ref<Torqa> enemy);
    static engine::Routine HideIndicatorSteps(engine::Ref<Torqa3DView> view);

    /// What one model load brought: null when not even the stand-by model could be read.
    struct ModelLoad {
        std::shared_ptr<const engine::Template> model;
    };
    /// Loads the model of `id` from the top-model folder, the stand-by model when there is none
    /// (or the id is not a plain name); each load has its own request.
    static engine::Routine LoadObject(std::string id, std::shared_ptr<ModelLoad> into);
    static engine::Routine HomeDisplay(engine::Ref<Torqa3DView> view, std::string torqaDetailId, std::uint64_t display);
    static engine::Routine ConvertDisplay(engine::Ref<Torqa3DView> view, std::string torqaDetailId, int vfx,
                                          engine::Ref<UiConvert> convertUI, std::uint64_t display);
    static engine::Routine AssembleVovozuv(engine::Ref<Torqa3DView> view, engine::Ref<UiConvert> convertUI, bool isBuild,
                                           std::uint64_t display);
    static engine::Routine StartSteps(engine::Ref<Torqa3DView> view);
    static engine::Routine EnterBattleSteps(engine::Ref<Torqa3DView> view);
    /// Ends the convert stage's reveal: shown, moved and `convertUI` told.
    void FinishReveal(const engine::Ref<UiConvert>& convertUI);
    bool IsLatest(std::uint64_t display) const { return display == displays; }
    /// Counts the displays started; a display whose number is no longer the latest shows nothing.
    std::uint64_t displays = 0;
};
ENGINE_ENUM(Torqa3DView::ARENA, Stadium, GhoulPalace, AncientColoseum)
ENGINE_FIELDS(Torqa3DView, torqaContainer, vovozuvContainer, trailContainer, convertTorqaContainer, cameraArena, home,
              mainCamera, renderTextureTorqa, renderTextureArena, vovozuvPreviewHome, vovozuvBody, vovozuvEye,
              vovozuvCircle, fxVovozuvPreview, preview, mainCameraObject, theCamera, converVfx, evoVfx, homeFx,
              colorKilo, colorMega, colorGiga, fxPreviewLine, animatorMainCamera, centerPoint, destroyTorqaFx,
              targetTorqaPosition, targetFollower, indicatorPlayer, indicatorEnemy, arena, arena1DestroyedFx,
              arena2DestroyedFx, arena3DestroyedFx, firstObjectInit, arenaSelected)
ENGINE_METHODS(Torqa3DView, PlayAnimationEnterBatlle, RotateTorqaContainer)
