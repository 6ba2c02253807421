/*
 * Checks the resolution switch on a live test engine and the frame-time readout on its own.
 * Everything after the guard's header is compiled only with the developer tools enabled.
 */
#include <gtest/gtest.h>

#include "foundation/devtools/DevTools.h"
#if VEXMAR_DEV_TOOLS
#include "control/AppScenes.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/device/Screen.h"
#include "engine/testing/EngineTest.h"
#include "foundation/devtools/FrameTimeReadout.h"
#include "foundation/devtools/SetGameResolution.h"

namespace {

class DevToolsTest : public engine::testing::EngineTest {
protected:
    void OnEngineStarted() override { AppScenes::RegisterTypes(GetEngine().GetTypes()); }
};

TEST_F(DevToolsTest, ResolutionSwitchKeepsNativeOrUsesATenth) {
    GetEngine().GetScreen().SetResolution(1920, 1080);
    engine::Ref<engine::GameObject> native = engine::GameObject::Create("native");
    native->AddComponent<SetGameResolution>();
    EXPECT_EQ(GetEngine().GetScreen().Width(), 1920);

    engine::Ref<engine::GameObject> small = engine::GameObject::Create("small");
    // The component must not start before NativeRes is cleared, so its object is activated last.
    // It then takes a tenth of each side: 1920 becomes 192 and 1080 becomes 108.
    small->SetActive(false);
    small->AddComponent<SetGameResolution>()->NativeRes = false;
    small->SetActive(true);
    EXPECT_EQ(GetEngine().GetScreen().Width(), 192);
    EXPECT_EQ(GetEngine().GetScreen().Height(), 108);
}

TEST(FrameTimeReadoutTest, SteadyFramesSettleOnTheirTime) {
    FrameTimeReadout readout;
    EXPECT_EQ(readout.Text(), "0.0 ms (0 fps)");
    // The smoothed value climbs from zero, so it takes many equal frames to settle at 16.0 ms.
    for (int i = 0; i < 400; ++i) readout.Add(0.016);
    EXPECT_EQ(readout.Text(), "16.0 ms (63 fps)");
}

} // namespace
#endif
