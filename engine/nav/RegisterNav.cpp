/*
 * Ties each navigation component class to the string name through which the type registry knows
 * it.
 */
#include "engine/nav/RegisterNav.h"

#include "engine/core/TypeRegistry.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"

namespace engine {

void RegisterNavTypes(TypeRegistry& types) {
    types.Register<NavMeshAgent>("NavMeshAgent");
    types.Register<NavMeshObstacle>("NavMeshObstacle");
}

} // namespace engine
