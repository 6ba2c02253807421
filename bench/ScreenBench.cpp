// Cost of laying out and drawing a screen of 500 controls with the software renderer: rows of a
// list (image, icon, label, button) inside layout groups, plus a tween moving every tenth row so
// the layout has work to do. Beside it, headless frames of a screen of 1,000 controls: still (no
// layout, no allocation), and with one label changing every frame, each against a frame that lays
// the whole screen out. Run from a release build: build/release/bench/ScreenBench
#include <benchmark/benchmark.h>

#include "bench/AllocationCount.h"
#include "bench/BenchEngine.h"
#include "bench/Compare.h"

#include <filesystem>
#include <memory>
#include <string>

#include "engine/anim/Tween.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/device/Screen.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace {

using namespace engine;

using bench::MakeEngine;

Ref<GameObject> Child(const std::string& name, Ref<GameObject> parent) {
    return RectTransform::CreateObject(name, Ref<Transform>(parent->GetTransform()));
}

/// Rows of 4 controls in two columns of vertical groups, `wanted` controls in all; with `tweens`
/// every tenth row pulses.
int BuildScreen(int wanted = 500, bool tweens = true) {
    auto canvasObject = RectTransform::CreateObject("Canvas");
    canvasObject->AddComponent<Canvas>();
    int controls = 0;
    for (int column = 0; column < 2; ++column) {
        auto list = Child("Column", canvasObject);
        auto& rt = static_cast<RectTransform&>(list->GetTransform());
        rt.anchorMin = {column * 0.5f, 0.0f};
        rt.anchorMax = {column * 0.5f + 0.5f, 1.0f};
        rt.sizeDelta = {0, 0};
        auto group = list->AddComponent<VerticalLayoutGroup>();
        group->childForceExpandHeight = false;
        group->spacing = 1;
        const int rowsPerColumn = (wanted + 7) / 8;
        for (int row = 0; row < rowsPerColumn && controls < wanted; ++row) {
            auto r = Child("Row", list);
            r->AddComponent<Image>()->sprite = "sample_panel";
            r->AddComponent<LayoutElement>()->preferredHeight = 10;
            auto h = r->AddComponent<HorizontalLayoutGroup>();
            h->childForceExpandWidth = false;
            h->childControlWidth = false;
            auto icon = Child("Icon", r);
            icon->AddComponent<Image>()->sprite = "sample_icon";
            auto label = Child("Label", r);
            auto text = label->AddComponent<Text>();
            text->text = "Row " + std::to_string(row) + " <color=#FFD24CFF>+" + std::to_string(column) + "</color>";
            text->fontSize = 9;
            auto button = Child("Buy", r);
            button->AddComponent<Image>()->color = Color::FromBytes(60, 120, 216);
            button->AddComponent<Button>();
            controls += 4;
            if (tweens && row % 10 == 0) {
                Tweens::Scale(Ref<Transform>(r->GetTransform()), {1.05f, 1.0f, 1.0f}, 0.5f).SetLoops(-1, LoopType::PING_PONG);
            }
        }
    }
    return controls;
}

void BM_LayoutAndDraw500Controls(benchmark::State& state) {
    ManualFrameClock* clock = nullptr;
    auto engine = MakeEngine(clock);
    engine->GetScreen().SetResolution(1280, 720);
    const int controls = BuildScreen();
    auto* render = engine->GetSystem<RenderSystem>();
    Pixels pixels;
    for (int i = 0; i < 3; ++i) {
        clock->Advance(16'666'667);
        engine->RunFrame();
    }
    render->RenderToPixels(pixels);   // warm the font and texture caches
    for (auto _ : state) {
        clock->Advance(16'666'667);
        engine->RunFrame();           // tweens, layout of the moved rows
        render->RenderToPixels(pixels);
        benchmark::DoNotOptimize(pixels.rgba.data());
    }
    state.counters["controls"] = controls;
    state.counters["quads"] = render->LastDrawCount();
}
BENCHMARK(BM_LayoutAndDraw500Controls)->Unit(benchmark::kMillisecond);

void BM_LayoutOnly500Controls(benchmark::State& state) {
    ManualFrameClock* clock = nullptr;
    auto engine = MakeEngine(clock);
    engine->GetScreen().SetResolution(1280, 720);
    BuildScreen();
    UiSystem* ui = engine->GetSystem<UiSystem>();
    for (auto _ : state) {
        ui->LayoutAll();
        benchmark::DoNotOptimize(ui);
    }
}
BENCHMARK(BM_LayoutOnly500Controls)->Unit(benchmark::kMicrosecond);

void Frame(Engine& engine, ManualFrameClock& clock) {
    clock.Advance(16'666'667);
    engine.RunFrame();
}

/// A headless frame of a still 1,000-control screen; the baseline lays the same screen out in
/// full (what every frame cost before layout kept track of changes). Also counts allocations.
void BM_StillScreen1000Controls(benchmark::State& state) {
    ManualFrameClock* clock = nullptr;
    auto engine = MakeEngine(clock);
    engine->GetScreen().SetResolution(1280, 720);
    const int controls = BuildScreen(1000, false);
    UiSystem* ui = engine->GetSystem<UiSystem>();
    for (int i = 0; i < 3; ++i) Frame(*engine, *clock);
    long allocated = 0;
    long frames = 0;
    bench::Compare(
        state,
        [&] {
            const long before = bench::allocations.load();
            const double us = bench::Micros([&] { Frame(*engine, *clock); });
            allocated += bench::allocations.load() - before;
            ++frames;
            return us;
        },
        [&] {
            return bench::Micros([&] {
                ui->InvalidateLayout();
                Frame(*engine, *clock);
            });
        },
        bench::Goal::MICROS, 50.0);
    state.counters["controls"] = controls;
    state.counters["allocs_per_frame"] = frames ? double(allocated) / double(frames) : 0.0;
}
BENCHMARK(BM_StillScreen1000Controls)->Unit(benchmark::kMicrosecond);

/// The same screen with one label changing every frame: a small change stays small.
void BM_OneLabelChanging1000Controls(benchmark::State& state) {
    ManualFrameClock* clock = nullptr;
    auto engine = MakeEngine(clock);
    engine->GetScreen().SetResolution(1280, 720);
    const int controls = BuildScreen(1000, false);
    UiSystem* ui = engine->GetSystem<UiSystem>();
    Ref<Transform> row = GameObject::Find("Canvas/Column")->GetTransform().GetChild(40);
    Ref<Text> label = row->GetGameObject().GetTransform().Find("Label")->GetGameObject().GetComponent<Text>();
    for (int i = 0; i < 3; ++i) Frame(*engine, *clock);
    int score = 0;
    bench::Compare(
        state,
        [&] {
            return bench::Micros([&] {
                label->text = "Score " + std::to_string(++score);
                Frame(*engine, *clock);
            });
        },
        [&] {
            return bench::Micros([&] {
                label->text = "Score " + std::to_string(++score);
                ui->InvalidateLayout();
                Frame(*engine, *clock);
            });
        },
        bench::Goal::MICROS, 150.0);
    state.counters["controls"] = controls;
    state.counters["full_passes"] = static_cast<double>(ui->Layout().PassesRun());
    state.counters["partial_passes"] = static_cast<double>(ui->Layout().PassesPartial());
}
BENCHMARK(BM_OneLabelChanging1000Controls)->Unit(benchmark::kMicrosecond);

} // namespace
