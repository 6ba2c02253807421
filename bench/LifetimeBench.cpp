// Object lifetimes at 1,000, 10,000 and 100,000 objects: destroying that many roots in one frame,
// one destroy and one create a frame with that many alive, and creating that many buttons; each
// beside a baseline in the same program. Run from a release build: build/release/bench/LifetimeBench
#include <benchmark/benchmark.h>

#include "bench/BenchEngine.h"
#include "bench/Compare.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using namespace engine;
using bench::MakeEngine;

class Effect : public Component {
public:
    int hits = 0;
};

/// What a plain C++ program does for an object: one allocation of about the same size, freed.
struct PlainObject {
    virtual ~PlainObject() = default;
    std::string name;
    char payload[160] = {};
};

void Frame(Engine& engine, ManualFrameClock& clock) {
    clock.Advance(16'666'667);
    engine.RunFrame();
}

/// Destroying `n` root objects (each with a component) in one frame, freed at its end; the
/// baseline deletes `n` plain heap objects.
void BM_DestroyRoots(benchmark::State& state) {
    ManualFrameClock* clock = nullptr;
    auto engine = MakeEngine(clock);
    const int n = static_cast<int>(state.range(0));
    std::vector<Ref<GameObject>> made;
    std::vector<std::unique_ptr<PlainObject>> plain;
    bench::Compare(
        state,
        [&] {
            made.clear();
            for (int i = 0; i < n; ++i) {
                made.push_back(GameObject::Create("Effect"));
                made.back()->AddComponent<Effect>();
            }
            Frame(*engine, *clock);
            return bench::Micros([&] {
                for (const Ref<GameObject>& go : made) Destroy(go);
                Frame(*engine, *clock);
            });
        },
        [&] {
            plain.clear();
            for (int i = 0; i < n; ++i) plain.push_back(std::make_unique<PlainObject>());
            return bench::Micros([&] { plain.clear(); });
        },
        bench::Goal::MICROS, 3000.0 * n / 10'000);
    state.counters["objects"] = n;
}
BENCHMARK(BM_DestroyRoots)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMicrosecond);

/// With `n` objects alive, each frame destroys the oldest and creates one; the baseline is the
/// same frame with nothing made or destroyed.
void BM_DestroyAndCreatePerFrame(benchmark::State& state) {
    ManualFrameClock* clock = nullptr;
    auto engine = MakeEngine(clock);
    const int n = static_cast<int>(state.range(0));
    std::deque<Ref<GameObject>> alive;
    for (int i = 0; i < n; ++i) {
        alive.push_back(GameObject::Create("Effect"));
        alive.back()->AddComponent<Effect>();
    }
    Frame(*engine, *clock);
    bench::Compare(
        state,
        [&] {
            return bench::Micros([&] {
                Destroy(alive.front());
                alive.pop_front();
                alive.push_back(GameObject::Create("Effect"));
                alive.back()->AddComponent<Effect>();
                Frame(*engine, *clock);
            });
        },
        [&] { return bench::Micros([&] { Frame(*engine, *clock); }); }, bench::Goal::MICROS, 20.0);
    state.counters["objects"] = static_cast<double>(engine->CountLive().objects);
}
BENCHMARK(BM_DestroyAndCreatePerFrame)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMicrosecond);

/// Creating `n` buttons (an image, a button, a label child) under a canvas; the baseline creates
/// as many bare objects.
void BM_CreateButtons(benchmark::State& state) {
    ManualFrameClock* clock = nullptr;
    auto engine = MakeEngine(clock);
    const int n = static_cast<int>(state.range(0));
    auto canvas = RectTransform::CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    const Ref<Transform> parent(canvas->GetTransform());
    std::vector<Ref<GameObject>> made;
    made.reserve(static_cast<std::size_t>(n));
    auto clear = [&] {
        for (const Ref<GameObject>& go : made) Destroy(go);
        made.clear();
        Frame(*engine, *clock);
    };
    bench::Compare(
        state,
        [&] {
            clear();
            return bench::Micros([&] {
                for (int i = 0; i < n; ++i) {
                    Ref<GameObject> button = RectTransform::CreateObject("Button", parent);
                    button->AddComponent<Image>();
                    button->AddComponent<Button>();
                    Ref<GameObject> label = RectTransform::CreateObject("Label", Ref<Transform>(button->GetTransform()));
                    label->AddComponent<Text>()->text = "Buy";
                    made.push_back(button);
                }
            });
        },
        [&] {
            clear();
            return bench::Micros([&] {
                for (int i = 0; i < n; ++i) made.push_back(GameObject::Create("Bare", parent));
            });
        },
        bench::Goal::MICROS, 20'000.0 * n / 20'000);
    state.counters["buttons"] = n;
}
BENCHMARK(BM_CreateButtons)->Arg(1'000)->Arg(10'000)->Arg(20'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

} // namespace
