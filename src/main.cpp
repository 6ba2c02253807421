// vexmar: the hub and both games in one program, in a window or headless.
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "control/AppScenes.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/device/DisplaySettings.h"

namespace {

volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) { g_stop = 1; }

struct Arguments {
    bool headless = false;
    long long frames = -1;
    std::string screenshot;
    std::string config;
    std::string dataDir;
};

void Usage() {
    std::fprintf(stderr,
                 "usage: vexmar [--headless] [--frames N] [--screenshot FILE] [--config FILE] "
                 "[--data-dir DIR]\n");
}

bool Parse(int argc, char** argv, Arguments& out) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) return false;
            into = argv[++i];
            return true;
        };
        std::string v;
        if (arg == "--headless") {
            out.headless = true;
        } else if (arg == "--frames") {
            if (!value(v)) return false;
            char* end = nullptr;
            out.frames = std::strtoll(v.c_str(), &end, 10);
            if (!end || *end || out.frames < 0) return false;
        } else if (arg == "--screenshot") {
            if (!value(out.screenshot)) return false;
        } else if (arg == "--config") {
            if (!value(out.config)) return false;
        } else if (arg == "--data-dir") {
            if (!value(out.dataDir)) return false;
        } else {
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    Arguments args;
    if (!Parse(argc, argv, args)) {
        Usage();
        return 2;
    }
    const bool hasDisplay = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
    if (!args.headless && !hasDisplay) {
        engine::LogInfo("no display found: running headless");
        args.headless = true;
    }

    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    std::signal(SIGPIPE, SIG_IGN);

    engine::EngineOptions options;
    options.headless = args.headless;
    options.dataDir = args.dataDir;
    options.configFile = args.config;
    engine::Engine engine(std::move(options));
    if (!args.screenshot.empty()) {
        engine::LogWarning("--screenshot: this build has no renderer yet; no picture is written");
    }

    AppScenes::RegisterTypes(engine.GetTypes());
    AppScenes::Register(engine.GetScenes());
    engine::SceneManager::LoadScene(AppScenes::GAME_SELECTION_INDEX);

    // A run with a frame budget goes as fast as it can; an open-ended run keeps the target rate.
    const bool paced = args.frames < 0;
    auto next = std::chrono::steady_clock::now();
    for (long long frame = 0; !engine.QuitRequested() && (args.frames < 0 || frame < args.frames); ++frame) {
        if (g_stop) engine.RequestQuit();
        engine.RunFrame();
        if (paced) {
            const std::int64_t interval = engine.GetFrameRate().FrameIntervalNs();
            next += std::chrono::nanoseconds(interval > 0 ? interval : 16'666'667);
            std::this_thread::sleep_until(next);
        }
    }
    return 0;
}
