/*
 * Bakes the arena's walkable mesh from the engine's default settings with the agent's size and
 * step height replaced.
 */
#include "battle/ArenaNavigation.h"

engine::NavMeshBuildSettings ArenaNavMeshSettings() {
    engine::NavMeshBuildSettings settings;
    settings.agentRadius = 0.35f;
    settings.agentHeight = 0.6f;
    settings.stepHeight = 0.2f;
    return settings;
}

bool BakeArenaNavMesh() { return engine::NavMesh::Build(ArenaNavMeshSettings()); }
