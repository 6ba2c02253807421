// The stage map headless, over the shipped English tables: building one rank's rows (a row every
// two physics steps, so the frame count is what the player waits) and a tab change whose rows are
// cached (refilled in the same step, no row made).
// Run from a release build: build/release/bench/StageMapBench
#include <benchmark/benchmark.h>

#include "bench/BenchEngine.h"

#include <functional>
#include <memory>

#include "control/AppScenes.h"
#include "data/DataViewManager.h"
#include "data/X_DatabaseManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/device/Screen.h"
#include "engine/io/Resources.h"
#include "engine/template/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "foundation/N_Constants.h"
#include "net/X_Client.h"
#include "ui/battle/StageList.h"
#include "ui/battle/UiPveStageSelection.h"

namespace {

using SelectRank = UiPveStageSelection::SelectRank;

// Times the stage map from outside, by stepping an engine frame by frame until a condition holds.
// StageMap sets up the engine, tables and map, and its Start must return true before Build is
// called. Build asks for a rank and returns the frames until its rows stand complete in the map's
// row cache, `dictStageList`. One benchmark empties that cache before each build; the other fills
// it for two ranks and then switches between them. RunUntil checks before each frame, so a
// condition already met costs 0 frames, and it returns -1 when the limit runs out.
int RunUntil(engine::Engine& engine, engine::ManualFrameClock& clock, const std::function<bool()>& done, int limit = 5000) {
    for (int frames = 0; frames < limit; ++frames) {
        if (done()) return frames;
        clock.Advance(engine::Time::FIXED_STEP_NANOS);
        engine.RunFrame();
    }
    return done() ? limit : -1;
}

/// An engine with the shipped tables and the stage map alone under a canvas.
struct StageMap {
    engine::ManualFrameClock* clock = nullptr;
    std::unique_ptr<engine::Engine> engine;
    engine::Ref<UiPveStageSelection> stages;

    bool Start() {
        engine = bench::MakeEngine(clock);
        engine->GetScreen().SetResolution(1280, 720);
        AppScenes::RegisterTypes(engine->GetTypes());
        N_Constants::REQUEST::InitDict();
        const engine::Ref<X_DatabaseManager> tables = X_Client::DatabaseManager();
        tables->Init(X_DatabaseManager::DEFAULT_FOLDER);
        // Waiting for either outcome ends the wait early on a failed load; the second test then
        // tells failure from success.
        if (RunUntil(*engine, *clock, [tables] { return tables->IsLoaded() || tables->IsFailed(); }) < 0 || !tables->IsLoaded())
            return false;
        const engine::Ref<engine::GameObject> canvas = engine::RectTransform::CreateObject("Canvas", {});
        canvas->AddComponent<engine::Canvas>();
        const engine::Ref<engine::GameObject> map = engine::Instantiate(
            engine::Resources::Load("Vexmar/Prefabs/UI/PveStageSelection"), engine::Ref<engine::Transform>(canvas->GetTransform()));
        stages = map ? map->GetComponent<UiPveStageSelection>() : engine::Ref<UiPveStageSelection>();
        if (!stages) return false;
        map->SetActive(true);
        stages->alreadyOnThisMenu = true;
        return true;
    }

    /// Frames until the rows of `rank` are all made and filled: one for each of its stages.
    int Build(SelectRank rank) {
        // Read before SetRank, because the wait below expects the generation to have risen by
        // exactly one.
        const int generation = stages->rowsGeneration + 1;
        const engine::Ref<DataViewManager> views = DataViewManager::Instance();
        // The enum value is shifted by one for the look-up: a rank of value 0 asks for the stages
        // of rank 1.
        const size_t count = views ? views->GetStages(static_cast<int>(stages->pveMode), static_cast<int>(rank) + 1).size() : 0;
        stages->SetRank(rank, true);
        const std::string key = UiPveStageSelection::StageSelectionRank(rank, stages->pveMode).ToString();
        return RunUntil(*engine, *clock, [this, key, generation, count] {
            const auto& rows = stages->dictStageList[key];
            // The count must be above zero before `back()` is reached, so an empty list is never
            // read; a rank without stages runs to the limit and gives -1. The last row is checked
            // for its stage and active state because a row can be in the list before it is filled.
            return stages->rowsGeneration == generation && count > 0 && rows.size() == count && rows.back() &&
                   rows.back()->pStage && rows.back()->GetGameObject().ActiveSelf();
        });
    }
};

void BM_BuildOneRanksRows(benchmark::State& state) {
    StageMap map;
    if (!map.Start()) {
        state.SkipWithError("the stage map could not be made");
        return;
    }
    int frames = 0;
    size_t rows = 0;
    for (auto _ : state) {
        // Clearing the cache makes Build create its rows anew. The removal and the frame after it
        // run with the timer paused, so they don't count as building.
        state.PauseTiming();
        for (auto& [key, list] : map.stages->dictStageList)
            for (const engine::Ref<StageList>& row : list)
                if (row) engine::Destroy(row->GetGameObject());
        map.stages->dictStageList.clear();
        map.engine->RunFrame();
        state.ResumeTiming();
        frames = map.Build(SelectRank::kilo);
        rows = map.stages->dictStageList.begin()->second.size();
    }
    // The frame count of the last build, not a sum over the iterations.
    state.counters["frames"] = frames;
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_BuildOneRanksRows)->Unit(benchmark::kMillisecond);

void BM_TabChangeWithCachedRows(benchmark::State& state) {
    StageMap map;
    // Both ranks are built before the timed loop, so neither switch has rows to make.
    if (!map.Start() || map.Build(SelectRank::kilo) < 0 || map.Build(SelectRank::mega) < 0) {
        state.SkipWithError("the stage map could not be made");
        return;
    }
    // Mega was built last and is showing, so starting with kilo makes the first pass a real change
    // too.
    bool kilo = true;
    for (auto _ : state) {
        if (kilo) map.stages->SelectKiloRank();
        else map.stages->SelectMegaRank();
        kilo = !kilo;
        // The timing covers the switch and one whole frame after it.
        map.clock->Advance(engine::Time::FIXED_STEP_NANOS);
        map.engine->RunFrame();
    }
}
BENCHMARK(BM_TabChangeWithCachedRows)->Unit(benchmark::kMicrosecond);

} // namespace
