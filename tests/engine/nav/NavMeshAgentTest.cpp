/*
 * Builds small arenas from box colliders, makes a navigation mesh from them and checks agents,
 * path queries and carving obstacles while stepping engine frames. Colliders have to stand before
 * NavMesh::Build runs, which BuildArena takes care of; the last test leaves the build to scene
 * loading instead. The expected numbers follow from the arena: the floor reaches x 10 and the wall
 * ends at x 6, so the way across z 0 is a 4 m gap on the right. Results are read from the agent,
 * from the mesh queries or from object positions.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/testing/EngineTest.h"

using namespace engine;

namespace {

// The position is the centre of the box: a block 1 high at y -0.5 has its top at y 0.
Ref<GameObject> Block(const std::string& name, glm::vec3 position, glm::vec3 size) {
    Ref<GameObject> go = GameObject::Create(name);
    go->GetTransform().localPosition = position;
    go->AddComponent<BoxCollider>()->size = size;
    return go;
}

/// A 20 x 20 floor (top at y 0) cut across by a wall from x -10 to x 6 along z 0.
class NavMeshAgentTest : public engine::testing::EngineTest {
protected:
    void BuildArena() {
        Block("Floor", {0, -0.5f, 0}, {20, 1, 20});
        // Centre -2 and width 16 span x -10 to 6; the thickness of 1 spans z -0.5 to 0.5.
        Block("Wall", {-2, 1, 0}, {16, 2, 1});
        ASSERT_TRUE(NavMesh::Build());
    }
    Ref<NavMeshAgent> Walker(glm::vec3 at) {
        Ref<GameObject> go = GameObject::Create("Walker");
        go->GetTransform().localPosition = at;
        return go->AddComponent<NavMeshAgent>();
    }
    static glm::vec3 Pos(const Ref<NavMeshAgent>& a) { return a->GetTransform().GetPosition(); }
};

TEST_F(NavMeshAgentTest, AnAgentWalksRoundAWallAndCountsThePathItHasLeft) {
    BuildArena();
    Ref<NavMeshAgent> agent = Walker({0, 0, -5});
    ASSERT_TRUE(agent->IsOnNavMesh());
    const glm::vec3 goal{0, 0, 5};
    ASSERT_TRUE(agent->SetDestination(goal));
    EXPECT_TRUE(agent->PathPending());
    // SetDestination leaves the path pending; one frame is enough to get it.
    StepFrames(1);
    ASSERT_TRUE(agent->HasPath());
    NavMeshPath path;
    // The way must cross z 0 at x 6 or beyond. Even two straight legs by way of (6, 0) take 2 *
    // sqrt(36 + 25) = 15.6 m, so a length above 15 proves the detour.
    ASSERT_TRUE(NavMesh::CalculatePath(Pos(agent), goal, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::COMPLETE);
    // Round the end of the wall, not through it: longer than the straight 10 m.
    EXPECT_GT(path.Length(), 15.0f);
    EXPECT_NEAR(agent->RemainingDistance(), path.Length(), 0.5f);

    float previous = agent->RemainingDistance();
    bool wentRound = false;
    // At most 720 frames, so an agent that gets stuck fails the checks below instead of looping
    // for ever.
    for (int i = 0; i < 12 * 60 && glm::distance(Pos(agent), goal) > 0.1f; ++i) {
        StepFrames(1);
        // The distance left may not grow from frame to frame, apart from rounding.
        EXPECT_LE(agent->RemainingDistance(), previous + 1e-3f);
        previous = agent->RemainingDistance();
        // The band is slightly wider than the wall's half thickness of 0.5. The flag shows that
        // the check on x really ran.
        if (std::abs(Pos(agent).z) < 0.6f) {
            EXPECT_GT(Pos(agent).x, 6.0f);   // crosses z 0 only beyond the wall's end
            wentRound = true;
        }
    }
    EXPECT_TRUE(wentRound);
    EXPECT_NEAR(glm::distance(Pos(agent), goal), 0.0f, 0.1f);
    EXPECT_LT(agent->RemainingDistance(), 0.1f);
    EXPECT_LT(glm::length(agent->GetVelocity()), 0.5f);
}

TEST_F(NavMeshAgentTest, SamplePositionFindsTheNearestMeshPointWithinReach) {
    BuildArena();
    struct Case {
        const char* name;
        glm::vec3 source;
        float maxDistance;
        bool found;
        glm::vec3 expected;
    };
    // The mesh keeps the agent radius of 0.5 away from edges: the floor's edge at 10 becomes 9.5,
    // which is 0.4 from the point at 9.9. Inside the wall the nearest mesh is 1 m away, beyond the
    // reach of 0.2.
    const Case cases[] = {
        {"above the floor", {3, 1, -4}, 2.0f, true, {3, 0, -4}},
        {"too high for the reach", {3, 5, -4}, 2.0f, false, {}},
        {"beside the floor's eroded edge", {9.9f, 0, 3}, 1.0f, true, {9.5f, 0, 3}},
        {"inside the wall", {0, 0, 0}, 0.2f, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NavMeshHit hit;
        ASSERT_EQ(NavMesh::SamplePosition(c.source, hit, c.maxDistance), c.found);
        EXPECT_EQ(hit.hit, c.found);
        if (!c.found) continue;
        EXPECT_NEAR(hit.position.x, c.expected.x, 0.2f);
        EXPECT_NEAR(hit.position.y, c.expected.y, 0.2f);
        EXPECT_NEAR(hit.position.z, c.expected.z, 0.2f);
        // Measured to the point that was returned, not the expected one, hence the much tighter
        // tolerance.
        EXPECT_NEAR(hit.distance, glm::distance(c.source, hit.position), 1e-4f);
    }
}

TEST_F(NavMeshAgentTest, NavMeshRaycastStopsAtTheWall) {
    BuildArena();
    NavMeshHit hit;
    // True means blocked. The normal points back towards the start, along -z.
    EXPECT_TRUE(NavMesh::Raycast({0, 0, -5}, {0, 0, 5}, hit));
    EXPECT_NEAR(hit.position.z, -1.0f, 0.2f);   // the wall's side less the agent radius
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
    // The line at x 8 passes through the gap; an unblocked ray returns false and reports its end
    // point.
    EXPECT_FALSE(NavMesh::Raycast({8, 0, -5}, {8, 0, 5}, hit));
    EXPECT_NEAR(hit.position.z, 5.0f, 1e-3f);
}

TEST_F(NavMeshAgentTest, StoppingWarpingAndStoppingDistance) {
    BuildArena();
    Ref<NavMeshAgent> agent = Walker({8, 0, -8});
    ASSERT_TRUE(agent->SetDestination({8, 0, 8}));
    StepFrames(60);
    agent->SetStopped(true);
    // Gives the agent time to come to rest before its position is taken as the reference.
    StepFrames(60);
    const glm::vec3 held = Pos(agent);
    StepFrames(30);
    EXPECT_LT(glm::distance(Pos(agent), held), 1e-3f);
    // Stopping keeps the path, so the agent walks on later without a new SetDestination.
    EXPECT_TRUE(agent->HasPath());
    agent->SetStopped(false);
    agent->stoppingDistance = 3.0f;
    // The goal is at z 8 and the stopping distance is 3, so the agent halts near z 5 with about 3
    // m left.
    StepFrames(8 * 60);
    EXPECT_NEAR(Pos(agent).z, 5.0f, 0.3f);
    EXPECT_NEAR(agent->RemainingDistance(), 3.0f, 0.3f);

    // The target hangs 3 m above the floor; the agent lands on the mesh at y 0 and loses its path.
    EXPECT_TRUE(agent->Warp({-5, 3, -5}));
    EXPECT_NEAR(Pos(agent).y, 0.0f, 0.1f);
    EXPECT_FALSE(agent->HasPath());
    // This point is far outside the floor. The failed warp leaves the agent off the mesh, which is
    // why the next SetDestination is refused.
    EXPECT_FALSE(agent->Warp({50, 0, 50}));
    EXPECT_FALSE(agent->IsOnNavMesh());
    EXPECT_FALSE(agent->SetDestination({0, 0, -5}));
    EXPECT_TRUE(LogContains(LogLevel::WARNING, "SetDestination needs an active agent"));
}

TEST_F(NavMeshAgentTest, AKinematicBodyOnTheAgentMovesWithItAndPushesOthers) {
    BuildArena();
    Ref<NavMeshAgent> agent = Walker({8, 0.5f, -8});
    // Holds the object's centre 0.5 above the mesh, so the sphere of radius 0.5 touches the floor
    // without sinking in.
    agent->baseOffset = 0.5f;
    agent->GetGameObject().AddComponent<SphereCollider>()->radius = 0.5f;
    agent->GetGameObject().AddComponent<Rigidbody>()->isKinematic = true;
    Ref<GameObject> ball = GameObject::Create("Ball");
    ball->GetTransform().localPosition = {8, 0.5f, -4};
    ball->AddComponent<SphereCollider>()->radius = 0.5f;
    ball->AddComponent<Rigidbody>();
    ASSERT_TRUE(agent->SetDestination({8, 0, 8}));
    SetFrameLength(0.02);
    // 200 frames of 0.02 s are 4 s.
    StepFrames(4 * 50);
    EXPECT_NEAR(Pos(agent).y, 0.5f, 0.05f);
    EXPECT_GT(Pos(agent).z, 2.0f);
    // The ball was in the way; the kinematic sphere shoved it aside or ahead.
    const glm::vec3 b = ball->GetTransform().GetPosition();
    EXPECT_GT(glm::distance(glm::vec2(b.x, b.z), glm::vec2(8, -4)), 0.5f);
}

TEST_F(NavMeshAgentTest, ACarvingObstacleClosesAGapUntilItGoesAway) {
    BuildArena();
    // Wall with a gap at x 6..10 on the right: close the gap with a carving box.
    Ref<GameObject> plug = GameObject::Create("Plug");
    plug->GetTransform().localPosition = {8, 0.5f, 0};
    Ref<NavMeshObstacle> obstacle = plug->AddComponent<NavMeshObstacle>();
    // Centred on x 8, a width of 4.5 spans 5.75 to 10.25 and so overlaps both the wall's end and
    // the floor's edge.
    obstacle->size = {4.5f, 1, 1};
    obstacle->carving = true;
    obstacle->carveOnlyStationary = false;
    StepFrames(1);
    NavMeshPath path;
    // A partial path still returns true; the status tells whether the goal can be reached.
    ASSERT_TRUE(NavMesh::CalculatePath({0, 0, -5}, {0, 0, 5}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PARTIAL);
    // No frame is stepped after this: the next query must already see the gap open.
    obstacle->SetEnabled(false);
    ASSERT_TRUE(NavMesh::CalculatePath({0, 0, -5}, {0, 0, 5}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::COMPLETE);
}

TEST_F(NavMeshAgentTest, CarvingWaitsUntilTheObstacleStandsStill) {
    BuildArena();
    Ref<GameObject> plug = GameObject::Create("Plug");
    plug->GetTransform().localPosition = {8, 0.5f, 0};
    Ref<NavMeshObstacle> obstacle = plug->AddComponent<NavMeshObstacle>();
    obstacle->size = {4.5f, 1, 1};
    obstacle->carving = true;
    SetFrameLength(0.1);
    // 0.2 s is too short for the obstacle to count as standing still. After five more frames, at
    // 0.7 s, it has carved.
    StepFrames(2);
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({0, 0, -5}, {0, 0, 5}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::COMPLETE);
    StepFrames(5);
    ASSERT_TRUE(NavMesh::CalculatePath({0, 0, -5}, {0, 0, 5}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PARTIAL);
}

TEST_F(NavMeshAgentTest, AgentsTurnTowardsWhereTheyWalk) {
    BuildArena();
    // The lane at x 8 is clear of the wall, so the way to the goal runs straight along +z.
    Ref<NavMeshAgent> agent = Walker({8, 0, -8});
    agent->angularSpeed = 360.0f;
    ASSERT_TRUE(agent->SetDestination({8, 0, 8}));
    StepFrames(60);
    const glm::vec3 f = agent->GetTransform().Forward();
    EXPECT_NEAR(f.z, 1.0f, 0.05f);
}

TEST_F(NavMeshAgentTest, ALoadedSceneGetsItsMeshBeforeItsObjectsUpdate) {
    GetEngine().GetScenes().Register("Yard", 0, [] {
        Block("Floor", {0, -0.5f, 0}, {10, 1, 10});
        Ref<GameObject> go = GameObject::Create("Walker");
        go->AddComponent<NavMeshAgent>();
    });
    ASSERT_TRUE(SceneManager::LoadScene("Yard"));
    StepFrames(1);
    EXPECT_FALSE(NavMesh::IsBuilt());   // the scene is built at the end of that frame
    // Nothing here calls NavMesh::Build: the mesh comes with the loaded scene. The walker stands
    // at the origin, which is open floor in this scene.
    StepFrames(1);
    EXPECT_TRUE(NavMesh::IsBuilt());
    EXPECT_TRUE(GameObject::Find("Walker")->GetComponent<NavMeshAgent>()->IsOnNavMesh());
}

} // namespace
