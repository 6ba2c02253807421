#include "battle/GameplayManager.h"

#include "battle/Torqa.h"
#include "data/P_Skill.h"
#include "data/P_Torqa.h"

engine::Ref<Torqa> GameplayManager::GetTorqaById(int index) const {
    for (const engine::OptRef<Torqa>& top : torqas)
        if (top && !top->IsDestroyed() && top->TorqaIndexInServer() == index) return top;
    return {};
}

engine::Ref<Torqa> GameplayManager::GetTorqaByType(TorqaType type) const {
    for (const engine::OptRef<Torqa>& top : torqas)
        if (top && !top->IsDestroyed() && top->Type() == type) return top;
    return {};
}

void GameplayManager::SetGameplayType(StageType pveMode) {
    if (pveMode == StageType::ArcadeMode) battleType = Enums::BATTLE_TYPE::NORMAL_MODE;
    else if (pveMode == StageType::GauntletMode) battleType = Enums::BATTLE_TYPE::GAUNTLET_MODE;
}

void GameplayManager::Update() {
    if (!isGameplay) return;
    for (const engine::OptRef<Torqa>& top : torqas)
        if (top && !top->IsDestroyed() && top->GetGameObject().ActiveInHierarchy()) top->UpdateGame();
}

void GameplayManager::UseSkill(int index, std::string skillId) {
    const engine::Ref<Torqa> top = GetTorqaById(index);
    if (!top || !top->GetGameObject().ActiveInHierarchy() || isPaused || !isGameplay) return;
    const std::shared_ptr<P_Skill> skill = top->GetSkillByID(skillId);
    if (!skill || !skill->isReady) return;
    if (top->CheckEffect(static_cast<int>(Enums::EFFECT_MODIFIER::DISABLE), static_cast<int>(Enums::STAT_MODIFIER::SKILL)))
        return;
    skill->isReady = false;
    if (onGameplaySkill) onGameplaySkill(top->TorqaIndexInServer(), skillId, Enums::SKILL_COMMAND::CAST_AND_CALCULATE);
}

void GameplayManager::SkillReady(std::string skillId, int index) {
    const engine::Ref<Torqa> top = GetTorqaById(index);
    if (!top || !top->PTorqa()) return;
    for (const std::shared_ptr<P_Skill>& skill : top->PTorqa()->GetPSkills())
        if (skill && skill->id == skillId) skill->isReady = true;
}

void GameplayManager::OnPlayerToEnemyCollide() {
    if (!isGameplay) return;
    const engine::Ref<Torqa> player = GetTorqaByType(TorqaType::Player);
    const engine::Ref<Torqa> enemy = GetTorqaById(currEnemyIndex);
    if (player && enemy && onGameplayAction)
        onGameplayAction(Enums::BATTLE_COMMAND::COLLIDING_TORQA, enemy->TorqaIndexInServer());
}

void GameplayManager::OnCollideWithWall(int index) {
    if (isGameplay && onGameplayAction) onGameplayAction(Enums::BATTLE_COMMAND::COLLIDING_OBSTACLE, index);
}

void GameplayManager::HideClashLoop() {
    if (playerFxClashLoop && !playerFxClashLoop->IsDestroyed()) playerFxClashLoop->SetActive(false);
}
