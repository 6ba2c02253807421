#include "battle/SkillManager.h"

#include "battle/GameplayManager.h"
#include "battle/Torqa.h"
#include "engine/physics/CapsuleCollider.h"

void SkillManager::SetTorqa(engine::Ref<Torqa> player, engine::Ref<Torqa> enemy,
                            engine::Ref<engine::GameObject> targetPoint) {
    (void)player;
    (void)enemy;
    targetTorqaPosition = targetPoint;
}

void SkillManager::CheckSkillActive(int effectModifier, int index) {
    if (effectModifier != static_cast<int>(Enums::EFFECT_MODIFIER::GHOST)) return;
    const engine::Ref<GameplayManager> gameplay = GameplayManager::Instance();
    const engine::Ref<Torqa> player = gameplay ? gameplay->GetTorqaByType(TorqaType::Player) : engine::Ref<Torqa>();
    if (!player || index != player->TorqaIndexInServer()) return;
    if (player->endedBy != Enums::ENDED_BY::DURATION_AND_COLLISION) return;
    player->isGhost = false;
    player->RestoreContactVolume();
}
