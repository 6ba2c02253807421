/*
 * Checks two display settings: a quality level that must stay an index into its list of names, and
 * a target frame rate that is turned into a frame interval in whole nanoseconds.
 */
#include "engine/device/DisplaySettings.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using engine::FrameRateSettings;
using engine::QualitySettings;

TEST(QualitySettingsTest, LevelsStayInsideTheList) {
    QualitySettings quality;
    EXPECT_EQ(quality.QualityLevel(), 2);
    EXPECT_EQ(quality.LevelName(), "High");
    EXPECT_TRUE(quality.SetQualityLevel(0));
    EXPECT_EQ(quality.LevelName(), "Low");
    EXPECT_FALSE(quality.SetQualityLevel(3));
    EXPECT_FALSE(quality.SetQualityLevel(-1));
    EXPECT_EQ(quality.QualityLevel(), 0);

    // The constructor clamps, 7 becoming the last index 1, while SetQualityLevel refuses such a
    // value and keeps the old level.
    EXPECT_EQ(QualitySettings({"Fast", "Fancy"}, 7).QualityLevel(), 1);
    EXPECT_EQ(QualitySettings({}, 0).Names().size(), 3u) << "an empty list keeps the defaults";
}

TEST(FrameRateSettingsTest, FrameInterval) {
    struct Case {
        int fps;
        int expectedRate;
        int64_t intervalNs;
    };
    // The interval is 1e9 / fps rounded to nearest: 60 gives 16,666,666.67, hence 16,666,667. Zero
    // and negative rates become UNCAPPED with interval 0.
    const Case cases[] = {
        {-1, FrameRateSettings::UNCAPPED, 0}, {0, FrameRateSettings::UNCAPPED, 0}, {30, 30, 33'333'333},
        {60, 60, 16'666'667},                 {120, 120, 8'333'333},               {1, 1, 1'000'000'000},
    };
    FrameRateSettings settings;
    EXPECT_EQ(settings.TargetFrameRate(), FrameRateSettings::UNCAPPED);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fps);
        settings.SetTargetFrameRate(c.fps);
        EXPECT_EQ(settings.TargetFrameRate(), c.expectedRate);
        EXPECT_EQ(settings.FrameIntervalNs(), c.intervalNs);
    }
}

} // namespace
