#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// The graphics quality level that the settings screens toggle, chosen from a list of named levels.
class QualitySettings {
public:
    /// Levels "Low", "Medium", "High", starting at "High".
    QualitySettings() = default;
    /// Refuses an empty list (keeps the defaults); the level is clamped into the list.
    QualitySettings(std::vector<std::string> names, int level);

    int QualityLevel() const { return level; }
    /// Refuses (returns false, keeps the level) an index outside Names().
    bool SetQualityLevel(int value);
    const std::vector<std::string>& Names() const { return names; }
    /// The current level's name.
    const std::string& LevelName() const { return names[static_cast<size_t>(level)]; }

private:
    std::vector<std::string> names = {"Low", "Medium", "High"};
    int level = 2;
};

/// The frame-rate cap that the windowed frame loop honours; headless runs step time themselves.
class FrameRateSettings {
public:
    /// Target frame rate value: no cap beyond vsync.
    static constexpr int UNCAPPED = -1;

    int TargetFrameRate() const { return targetFrameRate; }
    /// Any value <= 0 means UNCAPPED.
    void SetTargetFrameRate(int fps) { targetFrameRate = fps > 0 ? fps : UNCAPPED; }
    /// Nanoseconds between frames at the target rate, rounded to nearest; 0 when uncapped.
    int64_t FrameIntervalNs() const;

private:
    int targetFrameRate = UNCAPPED;
};

} // namespace engine
