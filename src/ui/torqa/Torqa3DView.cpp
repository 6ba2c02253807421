/*
 * Runs the 3D stage behind the menus and the arena: which arena and cameras are on, where the
 * preview containers stand and which model is shown in them. DisplayTorqa and DisplayVovozuv take
 * a new number from `displays`, and the routines they start compare it after waiting, so the
 * latest request wins. Home models are cached by id and switched on and off, while the convert
 * stage holds one built object that is replaced. The routines hold the view as a Ref and test it
 * before touching it again after a wait, because it can be destroyed while they are suspended.
 */
#include "ui/torqa/Torqa3DView.h"

#include <glm/gtc/quaternion.hpp>

#include "battle/GameplayManager.h"
#include "battle/MainCamera.h"
#include "battle/Torqa.h"
#include "control/GameManager.h"
#include "engine/anim/Tween.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/template/Template.h"
#include "engine/template/TemplateRequest.h"
#include "engine/ui/Animator.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UiHome.h"
#include "ui/torqa/TorqaScreenHelpers.h"
#include "ui/torqa/UiConvert.h"
#include "ui/torqa/UiManageTorqaInfo.h"

namespace {

using torqaui::Alive;
using torqaui::SetShown;

/// Puts `marker` over `top`, shown.
void MarkTop(const engine::Ref<engine::GameObject>& marker, const engine::Ref<Torqa>& top) {
    if (!Alive(marker) || !Alive(top)) return;
    engine::Transform& t = marker->GetTransform();
    t.SetParent(engine::Ref<engine::Transform>(top->GetTransform()), false);
    // Set after the reparenting, so that offset and turn count from the top.
    t.localPosition = Torqa3DView::INDICATOR_POSITION;
    // The rotation constants are in degrees, while glm builds the quaternion from radians.
    t.localRotation = glm::quat(glm::radians(Torqa3DView::INDICATOR_ROTATION));
    marker->SetActive(true);
}

/// Detail ids come from the server; only plain names become resource paths.
bool IsPlainName(const std::string& id) {
    if (id.empty()) return false;
    for (const char c : id) {
        // Slashes, dots, spaces and non-ASCII bytes fail, so an id cannot add a path step of its
        // own: "a_1" passes, "a/../b" does not.
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        if (!ok) return false;
    }
    return true;
}

std::string ModelPath(const std::string& id) { return std::string(GameplayManager::TORQA_PATH) + id; }

void PlayAll(const std::vector<engine::Ref<engine::ParticleSystem>>& effects) {
    for (const engine::Ref<engine::ParticleSystem>& fx : effects)
        if (Alive(fx)) fx->Play();
}

void Place(const engine::Ref<engine::Transform>& t, glm::vec3 local) {
    if (!Alive(t)) return;
    t->localPosition = local;
    t->MarkChanged();
}

/// Whether the detail screen exists and is hidden: only then may the preview objects go off.
bool DetailScreenHidden() {
    const engine::Ref<UIManager> ui = UIManager::Instance();
    const engine::Ref<UiManageTorqaInfo> detail = ui ? ui->GetManageTorqaInfo() : engine::Ref<UiManageTorqaInfo>();
    // A missing detail screen counts as not hidden, so the answer is false and the objects stay
    // on.
    return Alive(detail) && !detail->IsShown();
}

constexpr glm::vec3 CONVERT_CAMERA{0.18f, 1.4f, 9.0f};
constexpr glm::vec3 VOVOZUV_CAMERA{0.0f, 1.0f, 6.0f};
constexpr glm::vec3 VOVOZUV_STAGE{-0.4f, 1000.1f, 4.0f};
constexpr glm::vec3 STAGE_CAMERA_ROTATION{0.0f, 180.0f, 0.0f};
constexpr float STAGE_CAMERA_FOV = 36.0f;
constexpr glm::vec3 CONVERT_TORQA_ROTATION{-14.0f, -50.0f, 0.0f};
constexpr glm::vec3 VOVOZUV_REVEAL_ROTATION{-20.0f, -45.0f, 0.0f};
constexpr float ENTER_BATTLE_SECONDS = 4.0f;

} // namespace

void Torqa3DView::ChangeArena(ARENA selected) {
    arenaSelected = selected;
    // Index into `arena`: 1 for GhoulPalace, 2 for AncientColoseum and 0 for any other value.
    const int shown = selected == ARENA::GhoulPalace ? 1 : selected == ARENA::AncientColoseum ? 2 : 0;
    for (std::size_t i = 0; i < arena.size(); ++i) SetShown(arena[i], static_cast<int>(i) == shown);
}

void Torqa3DView::SetDestroyedArenaFx(int stage) {
    if (stage < 0 || stage > 2) return;
    // Stage 0 clears the effects of all three arenas, not just the selected one, so nothing is
    // left over from an arena chosen earlier.
    if (stage == 0) {
        for (const auto* pair : {&arena1DestroyedFx, &arena2DestroyedFx, &arena3DestroyedFx})
            for (const engine::Ref<engine::GameObject>& fx : *pair) SetShown(fx, false);
        return;
    }
    // The pair follows `arenaSelected`, so ChangeArena has to come before the stages of a new
    // arena.
    const std::vector<engine::Ref<engine::GameObject>>& pair = arenaSelected == ARENA::AncientColoseum ? arena3DestroyedFx
                                                               : arenaSelected == ARENA::GhoulPalace ? arena2DestroyedFx
                                                                                                    : arena1DestroyedFx;
    // Entry 0 belongs to stage 1 and entry 1 to stage 2, and each stage switches the other's
    // effect off: stage 2 hides entry 0 and shows entry 1.
    if (!pair.empty()) SetShown(pair[0], stage == 1);
    if (pair.size() > 1) SetShown(pair[1], stage == 2);
}

void Torqa3DView::SetTargetDistance(float distance) {
    if (!Alive(targetTorqaPosition)) return;
    engine::Transform& target = targetTorqaPosition->GetTransform();
    target.localPosition.z = distance;
    target.MarkChanged();
}

void Torqa3DView::ShowTorqaIndicator(engine::Ref<Torqa> player, engine::Ref<Torqa> enemy) {
    if (!Alive(player) || !Alive(enemy)) return;
    const engine::Ref<GameManager> controller = GameManager::Instance();
    // The routine is started on the game manager, not on this view, so its steps have to test the
    // view themselves. With the manager's object inactive no indicator appears.
    if (controller && controller->GetGameObject().ActiveInHierarchy())
        controller->StartRoutine(ShowIndicatorSteps(engine::Ref<Torqa3DView>(this), player, enemy));
}

void Torqa3DView::HideTorqaIndicator() {
    const engine::Ref<GameManager> controller = GameManager::Instance();
    if (controller && controller->GetGameObject().ActiveInHierarchy())
        controller->StartRoutine(HideIndicatorSteps(engine::Ref<Torqa3DView>(this)));
}

engine::Routine Torqa3DView::ShowIndicatorSteps(engine::Ref<Torqa3DView> view, engine::Ref<Torqa> player,
                                                engine::Ref<Torqa> enemy) {
    co_await engine::WaitForFixedUpdate();
    if (!Alive(view)) co_return;
    MarkTop(view->indicatorPlayer, player);
    MarkTop(view->indicatorEnemy, enemy);
    co_await engine::WaitForSeconds(INDICATOR_SECONDS);
    co_await engine::WaitForFixedUpdate();
    if (!Alive(view)) co_return;
    // They stay with the tops until the start sign brings them back.
    SetShown(view->indicatorPlayer, false);
    SetShown(view->indicatorEnemy, false);
}

engine::Routine Torqa3DView::HideIndicatorSteps(engine::Ref<Torqa3DView> view) {
    co_await engine::WaitForFixedUpdate();
    if (!Alive(view)) co_return;
    for (const engine::Ref<engine::GameObject>& marker : {view->indicatorPlayer, view->indicatorEnemy}) {
        if (!Alive(marker)) continue;
        // MarkTop made the markers children of the tops; back under the view they no longer move
        // with a top or depend on it.
        marker->GetTransform().SetParent(engine::Ref<engine::Transform>(view->GetTransform()), false);
        marker->SetActive(false);
    }
}

// Copies position and rotation instead of parenting, so the top's scale and active state do not
// reach the follower. Without a live player top it stays where it was.
void Torqa3DView::LateUpdate() {
    if (!Alive(targetFollower)) return;
    const engine::Ref<GameplayManager> gameplay = GameplayManager::Instance();
    const engine::Ref<Torqa> player = gameplay ? gameplay->GetTorqaByType(TorqaType::Player) : engine::Ref<Torqa>();
    if (!Alive(player)) return;
    const engine::Transform& top = player->GetTransform();
    targetFollower->SetPosition(top.GetPosition());
    targetFollower->SetRotation(top.GetRotation());
}

engine::Ref<engine::GameObject> Torqa3DView::GetContainerTorqa() const {
    return torqaContainer ? torqaContainer->GameObjectRef() : engine::Ref<engine::GameObject>();
}

engine::Ref<engine::GameObject> Torqa3DView::GetContainerVovozuv() const {
    return vovozuvContainer ? vovozuvContainer->GameObjectRef() : engine::Ref<engine::GameObject>();
}

engine::Ref<engine::GameObject> Torqa3DView::GetTorqaContainerConvert() const {
    return convertTorqaContainer ? convertTorqaContainer->GameObjectRef() : engine::Ref<engine::GameObject>();
}

void Torqa3DView::Start() { StartRoutine(StartSteps(engine::Ref<Torqa3DView>(this))); }

engine::Routine Torqa3DView::StartSteps(engine::Ref<Torqa3DView> view) {
    if (!Alive(view)) co_return;
    // The arena camera stays off while the target goes to its resting distance and comes back one
    // physics step later, so the jump is not seen.
    SetShown(view->cameraArena, false);
    view->SetHomePreview();
    co_await engine::WaitForFixedUpdate();
    if (!Alive(view)) co_return;
    view->SetTargetDistance(RESTING_TARGET_DISTANCE);
    co_await engine::WaitForFixedUpdate();
    if (!Alive(view)) co_return;
    SetShown(view->cameraArena, true);
}

// ---- presentations

void Torqa3DView::SetMainCameraObjectActive(bool active) {
    // Switching on goes through in any case; switching off is ignored while the detail screen is
    // open or missing, so a call made for another screen cannot blank it.
    if (active || DetailScreenHidden()) SetShown(mainCameraObject, active);
}

void Torqa3DView::SetPreviewObjectActive(bool active) {
    if (active || DetailScreenHidden()) SetShown(preview, active);
}

void Torqa3DView::SetHomePreview() {
    // With the detail screen open only this line takes effect, as the two switch-offs after it are
    // refused.
    SetHomeCamera(true);
    SetMainCameraObjectActive(false);
    SetPreviewObjectActive(false);
}

void Torqa3DView::SetManagePreview() {
    // Works only while the detail screen is still hidden; once it is shown, the switch-off is
    // refused and the main camera object stays as it is.
    SetMainCameraObjectActive(false);
    SetPreviewObjectActive(true);
    SetShown(GetContainerTorqa(), true);
}

void Torqa3DView::SetConvertPreview() {
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (const engine::Ref<UiHome> homeScreen = ui ? ui->GetHomeUI() : engine::Ref<UiHome>()) homeScreen->Hide();
    if (Alive(theCamera)) {
        theCamera->fieldOfView = STAGE_CAMERA_FOV;
        engine::Transform& t = theCamera->GetTransform();
        t.localPosition = CONVERT_CAMERA;
        t.MarkChanged();
        t.SetRotation(glm::quat(glm::radians(STAGE_CAMERA_ROTATION)));
    }
    // REVEAL_TO is also where MakeBiggerTorqaConvert's move ends, so the container stands in its
    // final place before any reveal has run.
    Place(convertTorqaContainer, REVEAL_TO);
    SetHomeCamera(false);
    SetMainCameraObjectActive(true);
    SetPreviewObjectActive(true);
}

// The same camera switch as SetConvertPreview, with its own places for the camera and the
// container; the home screen is not hidden here.
void Torqa3DView::SetVovozuvPreview() {
    if (Alive(theCamera)) {
        theCamera->fieldOfView = STAGE_CAMERA_FOV;
        engine::Transform& t = theCamera->GetTransform();
        t.localPosition = VOVOZUV_CAMERA;
        t.MarkChanged();
        t.SetRotation(glm::quat(glm::radians(STAGE_CAMERA_ROTATION)));
    }
    Place(convertTorqaContainer, VOVOZUV_STAGE);
    SetHomeCamera(false);
    SetMainCameraObjectActive(true);
    SetPreviewObjectActive(true);
}

void Torqa3DView::SetVovozuvPreviewPosition(bool isHome) {
    if (!Alive(vovozuvContainer)) return;
    engine::Transform& t = *vovozuvContainer;
    // Each place has its own set of position, turn in degrees and scale: half size on home, full
    // size elsewhere. Change the three together.
    t.localPosition = isHome ? glm::vec3(-0.9f, 0.2f, 0.8f) : glm::vec3(0.1f, -0.3f, 0.0f);
    t.localRotation = glm::quat(glm::radians(isHome ? glm::vec3(10.86f, -0.78f, -15.0f) : glm::vec3(8.0f, 21.0f, 16.0f)));
    t.localScale = glm::vec3(isHome ? 0.5f : 1.0f);
    t.MarkChanged();
}

// The preview and home's button are opposites: `set` true shows the model and passes false to the
// button.
void Torqa3DView::SetVovozuvPreviewtActive(bool set) {
    SetShown(vovozuvPreviewHome, set);
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (const engine::Ref<UiHome> homeScreen = ui ? ui->GetHomeUI() : engine::Ref<UiHome>()) homeScreen->SetActiveVovozuvButton(!set);
}

// An empty optional leaves that part's material alone. The body material goes onto the circle as
// well, so the two match.
void Torqa3DView::SetMaterialsVovozuv(std::optional<engine::Material> body, std::optional<engine::Material> eye) {
    if (body) {
        if (Alive(vovozuvBody)) vovozuvBody->material = *body;
        if (Alive(vovozuvCircle)) vovozuvCircle->material = *body;
    }
    if (eye && Alive(vovozuvEye)) vovozuvEye->material = *eye;
}

void Torqa3DView::RotateTorqaContainer() {
    // Minus 720 degrees in half a second is two full turns, so the container ends facing the way
    // it began.
    if (Alive(torqaContainer)) engine::Tweens::RotateAround(torqaContainer, {0.0f, 1.0f, 0.0f}, -720.0f, 0.5f);
    if (Alive(homeFx)) {
        // Switched off first, so that the activation counts even when the effect was already on.
        homeFx->SetActive(false);
        homeFx->SetActive(true);
    }
}

void Torqa3DView::SetColorPreviewTorqa(engine::Color rankColor) {
    // At most the first six lines take the colour, fewer when the list is shorter.
    for (std::size_t i = 0; i < fxPreviewLine.size() && i < 6; ++i)
        if (Alive(fxPreviewLine[i])) fxPreviewLine[i]->startColor = rankColor;
}

void Torqa3DView::PlayConvertVfx() { PlayAll(converVfx); }
void Torqa3DView::PlayEvoVfx() { PlayAll(evoVfx); }

void Torqa3DView::MakeBiggerTorqaConvert() {
    if (!Alive(convertTorqaContainer)) return;
    // The start is given too, so the move covers the whole way from REVEAL_FROM wherever the
    // container stands at the call.
    engine::Tweens::MoveLocal(convertTorqaContainer, REVEAL_TO, REVEAL_SECONDS).From(REVEAL_FROM).SetEase(engine::Ease::IN_QUAD);
}

void Torqa3DView::PlayAnimationEnterBatlle() { StartRoutine(EnterBattleSteps(engine::Ref<Torqa3DView>(this))); }

engine::Routine Torqa3DView::EnterBattleSteps(engine::Ref<Torqa3DView> view) {
    if (!Alive(view)) co_return;
    if (Alive(view->animatorMainCamera)) {
        view->animatorMainCamera->SetEnabled(true);
        view->animatorMainCamera->Play("CameraEnterBattle");
    }
    // Real time, so a changed game speed neither stretches nor shortens the wait for the camera
    // animation.
    co_await engine::WaitForSecondsRealtime(ENTER_BATTLE_SECONDS);
    if (!Alive(view)) co_return;
    const engine::Ref<UIManager> ui = UIManager::Instance();
    // The hand-over: MainCamera is enabled and the animator disabled in the same step, so that the
    // two do not go on steering the camera together.
    if (const engine::Ref<MainCamera> camera = ui ? ui->GetMainCamera() : engine::Ref<MainCamera>()) camera->SetEnabled(true);
    if (Alive(view->animatorMainCamera)) view->animatorMainCamera->SetEnabled(false);
}

// ---- the top holder and the convert stage

void Torqa3DView::DisableActiveTorqa() { SetShown(activeTorqa, false); }
void Torqa3DView::EnableActiveTorqa() { SetShown(activeTorqa, true); }

void Torqa3DView::DestroyBuildedTorqa() {
    if (Alive(buildedTorqa)) engine::Destroy(buildedTorqa);
    // Dropping the reference lets a second call find nothing to destroy.
    buildedTorqa.Reset();
}

// `menu` 0 shows the model on the home stage and 1 on the convert stage. `vfx` matters only for
// the convert stage: 2 plays the evolution effects, 1 the convert effects, any other value none.
engine::Routine Torqa3DView::DisplayTorqa(std::string torqaDetailId, int menu, int vfx, engine::Ref<UiConvert> convertUI) {
    // Kept in the routine's own frame, so the view can still be asked whether it is alive after
    // the wait.
    const engine::Ref<Torqa3DView> self(this);
    DisableActiveTorqa();
    // A repeat of the last id only switches the current model back on. It takes no new number, so
    // a display still loading that id carries on and shows it.
    if (torqaDetailId == lastTorqa) {
        EnableActiveTorqa();
        co_return;
    }
    lastTorqa = torqaDetailId;
    // A newer call makes every display still under way show nothing.
    const std::uint64_t display = ++displays;
    // Another `menu` value shows nothing, yet it has already outdated the displays under way,
    // because the number was raised above.
    if (menu != 0 && menu != 1) co_return;
    co_await engine::WaitForEndOfFrame();
    if (!Alive(self) || !self->GetGameObject().ActiveInHierarchy()) co_return;
    if (menu == 0) self->StartRoutine(HomeDisplay(self, std::move(torqaDetailId), display), "display");
    else self->StartRoutine(ConvertDisplay(self, std::move(torqaDetailId), vfx, convertUI, display), "display");
}

// The result comes back through `into`, which the awaiting routine reads afterwards; a null model
// there means that nothing was loaded. Shared ownership keeps the slot alive for as long as either
// side needs it.
engine::Routine Torqa3DView::LoadObject(std::string id, std::shared_ptr<ModelLoad> into) {
    engine::Engine* engine = engine::Engine::Current();
    std::string path = ModelPath(id);
    // Tested first, so that an id with other characters never reaches the resource lookup.
    if (!IsPlainName(id)) {
        engine::LogWarning("Torqa3DView: detail id \"" + id + "\" is not a model name; the stand-by model stands in");
        path = ModelPath(STANDBY_TORQA);
    } else if (!engine || !engine->GetResources().Exists(path)) {
        path = ModelPath(STANDBY_TORQA);
    }
    const engine::TemplateRequest request = engine::LoadTemplateAsync(path);
    co_await request.Operation();
    into->model = request.Asset();
}

engine::Routine Torqa3DView::HomeDisplay(engine::Ref<Torqa3DView> view, std::string torqaDetailId, std::uint64_t display) {
    co_await engine::WaitForFixedUpdate();
    if (!Alive(view) || !view->IsLatest(display)) co_return;
    // Switched off once more, since a repeated call may have switched the old model back on during
    // the waits.
    view->DisableActiveTorqa();
    // An empty id is a way to clear the home stage: the old model is off and no new one follows.
    if (torqaDetailId.empty()) co_return;
    engine::Ref<engine::GameObject> model;
    // A cached model that was destroyed does not count as a hit; it is loaded again and its entry
    // replaced.
    if (const auto cached = view->loadedTorqas.find(torqaDetailId); cached != view->loadedTorqas.end() && Alive(cached->second)) {
        model = cached->second;
    } else {
        const auto load = std::make_shared<ModelLoad>();
        co_await LoadObject(torqaDetailId, load);
        // Only the view is tested here, not the number: an outdated display still finishes its
        // load and caches the model for later, then stops before showing it.
        if (!Alive(view)) co_return;
        // LoadObject already turns to the stand-by model for an id without a resource; this second
        // try covers a resource that exists but gave no model.
        if (!load->model) co_await LoadObject(STANDBY_TORQA, load);
        if (!Alive(view)) co_return;
        if (!load->model) {
            engine::LogError("Torqa3DView: neither the model of \"" + torqaDetailId + "\" nor the stand-by model " +
                               STANDBY_TORQA + " could be loaded; nothing is shown");
            co_return;
        }
        // An overlapping display of the same id may have cached it meanwhile.
        const auto again = view->loadedTorqas.find(torqaDetailId);
        if (again != view->loadedTorqas.end() && Alive(again->second)) {
            model = again->second;
        } else {
            model = engine::Instantiate(load->model, view->torqaContainer ? engine::Ref<engine::Transform>(view->torqaContainer)
                                                                          : engine::Ref<engine::Transform>(view->GetTransform()));
            if (!model) co_return;
            if (const engine::Ref<Torqa> top = model->GetComponent<Torqa>()) top->SetAsDisplay();
            // Hidden until the number has been compared, so an outdated display leaves no second
            // model in view.
            model->SetActive(false);
            // Stored under the requested id even when the stand-by model was loaded, so two ids
            // without a model of their own each get a separate copy.
            view->loadedTorqas[torqaDetailId] = model;
        }
        if (!view->IsLatest(display)) co_return;
    }
    // Every cached model goes off before the chosen one goes on, so models of earlier ids cannot
    // overlap with it.
    for (const auto& [id, cachedModel] : view->loadedTorqas) SetShown(cachedModel, false);
    view->activeTorqa = model;
    SetShown(model, true);
}

engine::Routine Torqa3DView::ConvertDisplay(engine::Ref<Torqa3DView> view, std::string torqaDetailId, int vfx,
                                            engine::Ref<UiConvert> convertUI, std::uint64_t display) {
    co_await engine::WaitForFixedUpdate();
    if (!Alive(view) || !view->IsLatest(display)) co_return;
    Place(view->convertTorqaContainer, CONVERT_STAGE);
    // The effects start before the load, so they are already running while the model is fetched.
    if (vfx == 2) view->PlayEvoVfx();
    else if (vfx == 1) view->PlayConvertVfx();
    // The old object goes before the load, so a failed load leaves the stage empty instead of
    // showing the previous top.
    view->DestroyBuildedTorqa();
    const auto load = std::make_shared<ModelLoad>();
    co_await LoadObject(torqaDetailId, load);
    // Nothing is cached for this stage, so an outdated display can stop right after its load.
    if (!Alive(view) || !view->IsLatest(display)) co_return;
    engine::Ref<engine::GameObject> made;
    if (load->model && Alive(view->convertTorqaContainer)) {
        made = engine::Instantiate(load->model, engine::Ref<engine::Transform>(view->convertTorqaContainer));
        if (made) {
            made->GetTransform().localRotation = glm::quat(glm::radians(CONVERT_TORQA_ROTATION));
            made->GetTransform().MarkChanged();
            if (const engine::Ref<Torqa> top = made->GetComponent<Torqa>()) top->SetAsDisplay();
            made->SetActive(true);
        }
    } else if (!load->model) {
        // A missing model is only logged; the reveal goes on, so `convertUI` still gets to show
        // its frame.
        engine::LogWarning("Torqa3DView: no model for \"" + torqaDetailId + "\" on the convert stage");
    }
    co_await engine::WaitForFixedUpdate();
    if (!Alive(view)) co_return;
    // Recorded before the number is compared, so that a later DestroyBuildedTorqa can also remove
    // the object of an outdated display.
    view->buildedTorqa = made;
    if (!view->IsLatest(display)) co_return;
    // The container is off during REVEAL_DELAY, so the finished model first comes into view with
    // FinishReveal.
    SetShown(view->GetTorqaContainerConvert(), false);
    co_await engine::WaitForSeconds(REVEAL_DELAY);
    if (!Alive(view) || !view->IsLatest(display)) co_return;
    view->FinishReveal(convertUI);
}

// The common end of both convert stage routines. The container is shown again and its move
// started; the frame is asked for at once, without waiting for the move to end.
void Torqa3DView::FinishReveal(const engine::Ref<UiConvert>& convertUI) {
    SetShown(GetTorqaContainerConvert(), true);
    MakeBiggerTorqaConvert();
    if (Alive(convertUI)) convertUI->ShowFrameGetTorqa();
}

engine::Routine Torqa3DView::DisplayVovozuv(engine::Ref<UiConvert> convertUI, bool isBuild) {
    const engine::Ref<Torqa3DView> self(this);
    // The counter is shared with DisplayTorqa, so a call of either kind outdates the displays of
    // the other.
    const std::uint64_t display = ++displays;
    co_await engine::WaitForEndOfFrame();
    if (!Alive(self) || !self->GetGameObject().ActiveInHierarchy()) co_return;
    self->StartRoutine(AssembleVovozuv(self, convertUI, isBuild, display), "display");
}

// Takes the same steps as ConvertDisplay, but copies the home preview object instead of loading a
// model, so there is no load to wait for. Without a preview or a container the reveal still runs,
// with nothing built.
engine::Routine Torqa3DView::AssembleVovozuv(engine::Ref<Torqa3DView> view, engine::Ref<UiConvert> convertUI, bool isBuild,
                                             std::uint64_t display) {
    co_await engine::WaitForFixedUpdate();
    if (!Alive(view) || !view->IsLatest(display)) co_return;
    Place(view->convertTorqaContainer, CONVERT_STAGE);
    if (isBuild) view->PlayConvertVfx();
    else view->PlayEvoVfx();
    view->DestroyBuildedTorqa();
    engine::Ref<engine::GameObject> copy;
    if (Alive(view->vovozuvPreviewHome) && Alive(view->convertTorqaContainer)) {
        copy = engine::Instantiate(*view->vovozuvPreviewHome, engine::Ref<engine::Transform>(view->convertTorqaContainer));
        if (copy) {
            engine::Transform& t = copy->GetTransform();
            // Position and turn are set anew for the convert container; the scale stays as the
            // copy has it.
            t.localPosition = glm::vec3(0.0f);
            t.localRotation = glm::quat(glm::radians(VOVOZUV_REVEAL_ROTATION));
            t.MarkChanged();
            // The home preview may be switched off when it is copied, so the copy is switched on
            // explicitly.
            copy->SetActive(true);
        }
    }
    co_await engine::WaitForFixedUpdate();
    if (!Alive(view)) co_return;
    // As in ConvertDisplay, recorded before the number is compared, so an outdated copy can still
    // be found and destroyed.
    view->buildedTorqa = copy;
    if (!view->IsLatest(display)) co_return;
    SetShown(view->GetTorqaContainerConvert(), false);
    co_await engine::WaitForSeconds(REVEAL_DELAY);
    if (!Alive(view) || !view->IsLatest(display)) co_return;
    view->FinishReveal(convertUI);
}
