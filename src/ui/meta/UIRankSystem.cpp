#include "ui/meta/UIRankSystem.h"

#include "engine/anim/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "ui/battle/BattleScreenHelpers.h"
#include "ui/framework/ScreenActions.h"
#include "ui/framework/UIManager.h"
#include "ui/meta/UiLeaderBoard.h"

namespace {

void KillFrameTweens(const engine::RectTransform& frame) {
    engine::Tweens::Kill(frame);
    if (const engine::Ref<engine::CanvasGroup> group = frame.GetGameObject().GetComponent<engine::CanvasGroup>())
        engine::Tweens::Kill(*group);
}

} // namespace

void UIRankSystem::Show() {
    battlescreens::ShowBanner(false);
    if (close) close->GetGameObject().SetActive(true);
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (ui) {
        ui->SetBackButtonDevice({});
        ui->makeDimmerForPopup();
    }
    StopRoutines("hide");
    battlescreens::ShowOverCanvas(GameObjectRef());
    if (frame) {
        KillFrameTweens(*frame);
        constexpr auto EASE = engine::Ease::IN_QUAD;
        engine::Tweens::Scale(frame, glm::vec3(1.1f), 0.2f).From(glm::vec3(0.0f)).SetEase(EASE);
        engine::Tweens::Scale(frame, glm::vec3(1.0f), 0.2f).From(glm::vec3(1.1f)).SetDelay(0.2f).SetEase(EASE);
        engine::Tweens::Alpha(frame->GameObjectRef(), 0.7f, 0.3f).From(0.0f).SetEase(EASE);
    }
    if (ui) ui->SetBackButtonDevice(engine::Action<>(*this, &UIRankSystem::Hide));
}

void UIRankSystem::Hide() {
    PlayScreenSound(SFX::back_button);
    battlescreens::ShowBanner(true);
    if (close) close->GetGameObject().SetActive(false);
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) {
        ui->SetBackButtonDevice(engine::Action<>(*ui, &UIManager::BackFromLeaderboard));
        ui->RemoveDimmerForPopup();
    }
    if (frame) {
        KillFrameTweens(*frame);
        constexpr auto EASE = engine::Ease::IN_QUAD;
        engine::Tweens::Scale(frame, {1.1f, 1.1f, 1}, 0.2f).From(glm::vec3(1.0f)).SetEase(EASE);
        engine::Tweens::Scale(frame, glm::vec3(0.3f), 0.2f).From(glm::vec3(1.1f)).SetEase(EASE);
        engine::Tweens::Alpha(frame->GameObjectRef(), 0.0f, 0.3f).From(0.7f).SetEase(EASE);
    }
    StopRoutines("hide");
    StartRoutine(HideSteps(engine::Ref<UIRankSystem>(this)), "hide");
}

engine::Routine UIRankSystem::HideSteps(engine::Ref<UIRankSystem> popup) {
    co_await engine::WaitForSeconds(0.3);
    if (!popup) co_return;
    const engine::Ref<UIManager> ui = UIManager::Instance();
    const engine::Ref<UiLeaderBoard> owner = ui ? ui->GetLeaderboard() : engine::Ref<UiLeaderBoard>();
    if (owner) battlescreens::PutBackUnder(popup->GameObjectRef(), owner->GetGameObject());
    else popup->GetGameObject().SetActive(false);
}
