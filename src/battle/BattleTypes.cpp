#include "battle/BattleTypes.h"

#include "battle/GameplayManager.h"
#include "battle/SpawnManager.h"
#include "battle/Torqa.h"
#include "engine/core/TypeRegistry.h"

void RegisterBattleTypes(engine::TypeRegistry& types) {
    types.Register<GameplayManager>("GameplayManager");
    types.Register<Torqa>("Torqa");
    types.Register<SpawnManager>("SpawnManager");
}
