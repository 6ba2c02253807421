#include "ui/battle/UiGameplay.h"

#include <cstdio>

#include "battle/GameplayManager.h"
#include "battle/Torqa.h"
#include "control/GameManager.h"
#include "data/DataViewManager.h"
#include "data/P_Torqa.h"
#include "engine/core/TextHelper.h"
#include "engine/core/Time.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Text.h"
#include "ui/battle/SkillButton.h"
#include "ui/battle/TorqaStatUI.h"
#include "ui/framework/UIManager.h"

namespace {

/// The player's top of the running battle; null when there is none.
engine::Ref<Torqa> PlayerTop() {
    const engine::Ref<GameplayManager> gameplay = GameplayManager::Instance();
    return gameplay ? gameplay->GetTorqaByType(TorqaType::Player) : engine::Ref<Torqa>();
}

void ShowSign(const engine::OptRef<engine::Animator>& sign, bool show, const char* state = nullptr) {
    if (!sign) return;
    sign->GetGameObject().SetActive(show);
    if (show && state) sign->Play(state);
}

} // namespace

void UiGameplay::SetData(std::shared_ptr<const P_Torqa> player, std::shared_ptr<const P_Torqa> enemy) {
    if (!player || !enemy) return;
    if (lblPlayerName) lblPlayerName->SetText(engine::text::ToUpper(player->Name()));
    if (lblEnemyName) lblEnemyName->SetText(engine::text::ToUpper(enemy->Name()));
    SetDyngFx(false);
    if (basicAttackIcon) basicAttackIcon->color = engine::Color::White();
    if (basicAttackButton) basicAttackButton->interactable = true;
    if (basicAttackCooldownText) basicAttackCooldownText->SetText("");
    RefreshSpinValue();
    for (const engine::Ref<SkillButton>& button : skillButtons)
        if (button) button->ResetCooldown();
    // The first rank-many slots show the top's skills in order.
    const int slots = player->rank ? player->rank->id : 0;
    const std::vector<std::shared_ptr<P_Skill>>& skills = player->GetPSkills();
    for (int i = 0; i < slots && i < 3; ++i) {
        const std::size_t slot = static_cast<std::size_t>(i);
        if (slot < skillButtons.size() && skillButtons[slot] && slot < skills.size() && skills[slot])
            skillButtons[slot]->SetData(skills[slot]->id);
    }
}

void UiGameplay::SetEnemyData(std::shared_ptr<const P_Torqa> enemy) {
    if (enemy && lblEnemyName) lblEnemyName->SetText(engine::text::ToUpper(enemy->Name()));
}

void UiGameplay::Pause() {
    const engine::Ref<GameplayManager> gameplay = GameplayManager::Instance();
    const engine::Ref<GameManager> controller = GameManager::Instance();
    if (!gameplay || !gameplay->IsGameplay() || (controller && controller->isTutorial)) return;
    if (const engine::Ref<UIManager> screens = UIManager::Instance()) screens->ShowPopup(UIManager::Popup::Pause);
    gameplay->PauseOrResumeGame(true);
}

bool UiGameplay::IsSkillJoystickActive(std::size_t slot) const {
    if (slot >= skillJoystick.size()) return false;
    const engine::Ref<engine::Joystick>& control = skillJoystick[slot];
    return control && control->IsActiveAndEnabled() && control->IsPressed();
}

bool UiGameplay::IsJoystickDragging() const { return joystick && joystick->IsPressed(); }

void UiGameplay::RefreshSpinValue() {
    for (const engine::OptRef<TorqaStatUI>& stat : {playerStat, enemyStat})
        if (stat) stat->RefreshFillAmountAndText();
}

void UiGameplay::UpdateChargeUI(int index, float charge) {
    if (charge == -1.0f) return;
    const engine::Ref<Torqa> player = PlayerTop();
    if (!player) return;
    if (const engine::Ref<TorqaStatUI> stat = GetStatsUI(index == player->TorqaIndexInServer())) stat->UpdateCharge(charge);
}

void UiGameplay::UpdateHealthUI(float playerRatio, float enemyRatio) {
    if (playerStat) playerStat->UpdateHealth(playerRatio);
    if (enemyStat) enemyStat->UpdateHealth(enemyRatio);
}

void UiGameplay::ForceUpdateHealthUI(float playerRatio, float enemyRatio) {
    if (playerStat) playerStat->ForceUpdateHealth(playerRatio);
    if (enemyStat) enemyStat->ForceUpdateHealth(enemyRatio);
}

void UiGameplay::UpdateHealthText(int index, int currentHp) {
    const engine::Ref<Torqa> player = PlayerTop();
    if (!player) return;
    if (const engine::Ref<TorqaStatUI> stat = GetStatsUI(index == player->TorqaIndexInServer())) stat->SetHp(currentHp);
}

engine::Ref<SkillButton> UiGameplay::GetSkillButtonById(const std::string& skillId) const {
    for (const engine::Ref<SkillButton>& button : skillButtons)
        if (button && button->GetSkillId() == skillId) return button;
    return {};
}

void UiGameplay::SetTimerDisplay(bool timeOut) {
    // The battle timer calls this on every physics step of the second concerned: the look
    // changes, and its animation starts, once.
    const bool wasTimeOut = timoutUI && timoutUI->ActiveSelf();
    if (normalTimerUI) normalTimerUI->SetActive(!timeOut);
    if (timoutUI) timoutUI->SetActive(timeOut);
    if (timeOut && !wasTimeOut && anim) anim->Play(TIME_OUT_STATE);
}

void UiGameplay::ShowSignBatlleStart() {
    ShowSign(signBattleMode, true, SIGN_BATTLE_START);
    for (const engine::OptRef<engine::Animator>& sign :
         {signGauntletModePhase1, signGauntletModePhase2, signGauntletModePhase3, signGauntletModePhaseWarning})
        ShowSign(sign, false);
}

void UiGameplay::ShowSignGauntlet(int wave) {
    ShowSign(signBattleMode, false);
    const engine::OptRef<engine::Animator> phases[] = {signGauntletModePhase1, signGauntletModePhase2,
                                                       signGauntletModePhase3};
    for (int i = 0; i < 3; ++i) {
        const std::string state = "SignGauntletPhase" + std::to_string(i + 1);
        ShowSign(phases[i], wave == i + 1, state.c_str());
    }
    ShowSign(signGauntletModePhaseWarning, wave == 4);
}

void UiGameplay::SetEnableJoystick(bool on) {
    if (const engine::Ref<UIManager> screens = UIManager::Instance())
        screens->StartRoutine(EnableJoystickSteps(engine::Ref<UiGameplay>(this), on));
}

engine::Routine UiGameplay::EnableJoystickSteps(engine::Ref<UiGameplay> hud, bool on) {
    if (!hud || !hud->joystick) co_return;
    hud->joystick->SetEnabled(false);
    if (on) {
        co_await engine::WaitForFixedUpdate();
        if (!hud || !hud->joystick) co_return;
        hud->joystick->SetEnabled(true);
    }
    co_await engine::WaitForFixedUpdate();
    if (hud && hud->joystick) hud->joystick->ResetStick();
}

void UiGameplay::SetDyngFx(bool show) {
    if (dyngFx) dyngFx->SetActive(show);
    for (const engine::Ref<engine::GameObject>& indicator : potionIndicators)
        if (indicator) indicator->SetActive(show);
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

void UiGameplay::SetBuff(int value, std::string buffIconName, float duration, int target) {
    const engine::Ref<GameplayManager> gameplay = GameplayManager::Instance();
    const engine::Ref<Torqa> player = gameplay ? gameplay->GetTorqaByType(TorqaType::Player) : engine::Ref<Torqa>();
    if (!player) return;
    std::string sprite = DataViewManager::GetBuffIcon(value, buffIconName, duration);
    if (sprite.empty()) return;
    const bool playerRow = target == player->TorqaIndexInServer();
    for (const std::string& shown : ShownBuffs(playerRow))
        if (shown == sprite) return;
    buffs.push_back({std::move(sprite), duration, target, playerRow, engine::Time::TimeSinceStart() + duration});
}

std::vector<std::string> UiGameplay::ShownBuffs(bool playerRow) {
    const double now = engine::Time::TimeSinceStart();
    std::erase_if(buffs, [now](const Buff& icon) { return icon.until <= now; });
    std::vector<std::string> out;
    for (const Buff& icon : buffs)
        if (icon.playerRow == playerRow) out.push_back(icon.sprite);
    return out;
}

void UiGameplay::SetMuteSkill(bool shown) {
    isSkillMuted = shown;
    for (const engine::Ref<engine::GameObject>& mark : muteSkill)
        if (mark) mark->SetActive(shown);
}
