/*
 * Runs the battle camera in a live scene, moves it by button, by stored setting or by a battle's
 * intro, and compares its transform and lens with the constants of MainCamera and GameplayManager.
 * Each test changes the shared fixture camera, lets frames or seconds pass so the change can take
 * effect, and then reads the result. Camera changes are also read back from the recorded analytics
 * calls.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "BattleFlowFixture.h"
#include "battle/MainCamera.h"
#include "engine/core/Engine.h"
#include "engine/device/OutsideServices.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/render/Camera.h"

namespace {

using battletest::BattleFlowFixture;
using engine::Ref;

/// The battle camera of the shipped 3D view.
class MainCameraTest : public BattleFlowFixture {
protected:
    // Keeps the third argument of matching calls in the order they were made, so a test can
    // compare the whole sequence. Calls with another name or argument count are passed over.
    std::vector<std::string> CameraEvents() {
        std::vector<std::string> positions;
        for (const engine::ServiceCall& call : GetEngine().GetSystem<engine::OutsideServices>()->Calls().CallsTo("Analytics"))
            if (call.call == "LogEvent" && call.args.size() == 3 && call.args[0] == "ChangeCamera" && call.args[1] == "position")
                positions.push_back(call.args[2]);
        return positions;
    }

    // The relative rotation from a to b, as one angle in degrees; equal orientations give 0.
    static float AngleBetween(glm::quat a, glm::quat b) { return glm::degrees(glm::angle(glm::inverse(a) * b)); }
};

TEST_F(MainCameraTest, TheCameraButtonGoesThroughTheThreeViewsAndBack) {
    StepFrames(1);
    using Position = MainCamera::CameraPosition;
    const Position expected[] = {Position::POS_2, Position::POS_3, Position::POS_1};
    for (const Position next : expected) {
        camera->ChangeCameraPos();
        EXPECT_EQ(camera->currentCameraPosition, next);
        // The new view is current at once, but the transform still has to travel there; 0.35
        // seconds covers that.
        Step(0.35);
        const engine::Transform& eye = camera->GetTransform();
        EXPECT_LT(glm::distance(eye.localPosition, MainCamera::ViewPosition(next)), 1e-3f);
        EXPECT_LT(AngleBetween(eye.localRotation, glm::quat(glm::radians(MainCamera::ViewRotation(next)))), 0.05f);
    }
    EXPECT_EQ(CameraEvents(), (std::vector<std::string>{"POS_2", "POS_3", "POS_1"}));
}

TEST_F(MainCameraTest, TheFieldOfViewIsAlways36WhateverIsStored) {
    engine::PlayerPrefs& prefs = GetEngine().GetPrefs();
    prefs.SetFloat(MainCamera::FOV_KEY, 60.0f);
    camera->cam->fieldOfView = 60.0f;
    StepFrames(1);
    EXPECT_EQ(camera->fovCamera, 60.0f) << "read at start";
    // The stored 60 stays in the field, while the getter answers 36 regardless.
    EXPECT_EQ(camera->GetFovCamera(), 36.0f);
    camera->SetFovCamera(50.0f);
    EXPECT_EQ(camera->cam->fieldOfView, 36.0f);
    EXPECT_EQ(prefs.GetFloat(MainCamera::FOV_KEY, 0.0f), 36.0f);
    // A battle's intro sets 36 too.
    prefs.SetFloat(MainCamera::FOV_KEY, 60.0f);
    // Set away from 36 again, so that the value checked below must come from the intro.
    camera->cam->fieldOfView = 60.0f;
    Enter(Enums::BATTLE_TYPE::NORMAL_MODE, {ENEMY_ID});
    ASSERT_TRUE(RunUntil([&] { return !camera->IsEnabled(); }, 3.0)) << "the intro takes the camera over";
    EXPECT_EQ(camera->cam->fieldOfView, 36.0f);
    EXPECT_LT(glm::distance(camera->GetTransform().localPosition, GameplayManager::INTRO_POSITION), 0.5f);
    ASSERT_TRUE(RunUntil([&] { return camera->IsEnabled(); }, 8.0)) << "and gives it back after its glide";
    EXPECT_LT(glm::distance(camera->GetTransform().localPosition, camera->GetStartPosition()), 1e-3f);
}

TEST_F(MainCameraTest, WithoutAPlayerTheStartPointLiesFarBehind) {
    camera->player = {};
    EXPECT_EQ(camera->GetStartPosition(), MainCamera::NO_PLAYER);
    EXPECT_EQ(camera->GetStartRotation(), MainCamera::NO_PLAYER);
}

} // namespace
