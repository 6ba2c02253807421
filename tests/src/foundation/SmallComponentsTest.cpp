/*
 * Exercises small scene components by placing them on fresh objects, driving them directly or by
 * stepping frames, and reading back transforms, lifetimes or queue lengths. The wall tests add a
 * chain: the wall puts a top back at the view's centre point and asks SpawnManager for an effect,
 * which is started from a queue over later frames. Tests that expect an effect therefore have to
 * step frames and fixed steps before they look for it.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "battle/SpawnManager.h"
#include "battle/Torqa.h"
#include "control/AppScenes.h"
#include "engine/core/GameObject.h"
#include "engine/testing/EngineTest.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Animator.h"
#include "foundation/DestroyParticleCollision.h"
#include "foundation/ExternalWallColider.h"
#include "foundation/LookAt.h"
#include "foundation/RotateTorqa.h"
#include "foundation/Trail.h"
#include "ui/framework/UIManager.h"
#include "ui/torqa/Torqa3DView.h"

namespace {

class SmallComponentsTest : public engine::testing::EngineTest {
protected:
    // The components can be created by the tests once their types are registered, so this runs as
    // soon as the engine is up and before a test body.
    void OnEngineStarted() override { AppScenes::RegisterTypes(GetEngine().GetTypes()); }
};

TEST_F(SmallComponentsTest, DraggingThePreviewTurnsTheTopAndReleasingStraightensIt) {
    engine::Ref<engine::GameObject> top = engine::GameObject::Create("top");
    engine::Ref<RotateTorqa> rotate = RotateTorqa::Instance();
    rotate->torqa = engine::Ref<engine::Transform>(top->GetTransform());
    // A drag of PIXELS_PER_UNIT pixels counts as one unit and turns the top by 20 degrees. The
    // sign is reversed, so moving right gives -20 about the y axis and leaves x at zero.
    rotate->OnDrag({RotateTorqa::PIXELS_PER_UNIT, 0.0f});  // one unit to the right
    const glm::vec3 euler = glm::degrees(glm::eulerAngles(top->GetTransform().GetRotation()));
    EXPECT_NEAR(euler.y, -20.0f, 1e-3f);
    EXPECT_NEAR(euler.x, 0.0f, 1e-3f);
    rotate->OnDrag({0.0f, -RotateTorqa::PIXELS_PER_UNIT});  // one unit up
    // The second drag adds a tilt, so the release has two rotations to undo. The expected
    // quaternion is the identity; glm takes w first.
    rotate->OnPointerUp({});
    EXPECT_EQ(top->GetTransform().localRotation, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

TEST_F(SmallComponentsTest, EffectsGoAfterTheirHitUnlessKeptActive) {
    struct Case {
        DestroyParticleCollision::AfterCollide after;
        bool destroyed;
    } cases[] = {{DestroyParticleCollision::AfterCollide::Destroy, true},
                 {DestroyParticleCollision::AfterCollide::StillActive, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.after));
        engine::Ref<engine::GameObject> effect = engine::GameObject::Create("effect");
        engine::Ref<DestroyParticleCollision> check = effect->AddComponent<DestroyParticleCollision>();
        check->afterCollide = c.after;
        check->CheckAfterCollide();
        StepFrames(1);
        // The reference turns false once its object is destroyed, which is why a frame is stepped
        // before it is tested.
        EXPECT_EQ(!effect, c.destroyed);
    }
}

TEST_F(SmallComponentsTest, LookAtFacesItsTarget) {
    engine::Ref<engine::GameObject> target = engine::GameObject::Create("target");
    target->GetTransform().SetPosition({0.0f, 0.0f, 5.0f});
    engine::Ref<engine::GameObject> watcher = engine::GameObject::Create("watcher");
    // The watcher stands five units along x from the target at the same height and depth, so
    // facing it means a forward vector of (-1, 0, 0).
    watcher->GetTransform().SetPosition({5.0f, 0.0f, 5.0f});
    watcher->AddComponent<LookAt>()->target = engine::Ref<engine::Transform>(target->GetTransform());
    StepFrames(2);
    const glm::vec3 forward = watcher->GetTransform().Forward();
    EXPECT_NEAR(forward.x, -1.0f, 1e-4f);
    EXPECT_NEAR(forward.z, 0.0f, 1e-4f);
}

TEST_F(SmallComponentsTest, TrailLevelSetsTheStartLifetimeOfEveryParticleSystem) {
    engine::Ref<engine::GameObject> effect = engine::GameObject::Create("trail");
    engine::Ref<Trail> trail = effect->AddComponent<Trail>();
    for (const char* name : {"a", "b"}) {
        engine::Ref<engine::GameObject> part = engine::GameObject::Create(name, engine::Ref<engine::Transform>(effect->GetTransform()));
        trail->particle.push_back(part->AddComponent<engine::ParticleSystem>());
    }
    struct Case {
        int level;
        // The lifetime is a tenth of the level, so 15 gives 1.5. The lower level 3 comes after 15
        // to show that the value is replaced and not added to.
        float lifetime;
    } cases[] = {{0, 0.0f}, {15, 1.5f}, {3, 0.3f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        trail->SetData(c.level);
        for (const auto& system : trail->particle) EXPECT_FLOAT_EQ(system->startLifetime, c.lifetime);
    }
    engine::Ref<engine::GameObject> bare = engine::GameObject::Create("bare");
    bare->AddComponent<Trail>()->SetData(5);  // no particle systems: nothing to do
}

/// The arena's outer wall with a top that escaped to (30, 0, 0).
class OuterWallTest : public SmallComponentsTest {
protected:
    void SetUp() override {
        SmallComponentsTest::SetUp();
        // The wall and the top are made without a Torqa3DView, so a test chooses by calling
        // MakeView whether there is a centre to return to.
        wall = engine::GameObject::Create("Wall")->AddComponent<ExternalWallColider>();
        engine::Ref<engine::GameObject> go = engine::GameObject::Create("TorqaEnemy");
        go->GetTransform().SetPosition({30.0f, 0.0f, 0.0f});
        top = go->AddComponent<Torqa>();
    }

    // Calls the handler directly with only the hitting object filled in, so no collider or physics
    // step is needed. An empty reference stands for a collision without an object.
    void Hit(engine::Ref<engine::GameObject> by) {
        engine::Collision collision;
        collision.gameObject = by;
        wall->OnCollisionEnter(collision);
    }

    /// The 3D view with its centre point at (1, 0, 2).
    void MakeView() {
        engine::Ref<engine::GameObject> stage = engine::GameObject::Create("Torqa3DView");
        engine::Ref<Torqa3DView> view = stage->AddComponent<Torqa3DView>();
        // The centre is a child of the stage, but its position is set in world space, and the
        // tests compare against that same world position. UIManager is then told of the view,
        // which is how the wall can reach it.
        view->centerPoint = engine::GameObject::Create("Center", engine::Ref<engine::Transform>(stage->GetTransform()));
        view->centerPoint->GetTransform().SetPosition({1.0f, 0.0f, 2.0f});
        UIManager::Instance()->torqa3DView = view;
    }

    engine::Ref<ExternalWallColider> wall;
    engine::Ref<Torqa> top;
};

TEST_F(OuterWallTest, ATopPutBackAtTheCentreGetsTheWallHitEffect) {
    MakeView();
    Hit(engine::Ref<engine::GameObject>(top->GetGameObject()));
    EXPECT_EQ(top->GetTransform().GetPosition(), glm::vec3(1.0f, 0.0f, 2.0f));
    // Moving the top is immediate, while the effect is merely queued at this point. The steps
    // below let it start.
    EXPECT_EQ(SpawnManager::Instance()->Queued(), 1u);
    StepFrames(2);
    StepFixed(1);
    StepFrames(1);
    // The effect is looked up by its id among the top's children, so this also shows that it was
    // attached to the top and not left loose in the scene.
    engine::Ref<engine::Transform> effect = top->GetTransform().Find("VX042");
    ASSERT_TRUE(effect);
    EXPECT_EQ(effect->GetPosition(), glm::vec3(1.0f, 0.0f, 2.0f));
    EXPECT_EQ(SpawnManager::Instance()->Queued(), 0u);
}

TEST_F(OuterWallTest, ATopThatRunsIntoTheWallIsPutBack) {
    MakeView();
    // The box is one unit wide around x = 5, so its near face is at 4.5. A sphere of radius 0.5
    // touches it with its centre at x = 4, one unit from the start, which takes about 0.1 seconds
    // at speed 10.
    wall->GetTransform().SetPosition({5.0f, 0.0f, 0.0f});
    wall->GetGameObject().AddComponent<engine::BoxCollider>()->size = {1.0f, 4.0f, 4.0f};
    top->GetTransform().SetPosition({3.0f, 0.0f, 0.0f});
    top->GetGameObject().AddComponent<engine::SphereCollider>()->radius = 0.5f;
    engine::Ref<engine::Rigidbody> body = top->GetGameObject().AddComponent<engine::Rigidbody>();
    body->useGravity = false;
    body->SetVelocity({10.0f, 0.0f, 0.0f});
    // Falling to x = 2 or below can only mean the top was put back, since it moves towards larger
    // x. The limit of 30 steps ends the loop if no collision comes.
    for (int i = 0; i < 30 && top->GetTransform().GetPosition().x > 2.0f; ++i) StepFixed(1);
    EXPECT_EQ(top->GetTransform().GetPosition(), glm::vec3(1.0f, 0.0f, 2.0f));
}

TEST_F(OuterWallTest, NothingHappensWithoutTheViewOrWithoutATop) {
    Hit(engine::Ref<engine::GameObject>(top->GetGameObject()));
    EXPECT_EQ(top->GetTransform().GetPosition(), glm::vec3(30.0f, 0.0f, 0.0f));
    MakeView();
    // An object without a Torqa and an empty reference must both be ignored, even now that the
    // view exists, so nothing may be queued.
    Hit(engine::GameObject::Create("Rock"));
    Hit({});
    EXPECT_EQ(SpawnManager::Instance()->Queued(), 0u);
}

TEST_F(SmallComponentsTest, EffectsStartOnePerFrameAndMissOnAGoneTopOrAnUnknownId) {
    engine::Ref<engine::GameObject> go = engine::GameObject::Create("TorqaPlayer");
    engine::Ref<Torqa> top = go->AddComponent<Torqa>();
    engine::Ref<SpawnManager> spawner = SpawnManager::Instance();
    int called = 0, made = 0;
    auto* calledPtr = &called;
    auto* madePtr = &made;
    // The callback counts every call and, separately, the calls that bring an effect. The raw
    // pointers are valid because both counters live until the test ends.
    auto record = engine::Action<engine::Ref<engine::GameObject>>::Unowned([calledPtr, madePtr](engine::Ref<engine::GameObject> effect) {
        ++*calledPtr;
        if (effect) ++*madePtr;
    });
    spawner->InstantiateVfx(top, "VX042", record);
    spawner->InstantiateVfx(top, "VX000", record);  // no such effect: the callback gets nothing
    StepFrames(1);
    // Two requests were queued and one frame takes one of them, so one is left.
    EXPECT_EQ(spawner->Queued(), 1u);
    for (int i = 0; i < 6; ++i) StepFixed(1);
    // Both requests are answered, but the unknown id brings an empty reference, hence two calls
    // and one effect.
    EXPECT_EQ(called, 2);
    EXPECT_EQ(made, 1);

    spawner->InstantiateVfx(top, "VX042", record);
    engine::Destroy(go);
    for (int i = 0; i < 6; ++i) StepFixed(1);
    EXPECT_EQ(called, 2);  // the top went before the chain started: no call
}

} // namespace
