/*
 * Checks the starting state of Screen and how its setters move the size, orientation and version.
 * Each test builds its own Screen, so nothing passes between tests. The version is read before a
 * call and compared afterwards, which shows whether the call counted as a change of layout. Inside
 * the orientation test one Screen goes through all the steps, so each step starts from the sides
 * the one before it left.
 */
#include "engine/device/Screen.h"

#include <gtest/gtest.h>

namespace {

using engine::Screen;
using engine::ScreenOrientation;

TEST(ScreenTest, StartsLandscape1280x720) {
    Screen screen;
    EXPECT_EQ(screen.Width(), 1280);
    EXPECT_EQ(screen.Height(), 720);
    EXPECT_EQ(screen.Orientation(), ScreenOrientation::LANDSCAPE_LEFT);
    EXPECT_FLOAT_EQ(screen.Dpi(), 160.0f);
    EXPECT_EQ(screen.SleepTimeout(), Screen::SYSTEM_SETTING);
}

TEST(ScreenTest, OrientationSwapsSidesOnlyWhenNeeded) {
    struct Step {
        ScreenOrientation orientation;
        int width, height;
        bool changed;
    };
    // The order of the rows matters. AUTO_ROTATION appears once after a portrait step and once
    // after a landscape step, and both times the current sides stay: 720x1280 first, 1280x720
    // later.
    const Step steps[] = {
        {ScreenOrientation::PORTRAIT, 720, 1280, true},
        {ScreenOrientation::PORTRAIT_UPSIDE_DOWN, 720, 1280, false},
        {ScreenOrientation::AUTO_ROTATION, 720, 1280, false},
        {ScreenOrientation::LANDSCAPE_RIGHT, 1280, 720, true},
        {ScreenOrientation::LANDSCAPE_LEFT, 1280, 720, false},
        {ScreenOrientation::AUTO_ROTATION, 1280, 720, false},
        {ScreenOrientation::PORTRAIT_UPSIDE_DOWN, 720, 1280, true},
    };
    Screen screen;
    for (const Step& step : steps) {
        SCOPED_TRACE(static_cast<int>(step.orientation));
        const auto before = screen.Version();
        screen.SetOrientation(step.orientation);
        EXPECT_EQ(screen.Orientation(), step.orientation);
        EXPECT_EQ(screen.Width(), step.width);
        EXPECT_EQ(screen.Height(), step.height);
        // Turning from PORTRAIT to PORTRAIT_UPSIDE_DOWN changes Orientation() but not the sides,
        // so the version must stand still.
        EXPECT_EQ(screen.Version() != before, step.changed);
    }
}

TEST(ScreenTest, ResolutionAndDpiRefuseNonPositiveValues) {
    Screen screen;
    ASSERT_TRUE(screen.SetResolution(800, 600));
    const auto version = screen.Version();
    EXPECT_GT(version, 0u);
    EXPECT_TRUE(screen.SetResolution(800, 600));
    EXPECT_EQ(screen.Version(), version) << "same size is no change";
    EXPECT_FALSE(screen.SetResolution(0, 600));
    EXPECT_FALSE(screen.SetResolution(800, -1));
    EXPECT_FALSE(screen.SetDpi(0.0f));
    // The refused calls each had one bad value; the good 600 beside the 0 must not be taken alone.
    EXPECT_EQ(screen.Width(), 800);
    EXPECT_EQ(screen.Height(), 600);
    EXPECT_EQ(screen.Version(), version);
    EXPECT_TRUE(screen.SetDpi(320.0f));
    EXPECT_GT(screen.Version(), version) << "layout depends on dpi too";

    screen.SetSleepTimeout(Screen::NEVER_SLEEP);
    EXPECT_EQ(screen.SleepTimeout(), Screen::NEVER_SLEEP);
}

TEST(ScreenTest, FullScreenIsRecordedAndStartsOff) {
    Screen screen;
    EXPECT_FALSE(screen.FullScreen());
    const auto version = screen.Version();
    screen.SetFullScreen(true);
    EXPECT_TRUE(screen.FullScreen());
    EXPECT_EQ(screen.Version(), version) << "the size does not change by itself";
}

} // namespace
