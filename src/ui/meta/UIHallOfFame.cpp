#include "ui/meta/UIHallOfFame.h"

#include "engine/anim/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/battle/BattleScreenHelpers.h"
#include "ui/framework/ScreenActions.h"
#include "ui/framework/UIManager.h"
#include "ui/meta/UiLeaderBoard.h"

namespace {

/// How one block of the pop-up moves: when its pop starts and how long its fade lasts.
struct BlockTiming {
    engine::Ref<engine::RectTransform> block;
    float popAt;
    float fadeSeconds;
};

void KillBlockTweens(const engine::RectTransform& block) {
    engine::Tweens::Kill(block);
    if (const engine::Ref<engine::CanvasGroup> group = block.GetGameObject().GetComponent<engine::CanvasGroup>())
        engine::Tweens::Kill(*group);
}

void Open(const BlockTiming& t) {
    if (!t.block) return;
    KillBlockTweens(*t.block);
    constexpr auto EASE = engine::Ease::IN_QUAD;
    engine::Tweens::Scale(t.block, glm::vec3(1.3f), 0.2f).From(glm::vec3(0.0f)).SetDelay(t.popAt).SetEase(EASE);
    engine::Tweens::Scale(t.block, glm::vec3(1.0f), 0.1f).From(glm::vec3(1.3f)).SetDelay(t.popAt + 0.2f).SetEase(EASE);
    engine::Tweens::Alpha(t.block->GameObjectRef(), 1.0f, t.fadeSeconds).From(0.0f).SetDelay(0.2f).SetEase(EASE);
}

void Close(const BlockTiming& t) {
    if (!t.block) return;
    KillBlockTweens(*t.block);
    constexpr auto EASE = engine::Ease::IN_QUAD;
    engine::Tweens::Scale(t.block, glm::vec3(0.0f), 0.2f).From(glm::vec3(1.0f)).SetDelay(t.popAt).SetEase(EASE);
    engine::Tweens::Alpha(t.block->GameObjectRef(), 0.0f, t.fadeSeconds).From(1.0f).SetDelay(0.2f).SetEase(EASE);
}

} // namespace

void UIHallOfFame::SetData(const std::vector<N_ShadowBattleInformation>& list) {
    topTen = list;
    // An answer longer than the places the pop-up has fills the places and leaves the rest out.
    for (std::size_t i = 0; i < topTen.size() && i < namePlayer.size() && i < rankPlayer.size(); ++i) {
        if (topTen[i].Nickname().empty()) continue;
        if (namePlayer[i]) {
            namePlayer[i]->supportRichText = false;
            namePlayer[i]->SetText(topTen[i].Nickname());
        }
        if (rankPlayer[i]) rankPlayer[i]->SetText(std::to_string(topTen[i].Rating()));
    }
}

void UIHallOfFame::Show() {
    battlescreens::ShowBanner(false);
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (ui) {
        ui->SetBackButtonDevice({});
        ui->makeDimmerForPopup();
    }
    StopRoutines("hide");
    battlescreens::ShowOverCanvas(GameObjectRef());
    for (const engine::OptRef<engine::RectTransform>& block : {gold, silver, bronze, bottom})
        if (block) block->localScale = glm::vec3(0.0f);
    if (close) close->GetGameObject().SetActive(true);
    const BlockTiming timings[] = {{gold, 0, 0.2f}, {silver, 0.1f, 0.3f}, {bronze, 0.2f, 0.4f}, {header, 0, 0.2f}, {bottom, 0, 0.2f}};
    for (const BlockTiming& t : timings) Open(t);
    if (ui) ui->SetBackButtonDevice(engine::Action<>(*this, &UIHallOfFame::Hide));
}

void UIHallOfFame::Hide() {
    PlayScreenSound(SFX::back_button);
    battlescreens::ShowBanner(true);
    if (close) close->GetGameObject().SetActive(false);
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) {
        ui->SetBackButtonDevice(engine::Action<>(*ui, &UIManager::BackFromLeaderboard));
        ui->RemoveDimmerForPopup();
    }
    const BlockTiming timings[] = {{gold, 0, 0.2f}, {silver, 0.1f, 0.3f}, {bronze, 0.2f, 0.4f}, {header, 0, 0.2f}, {bottom, 0, 0.2f}};
    for (const BlockTiming& t : timings) Close(t);
    StopRoutines("hide");
    StartRoutine(HideSteps(engine::Ref<UIHallOfFame>(this)), "hide");
}

engine::Routine UIHallOfFame::HideSteps(engine::Ref<UIHallOfFame> popup) {
    co_await engine::WaitForSeconds(0.3);
    if (!popup) co_return;
    const engine::Ref<UIManager> ui = UIManager::Instance();
    const engine::Ref<UiLeaderBoard> owner = popup->leaderBoard ? engine::Ref<UiLeaderBoard>(popup->leaderBoard)
                                             : ui ? ui->GetLeaderboard() : engine::Ref<UiLeaderBoard>();
    if (owner) battlescreens::PutBackUnder(popup->GameObjectRef(), owner->GetGameObject());
    else popup->GetGameObject().SetActive(false);
}

void UIHallOfFame::ShowReward() {
    Hide();
    const engine::Ref<UIManager> ui = UIManager::Instance();
    const engine::Ref<UiLeaderBoard> owner = leaderBoard ? engine::Ref<UiLeaderBoard>(leaderBoard)
                                             : ui ? ui->GetLeaderboard() : engine::Ref<UiLeaderBoard>();
    if (owner) owner->OpenShadowFightRewards();
}
