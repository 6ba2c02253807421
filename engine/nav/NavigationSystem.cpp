/*
 * Runs the navigation mesh and the Detour crowd that moves agents over it. Agents and obstacles
 * are kept as records that outlive any one mesh, so a rebuild can put them back. A scene load
 * raises a flag, Deliver builds the mesh from it, and AfterUpdate then syncs obstacles and agents
 * into the crowd, steps it and writes positions back to the transforms. The crowd refers to the
 * mesh data, so it is dropped first whenever the mesh is replaced or cleared. Queries such as
 * SamplePosition, Raycast and CalculatePath read the mesh directly and need no agent.
 */
#include "engine/nav/NavigationSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <unordered_map>

#include <glm/gtc/constants.hpp>
#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourCrowd.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/detail/NavMeshBuilder.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

// Crowd slots are shared: agents on the mesh and obstacles that do not carve each take one.
constexpr int MAX_AGENTS = 1024;
// Agents are placed on the mesh point nearest to them within the crowd's reach, which follows
// this radius (1 m across, 0.75 m up and down).
constexpr float PLACEMENT_RADIUS = 0.5f;
// Bounds both the polygons and the corners of a path; a longer path is cut off there.
constexpr int MAX_STRAIGHT_PATH = 256;
// In m/s. Below this the velocity is too small to give a steady heading, so the object keeps its
// rotation.
constexpr float TURN_MIN_SPEED = 0.1f;
// Half extents, as Detour expects: the search box is 4 m by 8 m by 4 m around the point.
const float DESTINATION_REACH[3] = {2.0f, 4.0f, 2.0f};

struct CrowdFreer {
    void operator()(dtCrowd* c) const { dtFreeCrowd(c); }
};

// What the system remembers of one registered agent. The record stays while the agent is off the
// mesh or no mesh exists, which lets Place restore its destination later.
struct AgentRec {
    Ref<NavMeshAgent> ref;
    std::uint64_t seq = 0;
    int index = -1;               // crowd slot, -1 while off the mesh
    bool hasTarget = false;       // a destination was set and not reset
    glm::vec3 target{0.0f};
    glm::vec3 lastWritten{0.0f};  // transform position as the system last wrote or read it
    // Object position at the last placement attempt. NaN compares unequal to everything, so the
    // first sync always tries.
    glm::vec3 lastTried{std::numeric_limits<float>::quiet_NaN()};
    // Frame for which `remaining` was computed; all bits set means no frame yet. Both are mutable
    // because the const query Remaining fills them.
    mutable std::uint64_t remainingFrame = ~0ull;
    mutable float remaining = 0.0f;
    // Cleared by Place, Warp and ResetPath but not by a new destination, so Remaining can go on
    // giving a length while a replacement path is computed.
    bool pathFound = false;       // a path reached the corridor since the destination was set
};

// One registered obstacle. It is represented either by `carved`, a hole in the mesh, or by
// `avoidIndex`, a crowd slot; SyncObstacles drops one before using the other.
struct ObstacleRec {
    Ref<NavMeshObstacle> ref;
    std::uint64_t seq = 0;
    dtObstacleRef carved = 0;
    glm::vec3 carvedAt{0.0f};
    // NaN makes the first sync count as a move, so the standing-still timer starts from zero.
    glm::vec3 lastPos{std::numeric_limits<float>::quiet_NaN()};
    float stillFor = 0.0f;
    int avoidIndex = -1;          // crowd slot that makes agents steer round it
    glm::vec3 avoidPos{0.0f};
};

glm::vec3 V(const float* p) { return {p[0], p[1], p[2]}; }

// Footprint of an obstacle in the world.
struct Footprint {
    NavMeshObstacleShape shape = NavMeshObstacleShape::BOX;
    glm::vec3 center{0.0f};
    glm::vec3 half{0.0f};
    float radius = 0.0f;
    float height = 0.0f;
    float yaw = 0.0f;
};

// Turns the component's local shape into world measures. Scale is taken as absolute, so a mirrored
// object still has positive extents.
Footprint FootprintOf(const NavMeshObstacle& o) {
    const Transform& t = o.GetTransform();
    const glm::vec3 s = glm::abs(t.GetLossyScale());
    Footprint f;
    f.shape = o.shape;
    f.center = t.TransformPoint(o.center);
    const glm::vec3 forward = t.Forward();
    // Angle about the vertical axis in radians, 0 when facing +z and positive towards +x.
    f.yaw = std::atan2(forward.x, forward.z);
    if (o.shape == NavMeshObstacleShape::BOX) {
        f.half = glm::abs(o.size * s) * 0.5f;
        // The circle round the box's ground rectangle, used when the box is avoided rather than
        // carved. A 2 by 2 base has half extents 1 and 1, which gives about 1.41.
        f.radius = std::sqrt(f.half.x * f.half.x + f.half.z * f.half.z);
        f.height = f.half.y * 2.0f;
    } else {
        // A circle cannot be stretched, so the wider horizontal scale counts: radius 0.5 at scale
        // (1, 1, 3) becomes 1.5.
        f.radius = std::max(0.0f, o.radius) * std::max(s.x, s.z);
        f.height = std::max(0.0f, o.height) * s.y;
    }
    return f;
}

} // namespace

// Holds all state. `crowd` is declared after `data` and so is destroyed before the mesh it uses.
struct NavigationSystem::Impl {
    std::unique_ptr<detail::NavMeshData> data;
    std::unique_ptr<dtCrowd, CrowdFreer> crowd;
    NavMeshBuildSettings settings;
    bool sceneLoaded = false;   // a scene was built at the end of the last frame
    std::uint64_t nextSeq = 1;
    // Keyed by registration number, so every pass visits agents in the order they were added.
    // `agentByRef` leads from a component to that number.
    std::map<std::uint64_t, std::unique_ptr<AgentRec>> agents;
    std::unordered_map<std::uint64_t, std::uint64_t> agentByRef;
    std::map<std::uint64_t, std::unique_ptr<ObstacleRec>> obstacles;
    std::unordered_map<std::uint64_t, std::uint64_t> obstacleByRef;

    // Returns null for an unregistered agent. The inner `at` throws if the two maps disagree, so
    // entries must be added and erased in both together.
    AgentRec* Find(const NavMeshAgent& a) const {
        auto it = agentByRef.find(RefKey(a.GetRefId()));
        return it == agentByRef.end() ? nullptr : agents.at(it->second).get();
    }
    ObstacleRec* Find(const NavMeshObstacle& o) const {
        auto it = obstacleByRef.find(RefKey(o.GetRefId()));
        return it == obstacleByRef.end() ? nullptr : obstacles.at(it->second).get();
    }

    static dtQueryFilter FilterFor(int areaMask) {
        dtQueryFilter filter;
        // Detour polygon flags are 16 bits wide. ALL_AREAS, being -1, becomes 0xffff and matches
        // any flag, while a mask of 0 matches no polygon.
        filter.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xffff));
        filter.setExcludeFlags(0);
        return filter;
    }

    static void Gather(detail::NavBuildInput& in) {
        std::vector<glm::vec3> vertices;
        std::vector<int> indices;
        for (const Ref<Collider>& ref : FindObjectsOfType<Collider>()) {
            const Collider& c = *ref;
            // Triggers do not block and bodies may move, so neither belongs in a mesh baked from
            // standing scenery.
            if (c.isTrigger || c.AttachedRigidbody()) continue;
            c.AppendWorldTriangles(vertices, indices);
        }
        in.vertices.reserve(vertices.size() * 3);
        for (const glm::vec3& v : vertices) in.vertices.insert(in.vertices.end(), {v.x, v.y, v.z});
        // The indices can be moved over unchanged because flattening the vertices keeps their
        // order.
        in.triangles = std::move(indices);
    }

    // Forgets every crowd slot and carve reference before the crowd is freed, since those numbers
    // mean nothing to the next one. Carves are not removed one by one because the callers discard
    // the mesh data too. Destinations stay in the records, and the NaN positions make each entry
    // count as new after a rebuild.
    void DropCrowd() {
        for (auto& [seq, o] : obstacles) {
            o->carved = 0;
            o->avoidIndex = -1;
            o->lastPos = glm::vec3(std::numeric_limits<float>::quiet_NaN());
        }
        for (auto& [seq, a] : agents) {
            a->index = -1;
            a->lastTried = glm::vec3(std::numeric_limits<float>::quiet_NaN());
            if (NavMeshAgent* agent = a->ref.Get()) agent->onNavMesh = false;
        }
        crowd.reset();
    }

    // Replaces mesh and crowd. The old ones go first, so a failed build leaves no mesh at all and
    // every agent off it. The settings passed in are used once and not stored; builds after scene
    // loads keep using the ones from SetBuildSettings.
    bool Build(const NavMeshBuildSettings& s) {
        DropCrowd();
        data.reset();
        detail::NavBuildInput in;
        Gather(in);
        std::string error;
        data = detail::BuildNavMesh(in, s, error);
        if (!data) {
            LogInfo("navigation mesh not built: " + error);
            return false;
        }
        crowd.reset(dtAllocCrowd());
        // Mesh and crowd exist together or not at all, so a crowd that fails to start takes the
        // mesh with it.
        if (!crowd || !crowd->init(MAX_AGENTS, PLACEMENT_RADIUS, data->mesh)) {
            LogError("navigation crowd could not start");
            crowd.reset();
            data.reset();
            return false;
        }
        // Avoidance qualities, from coarse to fine sampling of candidate velocities.
        dtObstacleAvoidanceParams params = *crowd->getObstacleAvoidanceParams(0);
        // Column i fills avoidance slot i, which ParamsFor picks for quality i + 1 of
        // ObstacleAvoidanceType; the rest of the parameters keep the crowd's defaults.
        const unsigned char divs[4] = {5, 5, 7, 7}, rings[4] = {2, 2, 2, 3}, depth[4] = {1, 2, 3, 3};
        for (int i = 0; i < 4; ++i) {
            params.velBias = 0.5f;
            params.adaptiveDivs = divs[i];
            params.adaptiveRings = rings[i];
            params.adaptiveDepth = depth[i];
            crowd->setObstacleAvoidanceParams(i, &params);
        }
        *crowd->getEditableFilter(0) = FilterFor(NavMesh::ALL_AREAS);
        // Comes last because adding an agent already searches the mesh through filter 0, and
        // agents with a destination request their path again here.
        for (auto& [seq, a] : agents) Place(*a);
        return true;
    }

    // Builds crowd parameters from the component, clamping negative values to 0 and keeping the
    // height above 0. The top speed is passed apart from `a.speed` because SyncAgents lowers it
    // for braking and stopping.
    static dtCrowdAgentParams ParamsFor(const NavMeshAgent& a, float maxSpeed) {
        dtCrowdAgentParams p{};
        p.radius = std::max(0.0f, a.radius);
        p.height = std::max(0.01f, a.height);
        p.maxAcceleration = std::max(0.0f, a.acceleration);
        p.maxSpeed = std::max(0.0f, maxSpeed);
        // Ranges grow with the agent but have a floor: radius 0.5 looks 6 m around for neighbours,
        // while radius 0.1 gets 1.5 m instead of 1.2.
        p.collisionQueryRange = std::max(p.radius * 12.0f, 1.5f);
        p.pathOptimizationRange = std::max(p.radius * 30.0f, 6.0f);
        p.separationWeight = 2.0f;
        p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_SEPARATION;
        if (a.obstacleAvoidanceType != ObstacleAvoidanceType::NONE) {
            p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
            // NONE takes value 0 in the enum, so LOW_QUALITY (1) selects slot 0 and HIGH_QUALITY
            // (4) slot 3.
            p.obstacleAvoidanceType = static_cast<unsigned char>(static_cast<int>(a.obstacleAvoidanceType) - 1);
        }
        p.queryFilterType = 0;
        return p;
    }

    static glm::vec3 AgentBase(const NavMeshAgent& a) {
        return a.GetTransform().GetPosition() - glm::vec3(0.0f, a.baseOffset, 0.0f);
    }

    // Puts the agent in the crowd at its object's position (or at `at`); off the mesh when none
    // is near.
    void Place(AgentRec& r, const glm::vec3* at = nullptr) {
        NavMeshAgent* a = r.ref.Get();
        // Without a crowd the record stays as it is, and Build places it once a mesh exists.
        if (!a || a->IsDestroyed() || !crowd) return;
        // An agent already in the crowd is removed and added anew, which also discards its old
        // corridor.
        if (r.index >= 0) {
            crowd->removeAgent(r.index);
            r.index = -1;
        }
        r.pathFound = false;
        const glm::vec3 base = at ? *at : AgentBase(*a);
        // Noted before the attempt is known to succeed, so SyncAgents does not repeat a failed
        // placement every frame until the object moves.
        r.lastTried = a->GetTransform().GetPosition();
        r.lastWritten = r.lastTried;
        const dtCrowdAgentParams params = ParamsFor(*a, a->speed);
        const int index = crowd->addAgent(&base.x, &params);
        // Detour hands out a slot even when no polygon is near and marks it invalid; it is given
        // back so it does not use up the crowd. A negative index means the crowd is full.
        if (index >= 0 && crowd->getAgent(index)->state == DT_CROWDAGENT_STATE_INVALID) {
            crowd->removeAgent(index);
        } else if (index >= 0) {
            r.index = index;
        }
        a->onNavMesh = r.index >= 0;
        if (r.index < 0) return;
        const dtCrowdAgent* ag = crowd->getAgent(r.index);
        a->nextPosition = V(ag->npos) + glm::vec3(0.0f, a->baseOffset, 0.0f);
        // The new slot has no target, so a destination kept from before is requested again.
        if (r.hasTarget) RequestTarget(r, r.target);
    }

    // Snaps the target to the mesh and asks the crowd for a path, which arrives during later crowd
    // updates. On failure the previous target is left as it was.
    bool RequestTarget(AgentRec& r, glm::vec3 target) {
        if (!crowd || r.index < 0) return false;
        dtPolyRef ref = 0;
        float nearest[3];
        const dtQueryFilter* filter = crowd->getFilter(0);
        if (dtStatusFailed(data->query->findNearestPoly(&target.x, DESTINATION_REACH, filter, &ref, nearest)) || !ref)
            return false;
        if (!crowd->requestMoveTarget(r.index, ref, nearest)) return false;
        r.hasTarget = true;
        r.target = V(nearest);
        // Makes Remaining compute afresh even if it was already asked this frame.
        r.remainingFrame = ~0ull;
        if (NavMeshAgent* a = r.ref.Get()) a->destination = r.target;
        return true;
    }

    // Length of the agent's current path from where it stands; infinity when it has none yet.
    float PathLength(const AgentRec& r) const {
        const dtCrowdAgent* ag = crowd->getAgent(r.index);
        const dtPathCorridor& corridor = ag->corridor;
        // The corridor's own target is used, not `r.target`: while a new path is being computed
        // the corridor still leads to the old one.
        if (corridor.getPathCount() == 0) return std::numeric_limits<float>::infinity();
        float points[MAX_STRAIGHT_PATH * 3];
        unsigned char flags[MAX_STRAIGHT_PATH];
        dtPolyRef refs[MAX_STRAIGHT_PATH];
        int n = 0;
        data->query->findStraightPath(ag->npos, corridor.getTarget(), corridor.getPath(), corridor.getPathCount(), points,
                                      flags, refs, &n, MAX_STRAIGHT_PATH);
        float length = 0.0f;
        // Adds up the straight stretches between corners; fewer than two corners give 0.
        for (int i = 1; i < n; ++i) length += dtVdist(&points[3 * (i - 1)], &points[3 * i]);
        return length;
    }

    static bool Pending(const dtCrowdAgent& ag) {
        return ag.targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
               ag.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
               ag.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
    }

    // Path length for callers, computed at most once a frame unless a new target comes in, since
    // straightening the corridor costs time.
    float Remaining(const AgentRec& r) const {
        if (!crowd || r.index < 0 || !r.hasTarget) return 0.0f;
        const std::uint64_t frame = Time::FrameCount();
        if (r.remainingFrame == frame) return r.remaining;
        const dtCrowdAgent* ag = crowd->getAgent(r.index);
        float value;
        // A failed request gives infinity. So does a first request still in progress: a newly
        // placed agent's corridor holds just the polygon it stands on and ends at its feet, so its
        // length of 0 would look like arrival. Targets within 1 mm (1e-6 m² squared) are excepted,
        // as the agent is already there.
        if (ag->targetState == DT_CROWDAGENT_TARGET_FAILED) value = std::numeric_limits<float>::infinity();
        else if (!r.pathFound && Pending(*ag) && ag->corridor.getPathCount() <= 1 &&
                 dtVdist2DSqr(ag->npos, &r.target.x) > 1e-6f)
            value = std::numeric_limits<float>::infinity();   // no path walked yet
        else value = PathLength(r);
        r.remaining = value;
        r.remainingFrame = frame;
        return value;
    }

    // The top speed for this frame: zero when stopped or arrived; with auto braking, no more than
    // lets the agent stop at its stopping distance.
    float SpeedLimit(const AgentRec& r, const NavMeshAgent& a) const {
        // Only the speed drops to zero; target and corridor are untouched, so clearing the flag
        // walks on.
        if (a.IsStopped()) return 0.0f;
        if (!r.hasTarget) return a.speed;
        const float rem = PathLength(r);
        if (!std::isfinite(rem)) return a.speed;
        const float left = rem - std::max(0.0f, a.stoppingDistance);
        if (left <= 0.0f) return 0.0f;
        // From v² = 2·a·d, the fastest speed that can still brake to rest in the distance left.
        // With acceleration 8 and 0.5 m left it is about 2.83 m/s; the default speed of 3.5 is
        // reached from about 0.77 m outwards.
        if (a.autoBraking && a.acceleration > 0.0f) return std::min(a.speed, std::sqrt(2.0f * a.acceleration * left));
        return a.speed;
    }

    // Brings the crowd up to date with the components before it is stepped. A position differing
    // from the one last written means other code moved the object. With `updatePosition` off, the
    // object may part from its agent without being placed again.
    void SyncAgents() {
        for (auto& [seq, rec] : agents) {
            AgentRec& r = *rec;
            NavMeshAgent* a = r.ref.Get();
            if (!a || a->IsDestroyed()) continue;
            const glm::vec3 pos = a->GetTransform().GetPosition();
            if (r.index < 0) {
                // Off the mesh: try again once the object has been moved.
                if (pos != r.lastTried) Place(r);
                if (r.index < 0) continue;
            } else if (a->updatePosition && pos != r.lastWritten) {
                Place(r);   // moved by code: the agent goes along, keeping its destination
                if (r.index < 0) continue;
            }
            // Passed on every frame, so edits to the component's fields and the braking limit take
            // effect in the next crowd step.
            const dtCrowdAgentParams params = ParamsFor(*a, SpeedLimit(r, *a));
            crowd->updateAgentParameters(r.index, &params);
        }
    }

    // Mesh heights are quantised to the bake's cells; the object stands on the scenery itself
    // when a static collider lies within that error below or above the mesh point.
    glm::vec3 OnScenery(const NavMeshAgent& a, glm::vec3 p) const {
        PhysicsWorld* physics = PhysicsWorld::Current();
        if (!physics) return p;
        const float ch = data->cellHeight;
        RaycastOptions options;
        options.maxDistance = 3.0f * ch;
        options.hitTriggers = false;
        options.staticOnly = true;
        options.layerMask = ALL_LAYERS;
        RaycastHit hit;
        // Starts 1.5 cells above the agent's base and reaches 3 cells down, thus 1.5 below it.
        // With a cell height of 0.1 the ray covers 0.15 m either way; if it meets nothing the mesh
        // height stands.
        const glm::vec3 from(p.x, p.y - a.baseOffset + 1.5f * ch, p.z);
        if (physics->Raycast(from, {0.0f, -1.0f, 0.0f}, hit, options, false)) p.y = hit.point.y + a.baseOffset;
        return p;
    }

    static float RotateTowardsYaw(float from, float to, float maxStep) {
        // The remainder brings the difference into -π to π, so the turn takes the shorter way:
        // from 170° to -170° is +20°, not -340°.
        float d = std::remainder(to - from, 2.0f * glm::pi<float>());
        d = std::clamp(d, -maxStep, maxStep);
        return from + d;
    }

    // Copies the crowd's result into each component on the mesh and moves its object. It also runs
    // while time stands still, when the turning step is 0.
    void WriteAgents(float dt) {
        for (auto& [seq, rec] : agents) {
            AgentRec& r = *rec;
            NavMeshAgent* a = r.ref.Get();
            if (!a || a->IsDestroyed() || r.index < 0) continue;
            const dtCrowdAgent* ag = crowd->getAgent(r.index);
            a->onNavMesh = ag->state != DT_CROWDAGENT_STATE_INVALID;
            a->velocity = V(ag->vel);
            a->desiredVelocity = V(ag->dvel);
            a->nextPosition = V(ag->npos) + glm::vec3(0.0f, a->baseOffset, 0.0f);
            Transform& t = a->GetTransform();
            if (a->updatePosition) {
                t.SetPosition(OnScenery(*a, a->nextPosition));
                // Read back from the transform because SyncAgents compares exactly; a value
                // changed in the setting would otherwise look like a move by code.
                r.lastWritten = t.GetPosition();
            }
            // Horizontal velocity; its second component holds world z, hence `flat.x, flat.y` in
            // the atan2 below.
            const glm::vec2 flat(a->velocity.x, a->velocity.z);
            if (a->updateRotation && glm::length(flat) > TURN_MIN_SPEED) {
                const glm::vec3 f = t.Forward();
                const float yaw = std::atan2(f.x, f.z);
                const float want = std::atan2(flat.x, flat.y);
                // At 120 degrees per second and dt 0.02 the object turns at most 2.4° this frame.
                const float next = RotateTowardsYaw(yaw, want, glm::radians(std::max(0.0f, a->angularSpeed)) * dt);
                // Sets a pure turn about the vertical axis, so any pitch or roll the object had is
                // dropped.
                t.SetRotation(glm::angleAxis(next, glm::vec3(0.0f, 1.0f, 0.0f)));
            }
        }
    }

    void RemoveCarve(ObstacleRec& o) {
        // A reference belongs to the tile cache that issued it, so it is used only while the data
        // exists and cleared either way.
        if (o.carved && data) data->cache->removeObstacle(o.carved);
        o.carved = 0;
    }

    void RemoveAvoid(ObstacleRec& o) {
        if (o.avoidIndex >= 0 && crowd) crowd->removeAgent(o.avoidIndex);
        o.avoidIndex = -1;
    }

    void Carve(ObstacleRec& o, const Footprint& f) {
        dtObstacleRef ref = 0;
        dtStatus status;
        if (f.shape == NavMeshObstacleShape::BOX) {
            status = data->cache->addBoxObstacle(&f.center.x, &f.half.x, f.yaw, &ref);
        } else {
            // Detour places a cylinder by the centre of its base, whereas the box above is given
            // by its middle.
            const glm::vec3 base = f.center - glm::vec3(0.0f, f.height * 0.5f, 0.0f);
            status = data->cache->addObstacle(&base.x, f.radius, f.height, &ref);
        }
        // With `carved` still 0, the next sync tries again as long as the obstacle is settled.
        if (dtStatusFailed(status)) {
            NavMeshObstacle* obstacle = o.ref.Get();
            LogWarning((obstacle ? obstacle->DebugName() : std::string("obstacle")) + ": cannot carve the navigation mesh");
            return;
        }
        o.carved = ref;
        o.carvedAt = f.center;
    }

    // Decides for each obstacle whether it carves or is avoided, so switching `carving` at run
    // time works in both directions.
    void SyncObstacles(float dt) {
        if (!data) return;
        for (auto& [seq, rec] : obstacles) {
            ObstacleRec& o = *rec;
            NavMeshObstacle* obstacle = o.ref.Get();
            if (!obstacle || obstacle->IsDestroyed()) continue;
            const Footprint f = FootprintOf(*obstacle);
            // Written as a negated equality so that the NaN start value counts as moved.
            const bool moved = !(f.center == o.lastPos);
            o.stillFor = moved ? 0.0f : o.stillFor + dt;
            o.lastPos = f.center;
            if (obstacle->carving) {
                RemoveAvoid(o);
                // Measured from where the hole was cut, not from the last frame, so slow drift
                // adds up: at threshold 0.1, steps of 0.03 drop the hole on the fourth.
                const bool farFromCarve = glm::distance(f.center, o.carvedAt) > obstacle->carvingMoveThreshold;
                if (o.carved && farFromCarve) RemoveCarve(o);
                // An obstacle that need not stand still is cut again in the same pass that removed
                // its old hole; otherwise the timer must run out first.
                const bool settled = !obstacle->carveOnlyStationary || o.stillFor >= obstacle->carvingTimeToStationary;
                if (!o.carved && settled) Carve(o, f);
            } else {
                RemoveCarve(o);
                Avoid(o, f, dt);
            }
        }
        // The tile cache queues added and removed obstacles, so it is updated once after all of
        // them.
        detail::UpdateTileCache(*data);
    }

    // A non-carving obstacle stands in the crowd as an agent that never steers, so the others
    // avoid it as they avoid each other.
    void Avoid(ObstacleRec& o, const Footprint& f, float dt) {
        if (!crowd) return;
        const glm::vec3 base = f.center - glm::vec3(0.0f, f.height * 0.5f, 0.0f);
        if (o.avoidIndex < 0) {
            // Speed, acceleration and update flags stay zero, so the crowd does not steer this
            // member. If no slot is free, the next frame tries again.
            dtCrowdAgentParams p{};
            p.radius = f.radius;
            p.height = std::max(0.01f, f.height);
            p.collisionQueryRange = std::max(f.radius * 4.0f, 1.0f);
            p.pathOptimizationRange = 1.0f;
            const int index = crowd->addAgent(&base.x, &p);
            if (index < 0) return;
            o.avoidIndex = index;
            o.avoidPos = base;
        }
        dtCrowdAgent* ag = crowd->getEditableAgent(o.avoidIndex);
        dtPolyRef ref = 0;
        float nearest[3];
        const float reach[3] = {1.0f, f.height + 1.0f, 1.0f};
        // Moves the slot to the mesh point below the obstacle by hand. If none is near, the slot
        // keeps its previous position.
        if (dtStatusSucceed(data->query->findNearestPoly(&base.x, reach, crowd->getFilter(0), &ref, nearest)) && ref) {
            ag->corridor.reset(ref, nearest);
            dtVcopy(ag->npos, nearest);
        }
        // Velocity from the distance moved since the last sync, so others can allow for it: 0.1 m
        // in 0.02 s is 5 m/s. It is zero on the first call and when dt is 0, which also avoids the
        // division.
        const glm::vec3 v = dt > 0.0f ? (base - o.avoidPos) / dt : glm::vec3(0.0f);
        dtVcopy(ag->vel, &v.x);
        dtVset(ag->dvel, 0, 0, 0);
        o.avoidPos = base;
    }

    // Must follow the crowd step, or the nudges would add up.
    void HoldAvoiders() {
        // Collision handling nudges every crowd member; obstacles go back where they stand.
        for (auto& [seq, o] : obstacles) {
            if (o->avoidIndex < 0) continue;
            dtCrowdAgent* ag = crowd->getEditableAgent(o->avoidIndex);
            const dtPolyRef ref = ag->corridor.getFirstPoly();
            dtVcopy(ag->npos, &o->avoidPos.x);
            if (ref) ag->corridor.reset(ref, ag->npos);
        }
    }

    // One frame of navigation. Obstacles come first so that agents are placed and measured on the
    // mesh as already carved, and transforms are written last from the new crowd state.
    void Update(float dt) {
        if (!crowd || !data) return;
        SyncObstacles(dt);
        SyncAgents();
        // Done ahead of WriteAgents, whose OnScenery casts rays at the static colliders.
        if (PhysicsWorld* physics = PhysicsWorld::Current()) physics->Sync();
        // With no time passing the crowd is not stepped, but moved objects are still taken up and
        // positions written.
        if (dt > 0.0f) {
            crowd->update(dt, nullptr);
            HoldAvoiders();
            // A destination set again (every frame, by a chasing agent) keeps the length of the
            // path found before while the new one is computed.
            for (auto& [seq, a] : agents)
                if (a->hasTarget && a->index >= 0 && !Pending(*crowd->getAgent(a->index))) a->pathFound = true;
        }
        WriteAgents(dt);
    }
};

NavigationSystem::NavigationSystem() : impl(std::make_unique<Impl>()) {
    // The scene manager outlives the systems but fires only while frames run, when this exists.
    Impl* state = impl.get();
    if (Engine* engine = Engine::Current()) {
        // Only raises a flag; the build waits for Deliver, so several scenes loaded in one frame
        // cause one build.
        engine->GetScenes().sceneLoaded.Add(Action<std::string>::Unowned([state](std::string) { state->sceneLoaded = true; }));
    }
}
NavigationSystem::~NavigationSystem() {
    // Also marks agents that are still alive as off the mesh, which freeing the crowd alone would
    // not do.
    impl->DropCrowd();
}

NavigationSystem* NavigationSystem::Current() {
    Engine* engine = Engine::Current();
    return engine ? engine->GetSystem<NavigationSystem>() : nullptr;
}

void NavigationSystem::Deliver() {
    // A scene built at the end of the last frame gets its mesh before anything of it updates.
    if (!impl->sceneLoaded) return;
    // Lowered before building, so a scene with nothing walkable is not built again each frame.
    impl->sceneLoaded = false;
    impl->Build(impl->settings);
}

void NavigationSystem::AfterUpdate() { Update(Time::DeltaTime()); }
void NavigationSystem::Update(float seconds) { impl->Update(seconds); }

// Covers components destroyed while still registered. For one already removed on disable, the
// removal finds no record and does nothing.
void NavigationSystem::OnDestroyed(Object& object) {
    if (auto* a = ObjectCast<NavMeshAgent>(object)) RemoveAgent(*a);
    else if (auto* o = ObjectCast<NavMeshObstacle>(object)) RemoveObstacle(*o);
}

bool NavigationSystem::Build(const NavMeshBuildSettings& settings) { return impl->Build(settings); }
void NavigationSystem::SetBuildSettings(const NavMeshBuildSettings& settings) { impl->settings = settings; }
const NavMeshBuildSettings& NavigationSystem::BuildSettings() const { return impl->settings; }

// Agents and obstacles stay registered with their destinations, so a later Build puts them back.
void NavigationSystem::Clear() {
    impl->DropCrowd();
    impl->data.reset();
}

bool NavigationSystem::IsBuilt() const { return impl->data != nullptr; }

bool NavigationSystem::SamplePosition(glm::vec3 source, NavMeshHit& hit, float maxDistance, int areaMask) const {
    hit = NavMeshHit{};
    // The negated test turns away NaN as well as negative distances.
    if (!impl->data || !(maxDistance >= 0.0f)) return false;
    const dtQueryFilter filter = Impl::FilterFor(areaMask);
    const float reach[3] = {maxDistance, maxDistance, maxDistance};
    dtPolyRef ref = 0;
    float nearest[3];
    if (dtStatusFailed(impl->data->query->findNearestPoly(&source.x, reach, &filter, &ref, nearest)) || !ref) return false;
    const float d = glm::distance(source, V(nearest));
    // The search covers a box, whose corners lie further off than `maxDistance`. With 2 m, a point
    // 1.5 m off in both x and z is found but lies 2.12 m away, so it is refused.
    if (d > maxDistance) return false;
    hit.position = V(nearest);
    hit.normal = glm::vec3(0.0f, 1.0f, 0.0f);
    hit.distance = d;
    hit.mask = 1 << NavMesh::WALKABLE_AREA;
    hit.hit = true;
    return true;
}

bool NavigationSystem::Raycast(glm::vec3 source, glm::vec3 target, NavMeshHit& hit, int areaMask) const {
    hit = NavMeshHit{};
    hit.position = source;
    if (!impl->data) return true;
    const dtQueryFilter filter = Impl::FilterFor(areaMask);
    // The same reach the crowd has when placing agents: 1 m across and 0.75 m up and down.
    const float reach[3] = {PLACEMENT_RADIUS * 2.0f, PLACEMENT_RADIUS * 1.5f, PLACEMENT_RADIUS * 2.0f};
    dtPolyRef start = 0;
    float from[3];
    if (dtStatusFailed(impl->data->query->findNearestPoly(&source.x, reach, &filter, &start, from)) || !start) {
        hit.hit = true;
        return true;
    }
    float t = 0.0f;
    float normal[3] = {0, 0, 0};
    dtPolyRef path[256];
    int npath = 0;
    if (dtStatusFailed(impl->data->query->raycast(start, from, &target.x, &filter, &t, normal, path, &npath, 256))) {
        hit.hit = true;
        return true;
    }
    const glm::vec3 a = V(from);
    // Detour gives the fraction of the way at which an edge is met, and a very large number when
    // none is, so 1 or more means the target was reached.
    if (t >= 1.0f) {
        hit.position = target;
        if (npath > 0) {
            float h = target.y;
            // The ray is followed in plan only, so the height is taken from the last polygon
            // crossed; if that fails the target's own height stays.
            if (dtStatusSucceed(impl->data->query->getPolyHeight(path[npath - 1], &target.x, &h))) hit.position.y = h;
        }
        hit.distance = glm::distance(a, hit.position);
        hit.mask = 1 << NavMesh::WALKABLE_AREA;
        return false;
    }
    // The fraction counts from the snapped start, not from `source`: with 10 m to go, t = 0.4
    // stops 4 m along.
    hit.position = a + (target - a) * t;
    hit.normal = V(normal);
    hit.distance = glm::distance(a, hit.position);
    hit.mask = 1 << NavMesh::WALKABLE_AREA;
    hit.hit = true;
    return true;
}

// Finds a chain of polygons first, then pulls it straight into corners. A partial path also
// returns true, so callers who must arrive have to check `status`.
bool NavigationSystem::CalculatePath(glm::vec3 source, glm::vec3 target, NavMeshPath& path, int areaMask) const {
    path = NavMeshPath{};
    if (!impl->data) return false;
    const dtQueryFilter filter = Impl::FilterFor(areaMask);
    dtPolyRef startRef = 0, endRef = 0;
    float start[3], end[3];
    dtNavMeshQuery& q = *impl->data->query;
    if (dtStatusFailed(q.findNearestPoly(&source.x, DESTINATION_REACH, &filter, &startRef, start)) || !startRef) return false;
    if (dtStatusFailed(q.findNearestPoly(&target.x, DESTINATION_REACH, &filter, &endRef, end)) || !endRef) return false;
    dtPolyRef polys[MAX_STRAIGHT_PATH];
    int npolys = 0;
    // When the end cannot be reached, Detour returns the way to the polygon closest to it. A chain
    // cut off at the array's size ends short as well.
    const dtStatus status = q.findPath(startRef, endRef, start, end, &filter, polys, &npolys, MAX_STRAIGHT_PATH);
    if (dtStatusFailed(status) || npolys == 0) return false;
    float goal[3];
    dtVcopy(goal, end);
    // A chain that ends elsewhere needs a goal inside its last polygon, so the end point is moved
    // to the nearest point there.
    if (polys[npolys - 1] != endRef) q.closestPointOnPoly(polys[npolys - 1], end, goal, nullptr);
    float points[MAX_STRAIGHT_PATH * 3];
    unsigned char flags[MAX_STRAIGHT_PATH];
    dtPolyRef refs[MAX_STRAIGHT_PATH];
    int n = 0;
    q.findStraightPath(start, goal, polys, npolys, points, flags, refs, &n, MAX_STRAIGHT_PATH);
    for (int i = 0; i < n; ++i) path.corners.push_back(V(&points[3 * i]));
    path.status = polys[npolys - 1] == endRef ? NavMeshPathStatus::COMPLETE : NavMeshPathStatus::PARTIAL;
    return true;
}

void NavigationSystem::AddAgent(NavMeshAgent& agent) {
    // Adding twice is harmless; the first record is kept.
    if (agent.IsDestroyed() || impl->Find(agent)) return;
    auto rec = std::make_unique<AgentRec>();
    rec->ref = Ref<NavMeshAgent>(agent);
    rec->seq = impl->nextSeq++;
    // Taken before `rec` is moved into the map, which leaves it null; the record itself does not
    // move.
    AgentRec& r = *rec;
    impl->agentByRef[RefKey(agent.GetRefId())] = rec->seq;
    impl->agents.emplace(rec->seq, std::move(rec));
    impl->Place(r);
}

void NavigationSystem::RemoveAgent(NavMeshAgent& agent) {
    AgentRec* r = impl->Find(agent);
    if (!r) return;
    // A slot left behind would stay in the crowd as an agent that others avoid.
    if (r->index >= 0 && impl->crowd) impl->crowd->removeAgent(r->index);
    agent.onNavMesh = false;
    // Copied because erasing the map entry frees the record `r` points to.
    const std::uint64_t seq = r->seq;
    impl->agentByRef.erase(RefKey(agent.GetRefId()));
    impl->agents.erase(seq);
}

// Only registers the obstacle; the next SyncObstacles carves it or gives it a crowd slot.
void NavigationSystem::AddObstacle(NavMeshObstacle& obstacle) {
    if (obstacle.IsDestroyed() || impl->Find(obstacle)) return;
    auto rec = std::make_unique<ObstacleRec>();
    rec->ref = Ref<NavMeshObstacle>(obstacle);
    rec->seq = impl->nextSeq++;
    impl->obstacleByRef[RefKey(obstacle.GetRefId())] = rec->seq;
    impl->obstacles.emplace(rec->seq, std::move(rec));
}

void NavigationSystem::RemoveObstacle(NavMeshObstacle& obstacle) {
    ObstacleRec* o = impl->Find(obstacle);
    if (!o) return;
    impl->RemoveCarve(*o);
    impl->RemoveAvoid(*o);
    // Runs the tile cache now instead of leaving the removal queued until the next Update.
    if (impl->data) detail::UpdateTileCache(*impl->data);
    const std::uint64_t seq = o->seq;
    impl->obstacleByRef.erase(RefKey(obstacle.GetRefId()));
    impl->obstacles.erase(seq);
}

bool NavigationSystem::SetDestination(NavMeshAgent& agent, glm::vec3 target) {
    AgentRec* r = impl->Find(agent);
    if (!r || r->index < 0) {
        LogWarning(agent.DebugName() + ": SetDestination needs an active agent on the navigation mesh");
        return false;
    }
    return impl->RequestTarget(*r, target);
}

// Moves the object even when it returns false, as happens without a mesh or with no mesh point in
// reach.
bool NavigationSystem::Warp(NavMeshAgent& agent, glm::vec3 position) {
    AgentRec* r = impl->Find(agent);
    if (!r) return false;
    // Forgotten before Place runs, which would otherwise request the old destination from the new
    // spot.
    r->hasTarget = false;
    r->pathFound = false;
    Transform& t = agent.GetTransform();
    t.SetPosition(position);
    if (!impl->crowd) return false;
    // Warping reaches further than placement: to the mesh point nearest within a few metres.
    dtPolyRef ref = 0;
    float nearest[3];
    const glm::vec3 base = position - glm::vec3(0.0f, agent.baseOffset, 0.0f);
    if (dtStatusFailed(impl->data->query->findNearestPoly(&base.x, DESTINATION_REACH, impl->crowd->getFilter(0), &ref, nearest)) ||
        !ref) {
        // Place searches a smaller box than the one just tried, so this takes the agent out of its
        // old slot and marks it off the mesh.
        impl->Place(*r);
        return false;
    }
    const glm::vec3 onMesh = V(nearest);
    impl->Place(*r, &onMesh);
    if (r->index >= 0) {
        if (PhysicsWorld* physics = PhysicsWorld::Current()) physics->Sync();
        t.SetPosition(impl->OnScenery(agent, agent.nextPosition));
        // Records the warp as the system's own write, so SyncAgents does not place the agent a
        // second time.
        r->lastWritten = t.GetPosition();
        r->lastTried = r->lastWritten;
    }
    return r->index >= 0;
}

// The agent keeps its crowd slot and only loses its target. RemainingDistance then gives 0.
void NavigationSystem::ResetPath(NavMeshAgent& agent) {
    AgentRec* r = impl->Find(agent);
    if (!r) return;
    r->hasTarget = false;
    r->pathFound = false;
    if (r->index >= 0 && impl->crowd) impl->crowd->resetMoveTarget(r->index);
}

void NavigationSystem::SetVelocity(NavMeshAgent& agent, glm::vec3 velocity) {
    AgentRec* r = impl->Find(agent);
    if (!r || r->index < 0 || !impl->crowd) return;
    dtCrowdAgent* ag = impl->crowd->getEditableAgent(r->index);
    dtVcopy(ag->vel, &velocity.x);
    // Mirrored so that GetVelocity answers at once; the next WriteAgents overwrites it with the
    // crowd's value.
    agent.velocity = velocity;
}

float NavigationSystem::RemainingDistance(const NavMeshAgent& agent) const {
    const AgentRec* r = impl->Find(agent);
    return r ? impl->Remaining(*r) : 0.0f;
}

bool NavigationSystem::HasPath(const NavMeshAgent& agent) const {
    const AgentRec* r = impl->Find(agent);
    if (!r || r->index < 0 || !r->hasTarget || !impl->crowd) return false;
    // Also true while the path is still being computed; PathPending tells the two apart.
    return impl->crowd->getAgent(r->index)->targetState != DT_CROWDAGENT_TARGET_FAILED;
}

bool NavigationSystem::PathPending(const NavMeshAgent& agent) const {
    const AgentRec* r = impl->Find(agent);
    if (!r || r->index < 0 || !r->hasTarget || !impl->crowd) return false;
    return Impl::Pending(*impl->crowd->getAgent(r->index));
}

// Counts registered agents, including those off the mesh, but not obstacles.
std::size_t NavigationSystem::AgentCount() const { return impl->agents.size(); }

} // namespace engine
