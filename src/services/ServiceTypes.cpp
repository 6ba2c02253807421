#include "services/ServiceTypes.h"

#include "engine/core/TypeRegistry.h"
#include "battle/GameplayManager.h"
#include "battle/SpawnManager.h"
#include "battle/Torqa.h"
#include "services/AudioManager.h"
#include "services/FloatingText.h"
#include "services/FloatingTextManager.h"
#include "services/FollowObject.h"
#include "services/ResourceManager.h"
#include "services/SpriteManager.h"

void RegisterServiceTypes(engine::TypeRegistry& types) {
    types.Register<AudioManager>("AudioManager");
    types.Register<ResourceManager>("ResourceManager");
    types.Register<FloatingTextManager>("FloatingTextManager");
    types.Register<FloatingText>("FloatingText");
    types.Register<FollowObject>("FollowObject");
    types.Register<GameplayManager>("GameplayManager");
    types.Register<Torqa>("Torqa");
    types.Register<SpawnManager>("SpawnManager");
    types.Register<SpriteManager>("SpriteManager");
}
