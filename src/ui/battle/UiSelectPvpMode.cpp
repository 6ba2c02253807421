/*
 * Opens the PvP choice and resizes the cards as they enter and leave the trigger area. The enter
 * and exit handlers, joined in Awake, both run ResizeCard with the two sizes swapped.
 */
#include "ui/battle/UiSelectPvpMode.h"

#include "control/GameManager.h"
#include "engine/anim/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TriggerArea2D.h"
#include "ui/battle/BattleScreenHelpers.h"
#include "ui/battle/UIShadowBattle.h"
#include "ui/framework/ScreenActions.h"
#include "ui/framework/UIManager.h"

namespace {

void ResizeCard(const engine::Ref<engine::TriggerArea2D>& card, glm::vec2 from, glm::vec2 to) {
    if (!card) return;
    const engine::Ref<engine::RectTransform> rect = card->GetGameObject().GetComponent<engine::RectTransform>();
    if (!rect) return;
    // A card can leave while it is still growing: the running tween is ended first, so that two
    // tweens do not write its size at once.
    engine::Tweens::Kill(*rect);
    engine::Tweens::Size(rect, to, 0.1f).From(from).SetEase(engine::Ease::IN_QUAD);
}

const glm::vec2 SMALL_CARD{UiSelectPvpMode::CARD_WIDTH, UiSelectPvpMode::CARD_HEIGHT};
// The growth is added to both sides, which gives 475 by 371.
const glm::vec2 LARGE_CARD = SMALL_CARD + glm::vec2(UiSelectPvpMode::CARD_GROWTH);

} // namespace

void UiSelectPvpMode::Awake() {
    // Without the area no handler is joined and the cards keep their size.
    if (!triggerArea) return;
    triggerArea->onEnter.Add(*this, &UiSelectPvpMode::OnCardEnter);
    triggerArea->onExit.Add(*this, &UiSelectPvpMode::OnCardExit);
}

void UiSelectPvpMode::OnCardEnter(engine::Ref<engine::TriggerArea2D> card) { ResizeCard(card, SMALL_CARD, LARGE_CARD); }

void UiSelectPvpMode::OnCardExit(engine::Ref<engine::TriggerArea2D> card) { ResizeCard(card, LARGE_CARD, SMALL_CARD); }

void UiSelectPvpMode::Show() {
    battlescreens::ShowBanner(true);
    SetScreenShown(*this, true);
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (ui) ui->SetMenuBefore(GameObjectRef());
    battlescreens::SetBackActions(engine::Action<>(*this, &UiSelectPvpMode::BackToSelectMode));
}

void UiSelectPvpMode::GoToShadowBattleMode() {
    PlayScreenSound(SFX::menu_button);
    const engine::Ref<UIManager> ui = UIManager::Instance();
    const engine::Ref<GameManager> game = GameManager::Instance();
    const engine::Ref<UIShadowBattle> lobby = ui ? ui->GetShadowBattleUI() : engine::Ref<UIShadowBattle>();
    // A lobby can only come from `ui`, so `ui` needs no test of its own in this branch.
    if (lobby && lobby->isHaveOpponent) {
        ui->SetState(UIManager::ViewState::ShadowBattleMode, true);
    } else {
        // No opponent yet: the view is not switched here, only the loading display is raised and
        // the opponent's record asked for.
        if (ui) ui->ActivateLoadingProcess(true, false);
        if (game) game->ShadowBattlegetInfoEnemy();
    }
    if (game) game->ShadowBattlegetInfoPlayer();
}

void UiSelectPvpMode::ShowMatching1vs1() {
    Hide();
    PlayScreenSound(SFX::play_button);
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) ui->SetState(UIManager::ViewState::Matching, true);
}

void UiSelectPvpMode::PlaySFXBtnNegative() { PlayScreenSound(SFX::negative_button); }

void UiSelectPvpMode::BackToSelectMode() {
    battlescreens::ShowBanner(false);
    Hide();
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (ui) ui->HideEquipTorqaOnHeader();
    PlayScreenSound(SFX::back_button);
    if (ui) ui->ShowSelectMode();
}
