// 100,000 components with an Update hook: the engine's update phase beside a plain loop of
// virtual calls over as many heap objects doing the same work. Run from a release build:
// build/release/bench/UpdateBench
#include <benchmark/benchmark.h>

#include "bench/BenchEngine.h"
#include "bench/Compare.h"

#include <memory>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace {

using namespace engine;
using bench::MakeEngine;

class Spinner : public Component {
public:
    float angle = 0.0f;
    void Update() override { angle += 1.0f; }
};

/// The baseline's objects: a virtual Update doing the same.
struct PlainBase {
    virtual ~PlainBase() = default;
    virtual void Update() = 0;
};
struct PlainSpinner final : PlainBase {
    float angle = 0.0f;
    void Update() override { angle += 1.0f; }
};

void BM_UpdateComponents(benchmark::State& state) {
    ManualFrameClock* clock = nullptr;
    auto engine = MakeEngine(clock);
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) GameObject::Create("Spinner")->AddComponent<Spinner>();
    std::vector<std::unique_ptr<PlainBase>> plain;
    for (int i = 0; i < n; ++i) plain.push_back(std::make_unique<PlainSpinner>());
    for (int i = 0; i < 2; ++i) {
        clock->Advance(16'666'667);
        engine->RunFrame();
    }
    bench::Compare(
        state,
        [&] {
            clock->Advance(16'666'667);
            return bench::Micros([&] { engine->RunFrame(); });
        },
        [&] {
            return bench::Micros([&] {
                for (const auto& p : plain) p->Update();
                benchmark::ClobberMemory();
            });
        },
        bench::Goal::RATIO, 4.0);
    state.counters["components"] = n;
}
BENCHMARK(BM_UpdateComponents)->Arg(100'000)->Unit(benchmark::kMicrosecond);

} // namespace
