#pragma once
// The headless arena match runner: plays one arena match without a window, from a seed, a level
// and a bot count, with the player's top on autopilot (or left alone), and reports what happened
// (joins, clashes, power-ups, deaths with their killers, the standings, the payout) with a hash of
// the end state. Used by the `arena_runner` program, the tests and the benchmarks.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Engine;
class ManualCalendarClock;
class ManualFrameClock;
} // namespace engine

namespace arena_runner {

/// How the player's top is driven once its warm-up is over.
enum class Pilot {
    /// The joystick held towards the nearest top, or towards the centre near the ring.
    AUTO,
    /// No touch: the top coasts.
    NONE,
};

struct MatchSettings {
    std::uint64_t seed = 1;
    /// The player's level, stored in the profile before the arena starts.
    int level = 1;
    /// Bots in the match; the level row's count when negative.
    int bots = -1;
    Pilot pilot = Pilot::AUTO;
    /// Seconds of frames a frame lasts.
    double frameSeconds = 1.0 / 60.0;
    /// The most frames the match may take.
    int maxFrames = 60 * 180;
    /// A screenshot of the match at `screenshotTick` ticks of play; none when the path is empty.
    std::string screenshotPath;
    int screenshotTick = 200;
    /// The shipped assets when empty.
    std::string assetsDir;
};

struct MatchReport {
    /// Play started, and the match came to its end.
    bool played = false;
    bool finished = false;
    int participants = 0;
    /// Ticks of play when the match ended.
    int ticks = 0;
    /// One line per event, in order.
    std::vector<std::string> log;
    /// Names by final placement, the winner first ("-" for a place nobody holds).
    std::vector<std::string> standings;
    int rankPlayer = 0;
    int bitsCredited = 0;
    int xpCredited = 0;
    int levelAfter = 0;
    /// The physics world's state when the match ended, folded with the log.
    std::uint64_t stateHash = 0;
    /// Error lines the engine logged during the run.
    std::vector<std::string> errors;
    bool screenshotWritten = false;
};

/// Plays the arena on the running engine, one frame at a time through `step`: the matchmaking
/// hand-over, the pilot's joystick and the record of the match.
class MatchDriver {
public:
    using StepFrame = std::function<void()>;

    explicit MatchDriver(StepFrame step);
    ~MatchDriver();

    /// The level row's bot count becomes `bots` (in the loaded tables only); nothing when negative.
    static bool SetBots(int level, int bots);
    /// What the matchmaking screen does: matchmaking shown, the arena of the level loaded, the
    /// camera to GAMEPLAY and, one tick later, the spawning; then frames until play starts. False
    /// when play did not start within `maxFrames` (the arena went home, or nothing joined).
    bool StartMatch(int maxFrames = 1200);
    /// One frame, with the pilot's joystick set before it.
    void Frame();
    /// Frames until the match has ended and paid out, at most `maxFrames`; true when it ended.
    bool PlayToEnd(int maxFrames);

    Pilot pilot = Pilot::AUTO;
    std::string screenshotPath;
    int screenshotTick = 200;
    MatchReport report;

private:
    void Steer();
    struct Recorder;
    StepFrame step;
    int bitsBefore = 0;
    bool pointerDown = false;
    bool ended = false;
};

/// A fresh headless engine with the arena started as the hub starts it, at home: a seeded random
/// source, pinned clocks and device, and a data folder of its own removed afterwards.
class ArenaSession {
public:
    explicit ArenaSession(const MatchSettings& settings);
    ~ArenaSession();
    ArenaSession(const ArenaSession&) = delete;
    ArenaSession& operator=(const ArenaSession&) = delete;

    /// The arena's start-up reached home.
    bool AtHome() const { return atHome; }
    engine::Engine& Engine() { return *engine; }
    MatchDriver& Driver() { return *driver; }
    /// One frame of the settings' length.
    void StepFrame();

private:
    MatchSettings settings;
    std::string dataDir;
    std::unique_ptr<engine::Engine> engine;
    engine::ManualFrameClock* clock = nullptr;
    engine::ManualCalendarClock* calendar = nullptr;
    std::unique_ptr<MatchDriver> driver;
    bool atHome = false;
};

/// Plays one match on a fresh engine and reports it.
MatchReport RunMatch(const MatchSettings& settings);
/// The report as text: the log, the standings, the payout and the hash.
std::string FormatReport(const MatchReport& report);

} // namespace arena_runner
