// Cost of laying out and drawing a screen of 500 controls with the software renderer: rows of a
// list (image, icon, label, button) inside layout groups, plus a tween moving every tenth row so
// the layout has work to do. Run from a release build: build/release/bench/ScreenBench
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "engine/anim/Tween.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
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

std::unique_ptr<Engine> MakeEngine(ManualFrameClock*& clock) {
    EngineOptions options;
    options.dataDir = (std::filesystem::temp_directory_path() / "vexmar-bench").string();
    options.seed = 1;
    options.echoLevel = LogLevel::ERROR;
    auto c = std::make_unique<ManualFrameClock>();
    clock = c.get();
    options.frameClock = std::move(c);
    return std::make_unique<Engine>(std::move(options));
}

Ref<GameObject> Child(const std::string& name, Ref<GameObject> parent) {
    return RectTransform::CreateObject(name, Ref<Transform>(parent->GetTransform()));
}

/// 125 rows of 4 controls in two columns of vertical groups: 500 controls.
int BuildScreen() {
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
        for (int row = 0; row < 63 && controls < 500; ++row) {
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
            if (row % 10 == 0) {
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

} // namespace
