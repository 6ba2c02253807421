#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "control/AppScenes.h"
#include "engine/core/GameObject.h"
#include "engine/testing/EngineTest.h"
#include "foundation/DestroyParticleCollision.h"
#include "foundation/LookAt.h"
#include "foundation/RotateTorqa.h"

namespace {

class SmallComponentsTest : public engine::testing::EngineTest {
protected:
    void OnEngineStarted() override { AppScenes::RegisterTypes(GetEngine().GetTypes()); }
};

TEST_F(SmallComponentsTest, DraggingThePreviewTurnsTheTopAndReleasingStraightensIt) {
    engine::Ref<engine::GameObject> top = engine::GameObject::Create("top");
    engine::Ref<RotateTorqa> rotate = RotateTorqa::Instance();
    rotate->torqa = engine::Ref<engine::Transform>(top->GetTransform());
    rotate->OnDrag({RotateTorqa::PIXELS_PER_UNIT, 0.0f});  // one unit to the right
    const glm::vec3 euler = glm::degrees(glm::eulerAngles(top->GetTransform().GetRotation()));
    EXPECT_NEAR(euler.y, -20.0f, 1e-3f);
    EXPECT_NEAR(euler.x, 0.0f, 1e-3f);
    rotate->OnDrag({0.0f, -RotateTorqa::PIXELS_PER_UNIT});  // one unit up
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
        EXPECT_EQ(!effect, c.destroyed);
    }
}

TEST_F(SmallComponentsTest, LookAtFacesItsTarget) {
    engine::Ref<engine::GameObject> target = engine::GameObject::Create("target");
    target->GetTransform().SetPosition({0.0f, 0.0f, 5.0f});
    engine::Ref<engine::GameObject> watcher = engine::GameObject::Create("watcher");
    watcher->GetTransform().SetPosition({5.0f, 0.0f, 5.0f});
    watcher->AddComponent<LookAt>()->target = engine::Ref<engine::Transform>(target->GetTransform());
    StepFrames(2);
    const glm::vec3 forward = watcher->GetTransform().Forward();
    EXPECT_NEAR(forward.x, -1.0f, 1e-4f);
    EXPECT_NEAR(forward.z, 0.0f, 1e-4f);
}

} // namespace
