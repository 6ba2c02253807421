// Cost of one physics step of the arena sample (walled floor, tops pushed into each other) with 2
// and with 50 tops, contacts and their hooks included. Run from a release build:
// build/release/bench/PhysicsBench
#include <benchmark/benchmark.h>

#include "bench/BenchEngine.h"

#include <filesystem>
#include <memory>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "samples/arena/ArenaScene.h"

namespace {

using namespace engine;

using bench::MakeEngine;

// The world's step alone: sync, Bullet's step, write-back and contact delivery.
void BM_PhysicsStep(benchmark::State& state) {
    ManualFrameClock* clock = nullptr;
    auto engine = MakeEngine(clock);
    arena_sample::BuildArena(static_cast<int>(state.range(0)), nullptr);
    for (int i = 0; i < 50; ++i) {   // past the first contacts
        clock->Advance(Time::FIXED_STEP_NANOS);
        engine->RunFrame();
    }
    PhysicsWorld& world = *engine->GetSystem<PhysicsWorld>();
    for (auto _ : state) world.FixedStep(Time::FixedDeltaTime());
    state.counters["bodies"] = static_cast<double>(world.BodyCount());
    state.counters["colliders"] = static_cast<double>(world.ColliderCount());
}

// A whole frame that runs one fixed step: the tops' FixedUpdate pushes, the step, the rest.
void BM_FrameWithOnePhysicsStep(benchmark::State& state) {
    ManualFrameClock* clock = nullptr;
    auto engine = MakeEngine(clock);
    arena_sample::BuildArena(static_cast<int>(state.range(0)), nullptr);
    for (auto _ : state) {
        clock->Advance(Time::FIXED_STEP_NANOS);
        engine->RunFrame();
    }
}

BENCHMARK(BM_PhysicsStep)->Arg(2)->Arg(50)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameWithOnePhysicsStep)->Arg(2)->Arg(50)->Unit(benchmark::kMicrosecond);

} // namespace
