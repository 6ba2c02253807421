#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"

namespace engine {
class ManualFrameClock;
class ManualCalendarClock;
}

namespace engine::testing {

class TempFolder;
class UiDriver;

enum class Restart { CLEAN, AFTER_CRASH };

/// Fixed values every engine test starts from.
struct PinnedProfile {
    std::uint64_t seed = 12345;
    std::int64_t utcMillis = 1'767'225'600'000;   // 2026-01-01 00:00 UTC
    int utcOffsetMinutes = 0;
    int memoryMB = 4096;
    std::string model = "Test Device";
    std::string language = "en";
    std::string locale = "en-US";
    std::string deviceId = "0123456789abcdef0123456789abcdef";
    float batteryLevel = -1.0f;                   // reported as unknown, as a desktop does
};

/// A headless engine on a fresh data folder named after the suite, test and process. The folder
/// is removed when the test passes and kept (its path printed) when it fails. Device profile,
/// time zone, seed and both clocks are pinned. An error logged during the test fails it unless
/// the test said it expected it.
class EngineTest : public ::testing::Test {
public:
    EngineTest();
    ~EngineTest() override;

protected:
    void SetUp() override;
    void TearDown() override;

    Engine& GetEngine() { return *engine; }
    const std::string& DataDir() const { return dataDir; }

    /// Runs frames of `FrameLength()` until `seconds` of frame-clock time have passed.
    void Step(double seconds);
    void StepFrames(int frames);
    /// Runs `steps` frames each exactly one fixed step long.
    void StepFixed(int steps);
    void SetFrameLength(double seconds) { frameNanos = static_cast<std::int64_t>(seconds * 1e9); }
    double FrameLength() const { return frameNanos / 1e9; }
    ManualCalendarClock& Calendar() { return *calendar; }

    /// An error containing `needle` is expected; the test fails if none was logged.
    void ExpectError(std::string needle);
    bool LogContains(LogLevel level, std::string_view needle) const;

    /// Ends the engine (cleanly, or as a crash would: no quit hooks, no saving) and starts a new
    /// one on the same data folder.
    void RestartEngine(Restart how);
    LiveCounts Live() const { return engine->CountLive(); }
    /// The screen driver (engine/testing/UiDriver.h): find, click, type, drag, read labels.
    UiDriver& Ui();
    bool QuitWasRequested() const { return quitCalls > 0; }

    /// Hook for fixtures that register types and scenes.
    virtual void OnEngineStarted() {}

    PinnedProfile profile;
    /// Assets folder for the engine; empty: the app's own assets. Set it in the constructor.
    std::string assetsDir;
    /// Extra configuration file handed to the engine as --config would.
    std::string configFile;

private:
    void StartEngine();
    void CheckLog();
    void RunOneFrame(std::int64_t nanos);

    std::unique_ptr<TempFolder> dataFolder;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<UiDriver> ui;
    ManualFrameClock* clock = nullptr;
    ManualCalendarClock* calendar = nullptr;
    std::string dataDir;
    std::int64_t frameNanos = 16'666'667;
    std::vector<std::string> expectedErrors;
    std::vector<std::string> seenExpected;
    int quitCalls = 0;
};

} // namespace engine::testing
