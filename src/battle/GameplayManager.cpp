#include "battle/GameplayManager.h"

#include "battle/Torqa.h"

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
