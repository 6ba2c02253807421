/*
 * Advances bodies by fixed steps and checks the resulting transforms, velocities, queries and
 * world counters against values worked out by hand. The usual path is to build a scene, set fields
 * or add forces, call StepFixed and then read the state back. Fifty steps make one second, so a
 * step is 0.02 s. Several tests set gravity to zero first, to measure one effect alone. Others
 * change the hierarchy, a transform or a component between steps and check that the world follows.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include <glm/gtc/quaternion.hpp>

#include "PhysicsScene.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/testing/EngineTest.h"

using namespace engine;
using namespace physics_test;

namespace {

class RigidbodyTest : public engine::testing::EngineTest {
protected:
    // Looks the system up on each call instead of keeping a reference, so it still finds the
    // current world after RestartEngine. The result is dereferenced unchecked, so the engine must
    // have a PhysicsWorld.
    PhysicsWorld& World() { return *GetEngine().GetSystem<PhysicsWorld>(); }
};

TEST_F(RigidbodyTest, ABallFallsAndComesToRestOnTheFloor) {
    Floor();
    Ref<GameObject> ball = Ball("Ball", {0, 3, 0});
    // Falling 2.5 units takes about 0.7 s; the rest of the three seconds is for settling.
    StepFixed(150);
    // At rest the centre is one radius, 0.5, above the floor's top at y = 0.
    EXPECT_NEAR(Pos(ball).y, 0.5f, 0.05f);
    EXPECT_NEAR(ball->GetComponent<Rigidbody>()->GetVelocity().y, 0.0f, 0.05f);
}

TEST_F(RigidbodyTest, GravityIsSettableAndUseGravityTurnsItOff) {
    Physics::SetGravity({0, -15, 0});
    Ref<GameObject> falling = Ball("Falling", {0, 100, 0});
    Ref<GameObject> floating = Ball("Floating", {5, 100, 0});
    floating->GetComponent<Rigidbody>()->useGravity = false;
    StepFixed(50);   // one second
    EXPECT_NEAR(falling->GetComponent<Rigidbody>()->GetVelocity().y, -15.0f, 0.01f);
    // The exact fall is 0.5 x 15 x 1 = 7.5. Stepping differs slightly: updating the speed before
    // the position gives 15 x 0.0004 x 1275 = 7.65, which the tolerance of 0.2 allows.
    EXPECT_NEAR(Pos(falling).y, 100.0f - 7.5f, 0.2f);
    EXPECT_FLOAT_EQ(Pos(floating).y, 100.0f);
    EXPECT_EQ(Physics::GetGravity(), glm::vec3(0, -15, 0));
}

TEST_F(RigidbodyTest, ForcesFollowTheirModes) {
    Physics::SetGravity({0, 0, 0});
    struct Case {
        const char* name;
        ForceMode mode;
        bool relative;
        glm::vec3 expectedVelocity;   // after one step, mass 2, yaw 90 degrees
    };
    const float dt = Time::FixedDeltaTime();
    // Each case pushes with 10 on a mass of 2. FORCE and IMPULSE divide by the mass, FORCE and
    // ACCELERATION scale with the step. With a step of 0.02 the speeds are 0.1 for FORCE, 0.2 for
    // ACCELERATION, 5 for IMPULSE and 10 for VELOCITY_CHANGE.
    const Case cases[] = {
        {"force", ForceMode::FORCE, false, {10.0f / 2.0f * dt, 0, 0}},
        {"acceleration", ForceMode::ACCELERATION, false, {10.0f * dt, 0, 0}},
        {"impulse", ForceMode::IMPULSE, false, {5.0f, 0, 0}},
        {"velocity change", ForceMode::VELOCITY_CHANGE, false, {10.0f, 0, 0}},
        // The body faces +X, so its own +Z (forward) is world +X and its +X is world -Z.
        {"relative impulse", ForceMode::IMPULSE, true, {0, 0, -5.0f}},
    };
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ref<GameObject> go = Ball(std::string("Body") + c.name, {float(i++) * 10.0f, 0, 0});
        // The yaw is set for the world-space cases too, which shows that only AddRelativeForce is
        // turned by the body's rotation.
        go->GetTransform().SetEulerAngles({0, 90, 0});
        Ref<Rigidbody> body = go->GetComponent<Rigidbody>();
        body->mass = 2.0f;
        body->angularDrag = 0.0f;
        if (c.relative) body->AddRelativeForce({10, 0, 0}, c.mode);
        else body->AddForce({10, 0, 0}, c.mode);
        StepFixed(1);
        const glm::vec3 v = body->GetVelocity();
        EXPECT_NEAR(v.x, c.expectedVelocity.x, 1e-3f);
        EXPECT_NEAR(v.y, c.expectedVelocity.y, 1e-3f);
        EXPECT_NEAR(v.z, c.expectedVelocity.z, 1e-3f);
        // A continuous force lasts one step only.
        StepFixed(1);
        // v is the velocity after the first step. A force that stayed in the accumulator would add
        // another 0.1 here in the FORCE case.
        EXPECT_NEAR(glm::length(body->GetVelocity() - v), 0.0f, 1e-3f);
        Destroy(go);
    }
}

TEST_F(RigidbodyTest, DragTakesItsShareOfTheVelocityEachStep) {
    Physics::SetGravity({0, 0, 0});
    Ref<Rigidbody> body = Ball("Ball", {0, 0, 0})->GetComponent<Rigidbody>();
    body->drag = 5.0f;
    body->SetVelocity({10, 0, 0});
    StepFixed(1);
    // One step keeps 1 - 5 x 0.02 = 0.9 of the speed, so 10 becomes 9. An exponential decay would
    // give about 9.05 and fail the tolerance.
    EXPECT_NEAR(body->GetVelocity().x, 10.0f * (1.0f - 5.0f * Time::FixedDeltaTime()), 1e-3f);
}

TEST_F(RigidbodyTest, ConstraintsFreezeTheirAxes) {
    struct Case {
        const char* name;
        RigidbodyConstraints constraints;
        bool yStays, xStays, rotationStays;
    };
    const Case cases[] = {
        {"none", RigidbodyConstraints::NONE, false, false, false},
        {"height", RigidbodyConstraints::FREEZE_POSITION_Y, true, false, false},
        {"x", RigidbodyConstraints::FREEZE_POSITION_X, false, true, false},
        {"rotation", RigidbodyConstraints::FREEZE_ROTATION, false, false, true},
        {"height and rotation", RigidbodyConstraints::FREEZE_POSITION_Y | RigidbodyConstraints::FREEZE_ROTATION,
         true, false, true},
        {"all", RigidbodyConstraints::FREEZE_ALL, true, true, true},
    };
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const glm::vec3 start{float(i++) * 10.0f, 5.0f, 0.0f};
        Ref<GameObject> go = BoxBody(std::string("Box") + c.name, start, {1, 1, 1});
        Ref<Rigidbody> body = go->GetComponent<Rigidbody>();
        body->constraints = c.constraints;
        // The push along X, the spin about Z and the default gravity act on every box, so an axis
        // that is not frozen has to move within the ten steps.
        body->AddForce({3, 0, 0}, ForceMode::VELOCITY_CHANGE);
        body->AddTorque({0, 0, 5}, ForceMode::VELOCITY_CHANGE);
        StepFixed(10);
        const glm::vec3 p = Pos(go);
        // The comparison is exact on purpose: a frozen axis must keep its starting value bit for
        // bit, not just stay close to it.
        EXPECT_EQ(p.y == start.y, c.yStays) << p.y;
        EXPECT_EQ(p.x == start.x, c.xStays) << p.x;
        const glm::quat q = go->GetTransform().GetRotation();
        // glm's quaternion constructor takes w first, so this is the identity rotation the box
        // started with.
        EXPECT_EQ(q == glm::quat(1, 0, 0, 0), c.rotationStays);
        if (c.yStays) {
            // Holding the position is not enough. If gravity kept building up speed on the frozen
            // axis, the body would shoot off once the constraint was lifted.
            EXPECT_EQ(body->GetVelocity().y, 0.0f);
        }
        Destroy(go);
    }
}

TEST_F(RigidbodyTest, FrozenHeightHoldsAgainstAPushFromBelow) {
    Physics::SetGravity({0, 0, 0});
    Ref<GameObject> lid = BoxBody("Lid", {0, 1.0f, 0}, {2, 0.5f, 2});
    lid->GetComponent<Rigidbody>()->constraints = RigidbodyConstraints::FREEZE_POSITION_Y;
    Ref<GameObject> ram = Ball("Ram", {0, -1.0f, 0});
    // The ram's top starts at y = -0.5 and the lid's underside is at 0.75. At 8 units per second
    // the gap of 1.25 closes in about 0.16 s, or eight steps, well within the thirty that follow.
    ram->GetComponent<Rigidbody>()->SetVelocity({0, 8, 0});
    StepFixed(30);
    EXPECT_EQ(Pos(lid).y, 1.0f);
}

TEST_F(RigidbodyTest, KinematicBodiesFollowTheirTransformPushOthersAndCanBeSetFree) {
    Floor();
    // The pusher's front face is at x = -2.5 and the crate's near face at -0.5, so contact comes
    // after about 20 moves of 0.1. The remaining moves take the pusher on to x = 3.
    Ref<GameObject> pusher = BoxBody("Pusher", {-3, 0.5f, 0}, {1, 1, 1}, true);
    Ref<GameObject> crate = BoxBody("Crate", {0, 0.5f, 0}, {1, 1, 1});
    StepFixed(5);
    // Kinematic: no gravity, no fall, moves only when its transform does.
    EXPECT_FLOAT_EQ(Pos(pusher).y, 0.5f);
    for (int i = 0; i < 60; ++i) {
        // The transform moves before each step, and the step derives the kinematic body's velocity
        // from that displacement: 0.1 / 0.02 = 5 units per second.
        pusher->GetTransform().Translate({0.1f, 0, 0}, Space::WORLD);
        StepFixed(1);
    }
    EXPECT_GT(Pos(crate).x, 1.5f);   // shoved along by the kinematic body
    EXPECT_NEAR(pusher->GetComponent<Rigidbody>()->GetVelocity().x, 0.1f / Time::FixedDeltaTime(), 1e-2f);

    // Set free above the floor, it falls; made kinematic again, it stops where it is.
    pusher->GetTransform().SetPosition({-6, 4, 0});
    Ref<Rigidbody> body = pusher->GetComponent<Rigidbody>();
    body->isKinematic = false;
    StepFixed(10);
    // Ten steps are 0.2 s, a fall of about 0.5 x 9.81 x 0.04 = 0.2, so the body is near 3.8.
    EXPECT_LT(Pos(pusher).y, 3.9f);
    body->isKinematic = true;
    // This step lets the world take up the switch before the height is recorded; the twenty steps
    // after it must not change that height at all.
    StepFixed(1);
    const float heldAt = Pos(pusher).y;
    StepFixed(20);
    EXPECT_EQ(Pos(pusher).y, heldAt);
    // The speed gained while falling must be gone, not kept for the next time the body is set
    // free.
    EXPECT_EQ(body->GetVelocity(), glm::vec3(0.0f));
}

TEST_F(RigidbodyTest, ABodySetFreeKeepsAVelocityGivenInTheSameFrame) {
    Physics::SetGravity({0, 0, 0});
    Ref<GameObject> ball = Ball("Ball", {0, 0, 0}, 0.5f, true);
    // These steps make the world take the body in as kinematic, so the lines below test a real
    // switch and not a first setup.
    StepFixed(2);
    Ref<Rigidbody> body = ball->GetComponent<Rigidbody>();
    // The switch, the velocity and the push all wait for the same step. Carrying out the switch
    // must not reset the velocity or drop the pending push.
    body->isKinematic = false;
    body->SetVelocity({2, 0, 0});
    body->AddForce({0, 0, 3}, ForceMode::VELOCITY_CHANGE);
    StepFixed(1);
    EXPECT_NEAR(body->GetVelocity().x, 2.0f, 1e-3f);
    EXPECT_NEAR(body->GetVelocity().z, 3.0f, 1e-3f);
}

TEST_F(RigidbodyTest, SlidingFrictionIsTheMeanOfBothSurfaces) {
    Floor()->GetComponent<BoxCollider>()->friction = 0.2f;
    Ref<GameObject> crate = BoxBody("Crate", {0, 0.5f, 0}, {1, 1, 1});
    crate->GetComponent<BoxCollider>()->friction = 0.6f;
    // Lets the crate settle, so that it is in contact with the floor when it starts to slide.
    StepFixed(5);
    Ref<Rigidbody> body = crate->GetComponent<Rigidbody>();
    body->SetVelocity({5, 0, 0});
    // The mean of 0.2 and 0.6 is 0.4, which leaves about 3.04 of the 5 units per second. The
    // product, 0.12, would leave about 4.41 and the geometric mean about 3.30, both outside the
    // tolerance.
    StepFixed(25);
    // Decelerating at g x 0.4 for half a second.
    EXPECT_NEAR(body->GetVelocity().x, 5.0f - 9.81f * 0.4f * 0.5f, 0.15f);
}

TEST_F(RigidbodyTest, SizeAndScaleChangesAtRunTimeTakeEffect) {
    Floor();
    Ref<GameObject> ball = Ball("Ball", {0, 0.5f, 0});
    StepFixed(20);
    ASSERT_NEAR(Pos(ball).y, 0.5f, 0.05f);
    // The larger radius leaves the resting ball half a unit deep in the floor, so the next steps
    // have to push it out until its centre is at y = 1.
    ball->GetComponent<SphereCollider>()->radius = 1.0f;
    StepFixed(40);
    EXPECT_NEAR(Pos(ball).y, 1.0f, 0.05f);
    // The scale multiplies the radius: 2 x 1 puts the resting centre at y = 2.
    ball->GetTransform().localScale = glm::vec3(2.0f);
    StepFixed(40);
    EXPECT_NEAR(Pos(ball).y, 2.0f, 0.05f);
}

TEST_F(RigidbodyTest, PhysicsFollowsTheTimeScale) {
    Physics::SetGravity({0, 0, 0});
    Ref<Rigidbody> body = Ball("Ball", {0, 0, 0})->GetComponent<Rigidbody>();
    body->angularDrag = 0.0f;
    body->SetVelocity({1, 0, 0});
    Time::SetTimeScale(0.0f);
    // StepFixed counts unscaled steps, so at a time scale of zero ten of them reach the world as
    // none.
    StepFixed(10);
    EXPECT_EQ(World().StepCount(), 0u);
    Time::SetTimeScale(0.5f);
    StepFixed(10);
    // At half speed, ten unscaled steps add up to five world steps. Each keeps its full length of
    // 0.02, so the body moves 5 x 0.02 x 1 = 0.1.
    EXPECT_EQ(World().StepCount(), 5u);
    EXPECT_NEAR(body->GetTransform().GetPosition().x, 5 * Time::FixedDeltaTime(), 1e-4f);
}

TEST_F(RigidbodyTest, MovingATransformTeleportsItsBody) {
    Physics::SetGravity({0, 0, 0});
    Ref<GameObject> ball = Ball("Ball", {0, 0, 0});
    ball->GetComponent<Rigidbody>()->SetVelocity({1, 0, 0});
    StepFixed(1);
    // The velocity along X stays out of the Y check, so any drift in height would come from the
    // teleport itself.
    ball->GetTransform().SetPosition({0, 10, 0});
    StepFixed(1);
    EXPECT_NEAR(Pos(ball).y, 10.0f, 1e-5f);
    EXPECT_NEAR(ball->GetComponent<Rigidbody>()->GetVelocity().x, 1.0f, 1e-3f);   // speed kept
}

TEST_F(RigidbodyTest, SameSceneGivesTheSameStateAfterTheSameSteps) {
    auto run = [&] {
        Floor();
        // Neighbours are 0.7 apart in X and the two rows 0.6 apart in Z, less than a ball's width
        // of 1. The differing heights keep them from overlapping at the start, and the impulses in
        // X run from -2.5 to 2.5.
        for (int i = 0; i < 6; ++i) {
            Ref<GameObject> b = Ball("Ball" + std::to_string(i), {float(i % 3) * 0.7f, 2.0f + float(i), float(i / 3) * 0.6f});
            b->GetComponent<Rigidbody>()->AddForce({float(i) - 2.5f, 0, 1.0f}, ForceMode::IMPULSE);
        }
        StepFixed(200);
        return World().StateHash();
    };
    const std::uint64_t first = run();
    // The second run needs an empty world; a floor or balls left from the first would change the
    // hash.
    RestartEngine(engine::testing::Restart::CLEAN);
    const std::uint64_t second = run();
    EXPECT_EQ(first, second);
}

TEST_F(RigidbodyTest, DestroyRemovesABodyAtOnce) {
    Ref<GameObject> ball = Ball("Ball", {0, 0, 5});
    ball->GetComponent<Rigidbody>()->useGravity = false;
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    Destroy(ball);
    // No step runs between Destroy and this query, so the collider has to leave the world at once
    // and not at the next step.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    StepFixed(2);
    EXPECT_EQ(World().BodyCount(), 0u);
}

// The body a collider moves with is remembered between steps; every change of the hierarchy
// that can move it to another body (or to none) is seen at once, in queries and in the world.
TEST_F(RigidbodyTest, AColliderFollowsItsBodyThroughEveryChangeOfTheHierarchy) {
    Ref<GameObject> cartA = GameObject::Create("CartA");
    Ref<Rigidbody> bodyA = cartA->AddComponent<Rigidbody>();
    bodyA->useGravity = false;
    Ref<GameObject> cartB = GameObject::Create("CartB");
    cartB->GetTransform().localPosition = {5, 0, 0};
    Ref<Rigidbody> bodyB = cartB->AddComponent<Rigidbody>();
    bodyB->useGravity = false;
    Ref<GameObject> wheel = GameObject::Create("Wheel", Ref<Transform>(cartA->GetTransform()));
    Ref<SphereCollider> collider = wheel->AddComponent<SphereCollider>();
    // Declared outside the table because one case fills it in and the next destroys it; both
    // lambdas capture it by reference.
    Ref<Rigidbody> own;
    struct Case {
        const char* change;
        std::function<void()> apply;
        // A function rather than a stored reference, since own is still empty when the table is
        // built.
        std::function<Ref<Rigidbody>()> expected;
    };
    // The cases form a chain: each change starts from the hierarchy the one before it left, so
    // they cannot be reordered or run alone.
    const Case cases[] = {
        {"under the first cart", [] {}, [&] { return bodyA; }},
        {"moved under the second cart", [&] { wheel->GetTransform().SetParent(Ref<Transform>(cartB->GetTransform())); },
         [&] { return bodyB; }},
        {"the second cart's body disabled", [&] { bodyB->SetEnabled(false); }, [] { return Ref<Rigidbody>(); }},
        {"enabled again", [&] { bodyB->SetEnabled(true); }, [&] { return bodyB; }},
        {"a body of its own added", [&] { own = wheel->AddComponent<Rigidbody>(); own->useGravity = false; }, [&] { return own; }},
        {"its own body destroyed", [&] { Destroy(own); }, [&] { return bodyB; }},
        {"taken out to the top", [&] { wheel->GetTransform().SetParent(Ref<Transform>()); }, [] { return Ref<Rigidbody>(); }},
        {"put back under the first cart", [&] { wheel->GetTransform().SetParent(Ref<Transform>(cartA->GetTransform())); },
         [&] { return bodyA; }},
        {"the first cart's body destroyed", [&] { Destroy(bodyA); }, [] { return Ref<Rigidbody>(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        c.apply();
        EXPECT_EQ(collider->AttachedRigidbody(), c.expected());
        // Asked once before the step and again after it, so both the immediate answer and the one
        // remembered by the world are checked.
        StepFixed(1);
        EXPECT_EQ(collider->AttachedRigidbody(), c.expected());
        // The world has the collider where it is now.
        RaycastHit hit;
        // Read anew for each case, because a change of parent can move the wheel. The carts have
        // no colliders, so the wheel is the only thing the ray can hit.
        const glm::vec3 at = wheel->GetTransform().GetPosition();
        ASSERT_TRUE(Physics::Raycast(at + glm::vec3(0, 5, 0), {0, -1, 0}, hit, 10.0f));
        EXPECT_EQ(hit.collider, collider);
        // In the cases without a body the collider must still be hit, with an empty rigidbody:
        // losing its body does not take it out of the world.
        EXPECT_EQ(hit.rigidbody, c.expected());
    }
}

} // namespace
