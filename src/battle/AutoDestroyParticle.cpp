/*
 * Removes an effect by two routes: a routine started once counts down its lifetime, while Update
 * destroys it as soon as play ends or no gameplay manager exists.
 */
#include "battle/AutoDestroyParticle.h"

#include "battle/GameplayManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"

void AutoDestroyParticle::Start() { StartRoutine(DestroyLater()); }

void AutoDestroyParticle::Update() {
    const engine::Ref<GameplayManager> gameplay = GameplayManager::Instance();
    if (!gameplay || !gameplay->IsGameplay()) engine::Destroy(GetGameObject());
}

engine::Routine AutoDestroyParticle::DestroyLater() {
    co_await engine::WaitForSeconds(timer);
    if (GetGameObject().ActiveInHierarchy()) engine::Destroy(GetGameObject());
}
