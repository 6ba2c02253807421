// The arena sample: two tops (or more) pushed into each other on a walled floor, run headless
// for a fixed time on the engine's fixed step. Prints the contacts, a hash of the final state
// (the same on every run) and renders the last frame to a PNG through the scene camera.
//
//   arena_sample [--seconds 10] [--tops 2] [--png arena.png] [--data-dir DIR] [--quiet]
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraSnapshot.h"
#include "engine/runtime/StandardSystems.h"
#include "samples/arena/ArenaScene.h"

int main(int argc, char** argv) {
    double seconds = 10.0;
    int tops = 2;
    std::string png = "arena.png";
    std::string dataDir = (std::filesystem::temp_directory_path() / "vexmar-arena-sample").string();
    bool quiet = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--seconds" && hasValue) seconds = std::atof(argv[++i]);
        else if (arg == "--tops" && hasValue) tops = std::atoi(argv[++i]);
        else if (arg == "--png" && hasValue) png = argv[++i];
        else if (arg == "--data-dir" && hasValue) dataDir = argv[++i];
        else if (arg == "--quiet") quiet = true;
        else {
            std::fprintf(stderr, "usage: arena_sample [--seconds S] [--tops N] [--png FILE] [--data-dir DIR] [--quiet]\n");
            return 2;
        }
    }
    if (seconds <= 0 || tops < 1 || tops > 200) {
        std::fprintf(stderr, "arena_sample: seconds must be positive and tops between 1 and 200\n");
        return 2;
    }

    engine::EngineOptions options;
    options.headless = true;
    options.dataDir = dataDir;
    options.seed = 1;
    options.echoLevel = engine::LogLevel::WARNING;
    auto clock = std::make_unique<engine::ManualFrameClock>();
    engine::ManualFrameClock* frames = clock.get();
    options.frameClock = std::move(clock);
    engine::Engine engine(std::move(options), engine::InstallStandardSystems);

    arena_sample::ContactJournal journal;
    const arena_sample::Arena arena = arena_sample::BuildArena(tops, &journal);
    // One frame per fixed step, so the run is the same however fast the machine is.
    const auto steps = static_cast<long long>(seconds / engine::Time::FixedDeltaTime() + 0.5);
    for (long long i = 0; i < steps; ++i) {
        frames->Advance(engine::Time::FIXED_STEP_NANOS);
        engine.RunFrame();
    }

    if (!quiet) {
        for (const std::string& line : journal.lines) std::printf("%s\n", line.c_str());
    }
    const engine::PhysicsWorld& world = *engine.GetSystem<engine::PhysicsWorld>();
    std::printf("steps %llu, contacts entered %d, stayed %d, left %d\n",
                static_cast<unsigned long long>(world.StepCount()), journal.enters, journal.stays, journal.exits);
    const bool drawn = engine::RenderCameraToPng(*arena.camera, 960, 640, png);
    std::printf("picture %s\n", drawn ? png.c_str() : "(not written)");
    std::printf("hash %016llx\n", static_cast<unsigned long long>(world.StateHash()));
    return journal.enters > 0 && drawn ? 0 : 1;
}
