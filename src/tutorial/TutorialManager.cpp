#include "tutorial/TutorialManager.h"

#include "battle/GameplayManager.h"
#include "engine/core/GameObject.h"

void TutorialManager::StartTutorialBattle() {
    if (GetGameObject().ActiveInHierarchy()) StartRoutine(StartTutorialBattleSteps());
}

engine::Routine TutorialManager::StartTutorialBattleSteps() {
    co_await engine::WaitForSeconds(1.0);
    if (const engine::Ref<GameplayManager> gameplay = GameplayManager::Instance()) gameplay->SetCameraBattle();
}
