// Look-ups with 1,000, 10,000 and 100,000 objects alive: `GameObject::Find` of a missing name,
// `FindObjectsOfType` and `Camera::Main()`, and `GetComponent` on an object of several
// components; each beside a baseline in the same program (a hash map of the names; the scan over
// every component that the indexes replace; a dynamic_cast walk). Run from a release build:
// build/release/bench/LookupBench
#include <benchmark/benchmark.h>

#include "bench/BenchEngine.h"
#include "bench/Compare.h"

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/render/Camera.h"

namespace {

using namespace engine;
using bench::MakeEngine;

// Times engine look-ups against baselines that do the same work by other means. In each benchmark
// the engine is made first, because the objects are created in it and `ScanForType` reaches it
// through `Engine::Current()`. Two lambdas then go to `bench::Compare`, the engine's look-up first
// and the baseline second, and both return the time taken by `bench::Micros`. Both add their
// results to a shared total that ends in `DoNotOptimize`, so the compiler can't drop the look-ups
// as unused.
class Effect : public Component {
public:
    int hits = 0;
};
// The five Part classes are empty and unrelated to `Effect`, so a `dynamic_cast<Effect*>` on one
// of them gives null and the walk has to go on.
class PartA : public Component {};
class PartB : public Component {};
class PartC : public Component {};
class PartD : public Component {};
class PartE : public Component {};

// Look-ups inside one timed call. Dividing by it gives the cost of one look-up: 2,000 microseconds
// for the loop is reported as 2.
constexpr int LOOKUPS = 1000;

/// `n` objects with distinct names and a component each, and a few cameras.
void Populate(int n) {
    // Names run from Effect0 to Effect999 for `n` = 1000, so none can equal the missing name
    // searched for below.
    for (int i = 0; i < n; ++i) GameObject::Create("Effect" + std::to_string(i))->AddComponent<Effect>();
    for (int i = 0; i < 3; ++i) {
        auto camera = GameObject::Create("Camera" + std::to_string(i));
        camera->AddComponent<Camera>();
        // One camera of the three carries the tag, so the search for the main camera has two to
        // reject and one to find.
        if (i == 2) camera->tag = "MainCamera";
    }
}

void BM_FindMissingName(benchmark::State& state) {
    ManualFrameClock* clock = nullptr;
    auto engine = MakeEngine(clock);
    const int n = static_cast<int>(state.range(0));
    Populate(n);
    std::unordered_map<std::string, int> names;
    // The map holds the `n` effect names but not the three cameras: 1,000 entries beside the 1,003
    // objects `Populate` makes.
    for (int i = 0; i < n; ++i) names.emplace("Effect" + std::to_string(i), i);
    const std::string missing = "NoSuchObject";
    int found = 0;
    bench::Compare(
        state,
        [&] {
            return bench::Micros([&] {
                       for (int i = 0; i < LOOKUPS; ++i) found += GameObject::Find(missing) ? 1 : 0;
                   }) /
                   LOOKUPS;
        },
        [&] {
            return bench::Micros([&] {
                       for (int i = 0; i < LOOKUPS; ++i) found += static_cast<int>(names.count(missing));
                   }) /
                   LOOKUPS;
        },
        bench::Goal::MICROS, 5.0);
    benchmark::DoNotOptimize(found);
    state.counters["objects"] = n;
}
BENCHMARK(BM_FindMissingName)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMicrosecond);

/// What `FindObjectsOfType` did before the index by type: every component, cast.
template <class T>
std::vector<Ref<T>> ScanForType() {
    std::vector<Ref<T>> out;
    Engine::Current()->ForEachComponent([&](Component& c) {
        // Destroyed and inactive components are dropped before the cast, so they never reach the
        // result.
        if (c.IsDestroyed() || !c.IsActiveAndEnabled()) return;
        // The cast also accepts classes derived from `T`, and gives null for the rest.
        if (auto* t = dynamic_cast<T*>(&c)) out.emplace_back(t);
    });
    return out;
}

void BM_FindCamerasAndMain(benchmark::State& state) {
    ManualFrameClock* clock = nullptr;
    auto engine = MakeEngine(clock);
    const int n = static_cast<int>(state.range(0));
    Populate(n);
    std::size_t seen = 0;
    bench::Compare(
        state,
        [&] {
            return bench::Micros([&] {
                seen += FindObjectsOfType<Camera>().size();
                // With the cameras active, one pass adds 3 for the list and 1 for the main camera,
                // and the baseline adds the same 4. The time covers both calls together and isn't
                // divided.
                seen += Camera::Main() ? 1 : 0;
            });
        },
        [&] {
            return bench::Micros([&] {
                seen += ScanForType<Camera>().size();
                // A second full scan on purpose: the engine side makes two separate calls, so the
                // baseline pays for two scans.
                for (const Ref<Camera>& c : ScanForType<Camera>())
                    if (c->CompareTag("MainCamera")) {
                        ++seen;
                        break;
                    }
            });
        },
        bench::Goal::MICROS, 5.0);
    benchmark::DoNotOptimize(seen);
    state.counters["objects"] = n;
}
BENCHMARK(BM_FindCamerasAndMain)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMicrosecond);

/// `GetComponent` of the last of six components, against the dynamic_cast walk it replaced.
void BM_GetComponent(benchmark::State& state) {
    ManualFrameClock* clock = nullptr;
    auto engine = MakeEngine(clock);
    auto go = GameObject::Create("Host");
    go->AddComponent<PartA>();
    go->AddComponent<PartB>();
    go->AddComponent<PartC>();
    go->AddComponent<PartD>();
    go->AddComponent<PartE>();
    // Added after the five parts, so a walk in order of addition fails five casts before it
    // matches.
    go->AddComponent<Effect>();
    const GameObject& host = *go;
    int found = 0;
    bench::Compare(
        state,
        [&] {
            return bench::Micros([&] {
                       for (int i = 0; i < LOOKUPS; ++i) found += host.GetComponent<Effect>() ? 1 : 0;
                   }) /
                   LOOKUPS;
        },
        [&] {
            return bench::Micros([&] {
                       for (int i = 0; i < LOOKUPS; ++i) {
                           for (Component* c : host.Components()) {
                               if (c->IsDestroyed()) continue;
                               if (auto* t = dynamic_cast<Effect*>(c)) {
                                   // The pointer is wrapped in a `Ref` before it is tested, so the
                                   // baseline also pays for making one.
                                   found += Ref<Effect>(t) ? 1 : 0;
                                   break;
                               }
                           }
                       }
                   }) /
                   LOOKUPS;
        },
        bench::Goal::RATIO, 1.0);
    benchmark::DoNotOptimize(found);
}
BENCHMARK(BM_GetComponent)->Unit(benchmark::kMicrosecond);

} // namespace
