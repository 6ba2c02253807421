/*
 * Drives an engine inside a test by hand: time moves only when a step call advances both manual
 * clocks and runs a frame. Setup makes the data folder, then starts the engine on it; a restart
 * ends that engine and starts another on the same folder. The log is checked before an engine is
 * destroyed, since the entries are read from it, while the expected and seen texts live in the
 * fixture and span restarts. The UI driver waits through the same step functions, so its frames
 * count like the test's own.
 */
#include "engine/testing/EngineTest.h"

#include "engine/core/Clock.h"
#include "engine/device/DeviceInfo.h"
#include "engine/runtime/StandardSystems.h"
#include "engine/testing/TempFolder.h"
#include "engine/testing/UiDriver.h"

namespace engine::testing {

EngineTest::EngineTest() = default;
EngineTest::~EngineTest() = default;

UiDriver& EngineTest::Ui() {
    if (!ui) ui = std::make_unique<UiDriver>([this](int frames) { StepFrames(frames); }, [this](double s) { Step(s); });
    return *ui;
}

void EngineTest::SetUp() {
    dataFolder = std::make_unique<TempFolder>();
    dataDir = dataFolder->Path();
    StartEngine();
}

void EngineTest::StartEngine() {
    EngineOptions options;
    options.headless = true;
    options.dataDir = dataDir;
    options.seed = profile.seed;
    options.assetsDir = assetsDir;
    options.configFile = configFile;
    auto frame = std::make_unique<ManualFrameClock>();
    // The raw pointers are taken before the moves below hand ownership to the options; each start
    // replaces them, so don't keep one across a restart.
    clock = frame.get();
    auto cal = std::make_unique<ManualCalendarClock>(profile.utcMillis, profile.utcOffsetMinutes);
    calendar = cal.get();
    options.frameClock = std::move(frame);
    options.calendarClock = std::move(cal);
    auto device = std::make_shared<DeviceProfile>();
    device->memoryMB = profile.memoryMB;
    device->model = profile.model;
    device->operatingSystem = "Linux test";
    device->language = profile.language;
    device->locale = profile.locale;
    device->deviceId = profile.deviceId;
    device->batteryLevel = profile.batteryLevel;
    options.deviceProfile = device;
    options.echoLevel = LogLevel::WARNING;
    engine = std::make_unique<Engine>(std::move(options), InstallStandardSystems);
    engine->quitHook = [this] { ++quitCalls; };
    OnEngineStarted();
}

// One error can satisfy several expected texts, because the search goes on after a match. The log
// is emptied at the end so that a second check does not report the same entries again.
void EngineTest::CheckLog() {
    if (!engine) return;
    for (const LogEntry& e : engine->GetLog().Entries()) {
        if (e.level != LogLevel::ERROR) continue;
        bool expected = false;
        for (const std::string& needle : expectedErrors) {
            if (e.text.find(needle) != std::string::npos) {
                expected = true;
                seenExpected.push_back(needle);
            }
        }
        if (!expected) ADD_FAILURE() << "unexpected error logged: " << e.text;
    }
    engine->GetLog().Clear();
}

void EngineTest::TearDown() {
    CheckLog();
    engine.reset();
    // Judged only here, not at a restart, so an expected error may come from any engine the test
    // ran.
    for (const std::string& needle : expectedErrors) {
        if (std::find(seenExpected.begin(), seenExpected.end(), needle) == seenExpected.end())
            ADD_FAILURE() << "expected an error containing \"" << needle << "\", none was logged";
    }
    dataFolder.reset();   // kept, and its path printed, when the test failed
}

// Both clocks move before the frame runs, so the frame sees the new time. The calendar takes whole
// milliseconds: a frame of 16'666'667 ns moves it 16 ms, so 60 such frames move it 960 ms.
void EngineTest::RunOneFrame(std::int64_t nanos) {
    engine->Settle();
    clock->Advance(nanos);
    calendar->AdvanceMillis(nanos / 1'000'000);
    engine->RunFrame();
}

// The last frame is cut to what remains. With the default length, 0.05 s is 50'000'000 ns: two
// frames of 16'666'667 and one of 16'666'666. Zero or negative seconds run no frame.
void EngineTest::Step(double seconds) {
    std::int64_t remaining = static_cast<std::int64_t>(seconds * 1e9 + 0.5);
    while (remaining > 0) {
        const std::int64_t n = std::min(remaining, frameNanos);
        RunOneFrame(n);
        remaining -= n;
    }
}

void EngineTest::StepFrames(int frames) {
    for (int i = 0; i < frames; ++i) RunOneFrame(frameNanos);
}

void EngineTest::StepFixed(int steps) {
    // Frames of real length; at time scale 1 each one runs exactly one fixed step.
    for (int i = 0; i < steps; ++i) RunOneFrame(Time::FIXED_STEP_NANOS);
}

void EngineTest::ExpectError(std::string needle) { expectedErrors.push_back(std::move(needle)); }

bool EngineTest::LogContains(LogLevel level, std::string_view needle) const {
    return engine->GetLog().Contains(level, needle);
}

void EngineTest::RestartEngine(Restart how) {
    CheckLog();
    engine->SetShutdown(how == Restart::CLEAN ? Shutdown::CLEAN : Shutdown::CRASH);
    engine.reset();
    StartEngine();
}

} // namespace engine::testing
