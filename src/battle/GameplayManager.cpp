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
