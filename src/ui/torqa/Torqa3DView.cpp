#include "ui/torqa/Torqa3DView.h"

#include <glm/gtc/quaternion.hpp>

#include "battle/GameplayManager.h"
#include "battle/Torqa.h"
#include "control/GameManager.h"
#include "engine/core/Engine.h"

namespace {

template <class T>
bool Alive(const engine::Ref<T>& ref) {
    return ref && !ref->IsDestroyed();
}

void Show(const engine::Ref<engine::GameObject>& object, bool show) {
    if (Alive(object) && object->ActiveSelf() != show) object->SetActive(show);
}

/// Puts `marker` over `top`, shown.
void MarkTop(const engine::Ref<engine::GameObject>& marker, const engine::Ref<Torqa>& top) {
    if (!Alive(marker) || !Alive(top)) return;
    engine::Transform& t = marker->GetTransform();
    t.SetParent(engine::Ref<engine::Transform>(top->GetTransform()), false);
    t.localPosition = Torqa3DView::INDICATOR_POSITION;
    t.localRotation = glm::quat(glm::radians(Torqa3DView::INDICATOR_ROTATION));
    marker->SetActive(true);
}

} // namespace

void Torqa3DView::ChangeArena(ARENA selected) {
    arenaSelected = selected;
    const int shown = selected == ARENA::GhoulPalace ? 1 : selected == ARENA::AncientColoseum ? 2 : 0;
    for (std::size_t i = 0; i < arena.size(); ++i) Show(arena[i], static_cast<int>(i) == shown);
}

void Torqa3DView::SetDestroyedArenaFx(int stage) {
    if (stage < 0 || stage > 2) return;
    if (stage == 0) {
        for (const auto* pair : {&arena1DestroyedFx, &arena2DestroyedFx, &arena3DestroyedFx})
            for (const engine::Ref<engine::GameObject>& fx : *pair) Show(fx, false);
        return;
    }
    const std::vector<engine::Ref<engine::GameObject>>& pair = arenaSelected == ARENA::AncientColoseum ? arena3DestroyedFx
                                                               : arenaSelected == ARENA::GhoulPalace ? arena2DestroyedFx
                                                                                                    : arena1DestroyedFx;
    if (!pair.empty()) Show(pair[0], stage == 1);
    if (pair.size() > 1) Show(pair[1], stage == 2);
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
    Show(view->indicatorPlayer, false);
    Show(view->indicatorEnemy, false);
}

engine::Routine Torqa3DView::HideIndicatorSteps(engine::Ref<Torqa3DView> view) {
    co_await engine::WaitForFixedUpdate();
    if (!Alive(view)) co_return;
    for (const engine::Ref<engine::GameObject>& marker : {view->indicatorPlayer, view->indicatorEnemy}) {
        if (!Alive(marker)) continue;
        marker->GetTransform().SetParent(engine::Ref<engine::Transform>(view->GetTransform()), false);
        marker->SetActive(false);
    }
}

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

void Torqa3DView::SetVovozuvPreviewtActive(bool set) {
    if (vovozuvPreviewHome) vovozuvPreviewHome->SetActive(set);
}

void Torqa3DView::DestroyBuildedTorqa() {
    if (buildedTorqa) engine::Destroy(buildedTorqa);
    buildedTorqa.Reset();
}

engine::Routine Torqa3DView::DisplayTorqa(std::string torqaDetailId, [[maybe_unused]] int menu,
                                          [[maybe_unused]] int vfx, [[maybe_unused]] engine::Ref<UiConvert> convertUI) {
    if (torqaDetailId != lastTorqa) lastTorqa = std::move(torqaDetailId);
    co_return;
}

engine::Routine Torqa3DView::DisplayVovozuv([[maybe_unused]] engine::Ref<UiConvert> convertUI, [[maybe_unused]] bool isBuild) {
    co_return;
}
