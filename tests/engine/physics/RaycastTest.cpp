/*
 * Casts rays through small scenes and checks which collider answers, how far away it is and which
 * normal and body come with it. The tests run no fixed step, so queries must see new objects,
 * resized shapes and disabled colliders straight away. Expected distances follow from an object's
 * centre minus its half extent. The last test compares the world query with the collider's own
 * Raycast.
 */
#include <gtest/gtest.h>

#include "PhysicsScene.h"
#include "engine/geometry/Mesh.h"
#include "engine/geometry/MeshShapes.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/testing/EngineTest.h"

using namespace engine;
using namespace physics_test;

namespace {

class RaycastTest : public engine::testing::EngineTest {};

TEST_F(RaycastTest, FindsTheNearestColliderAndCanIgnoreABody) {
    Ref<GameObject> near = Ball("Near", {0, 0, 3});
    near->GetComponent<Rigidbody>()->useGravity = false;
    Ref<GameObject> far = StaticBox("Far", {0, 0, 8}, {2, 2, 2});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->GetGameObject().name, "Near");
    // The centre at z = 3 minus the default radius of 0.5 gives 2.5.
    EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
    EXPECT_EQ(hit.rigidbody, near->GetComponent<Rigidbody>());

    // Passing the ball's body makes the ray skip it and reach the box, whose near face lies at 8 -
    // 1 = 7. The direction has length 2, which must not shift the hit point.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 2}, hit, 100.0f, near->GetComponent<Rigidbody>()));
    EXPECT_EQ(hit.transform, Ref<Transform>(far->GetTransform()));
    EXPECT_NEAR(hit.point.z, 7.0f, 1e-3f);
    // The same hit object held the ball's body after the first cast, so the query must clear that
    // field for a box without a Rigidbody.
    EXPECT_FALSE(hit.rigidbody);
}

TEST_F(RaycastTest, FiltersByDistanceTriggersLayersAndStartingInside) {
    StaticBox("Zone", {0, 0, 2}, {1, 1, 1}, true);
    Ref<GameObject> wall = StaticBox("Wall", {0, 0, 6}, {1, 1, 1});
    Ref<GameObject> shell = StaticBox("Shell", {0, 0, 0}, {1, 1, 1});   // the ray starts inside
    struct Case {
        const char* name;
        RaycastOptions options;
        const char* expected;   // nullptr: no hit
    };
    RaycastOptions noTriggers;
    noTriggers.hitTriggers = false;
    RaycastOptions shortRay;
    // The zone's near face is at 1.5, out of reach. The shell's far face at 0.5 is within reach,
    // so a miss also shows that a box is not hit from inside.
    shortRay.maxDistance = 1.0f;
    RaycastOptions triggersOnlyLayer;
    // Bit 0 selects layer 0, where objects stay unless a test moves them.
    triggersOnlyLayer.layerMask = 1 << 0;
    const Case cases[] = {
        {"default hits the trigger", {}, "Zone"},
        {"without triggers", noTriggers, "Wall"},
        {"too short", shortRay, nullptr},
        {"default layer mask", triggersOnlyLayer, "Zone"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RaycastHit hit;
        const bool found = Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, c.options);
        ASSERT_EQ(found, c.expected != nullptr);
        if (found) {
            EXPECT_EQ(hit.collider->GetGameObject().name, c.expected);
        }
    }
    // Objects on layer 2 ("Ignore Raycast") are skipped by the default mask.
    for (auto name : {"Zone", "Wall"}) GameObject::Find(name)->layer = 2;
    RaycastHit hit;
    // The shell is still on its first layer, yet gives no hit because the ray starts inside it.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    RaycastOptions all;
    all.layerMask = ALL_LAYERS;
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, all));
    (void)wall;
    (void)shell;
}

TEST_F(RaycastTest, SeesSizeChangesAndDisabledCollidersAtOnce) {
    Ref<GameObject> ball = StaticBox("Box", {0, 0, 5}, {1, 1, 1});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    // A depth of 4 around z = 5 moves the front face to 5 - 2 = 3.
    ball->GetComponent<BoxCollider>()->size = {1, 1, 4};
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 3.0f, 1e-3f);
    // Scale multiplies the collider size: 4 x 0.5 = 2 deep, so the front face is at 5 - 1 = 4.
    ball->GetTransform().localScale = {1, 1, 0.5f};
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 4.0f, 1e-3f);
    ball->GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
}

TEST_F(RaycastTest, MeshCollidersAreHitFromTheirFrontSide) {
    Ref<GameObject> ground = GameObject::Create("Ground");
    ground->AddComponent<MeshCollider>()->sharedMesh = BuildPrimitiveMesh("plane");
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({1, 5, 1}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.distance, 5.0f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
    // The same plane at the same distance, approached from below, meets only the back of its
    // triangles and gives no hit.
    EXPECT_FALSE(Physics::Raycast({1, -5, 1}, {0, 1, 0}, hit));
}

TEST_F(RaycastTest, SingleColliderRaysMatchTheWorldsAnswer) {
    struct Case {
        const char* name;
        glm::vec3 origin;
        glm::vec3 direction;
    };
    Ref<GameObject> capsule = GameObject::Create("Capsule");
    capsule->GetTransform().localPosition = {0, 0, 4};
    capsule->GetTransform().SetEulerAngles({0, 0, 90});   // lying along X
    Ref<CapsuleCollider> c = capsule->AddComponent<CapsuleCollider>();
    c->radius = 0.5f;
    c->height = 3.0f;
    const Case cases[] = {
        {"through the middle", {0, 0, 0}, {0, 0, 1}},
        {"onto an end cap", {3, 0, 4}, {-1, 0, 0}},
        {"from above", {1.2f, 5, 4}, {0, -1, 0}},
        {"slanted", {-2, 3, 1}, {0.5f, -0.6f, 0.6f}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        RaycastHit world, single;
        const bool a = Physics::Raycast(k.origin, k.direction, world);
        // The collider's own Raycast gets a unit direction, the world query the raw one. The
        // slanted direction is about 0.985 long, so the distances agree only if the world measures
        // in world units too.
        const bool b = c->Raycast(Ray{k.origin, glm::normalize(k.direction)}, single, 100.0f);
        ASSERT_EQ(a, b);
        // A miss on both sides counts as agreement and leaves no distance or normal to compare.
        if (!a) continue;
        EXPECT_NEAR(world.distance, single.distance, 2e-3f);
        // The dot product of two unit normals is 1 when they point the same way, so one check
        // covers all three components.
        EXPECT_NEAR(glm::dot(world.normal, single.normal), 1.0f, 1e-2f);
    }
    RaycastHit inside;
    // The origin is the capsule's centre: a single collider also ignores rays that start inside
    // it.
    EXPECT_FALSE(c->Raycast(Ray{{0, 0, 4}, {0, 0, 1}}, inside, 10.0f));
}

} // namespace
