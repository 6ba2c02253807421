/*
 * Hands six component types to the given registry, each under its class name written as text, so
 * renaming a class leaves the registered name as it was until the string is changed too.
 */
#include "services/ServiceTypes.h"

#include "engine/core/TypeRegistry.h"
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
    types.Register<SpriteManager>("SpriteManager");
}
