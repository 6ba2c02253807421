/*
 * Loads three of the app's scenes by index and by name, and checks that both ways lead to the same
 * scene.
 */
#include "control/AppScenes.h"

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/testing/EngineTest.h"

namespace {

class AppScenesTest : public engine::testing::EngineTest {
protected:
    void OnEngineStarted() override {
        AppScenes::RegisterTypes(GetEngine().GetTypes());
        AppScenes::Register(GetEngine().GetScenes());
    }
};

TEST_F(AppScenesTest, EachSceneLoadsByNameAndByIndex) {
    struct Case {
        const char* name;
        int index;
    };
    const Case cases[] = {{"GameSelection", 0}, {"MainVexmar", 1}, {"MainRondix", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(engine::SceneManager::LoadScene(c.index));
        StepFrames(1);
        EXPECT_EQ(engine::SceneManager::ActiveSceneName(), c.name);
        // Scene 0 comes between the two loads, so that for scenes 1 and 2 the check after the load
        // by name can't pass on the scene the load by index left active.
        ASSERT_TRUE(engine::SceneManager::LoadScene(0));
        StepFrames(1);
        ASSERT_TRUE(engine::SceneManager::LoadScene(c.name));
        StepFrames(1);
        EXPECT_EQ(engine::SceneManager::ActiveSceneIndex(), c.index);
    }
}

} // namespace
