// Cost of one frame of the core loop with a crowd of idle objects, sleeping routines and
// predicate waits. Run from a release build: build/release/bench/FrameLoopBench
#include <benchmark/benchmark.h>

#include "bench/BenchEngine.h"

#include <filesystem>
#include <memory>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

namespace {

using namespace engine;

class Sleeper : public Component {
public:
    bool never = false;
    // A wait of 1e6 s outlasts the run: at 1/60 s a frame it would take about 60 million frames to
    // end.
    Routine Sleep() { co_await WaitForSeconds(1e6); }
    // Nothing sets `never`, so this wait stays pending and its predicate remains false however
    // often it is tested.
    Routine Poll() { co_await WaitUntil([this] { return never; }); }
};

class Idle : public Component {};

using bench::MakeEngine;

void BM_FrameWithIdleCrowd(benchmark::State& state) {
    ManualFrameClock* clock = nullptr;
    auto engine = MakeEngine(clock);
    const int objects = static_cast<int>(state.range(0));
    const int sleepers = static_cast<int>(state.range(1));
    const int predicates = static_cast<int>(state.range(2));
    for (int i = 0; i < objects; ++i) GameObject::Create("idle")->AddComponent<Idle>();
    Ref<Sleeper> host = GameObject::Create("host")->AddComponent<Sleeper>();
    for (int i = 0; i < sleepers; ++i) host->StartRoutine(host->Sleep());
    for (int i = 0; i < predicates; ++i) host->StartRoutine(host->Poll());
    for (auto _ : state) {
        // The clock is driven by hand, so it must move before each frame; this step is 1/60 s in
        // nanoseconds.
        clock->Advance(16'666'667);
        engine->RunFrame();
    }
    state.counters["objects"] = objects;
    // Read after the loop, to show whether the waits are still pending; the large case starts
    // 10,000 + 1,000 of them.
    state.counters["routines"] = static_cast<double>(engine->CountLive().routines);
}

// The first case has just the host object, giving the base cost to subtract from the crowd's.
BENCHMARK(BM_FrameWithIdleCrowd)->Args({0, 0, 0})->Args({10'000, 10'000, 1'000})->Unit(benchmark::kMicrosecond);

} // namespace
