/*
 * Registers the obstacle with the current NavigationSystem while it is enabled; the system reads
 * its shape and carving settings.
 */
#include "engine/nav/NavMeshObstacle.h"

#include "engine/nav/NavigationSystem.h"

namespace engine {

void NavMeshObstacle::OnEnable() {
    if (NavigationSystem* nav = NavigationSystem::Current()) nav->AddObstacle(*this);
}

void NavMeshObstacle::OnDisable() {
    if (NavigationSystem* nav = NavigationSystem::Current()) nav->RemoveObstacle(*this);
}

} // namespace engine
