/*
 * Moves the fills and texts of one bar in the battle. UpdateHealth, ForceUpdateHealth and SetLose
 * share MoveHealth, which sets the front fill at once and starts a routine that brings
 * healthEffect to the same value in small physics steps. UpdateHealth and SetLose drop their call
 * while the bar is hidden or the battle paused, and nothing is kept for later. Charge has no
 * trailing fill and is written directly.
 */
#include "ui/battle/TorqaStatUI.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "battle/GameplayManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/battle/UiGameplay.h"
#include "ui/framework/UIManager.h"

namespace {

// The finite test is needed because clamp lets NaN through, and NaN has no valid conversion to the
// whole numbers UpdateCharge makes from it. Infinity also gives 0, not 1, while 1.2 gives 1.
float Fraction(float value) { return std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f; }

/// Rounds halves to the even neighbour (0.5 -> 0, 127.5 -> 128), as the bar's texts and colour do.
int RoundHalfEven(float value) { return static_cast<int>(std::nearbyint(value)); }

bool BattlePaused() {
    const engine::Ref<GameplayManager> gameplay = GameplayManager::Instance();
    return gameplay && gameplay->IsPaused();
}

void StartOnScreens(engine::Routine routine) {
    if (const engine::Ref<UIManager> screens = UIManager::Instance()) screens->StartRoutine(std::move(routine));
}

} // namespace

void TorqaStatUI::OnEnable() {
    if (charge) charge->color = engine::Color::FromBytes(255, 255, 0, 255);
}

bool TorqaStatUI::IsShown() const { return GetGameObject().ActiveInHierarchy(); }

void TorqaStatUI::HideHp() {
    if (lblHP) lblHP->SetText(NO_HP);
}

void TorqaStatUI::UpdateHealthText(int hp) {
    if (lblHP) lblHP->SetText(std::to_string(std::max(0, hp)));
}

void TorqaStatUI::RefreshFillAmount() {
    if (health) health->fillAmount = 1.0f;
    if (charge) charge->fillAmount = 1.0f;
}

void TorqaStatUI::RefreshFillAmountAndText() {
    RefreshFillAmount();
    if (lblCP) lblCP->SetText("100%");
}

void TorqaStatUI::UpdateCharge(float fraction) {
    const engine::Ref<UIManager> screens = UIManager::Instance();
    const engine::Ref<UiGameplay> hud = screens ? screens->GetGameplayUI() : engine::Ref<UiGameplay>();
    // A hidden HUD blocks the update, a missing one does not.
    if (!IsShown() || (hud && !hud->IsShown())) return;
    const float fill = Fraction(fraction);
    if (charge) {
        charge->fillAmount = fill;
        // Half charge gives 127.5, rounded to 128 for green, and the label 50%.
        charge->color = engine::Color::FromBytes(255, static_cast<std::uint8_t>(RoundHalfEven(fill * 255.0f)), 0, 255);
    }
    if (lblCP) lblCP->SetText(std::to_string(RoundHalfEven(fill * 100.0f)) + "%");
}

void TorqaStatUI::UpdateHealth(float fraction) {
    if (!IsShown() || BattlePaused()) return;
    MoveHealth(fraction);
}

void TorqaStatUI::ForceUpdateHealth(float fraction) { MoveHealth(fraction); }

void TorqaStatUI::MoveHealth(float fraction) {
    const float target = Fraction(fraction);
    if (health) health->fillAmount = target;
    if (!healthEffect) return;
    // Equal values start nothing. A fall starts its trail even on a hidden bar, a rise only on a
    // shown one.
    if (target < healthEffect->fillAmount)
        StartOnScreens(TrailDown(engine::Ref<TorqaStatUI>(this), target));
    else if (target > healthEffect->fillAmount && IsShown())
        StartOnScreens(TrailUp(engine::Ref<TorqaStatUI>(this), target));
}

void TorqaStatUI::SetLose() {
    if (!IsShown() || BattlePaused()) return;
    MoveHealth(0.0f);
    if (lblHP) lblHP->SetText("0");
}

engine::Routine TorqaStatUI::TrailDown(engine::Ref<TorqaStatUI> bar, float target) {
    for (;;) {
        co_await engine::WaitForFixedUpdate();
        // The routine runs on the screen manager, so the bar may be gone after each wait.
        if (!bar || bar->IsDestroyed() || !bar->healthEffect) co_return;
        engine::Image& trail = *bar->healthEffect;
        // A fall from 1 to 0.5 takes about 100 steps at time scale 1; at scale 0 the loop keeps
        // waiting without moving. The check below sets the exact target, so the last step does not
        // overshoot.
        if (trail.fillAmount > target) trail.fillAmount -= TRAIL_DOWN_STEP * engine::Time::TimeScale();
        if (trail.fillAmount <= target) {
            trail.fillAmount = target;
            co_return;
        }
    }
}

engine::Routine TorqaStatUI::TrailUp(engine::Ref<TorqaStatUI> bar, float target) {
    for (;;) {
        co_await engine::WaitForFixedUpdate();
        if (!bar || bar->IsDestroyed() || !bar->healthEffect) co_return;
        engine::Image& trail = *bar->healthEffect;
        // Ten times the step of TrailDown: a rise from 0.5 to 1 takes about 10 steps.
        if (trail.fillAmount < target) trail.fillAmount += TRAIL_UP_STEP * engine::Time::TimeScale();
        if (trail.fillAmount >= target) {
            trail.fillAmount = target;
            co_return;
        }
    }
}
