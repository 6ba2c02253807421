/*
 * Destroys the whole game object after a hit, or leaves it alone when set to StillActive.
 */
#include "foundation/DestroyParticleCollision.h"

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"

void DestroyParticleCollision::CheckAfterCollide() {
    if (afterCollide == AfterCollide::Destroy) engine::Destroy(GetGameObject());
}
