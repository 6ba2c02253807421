#include "ui/battle/UiGameplay.h"

#include <cstdio>

#include "battle/GameplayManager.h"
#include "battle/Torqa.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void UiGameplay::SetDyngFx(bool show) {
    if (dyngFx) dyngFx->SetActive(show);
    for (const engine::Ref<engine::GameObject>& indicator : potionIndicators)
        if (indicator) indicator->SetActive(show);
}

void UiGameplay::UpdateHealthText(int index, int currentHp) {
    const engine::Ref<GameplayManager> gameplay = GameplayManager::Instance();
    const engine::Ref<Torqa> player = gameplay ? gameplay->GetTorqaByType(TorqaType::Player) : engine::Ref<Torqa>();
    if (!player) return;
    const engine::OptRef<engine::Text>& label = index == player->TorqaIndexInServer() ? playerHpText : enemyHpText;
    if (label) label->SetText(std::to_string(currentHp));
}

engine::Routine UiGameplay::CollDownBasicAttack(engine::Ref<UiGameplay> hud, int cooldown) {
    float left = static_cast<float>(cooldown);
    while (left > 0.0f) {
        if (!hud || hud->IsDestroyed()) co_return;
        if (hud->basicAttackCooldownText) {
            char text[32];
            std::snprintf(text, sizeof text, "%.1f", static_cast<double>(left));
            hud->basicAttackCooldownText->SetText(text);
        }
        co_await engine::WaitForFixedUpdate();
        left -= engine::Time::FixedDeltaTime();
    }
    if (!hud || hud->IsDestroyed()) co_return;
    if (hud->basicAttackCooldownText) hud->basicAttackCooldownText->SetText("");
    if (hud->basicAttackIcon) hud->basicAttackIcon->color = engine::Color::FromBytes(255, 255, 255, 255);
    if (hud->basicAttackButton) hud->basicAttackButton->interactable = true;
}
