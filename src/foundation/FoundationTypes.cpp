#include "foundation/FoundationTypes.h"

#include "engine/core/TypeRegistry.h"
#include "foundation/DestroyParticleCollision.h"
#include "foundation/FacedParticleAR.h"
#include "foundation/LookAt.h"
#include "foundation/RotateTorqa.h"

void RegisterFoundationTypes(engine::TypeRegistry& types) {
    types.Register<LookAt>("LookAt");
    types.Register<RotateTorqa>("RotateTorqa");
    types.Register<DestroyParticleCollision>("DestroyParticleCollision");
    types.Register<FacedParticleAR>("FacedParticleAR");
}
