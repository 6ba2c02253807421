/*
 * Turns scenery triangles into a tiled Detour navigation mesh that can be recut around obstacles.
 * BuildNavMesh derives a grid from the bounds and agent settings, then starts the tile cache, mesh
 * and query. It rasterises each grid tile into heightfield layers, hands those to the cache, and
 * has the cache build mesh tiles from them. NavMeshData owns the result, and a failed build
 * returns null with a reason in `error`. Later obstacle changes reach the mesh through
 * UpdateTileCache, which works from the stored layers and needs no source triangles.
 */
#include "engine/nav/detail/NavMeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>

namespace engine::detail {

namespace {

// An average used to size the tile pools. The pool is shared, so one tile may hold more layers
// while the total fits.
constexpr int EXPECTED_LAYERS_PER_TILE = 4;
constexpr int MAX_LAYERS = 32;
constexpr int MAX_OBSTACLES = 1024;
// Size of the query's node pool. A path search that runs out of nodes gives a partial path.
constexpr int MAX_QUERY_NODES = 4096;
constexpr int MAX_CACHE_UPDATES = 1024;

// Tiles are stored as they are: the meshes here are small and memory is not the constraint.
struct PlainCompressor final : dtTileCacheCompressor {
    // A plain copy never grows, so the input size is already the worst case.
    int maxCompressedSize(const int bufferSize) override { return bufferSize; }
    dtStatus compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                      const int maxCompressedSize, int* compressedSize) override {
        // Checked before the copy so that a short destination is reported rather than overrun.
        if (bufferSize > maxCompressedSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
        std::memcpy(compressed, buffer, static_cast<std::size_t>(bufferSize));
        *compressedSize = bufferSize;
        return DT_SUCCESS;
    }
    dtStatus decompress(const unsigned char* compressed, const int compressedSize, unsigned char* buffer,
                        const int maxBufferSize, int* bufferSize) override {
        if (compressedSize > maxBufferSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
        std::memcpy(buffer, compressed, static_cast<std::size_t>(compressedSize));
        *bufferSize = compressedSize;
        return DT_SUCCESS;
    }
};

// Every walkable polygon becomes area 0 with the walk flag.
struct WalkableProcess final : dtTileCacheMeshProcess {
    void process(dtNavMeshCreateParams* params, unsigned char* polyAreas, unsigned short* polyFlags) override {
        for (int i = 0; i < params->polyCount; ++i) {
            if (polyAreas[i] == DT_TILECACHE_WALKABLE_AREA) {
                polyAreas[i] = 0;
                // Query filters match on flags, so a polygon needs this bit to be found or
                // crossed. The others get 0 and are passed over.
                polyFlags[i] = WALK_FLAG;
            } else {
                polyFlags[i] = 0;
            }
        }
    }
};

// Raw layer buffers with their sizes. Nothing here frees them: each must be handed to the cache or
// released with dtFree.
struct TileLayers {
    std::vector<std::pair<unsigned char*, int>> layers;
};

// Lets unique_ptr release Recast objects through their own free functions, so every early return
// in RasterizeTile cleans up.
struct RecastFreer {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcHeightfieldLayerSet* p) const { rcFreeHeightfieldLayerSet(p); }
};

// Appends one compressed layer to `out` per walkable level of tile (tx, ty). On failure `out` may
// already hold layers, which the caller must free.
bool RasterizeTile(rcContext& ctx, const NavBuildInput& in, const rcConfig& cfg, int tx, int ty,
                   dtTileCacheCompressor& comp, TileLayers& out) {
    rcConfig tcfg = cfg;
    const float tcs = float(cfg.tileSize) * cfg.cs;
    tcfg.bmin[0] = cfg.bmin[0] + float(tx) * tcs;
    tcfg.bmin[2] = cfg.bmin[2] + float(ty) * tcs;
    tcfg.bmax[0] = cfg.bmin[0] + float(tx + 1) * tcs;
    tcfg.bmax[2] = cfg.bmin[2] + float(ty + 1) * tcs;
    // The border brings in neighbouring geometry, so erosion and edges agree across tile seams.
    // With origin 0, cell size 0.25, 64 cells per tile and a border of 6, tile 1 spans 16 to 32
    // and is widened to 14.5 to 33.5.
    tcfg.bmin[0] -= float(cfg.borderSize) * cfg.cs;
    tcfg.bmin[2] -= float(cfg.borderSize) * cfg.cs;
    tcfg.bmax[0] += float(cfg.borderSize) * cfg.cs;
    tcfg.bmax[2] += float(cfg.borderSize) * cfg.cs;

    std::unique_ptr<rcHeightfield, RecastFreer> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, tcfg.width, tcfg.height, tcfg.bmin, tcfg.bmax, tcfg.cs, tcfg.ch))
        return false;
    // Only triangles whose footprint meets this tile are rasterised.
    std::vector<int> tris;
    const int ntris = static_cast<int>(in.triangles.size() / 3);
    for (int t = 0; t < ntris; ++t) {
        float lo[2] = {1e30f, 1e30f}, hi[2] = {-1e30f, -1e30f};
        for (int k = 0; k < 3; ++k) {
            const float* v = &in.vertices[3 * std::size_t(in.triangles[3 * t + k])];
            lo[0] = std::min(lo[0], v[0]);
            hi[0] = std::max(hi[0], v[0]);
            lo[1] = std::min(lo[1], v[2]);
            hi[1] = std::max(hi[1], v[2]);
        }
        if (hi[0] < tcfg.bmin[0] || lo[0] > tcfg.bmax[0] || hi[1] < tcfg.bmin[2] || lo[1] > tcfg.bmax[2]) continue;
        tris.insert(tris.end(), &in.triangles[3 * t], &in.triangles[3 * t] + 3);
    }
    // A tile without geometry is a success with no layers, so gaps in the scenery don't stop the
    // build.
    if (tris.empty()) return true;
    const int nverts = static_cast<int>(in.vertices.size() / 3);
    const int nt = static_cast<int>(tris.size() / 3);
    // Areas start at 0, which is unwalkable. The next call marks triangles that face up within the
    // slope limit, so winding matters.
    std::vector<unsigned char> areas(static_cast<std::size_t>(nt), 0);
    rcMarkWalkableTriangles(&ctx, tcfg.walkableSlopeAngle, in.vertices.data(), nverts, tris.data(), nt, areas.data());
    if (!rcRasterizeTriangles(&ctx, in.vertices.data(), nverts, tris.data(), areas.data(), nt, *solid, tcfg.walkableClimb))
        return false;
    // Runs before the ledge filter because it restores low steps as walkable, and the later
    // filters must still be able to reject those spans.
    rcFilterLowHangingWalkableObstacles(&ctx, tcfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, tcfg.walkableHeight, tcfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, tcfg.walkableHeight, *solid);

    std::unique_ptr<rcCompactHeightfield, RecastFreer> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, tcfg.walkableHeight, tcfg.walkableClimb, *solid, *chf)) return false;
    // Pulls the walkable area in by the agent radius, so an agent can be treated as a point and
    // still keep clear of walls.
    if (!rcErodeWalkableArea(&ctx, tcfg.walkableRadius, *chf)) return false;
    std::unique_ptr<rcHeightfieldLayerSet, RecastFreer> lset(rcAllocHeightfieldLayerSet());
    // Splits overlapping floors, such as a bridge and the ground below it, into separate layers,
    // since a cache layer stores one height per cell.
    if (!lset || !rcBuildHeightfieldLayers(&ctx, *chf, tcfg.borderSize, tcfg.walkableHeight, *lset)) return false;

    for (int i = 0; i < std::min(lset->nlayers, MAX_LAYERS); ++i) {
        const rcHeightfieldLayer& layer = lset->layers[i];
        dtTileCacheLayerHeader header{};
        header.magic = DT_TILECACHE_MAGIC;
        header.version = DT_TILECACHE_VERSION;
        header.tx = tx;
        header.ty = ty;
        header.tlayer = i;
        dtVcopy(header.bmin, layer.bmin);
        dtVcopy(header.bmax, layer.bmax);
        // Layer sizes exclude the border, so they are at most the 128 cells allowed for a tile and
        // fit in a byte.
        header.width = static_cast<unsigned char>(layer.width);
        header.height = static_cast<unsigned char>(layer.height);
        header.minx = static_cast<unsigned char>(layer.minx);
        header.maxx = static_cast<unsigned char>(layer.maxx);
        header.miny = static_cast<unsigned char>(layer.miny);
        header.maxy = static_cast<unsigned char>(layer.maxy);
        header.hmin = static_cast<unsigned short>(layer.hmin);
        header.hmax = static_cast<unsigned short>(layer.hmax);
        unsigned char* data = nullptr;
        int size = 0;
        if (dtStatusFailed(dtBuildTileCacheLayer(&comp, &header, layer.heights, layer.areas, layer.cons, &data, &size)))
            return false;
        out.layers.emplace_back(data, size);
    }
    return true;
}

} // namespace

NavMeshData::~NavMeshData() {
    // The cache builds tiles into the mesh; the query reads it. Free users before the mesh.
    dtFreeNavMeshQuery(query);
    // The cache holds plain pointers to the allocator, compressor and process. Those members are
    // destroyed after this body, so they are still alive here.
    dtFreeTileCache(cache);
    dtFreeNavMesh(mesh);
}

std::unique_ptr<NavMeshData> BuildNavMesh(const NavBuildInput& in, const NavMeshBuildSettings& s, std::string& error) {
    if (in.triangles.empty() || in.vertices.empty()) {
        error = "no static colliders to build from";
        return nullptr;
    }
    float bmin[3] = {1e30f, 1e30f, 1e30f}, bmax[3] = {-1e30f, -1e30f, -1e30f};
    for (std::size_t i = 0; i + 2 < in.vertices.size(); i += 3) {
        for (int k = 0; k < 3; ++k) {
            bmin[k] = std::min(bmin[k], in.vertices[i + k]);
            bmax[k] = std::max(bmax[k], in.vertices[i + k]);
        }
    }
    // Without an explicit cell size, about three cells cover the agent radius: 0.6 gives 0.2. The
    // clamp keeps extreme radii from making the grid huge or too coarse.
    const float cs = s.cellSize > 0.0f ? s.cellSize : std::clamp(s.agentRadius / 3.0f, 0.05f, 0.5f);
    const float ch = s.cellHeight > 0.0f ? s.cellHeight : cs * 0.5f;
    const int tileSize = std::clamp(s.tileSize, 16, 128);

    rcConfig cfg{};
    cfg.cs = cs;
    cfg.ch = ch;
    cfg.walkableSlopeAngle = s.maxSlope;
    // Height rounds up and climb rounds down, so cell rounding never admits an agent where it
    // wouldn't fit. With ch 0.15, a height of 2 becomes 14 cells and a step of 0.4 becomes 2.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.stepHeight / ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(std::max(0.0f, s.agentRadius) / cs));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cs);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = static_cast<int>(s.minRegionArea / (cs * cs));
    cfg.mergeRegionArea = cfg.minRegionArea * 10;
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.tileSize = tileSize;
    // The border must exceed the erosion radius. A radius of 0.6 at cell size 0.25 gives 3 cells,
    // a border of 6, and a width of 76 for a 64-cell tile.
    cfg.borderSize = cfg.walkableRadius + 3;
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.tileSize + cfg.borderSize * 2;
    cfg.detailSampleDist = cs * 6.0f;
    cfg.detailSampleMaxError = ch;
    rcVcopy(cfg.bmin, bmin);
    rcVcopy(cfg.bmax, bmax);
    int gw = 0, gh = 0;
    rcCalcGridSize(bmin, bmax, cs, &gw, &gh);
    // Rounds up so a partial tile covers the remainder: 130 cells at 64 per tile gives 3.
    const int tw = (gw + tileSize - 1) / tileSize;
    const int th = (gh + tileSize - 1) / tileSize;

    auto data = std::make_unique<NavMeshData>();
    data->settings = s;
    data->cellHeight = ch;
    data->alloc = std::make_unique<dtTileCacheAlloc>();
    data->compressor = std::make_unique<PlainCompressor>();
    data->process = std::make_unique<WalkableProcess>();

    dtTileCacheParams tcparams{};
    rcVcopy(tcparams.orig, bmin);
    tcparams.cs = cs;
    tcparams.ch = ch;
    tcparams.width = tileSize;
    tcparams.height = tileSize;
    // The cache takes these in world units, unlike the cell counts in cfg.
    tcparams.walkableHeight = s.agentHeight;
    tcparams.walkableRadius = s.agentRadius;
    tcparams.walkableClimb = s.stepHeight;
    tcparams.maxSimplificationError = cfg.maxSimplificationError;
    tcparams.maxTiles = tw * th * EXPECTED_LAYERS_PER_TILE;
    tcparams.maxObstacles = MAX_OBSTACLES;
    data->cache = dtAllocTileCache();
    if (!data->cache ||
        dtStatusFailed(data->cache->init(&tcparams, data->alloc.get(), data->compressor.get(), data->process.get()))) {
        error = "tile cache could not start";
        return nullptr;
    }

    dtNavMeshParams params{};
    rcVcopy(params.orig, bmin);
    params.tileWidth = float(tileSize) * cs;
    params.tileHeight = float(tileSize) * cs;
    // Tile and polygon indices share 22 bits of a 32-bit reference, leaving 10 for the salt that
    // exposes stale references. A 3 by 2 grid expects 24 layers, rounded to 32, so 5 bits go to
    // tiles and 17 to polygons.
    const int tileBits = std::min(static_cast<int>(dtIlog2(dtNextPow2(static_cast<unsigned>(tw * th * EXPECTED_LAYERS_PER_TILE)))), 14);
    params.maxTiles = 1 << tileBits;
    params.maxPolys = 1 << (22 - tileBits);
    data->mesh = dtAllocNavMesh();
    if (!data->mesh || dtStatusFailed(data->mesh->init(&params))) {
        error = "navigation mesh could not start";
        return nullptr;
    }
    data->query = dtAllocNavMeshQuery();
    if (!data->query || dtStatusFailed(data->query->init(data->mesh, MAX_QUERY_NODES))) {
        error = "navigation query could not start";
        return nullptr;
    }

    // False turns off Recast's logging and timers.
    rcContext ctx(false);
    for (int y = 0; y < th; ++y) {
        for (int x = 0; x < tw; ++x) {
            TileLayers tile;
            if (!RasterizeTile(ctx, in, cfg, x, y, *data->compressor, tile)) {
                for (auto& [p, n] : tile.layers) dtFree(p);
                error = "rasterising a tile failed";
                return nullptr;
            }
            for (auto& [p, n] : tile.layers) {
                // On success the flag makes the cache the owner of the buffer. On failure
                // ownership stays here, so it is freed and the build goes on without that layer.
                if (dtStatusFailed(data->cache->addTile(p, n, DT_COMPRESSEDTILE_FREE_DATA, nullptr))) dtFree(p);
            }
        }
    }
    for (int y = 0; y < th; ++y) {
        // Runs after the layers are stored, because the cache builds every layer it holds at this
        // grid position.
        for (int x = 0; x < tw; ++x) data->cache->buildNavMeshTilesAt(x, y, data->mesh);
    }
    const dtNavMesh& mesh = *data->mesh;
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh.getTile(i);
        // Unused tile slots have no header.
        if (tile && tile->header) data->polygons += tile->header->polyCount;
    }
    if (data->polygons == 0) {
        error = "nothing walkable in the scenery";
        return nullptr;
    }
    return data;
}

// Applies queued obstacle changes. One cache update rebuilds at most one tile, so it repeats until
// the cache reports it is current, a call fails, or the cap is reached. Work left at the cap stays
// queued for the next call.
void UpdateTileCache(NavMeshData& data) {
    for (int i = 0; i < MAX_CACHE_UPDATES; ++i) {
        bool upToDate = false;
        if (dtStatusFailed(data.cache->update(0.0f, data.mesh, &upToDate)) || upToDate) return;
    }
}

} // namespace engine::detail
