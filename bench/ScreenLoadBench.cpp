// The main game's start-up on the screen side, headless: from loading the scene "MainVexmar" (the
// screen manager and its canvas) through the first page, the shipped English tables and the full
// load of every screen to the title screen's `ShowEula`. Each frame is one physics step of game
// time, so the figures are the wall-clock cost of that many frames of loading, and the frame
// count is what the player waits at 50 steps a second.
// Run from a release build: build/release/bench/ScreenLoadBench
#include <benchmark/benchmark.h>

#include "bench/BenchEngine.h"

#include <functional>
#include <memory>

#include "control/AppScenes.h"
#include "control/GameManager.h"
#include "data/X_DatabaseManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Objects.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/device/Screen.h"
#include "foundation/N_Constants.h"
#include "net/X_Client.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UiUpdatePopup.h"

namespace {

/// Runs frames of one physics step until `done`; the number of frames, or -1 past `limit`.
int RunUntil(engine::Engine& engine, engine::ManualFrameClock& clock, const std::function<bool()>& done, int limit = 5000) {
    for (int frames = 0; frames < limit; ++frames) {
        if (done()) return frames;
        clock.Advance(engine::Time::FIXED_STEP_NANOS);
        engine.RunFrame();
    }
    return done() ? limit : -1;
}

void BM_SceneLoadToShowEula(benchmark::State& state) {
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::ManualFrameClock* clock = nullptr;
        std::unique_ptr<engine::Engine> engine = bench::MakeEngine(clock);
        engine->GetScreen().SetResolution(1280, 720);
        AppScenes::RegisterTypes(engine->GetTypes());
        AppScenes::Register(engine->GetScenes());
        N_Constants::REQUEST::InitDict();
        state.ResumeTiming();

        engine::SceneManager::LoadScene(AppScenes::MAIN_VEXMAR_INDEX);
        // The scene makes the manager at the end of the frame; looking it up must not make one.
        int run = RunUntil(*engine, *clock, [] { return static_cast<bool>(engine::FindObjectOfType<UIManager>()); });
        const engine::Ref<UIManager> ui = UIManager::Instance();
        ui->StartRoutine(ui->InitFirstPage());
        run += RunUntil(*engine, *clock, [ui] { return static_cast<bool>(ui->updatePopup); });
        const engine::Ref<X_DatabaseManager> tables = X_Client::DatabaseManager();
        tables->Init(X_DatabaseManager::DEFAULT_FOLDER);
        run += RunUntil(*engine, *clock, [tables] { return tables->IsLoaded() || tables->IsFailed(); });
        ui->InitUIManager();
        const engine::Ref<GameManager> game = GameManager::Instance();
        const int load = RunUntil(*engine, *clock, [game] { return game->eula; });
        if (load < 0 || !tables->IsLoaded()) {
            state.SkipWithError("the screen load did not reach the title screen's terms");
            return;
        }
        frames = run + load;

        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
}
BENCHMARK(BM_SceneLoadToShowEula)->Unit(benchmark::kMillisecond);

} // namespace
