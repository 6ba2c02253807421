/*
 * Builds a private engine, brings the arena to its home screen, plays one match and turns what
 * happened into a report. RunMatch creates an ArenaSession, whose constructor pins the clocks and
 * the device, stores the level and runs frames until home; the session's MatchDriver then starts
 * the match and runs it to its end. The driver moves time through a callback to the session's
 * StepFrame, which advances both manual clocks before the engine runs a frame. StartMatch has to
 * come before PlayToEnd, because it attaches the Recorder that PlayToEnd later looks up on the
 * game's object.
 */
#include "tools/arena_runner/ArenaMatchRunner.h"

#include <unistd.h>

#include <atomic>
#include <cmath>
#include <filesystem>
#include <limits>
#include <sstream>

#include <glm/geometric.hpp>

#include "arena/DatabaseManager_Rondix.h"
#include "arena/GameManager_Rondix.h"
#include "arena/MainCamera_Rondix.h"
#include "arena/MatchEvent.h"
#include "arena/Torqa_Rondix.h"
#include "arena/UIManager_Rondix.h"
#include "arena/UserData_Rondix.h"
#include "control/AppScenes.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/device/DeviceInfo.h"
#include "engine/device/Input.h"
#include "engine/device/Screen.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderSystem.h"
#include "engine/runtime/StandardSystems.h"

namespace arena_runner {

namespace {

using arena::GameManager_Rondix;
using arena::MatchEvent;
using arena::Torqa_Rondix;

constexpr float ARENA_GRAVITY = -400.0f;
/// 2026-01-01 00:00 UTC: the calendar the runs start from.
constexpr std::int64_t START_UTC_MILLIS = 1'767'225'600'000;
/// Frames the arena's start-up may take to reach home.
constexpr int START_UP_FRAMES = 1200;
/// Where the pilot's finger rests: the middle of the screen, clear of the HUD's buttons.
constexpr float FINGER_X = 0.5f, FINGER_Y = 0.55f;
/// Near the ring (this share of its radius) the pilot heads for the centre.
constexpr float RING_MARGIN = 0.7f;

// One FNV-1a pass: each byte is xored in, then multiplied by the 64-bit FNV prime. The caller
// passes the hash so far, so texts can be chained. Reading the text as unsigned char keeps bytes
// above 127 from being sign-extended into the upper bits.
std::uint64_t Fold(std::uint64_t hash, const std::string& text) {
    for (const unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

// These lines are folded into the report's state hash as well as printed, so a change of wording
// changes the hash of an otherwise identical match. With tick 350, top A, other B and count 3, a
// death reads "[350] death A by B, 3 left".
std::string Describe(const MatchEvent& e) {
    std::ostringstream line;
    line << "[" << e.tick << "] ";
    // The meaning of `count` depends on the kind: tops in play for PLAY, tops left for DEATH, the
    // player's place for END.
    switch (e.kind) {
        case MatchEvent::KIND::JOIN: line << "join " << e.top << " (" << e.other << ")"; break;
        case MatchEvent::KIND::PLAY: line << "play " << e.count << " tops"; break;
        case MatchEvent::KIND::CLASH: line << "clash " << e.top << " with " << e.other; break;
        case MatchEvent::KIND::POWER_UP: line << "power-up " << e.other << " to " << e.top; break;
        case MatchEvent::KIND::DEATH:
            line << "death " << e.top << (e.other.empty() ? std::string(" by the ring") : " by " + e.other) << ", "
                 << e.count << " left";
            break;
        case MatchEvent::KIND::END:
            line << "end, winner " << (e.top.empty() ? std::string("none") : e.top) << ", player placed " << e.count;
            break;
    }
    return line.str();
}

// Looked up afresh at each use; the result can be empty, so callers test it first.
engine::Ref<GameManager_Rondix> Game() { return GameManager_Rondix::Instance(); }

} // namespace

/// Writes the match's events down as they happen, and the standings and world state at its end.
struct MatchDriver::Recorder : engine::Component {
    std::vector<std::string> lines;
    std::vector<std::string> standings;
    // Stays 0 until END arrives, as do `ticks` and the empty standings, so a match cut short
    // reports those defaults.
    std::uint64_t worldHash = 0;
    int ticks = 0;
    int participants = 0;
    bool ended = false;

    // Handles one event inside the game's own call. The standings and the world hash are taken
    // right here at END, before the slow-motion frames that PlayToEnd still runs can move the
    // physics world on.
    void Note(const MatchEvent& e) {
        lines.push_back(Describe(e));
        if (e.kind == MatchEvent::KIND::PLAY) participants = e.count;
        if (e.kind != MatchEvent::KIND::END) return;
        ended = true;
        ticks = e.tick;
        // Names are copied as text, so the report does not depend on the tops afterwards. An empty
        // entry still takes its place in the list, which keeps the later placements from shifting.
        if (const engine::Ref<GameManager_Rondix> game = Game())
            for (const engine::OptRef<Torqa_Rondix>& top : game->torqaParticipantsDeath)
                standings.push_back(top ? top->participantName : std::string("-"));
        if (engine::PhysicsWorld* world = engine::PhysicsWorld::Current()) worldHash = world->StateHash();
    }
};

MatchDriver::MatchDriver(StepFrame step) : step(std::move(step)) {}
MatchDriver::~MatchDriver() = default;

// A negative count is a success that changes nothing, while a level without a row is a failure.
// The row is changed before SetDifficult runs, so whatever that reads from the tables already has
// the new count.
bool MatchDriver::SetBots(int level, int bots) {
    if (bots < 0) return true;
    const engine::Ref<arena::DatabaseManager_Rondix> database = arena::DatabaseManager_Rondix::Instance();
    const std::shared_ptr<arena::B_Stage_Rondix> stage = database ? database->stages.GetStage(level) : nullptr;
    if (!stage) return false;
    stage->e = bots;
    if (const engine::Ref<GameManager_Rondix> game = Game()) game->SetDifficult();
    return true;
}

// Each of the two waiting loops has its own limit of `maxFrames`, so the default of 1200 allows up
// to 2400 frames in all.
bool MatchDriver::StartMatch(int maxFrames) {
    const engine::Ref<GameManager_Rondix> game = Game();
    const engine::Ref<arena::UIManager_Rondix> ui = arena::UIManager_Rondix::Instance();
    // Leaves before the old report is cleared, so without a game or a UI nothing has changed.
    if (!game || !ui) return false;
    report = MatchReport{};
    ended = false;
    const engine::Ref<Recorder> recorder = game->GetGameObject().AddComponent<Recorder>();
    game->onMatchEvent.Add(*recorder, &Recorder::Note);
    // Taken before play, so that PlayToEnd can get the payout by subtraction.
    bitsBefore = game->Bit();

    ui->ChangeMenu(arena::UIManager_Rondix::MENU_STATE::MATCHMAKING);
    game->LoadArena();
    if (game->mainCamera) game->mainCamera->SetCameraPosition(arena::MainCamera_Rondix::CAMERA_POSITION::GAMEPLAY);
    // A frame need not contain a physics step, so the wait compares step counts instead of running
    // one frame. The spawning below follows once the count has moved or the limit is used up.
    const std::uint64_t ticks = engine::PhysicsWorld::Current()->StepCount();
    for (int i = 0; i < maxFrames && engine::PhysicsWorld::Current()->StepCount() == ticks; ++i) step();
    game->SpawnRandomizeTorqa();
    for (int i = 0; i < maxFrames && !game->isGameplay; ++i) {
        step();
        // Back at home means that the arena has given up the match; waiting out the remaining
        // frames would gain nothing.
        if (ui->currentState == arena::UIManager_Rondix::MENU_STATE::HOME) break;
    }
    report.played = game->isGameplay;
    return report.played;
}

// Sets the input for the coming frame: a finger held down during play, and two axes pointing from
// the player's top to a goal.
void MatchDriver::Steer() {
    const engine::Ref<GameManager_Rondix> game = Game();
    engine::Input& input = engine::Engine::Current()->GetInput();
    const engine::Screen& screen = engine::Engine::Current()->GetScreen();
    const glm::vec2 finger(static_cast<float>(screen.Width()) * FINGER_X, static_cast<float>(screen.Height()) * FINGER_Y);
    const bool playing = game && game->isGameplay && pilot == Pilot::AUTO;
    // `pointerDown` remembers what was last injected, so the press and the release are each sent
    // once, on the change. The release also happens here, which is why the return for "not
    // playing" comes after it.
    if (playing != pointerDown) {
        input.InjectPointer(finger, playing);
        pointerDown = playing;
    }
    if (!playing) return;
    const engine::Ref<Torqa_Rondix> player = game->GetTorqaByType(arena::Enums_Rondix::TorqaType::Player);
    if (!player || !player->GetGameObject().ActiveInHierarchy()) return;
    const glm::vec3 at = player->GetTransform().GetPosition();
    // Without a ring the radius stays infinite, the margin test below holds at any distance, and
    // the pilot simply chases.
    float ringRadius = std::numeric_limits<float>::infinity();
    // The radius is read as the horizontal distance of the ring's first child from the origin.
    if (game->deathRing && game->deathRing->GetTransform().ChildCount() > 0)
        ringRadius = glm::length(glm::vec2(game->deathRing->GetTransform().GetChild(0)->GetPosition().x,
                                           game->deathRing->GetTransform().GetChild(0)->GetPosition().z));
    // The origin is the goal unless a rival replaces it, so it serves both near the ring and when
    // no other active top is found. With a radius of 100 the limit is 70: at 60 from the centre
    // the pilot chases, at 75 it turns back.
    glm::vec3 goal(0.0f);
    if (glm::length(glm::vec2(at.x, at.z)) < ringRadius * RING_MARGIN) {
        float nearest = std::numeric_limits<float>::infinity();
        for (const engine::Ref<Torqa_Rondix>& other : game->torqaParticipants) {
            if (!other || other == player || !other->GetGameObject().ActiveInHierarchy()) continue;
            // The nearest rival is chosen by full 3D distance, although the heading below uses
            // only x and z.
            const float d = glm::distance(other->GetTransform().GetPosition(), at);
            if (d < nearest) {
                nearest = d;
                goal = other->GetTransform().GetPosition();
            }
        }
    }
    glm::vec2 heading(goal.x - at.x, goal.z - at.z);
    const float length = glm::length(heading);
    // Scales the heading to length 1. Closer than 1e-4 to the goal it becomes zero instead, which
    // avoids dividing by zero.
    heading = length > 1e-4f ? heading / length : glm::vec2(0.0f);
    // The top reads the axes negated: the match camera looks along -z.
    input.SetAxis("HorizontalTorqaKey", -heading.x);
    input.SetAxis("VerticalTorqaKey", -heading.y);
}

// The joystick is set before the step so that this very frame reads it, and the screenshot comes
// after the step, when the tick count is up to date.
void MatchDriver::Frame() {
    Steer();
    step();
    const engine::Ref<GameManager_Rondix> game = Game();
    // Compares with >= because the tick count may pass the wanted value between two frames. A
    // screenshot that fails leaves the flag false, so the next frame tries again.
    if (!screenshotPath.empty() && !report.screenshotWritten && game && game->isGameplay &&
        game->gameplayTicks >= screenshotTick) {
        if (engine::RenderSystem* render = engine::RenderSystem::Current())
            report.screenshotWritten = render->SaveScreenshot(screenshotPath);
    }
}

// Needs the Recorder from StartMatch; without one no frame runs and the result is false.
bool MatchDriver::PlayToEnd(int maxFrames) {
    const engine::Ref<GameManager_Rondix> game = Game();
    if (!game) return false;
    const engine::Ref<Recorder> recorder = game->GetGameObject().GetComponent<Recorder>();
    int frame = 0;
    // `frame` carries on into the slow-motion loop, so both share the limit of `maxFrames`.
    for (; frame < maxFrames && recorder && !recorder->ended; ++frame) Frame();
    if (recorder && recorder->ended) {
        // The slow motion, then the payout a tick after it.
        for (; frame < maxFrames && engine::IsRoutineRunning(game->IEndGame); ++frame) Frame();
        // These ten frames come on top of the limit.
        for (int i = 0; i < 10; ++i) Frame();
    }
    // Running out of frames during the slow motion counts as unfinished, even though END was
    // recorded.
    report.finished = recorder && recorder->ended && !engine::IsRoutineRunning(game->IEndGame);
    // Copied for an unfinished match too, so its log up to that point still reaches the report.
    if (recorder) {
        report.log = recorder->lines;
        report.standings = recorder->standings;
        report.ticks = recorder->ticks;
        report.participants = recorder->participants;
        report.stateHash = recorder->worldHash;
        // Starts from the world hash and folds in each line, so two runs with the same end state
        // but different events get different hashes.
        for (const std::string& line : report.log) report.stateHash = Fold(report.stateHash, line);
    }
    report.rankPlayer = game->rankPlayer;
    report.bitsCredited = game->Bit() - bitsBefore;
    // Experience is reported only for a finished match; the bits above are a plain difference and
    // need no such condition.
    report.xpCredited = report.finished ? game->xpGained : 0;
    report.levelAfter = game->LevelPlayer();
    return report.finished;
}

ArenaSession::ArenaSession(const MatchSettings& settings) : settings(settings) {
    static std::atomic<int> sessions{0};
    // The process id and a running number keep sessions apart, in one process or several: the
    // second session of process 4211 gets "4211-1". The folder is emptied first, since process ids
    // are reused and an earlier run may have left files.
    dataDir = (std::filesystem::temp_directory_path() / "vexmar-arena-runner" /
               (std::to_string(::getpid()) + "-" + std::to_string(sessions++)))
                  .string();
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
    std::filesystem::create_directories(dataDir, ec);

    engine::EngineOptions options;
    options.headless = true;
    options.dataDir = dataDir;
    options.assetsDir = settings.assetsDir;
    options.seed = settings.seed;
    auto frames = std::make_unique<engine::ManualFrameClock>();
    // The engine takes ownership of both clocks, so these plain pointers are kept before the move
    // and are valid only as long as the engine lives.
    clock = frames.get();
    options.frameClock = std::move(frames);
    auto days = std::make_unique<engine::ManualCalendarClock>(START_UTC_MILLIS, 0);
    calendar = days.get();
    options.calendarClock = std::move(days);
    auto device = std::make_shared<engine::DeviceProfile>();
    device->memoryMB = 4096;
    device->model = "Arena runner";
    device->operatingSystem = "Linux";
    device->language = "en";
    device->deviceId = "00000000000000000000000000000000";
    options.deviceProfile = device;
    options.echoLevel = engine::LogLevel::ERROR;
    engine = std::make_unique<engine::Engine>(std::move(options), engine::InstallStandardSystems);
    AppScenes::RegisterTypes(engine->GetTypes());
    AppScenes::Register(engine->GetScenes());
    // The callback holds `this`, which is one reason why a session cannot be copied.
    driver = std::make_unique<MatchDriver>([this] { StepFrame(); });

    // What the hub does to start the arena, with the level stored first.
    arena::UserData_Rondix profile;
    profile.levelPlayer = settings.level;
    profile.Save();
    engine::Physics::SetGravity({0.0f, ARENA_GRAVITY, 0.0f});
    engine->GetScreen().SetOrientation(engine::ScreenOrientation::PORTRAIT);
    // A failed load leaves `atHome` false, with the driver already built, so Driver() can still be
    // used and RunMatch skips the match.
    if (!engine::SceneManager::LoadScene(AppScenes::MAIN_RONDIX_INDEX)) return;
    for (int i = 0; i < START_UP_FRAMES && !atHome; ++i) {
        StepFrame();
        const engine::Ref<arena::UIManager_Rondix> ui = arena::UIManager_Rondix::Instance();
        atHome = ui && ui->currentState == arena::UIManager_Rondix::MENU_STATE::HOME;
    }
    // The start-up's last steps follow home.
    for (int i = 0; i < 60 && atHome; ++i) StepFrame();
    // Comes after the start-up because it needs the loaded stage tables. A level without a row
    // turns `atHome` false when a bot count was asked for.
    atHome = atHome && MatchDriver::SetBots(settings.level, settings.bots);
}

// The resets are written out because members are destroyed only after this body, and the folder
// may go only once the engine is gone. The driver goes first, as it works on that engine.
ArenaSession::~ArenaSession() {
    driver.reset();
    engine.reset();
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
}

void ArenaSession::StepFrame() {
    // Rounds to the nearest nanosecond: 1/60 s gives 16,666,667. The calendar takes whole
    // milliseconds, here 16.
    const auto nanos = static_cast<std::int64_t>(settings.frameSeconds * 1e9 + 0.5);
    // Answers to requests in flight arrive in the next frame, however loaded the machine is.
    engine->Settle();
    clock->Advance(nanos);
    calendar->AdvanceMillis(nanos / 1'000'000);
    engine->RunFrame();
}

// The report is copied out because the driver dies with the session. Errors are collected even
// when the match never started, which is when they help most.
MatchReport RunMatch(const MatchSettings& settings) {
    ArenaSession session(settings);
    MatchDriver& driver = session.Driver();
    driver.pilot = settings.pilot;
    driver.screenshotPath = settings.screenshotPath;
    driver.screenshotTick = settings.screenshotTick;
    // `maxFrames` limits the play alone; StartMatch uses its own default.
    if (session.AtHome() && driver.StartMatch()) driver.PlayToEnd(settings.maxFrames);
    MatchReport report = driver.report;
    for (const engine::LogEntry& entry : session.Engine().GetLog().Entries())
        if (entry.level == engine::LogLevel::ERROR) report.errors.push_back(entry.text);
    return report;
}

// Two tops give "standings: 1. A, 2. B". The hash is printed in hexadecimal, and the stream is
// then set back to decimal.
std::string FormatReport(const MatchReport& report) {
    std::ostringstream out;
    for (const std::string& line : report.log) out << line << "\n";
    out << "standings:";
    for (std::size_t i = 0; i < report.standings.size(); ++i) out << (i ? ", " : " ") << (i + 1) << ". " << report.standings[i];
    out << "\nplayer placed " << report.rankPlayer << " of " << report.participants << " after " << report.ticks
        << " ticks\nbits +" << report.bitsCredited << ", experience +" << report.xpCredited << ", level " << report.levelAfter
        << "\nstate hash " << std::hex << report.stateHash << std::dec << "\n";
    for (const std::string& error : report.errors) out << "error: " << error << "\n";
    return out.str();
}

} // namespace arena_runner
