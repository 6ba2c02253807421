// One frame of the battle HUD during play, headless, on the shipped HUD template: both health bars
// trailing a hit, six buff icons counting down (three a side), the four skill slots' countdowns
// and the movement joystick switched on. The frame is one physics step long, as in play.
// Run from a release build: build/release/bench/HudFrameBench
#include <benchmark/benchmark.h>

#include "bench/BenchEngine.h"

#include <memory>

#include "battle/GameplayManager.h"
#include "battle/Torqa.h"
#include "control/AppScenes.h"
#include "engine/core/Engine.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/device/Screen.h"
#include "engine/io/Resources.h"
#include "engine/template/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "foundation/N_Constants.h"
#include "ui/battle/SkillButton.h"
#include "ui/battle/TorqaStatUI.h"
#include "ui/battle/UiGameplay.h"
#include "ui/framework/UIManager.h"

namespace {

struct Hud {
    engine::ManualFrameClock* clock = nullptr;
    std::unique_ptr<engine::Engine> engine;
    engine::Ref<UiGameplay> hud;

    bool Start() {
        engine = bench::MakeEngine(clock);
        engine->GetScreen().SetResolution(1280, 720);
        AppScenes::RegisterTypes(engine->GetTypes());
        N_Constants::REQUEST::InitDict();
        engine::Instantiate(engine::Resources::Load(AppScenes::UI_MANAGER_TEMPLATE));
        engine::Instantiate(engine::Resources::Load("Vexmar/Prefabs/Battle/GameplayManager"));
        const engine::Ref<UIManager> screens = UIManager::Instance();
        const engine::Ref<GameplayManager> gameplay = GameplayManager::Instance();
        if (!screens || !screens->canvas || !gameplay) return false;
        const engine::Ref<engine::GameObject> made = engine::Instantiate(
            engine::Resources::Load("Vexmar/Prefabs/UI/GameplayUi"), engine::Ref<engine::Transform>(screens->canvas->GetTransform()));
        hud = made ? made->GetComponent<UiGameplay>() : engine::Ref<UiGameplay>();
        if (!hud) return false;
        screens->gameplay = hud;
        const engine::Ref<Torqa> player = engine::GameObject::Create("Player")->AddComponent<Torqa>();
        player->torqaType = TorqaType::Player;
        player->torqaIndexInServer = -1;
        gameplay->torqas[0] = player;
        hud->Show();
        Frame();
        for (const char* stat : {"ATK", "DEF", "MSPD"})
            for (const int side : {-1, 1}) hud->SetBuff(1, stat, 1e6f, side);
        for (const engine::Ref<SkillButton>& slot : hud->GetSkillButtons()) {
            slot->SetUnlock(true);
            slot->UseSkill();
            slot->AnimateCooldown(1'000'000'000);
        }
        hud->SetEnableJoystick(true);
        Frame();
        Frame();
        return hud->buffListPlayer.size() == 3 && hud->buffListEnemy.size() == 3;
    }

    /// A fresh hit on both bars: their trailing bars drain for 200 physics steps.
    void Hit() {
        for (const bool side : {true, false}) hud->GetStatsUI(side)->healthEffect->fillAmount = 1.0f;
        hud->ForceUpdateHealthUI(1.0f, 1.0f);
        hud->UpdateHealthUI(0.0f, 0.0f);
    }

    void Frame() {
        clock->Advance(engine::Time::FIXED_STEP_NANOS);
        engine->RunFrame();
    }
};

void BM_HudFrameInPlay(benchmark::State& state) {
    Hud hud;
    if (!hud.Start()) {
        state.SkipWithError("the HUD did not start");
        return;
    }
    int frames = 0;
    for (auto _ : state) {
        if (frames++ % 150 == 0) {
            state.PauseTiming();
            hud.Hit();
            state.ResumeTiming();
        }
        hud.Frame();
    }
    state.counters["trail"] = hud.hud->GetStatsUI(true)->healthEffect->fillAmount;
}
BENCHMARK(BM_HudFrameInPlay)->Unit(benchmark::kMicrosecond);

} // namespace
