/*
 * Ties battle component classes to text names in the engine's type registry. Each name is a
 * hand-written string equal to its class name, so renaming a class does not change the name it is
 * registered under.
 */
#include "battle/BattleTypes.h"

#include "battle/GameplayManager.h"
#include "battle/MainCamera.h"
#include "battle/ParticleSkill.h"
#include "battle/SkillManager.h"
#include "battle/SpawnManager.h"
#include "battle/Torqa.h"
#include "battle/TorqaMachine.h"
#include "battle/TorqaModel.h"
#include "battle/Vovozuv.h"
#include "engine/core/TypeRegistry.h"

void RegisterBattleTypes(engine::TypeRegistry& types) {
    types.Register<GameplayManager>("GameplayManager");
    types.Register<Torqa>("Torqa");
    types.Register<TorqaModel>("TorqaModel");
    types.Register<TorqaMachine>("TorqaMachine");
    types.Register<SpawnManager>("SpawnManager");
    types.Register<Vovozuv>("Vovozuv");
    types.Register<SkillManager>("SkillManager");
    types.Register<MainCamera>("MainCamera");
    types.Register<ParticleSkill>("ParticleSkill");
}
