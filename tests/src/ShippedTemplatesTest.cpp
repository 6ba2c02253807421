#include <gtest/gtest.h>

#include "control/AppScenes.h"
#include "engine/io/Resources.h"
#include "engine/template/Template.h"
#include "../engine/ui/ScreenFixture.h"

using namespace engine;

namespace {

/// Every template shipped under assets/ builds inactive without a single problem.
class ShippedTemplatesTest : public engine::testing::ScreenTest {
protected:
    void OnEngineStarted() override {
        ScreenTest::OnEngineStarted();
        AppScenes::RegisterTypes(GetEngine().GetTypes());
    }
};

TEST_F(ShippedTemplatesTest, EveryTemplateInstantiatesInactiveWithoutProblems) {
    const std::vector<std::string> paths = ListTemplates(GetEngine().AssetsDir());
    ASSERT_FALSE(paths.empty());
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        auto tpl = Resources::Load(path);
        ASSERT_TRUE(tpl);
        EXPECT_EQ(tpl->ProblemCount(), 0);
        Ref<GameObject> copy = Instantiate(tpl, Ref<Transform>(canvasObject->GetTransform()), false);
        ASSERT_TRUE(copy);
        EXPECT_FALSE(copy->ActiveSelf());
        Destroy(copy);
    }
    StepFrames(1);
}

} // namespace
