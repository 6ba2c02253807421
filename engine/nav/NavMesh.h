#pragma once
#include <vector>

#include <glm/glm.hpp>

namespace engine {

/// A point found on the navigation mesh.
struct NavMeshHit {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
    int mask = 0;        // area bit of the polygon
    bool hit = false;
};

enum class NavMeshPathStatus { COMPLETE, PARTIAL, INVALID };

/// Corners of a path over the mesh, start and end included.
struct NavMeshPath {
    std::vector<glm::vec3> corners;
    NavMeshPathStatus status = NavMeshPathStatus::INVALID;
    float Length() const;
};

/// How the navigation mesh is baked from the scenery. Cell sizes of 0 follow the agent radius.
struct NavMeshBuildSettings {
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float maxSlope = 45.0f;     // degrees
    float stepHeight = 0.4f;    // highest step an agent climbs
    float cellSize = 0.0f;      // 0: agentRadius / 3
    float cellHeight = 0.0f;    // 0: cellSize / 2
    int tileSize = 48;          // cells per tile side
    float minRegionArea = 2.0f; // m²; smaller islands are dropped
};

/// The running engine's navigation mesh. It is built from the enabled static (body-less,
/// non-trigger) colliders when a scene has loaded, or when `Build` is called; carving obstacles
/// cut holes into it while they stand still.
class NavMesh {
public:
    static constexpr int ALL_AREAS = -1;
    static constexpr int WALKABLE_AREA = 0;   // the one area the bake produces (mask bit 1)

    /// Builds from the scenery now. False (and no mesh) when nothing walkable was found.
    static bool Build();
    static bool Build(const NavMeshBuildSettings& settings);
    /// Settings for the builds that follow scene loads.
    static void SetBuildSettings(const NavMeshBuildSettings& settings);
    static void Clear();
    static bool IsBuilt();

    /// The nearest point of the mesh within `maxDistance` of `source`.
    static bool SamplePosition(glm::vec3 source, NavMeshHit& hit, float maxDistance, int areaMask = ALL_AREAS);
    /// Walks the mesh surface from `source` towards `target`; true when an edge of the mesh stops
    /// it first (hit at the edge, with the edge's normal), false when the way is clear (hit at the
    /// target). A source off the mesh counts as blocked at once.
    static bool Raycast(glm::vec3 source, glm::vec3 target, NavMeshHit& hit, int areaMask = ALL_AREAS);
    /// The shortest path between the mesh points nearest to `source` and `target`.
    static bool CalculatePath(glm::vec3 source, glm::vec3 target, NavMeshPath& path, int areaMask = ALL_AREAS);
};

} // namespace engine
