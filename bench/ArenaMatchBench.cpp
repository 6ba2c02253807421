// Ticks per second of an arena match with 10, 50 and 200 bots: every top's rules, the physics of
// their clashes, the ring, the camera and the names, one tick a frame, the player's top on
// autopilot. The ring is held whole while measuring, so the field stays full. Run from a release
// build: build/release/bench/ArenaMatchBench
#include <benchmark/benchmark.h>

#include "arena/GameManager_Rondix.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Animator.h"
#include "tools/arena_runner/ArenaMatchRunner.h"

namespace {

void BM_ArenaMatchTick(benchmark::State& state) {
    arena_runner::MatchSettings settings;
    settings.seed = 1;
    settings.level = 1;
    settings.bots = static_cast<int>(state.range(0));
    settings.frameSeconds = 0.02;   // one tick a frame
    arena_runner::ArenaSession session(settings);
    if (!session.AtHome()) {
        state.SkipWithError("the arena did not start");
        return;
    }
    arena_runner::MatchDriver& driver = session.Driver();
    if (!driver.StartMatch(5000)) {
        state.SkipWithError("the match did not start");
        return;
    }
    const engine::Ref<arena::GameManager_Rondix> game = arena::GameManager_Rondix::Instance();
    if (game->deathRingAnimator) game->deathRingAnimator->Play("Idle");
    const int tops = game->torqaLeft;
    int frames = 0;
    for (auto _ : state) {
        driver.Frame();
        // The log keeps every line; a long run must not measure its growth.
        if (++frames % 500 == 0) session.Engine().GetLog().Clear();
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["tops"] = tops;
    state.counters["left"] = game->torqaLeft;
}
BENCHMARK(BM_ArenaMatchTick)->Arg(10)->Arg(50)->Arg(200)->Iterations(500)->Unit(benchmark::kMillisecond);

} // namespace
