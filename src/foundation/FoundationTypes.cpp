/*
 * Ties each component class to a string name in the type registry, in one function that holds no
 * state of its own.
 */
#include "foundation/FoundationTypes.h"

#include "engine/core/TypeRegistry.h"
#include "foundation/DestroyParticleCollision.h"
#include "foundation/ExternalWallColider.h"
#include "foundation/FacedParticleAR.h"
#include "foundation/GameData.h"
#include "foundation/LookAt.h"
#include "foundation/RotateTorqa.h"
#include "foundation/Trail.h"

void RegisterFoundationTypes(engine::TypeRegistry& types) {
    // Each string here equals its class name. Renaming a class does not change the string, so the
    // registered name stays until it is edited too.
    types.Register<LookAt>("LookAt");
    types.Register<RotateTorqa>("RotateTorqa");
    types.Register<DestroyParticleCollision>("DestroyParticleCollision");
    types.Register<FacedParticleAR>("FacedParticleAR");
    types.Register<Trail>("Trail");
    types.Register<ExternalWallColider>("ExternalWallColider");
    types.Register<GameData>("GameData");
}
