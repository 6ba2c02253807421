/*
 * Shrinks the ring in x and z by a time schedule and passes the animation's hooks on to the battle
 * HUD. FixedUpdate adds up time only while the animator is in the ring's state, and ScaleAt turns
 * that time into a scale. ResetShrink puts both back to the start, and the height is left alone
 * throughout.
 */
#include "arena/DeathRing.h"

#include "arena/UIGameplayMenu.h"
#include "arena/UIManager_Rondix.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Animator.h"

namespace arena {

namespace {

// Empty when the UI manager or its HUD is missing; the hooks then do nothing.
engine::Ref<UIGameplayMenu> Hud() {
    const engine::Ref<UIManager_Rondix> ui = UIManager_Rondix::Instance();
    return ui ? engine::Ref<UIGameplayMenu>(ui->uiGameplay) : engine::Ref<UIGameplayMenu>();
}

} // namespace

void DeathRing::FixedUpdate() {
    const engine::Ref<engine::Animator> animator = GetGameObject().GetComponent<engine::Animator>();
    if (!animator || !animator->IsInState(STATE)) return;
    elapsed += engine::Time::FixedDeltaTime();
    const float across = ScaleAt(elapsed);
    engine::Transform& ring = GetTransform();
    if (ring.localScale.x != across || ring.localScale.z != across) ring.localScale = {across, ring.localScale.y, across};
}

// Interpolates between neighbouring steps, which must be in time order. With steps of 1.0 at 10 s
// and 0.5 at 20 s, 15 s gives f = 0.5 and a scale of 0.75. After the last step its scale holds.
float DeathRing::ScaleAt(float seconds) const {
    if (shrinkSchedule.empty() || seconds <= shrinkSchedule.front().time) return 1.0f;
    for (std::size_t i = 1; i < shrinkSchedule.size(); ++i) {
        const DeathRingStep& to = shrinkSchedule[i];
        if (seconds > to.time) continue;
        const DeathRingStep& from = shrinkSchedule[i - 1];
        const float span = to.time - from.time;
        const float f = span > 0.0f ? (seconds - from.time) / span : 1.0f;
        return from.scale + (to.scale - from.scale) * f;
    }
    return shrinkSchedule.back().scale;
}

void DeathRing::ResetShrink() {
    elapsed = 0.0f;
    engine::Transform& ring = GetTransform();
    ring.localScale = {1.0f, ring.localScale.y, 1.0f};
}

void DeathRing::ShowWillShrink(int count) {
    if (const engine::Ref<UIGameplayMenu> hud = Hud()) hud->ShowShrinkCount(count);
}

void DeathRing::DisableWillShrink() {
    if (const engine::Ref<UIGameplayMenu> hud = Hud()) hud->DisableWillShrink();
}

void DeathRing::ShowEndGame() {
    if (const engine::Ref<UIGameplayMenu> hud = Hud()) hud->ShowEndGame();
}

} // namespace arena
