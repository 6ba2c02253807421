/*
 * Keeps the quality level within its list of names, so LevelName can index without a check, and
 * converts a frame-rate cap into a frame interval.
 */
#include "engine/device/DisplaySettings.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/Log.h"

namespace engine {

QualitySettings::QualitySettings(std::vector<std::string> names, int level) {
    if (names.empty()) {
        LogWarning("QualitySettings: refused an empty list of quality levels; keeping the defaults");
        return;
    }
    this->names = std::move(names);
    // The parameter has been moved from, so the size must come from the member.
    this->level = std::clamp(level, 0, static_cast<int>(this->names.size()) - 1);
}

bool QualitySettings::SetQualityLevel(int value) {
    if (value < 0 || value >= static_cast<int>(names.size())) {
        LogWarning("QualitySettings.SetQualityLevel: refused level " + std::to_string(value) + "; levels are 0.." +
                   std::to_string(names.size() - 1));
        return false;
    }
    level = value;
    return true;
}

int64_t FrameRateSettings::FrameIntervalNs() const {
    if (targetFrameRate <= 0) return 0;
    constexpr int64_t NS_PER_SECOND = 1'000'000'000;
    // Adding half the divisor rounds to nearest: 60 gives 1000000030 / 60 = 16666667.
    return (NS_PER_SECOND + targetFrameRate / 2) / targetFrameRate;
}

} // namespace engine
