#pragma once
#include "engine/nav/NavMesh.h"

/// How a battle arena's navigation mesh is baked: for agents the size of a top (radius 0.35), so
/// paths keep a top's width off the walls.
engine::NavMeshBuildSettings ArenaNavMeshSettings();
/// Bakes the navigation mesh from the arena now in the scene (its floor and walls); false when
/// nothing walkable was found.
bool BakeArenaNavMesh();
