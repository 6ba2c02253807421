#include "battle/BattleTypes.h"

#include "battle/AnimateParticle.h"
#include "battle/AutoDestroyParticle.h"
#include "battle/ColliderSize.h"
#include "battle/CollisionParticle.h"
#include "battle/GameplayManager.h"
#include "battle/MainCamera.h"
#include "battle/MoveColliderSkill.h"
#include "battle/ParticleClash.h"
#include "battle/ParticleCollideAgent.h"
#include "battle/ParticleNavMeshAgent.h"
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
    types.Register<ParticleClash>("ParticleClash");
    types.Register<MoveColliderSkill>("MoveColliderSkill");
    types.Register<CollisionParticle>("CollisionParticle");
    types.Register<ParticleNavMeshAgent>("ParticleNavMeshAgent");
    types.Register<ParticleCollideAgent>("ParticleCollideAgent");
    types.Register<ColliderSize>("ColliderSize");
    types.Register<AnimateParticle>("AnimateParticle");
    types.Register<AutoDestroyParticle>("AutoDestroyParticle");
}
