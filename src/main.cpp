// vexmar: the hub and both games in one program, in a window or headless.
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <thread>

#include "control/AppScenes.h"
#include "data/X_DatabaseManager.h"
#include "engine/core/Configuration.h"
#include "engine/core/DataFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/device/DisplaySettings.h"
#include "engine/device/Screen.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/io/Resources.h"
#include "engine/render/RenderSystem.h"
#include "engine/runtime/StandardSystems.h"
#include "engine/graphics/TextEngine.h"
#include "engine/template/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "net/X_Client.h"

namespace {

volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) { g_stop = 1; }

struct Arguments {
    bool headless = false;
    long long frames = -1;
    std::string screenshot;
    std::string renderTemplate;
    std::string config;
    std::string dataDir;
    bool portrait = false;
    int language = -1;   // -1: the stored choice
};

void Usage() {
    std::fprintf(stderr,
                 "usage: vexmar [--headless] [--frames N] [--screenshot FILE]\n"
                 "              [--render-template PATH [--portrait] [--language 0-10]] [--config FILE] [--data-dir DIR]\n");
}

/// A whole number from 0 to `max` written in decimal digits only; nullopt for anything else,
/// a number too large for a long long included.
std::optional<long long> ReadCount(const std::string& text, long long max) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    errno = 0;
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    if (errno == ERANGE || value > max) return std::nullopt;
    return value;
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
            const std::optional<long long> frames = ReadCount(v, std::numeric_limits<long long>::max());
            if (!frames) return false;
            out.frames = *frames;
        } else if (arg == "--screenshot") {
            if (!value(out.screenshot)) return false;
        } else if (arg == "--render-template") {
            if (!value(out.renderTemplate)) return false;
        } else if (arg == "--portrait") {
            out.portrait = true;
        } else if (arg == "--language") {
            if (!value(v)) return false;
            const std::optional<long long> index =
                ReadCount(v, static_cast<long long>(std::size(X_DatabaseManager::LANGUAGE_FOLDERS)) - 1);
            if (!index) return false;
            out.language = static_cast<int>(*index);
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

/// Loads the tables of a language (by stored language index; -1 reads the stored choice) so that
/// a reviewed screen labels itself in it; runs frames until the load ends, at most ten seconds.
void LoadReviewLanguage(int language, engine::Engine& engine) {
    constexpr int LANGUAGES = static_cast<int>(std::size(X_DatabaseManager::LANGUAGE_FOLDERS));
    if (language < 0) language = engine.GetPrefs().GetInt("savedLanguageInt", 0);
    if (language < 0 || language >= LANGUAGES) language = 0;
    if (engine::RenderSystem* render = engine.GetSystem<engine::RenderSystem>())
        render->Text().SetLanguage(X_DatabaseManager::LANGUAGE_TEXT_LOCALES[language]);
    const engine::Ref<X_DatabaseManager> db = X_Client::DatabaseManager();
    if (!db) return;
    db->Init(X_DatabaseManager::LANGUAGE_FOLDERS[language]);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (db->State() == X_DatabaseManager::LoadState::LOADING && std::chrono::steady_clock::now() < deadline) {
        engine.RunFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

/// A canvas with one template on it, for reviewing a screen alone.
bool ShowTemplate(const std::string& path, bool portrait, engine::Engine& engine) {
    engine.GetScreen().SetOrientation(portrait ? engine::ScreenOrientation::PORTRAIT : engine::ScreenOrientation::LANDSCAPE_LEFT);
    auto canvasObject = engine::RectTransform::CreateObject("TemplateCanvas");
    auto canvas = canvasObject->AddComponent<engine::Canvas>();
    canvas->referenceResolution = portrait ? glm::vec2(720.0f, 1280.0f) : glm::vec2(1280.0f, 720.0f);
    const auto tpl = engine::Resources::Load(path);
    if (!tpl) return false;
    const engine::Ref<engine::GameObject> shown = engine::Instantiate(tpl, engine::Ref<engine::Transform>(canvasObject->GetTransform()));
    // Screens ship hidden until their manager shows them; the review shows them anyway.
    if (shown && !shown->ActiveSelf()) shown->SetActive(true);
    return static_cast<bool>(shown);
}

} // namespace

int main(int argc, char** argv) {
    Arguments args;
    if (!Parse(argc, argv, args)) {
        Usage();
        return 2;
    }
    // A settings file the user names must be sound; the engine would only log and go on without it.
    if (!args.config.empty()) {
        if (const engine::JsonResult read = engine::Configuration::CheckFile(args.config); !read) {
            std::fprintf(stderr, "vexmar: --config: %s\n", read.error.c_str());
            return 2;
        }
    }
    const bool hasDisplay = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
    if (!args.headless && !hasDisplay) {
        engine::LogInfo("no display found: running headless");
        args.headless = true;
    }

    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    std::signal(SIGPIPE, SIG_IGN);

    // One running copy per data folder: a second one would write the stores under the first.
    const engine::DataFolderLock folderLock(engine::ResolveDataFolder(args.dataDir));
    if (folderLock.GetStatus() == engine::DataFolderLock::Status::BUSY) {
        engine::LogError("vexmar: " + folderLock.Error() + "; close it, or start with another --data-dir");
        return 3;
    }
    if (folderLock.GetStatus() == engine::DataFolderLock::Status::FAILED)
        engine::LogWarning("vexmar: " + folderLock.Error() + "; running without the lock");

    engine::EngineOptions options;
    options.headless = args.headless;
    options.dataDir = args.dataDir;
    options.configFile = args.config;
    engine::Engine engine(std::move(options), engine::InstallStandardSystems);
    engine::RenderSystem* render = engine.GetSystem<engine::RenderSystem>();

    AppScenes::RegisterTypes(engine.GetTypes());
    if (!args.renderTemplate.empty()) {
        LoadReviewLanguage(args.language, engine);
        if (!ShowTemplate(args.renderTemplate, args.portrait, engine)) {
            std::fprintf(stderr, "vexmar: template %s could not be shown\n", args.renderTemplate.c_str());
            return 1;
        }
        // Headless review: a couple of frames lay the screen out and start its components.
        if (args.headless && args.frames < 0) args.frames = 2;
    } else {
        AppScenes::Register(engine.GetScenes());
        engine::SceneManager::LoadScene(AppScenes::GAME_SELECTION_INDEX);
    }
    if (!args.headless && render && !render->OpenWindow("vexmar")) {
        engine::LogWarning("the window could not be opened: running without drawing");
    }

    // A run with a frame budget goes as fast as it can; an open-ended run keeps the target rate.
    const bool paced = args.frames < 0;
    auto next = std::chrono::steady_clock::now();
    for (long long frame = 0; !engine.QuitRequested() && (args.frames < 0 || frame < args.frames); ++frame) {
        if (g_stop) engine.RequestQuit();
        engine.RunFrame();
        if (paced) {
            const std::int64_t interval = engine.GetFrameRate().FrameIntervalNs();
            next += std::chrono::nanoseconds(interval > 0 ? interval : 16'666'667);
            const auto now = std::chrono::steady_clock::now();
            if (next < now) next = now;
            std::this_thread::sleep_until(next);
        }
    }
    if (!args.screenshot.empty()) {
        if (!render || !render->SaveScreenshot(args.screenshot)) return 1;
    }
    return 0;
}
