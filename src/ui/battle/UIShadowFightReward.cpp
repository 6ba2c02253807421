#include "ui/battle/UIShadowFightReward.h"

#include "data/N_ShadowBattle.h"
#include "data/UserDataManager.h"
#include "engine/anim/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/battle/BattleScreenHelpers.h"
#include "ui/battle/UiShadowFightRewardList.h"
#include "ui/framework/ScreenActions.h"
#include "ui/framework/UIManager.h"
#include "ui/meta/UiLeaderBoard.h"

namespace {

void KillPanelTweens(const engine::RectTransform& panel) {
    engine::Tweens::Kill(panel);
    if (const engine::Ref<engine::CanvasGroup> group = panel.GetGameObject().GetComponent<engine::CanvasGroup>())
        engine::Tweens::Kill(*group);
}

} // namespace

engine::Ref<UiLeaderBoard> UIShadowFightReward::Owner() const {
    if (leaderboard) return leaderboard;
    const engine::Ref<UIManager> ui = UIManager::Instance();
    return ui ? ui->GetLeaderboard() : engine::Ref<UiLeaderBoard>();
}

void UIShadowFightReward::Show() {
    battlescreens::ShowBanner(false);
    battlescreens::SetShown(close, true);
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (ui) ui->SetBackButtonDevice({});
    StopRoutines("hide");
    battlescreens::ShowOverCanvas(GameObjectRef());
    if (ui) {
        ui->makeDimmerForPopup();
        GetTransform().SetAsLastSibling();
    }
    if (frame) {
        KillPanelTweens(*frame);
        engine::Tweens::Scale(frame, {1.1f, 1.1f, 1.1f}, 0.2f).From(glm::vec3(0.0f)).SetEase(engine::Ease::IN_QUAD);
        engine::Tweens::Scale(frame, {1, 1, 1}, 0.2f).From(glm::vec3(1.1f)).SetDelay(0.2f).SetEase(engine::Ease::IN_QUAD);
        engine::Tweens::Alpha(frame->GameObjectRef(), 0.7f, 0.3f).From(0.0f).SetEase(engine::Ease::IN_QUAD);
    }
    if (ui) ui->SetBackButtonDevice(engine::Action<>(*this, &UIShadowFightReward::Hide));
    const engine::Ref<UserDataManager> user = UserDataManager::Instance();
    battlescreens::SetText(labelRank, std::to_string(user ? user->GetRating() : 0));
    SetData();
}

void UIShadowFightReward::SetData() {
    const engine::Ref<UiLeaderBoard> owner = Owner();
    const std::vector<N_ShadowBattleReward>* tiers = owner ? owner->GetRewards() : nullptr;
    if (!tiers) return;
    for (size_t row = 0; row < rewardsUI.size() && row < std::size(ROW_TIERS); ++row) {
        const size_t tier = static_cast<size_t>(ROW_TIERS[row]);
        if (tier < tiers->size() && rewardsUI[row]) rewardsUI[row]->SetRewards((*tiers)[tier].items);
    }
}

void UIShadowFightReward::Hide() {
    PlayScreenSound(SFX::back_button);
    battlescreens::SetShown(close, false);
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (ui) {
        ui->SetBackButtonDevice(engine::Action<>(*ui, &UIManager::BackFromLeaderboard));
        ui->RemoveDimmerForPopup();
    }
    if (frame) {
        KillPanelTweens(*frame);
        engine::Tweens::Scale(frame, {1.1f, 1.1f, 1}, 0.2f).From(glm::vec3(1.0f)).SetEase(engine::Ease::IN_QUAD);
        engine::Tweens::Scale(frame, {0.3f, 0.3f, 0.3f}, 0.2f).From(glm::vec3(1.1f)).SetEase(engine::Ease::IN_QUAD);
        engine::Tweens::Alpha(frame->GameObjectRef(), 0.0f, 0.3f).From(0.7f).SetEase(engine::Ease::IN_QUAD);
    }
    StopRoutines("hide");
    StartRoutine(HideSteps(), "hide");
}

engine::Routine UIShadowFightReward::HideSteps() {
    const engine::Ref<UIShadowFightReward> self(this);
    co_await engine::WaitForSeconds(0.3);
    if (!self) co_return;
    const engine::Ref<UiLeaderBoard> owner = Owner();
    GetGameObject().SetActive(false);
    if (owner) {
        GetTransform().SetParent(engine::Ref<engine::Transform>(owner->GetTransform()), false);
        GetTransform().SetAsLastSibling();
    }
}
