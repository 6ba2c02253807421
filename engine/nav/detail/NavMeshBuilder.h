#pragma once
// Bakes triangle soup into a tiled Detour mesh kept in a tile cache (so obstacles can carve it).
// Private to the navigation folder.
#include <memory>
#include <string>
#include <vector>

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/DetourTileCache.h>
#include <recastnavigation/DetourTileCacheBuilder.h>

#include "engine/nav/NavMesh.h"

namespace engine::detail {

/// Polygon flag of the walkable area; query filters include areas by these bits.
inline constexpr unsigned short WALK_FLAG = 1;

struct NavBuildInput {
    std::vector<float> vertices;   // x, y, z per vertex
    std::vector<int> triangles;    // three vertex indices each, outward winding
};

/// The baked mesh and what keeps it alive. Freed in the right order by its destructor.
struct NavMeshData {
    NavMeshData() = default;
    NavMeshData(const NavMeshData&) = delete;
    NavMeshData& operator=(const NavMeshData&) = delete;
    ~NavMeshData();

    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtTileCache* cache = nullptr;
    std::unique_ptr<dtTileCacheAlloc> alloc;
    std::unique_ptr<dtTileCacheCompressor> compressor;
    std::unique_ptr<dtTileCacheMeshProcess> process;
    NavMeshBuildSettings settings;
    float cellHeight = 0.0f;   // mesh heights lie up to one cell above the scenery
    int polygons = 0;
};

/// The mesh, or null with `error` set when the input holds nothing walkable or a step fails.
std::unique_ptr<NavMeshData> BuildNavMesh(const NavBuildInput& input, const NavMeshBuildSettings& settings,
                                          std::string& error);

/// Brings carving up to date: processes obstacle changes until the mesh is current (bounded).
void UpdateTileCache(NavMeshData& data);

} // namespace engine::detail
