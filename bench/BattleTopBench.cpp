// Cost of the battle, headless, on the sample tables:
// - one battle frame of the tops: one physics step of the arena and `Torqa::UpdateGame` of both
//   tops, the player's driven round by the joystick and the enemy's agent walking after it (the
//   game-server client connected to a loopback server, as enemies stand still without a
//   connection); then the same frame as a battle in play runs it, with the battle's HUD (the
//   tests' stand-in) fed every frame;
// - a stage entered until its start sign shows: the load chain, both tops loaded, the camera
//   intro;
// - one battle frame steered by the enemy behaviour, with the player's companion following;
// - one skill result of 5 stats and 5 effects applied: the stat queue drained over its frames,
//   every effect started, the skill effect objects placed;
// - one battle frame with 20 live skill effects with hit volumes (spinning, thrown, growing,
//   pushed and homing ones) around and on the two tops.
// Run from a release build: build/release/bench/BattleTopBench
#include <benchmark/benchmark.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "bench/BenchClient.h"
#include "bench/BenchEngine.h"
#include "battle/ArenaNavigation.h"
#include "battle/GameplayManager.h"
#include "battle/ParticleClash.h"
#include "battle/ParticleNavMeshAgent.h"
#include "battle/ParticleSkill.h"
#include "battle/SkillManager.h"
#include "battle/SpawnManager.h"
#include "battle/Torqa.h"
#include "battle/Vovozuv.h"
#include "data/N_Skill.h"
#include "control/AppScenes.h"
#include "control/GameManager.h"
#include "data/DataViewManager.h"
#include "data/N_Item.h"
#include "data/TableLoader.h"
#include "data/UserDataManager.h"
#include "data/X_DatabaseManager.h"
#include "engine/core/Engine.h"
#include "engine/device/Input.h"
#include "engine/io/Resources.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/realtime/RealtimeServer.h"
#include "engine/template/Template.h"
#include "engine/ui/Animator.h"
#include "net/X_Client.h"
#include "services/AudioManager.h"
#include "ui/battle/UiGameplay.h"
#include "ui/framework/UIManager.h"
#include "ui/torqa/Torqa3DView.h"

namespace {

using namespace engine;

Ref<Torqa> MakeTop(const std::string& id, glm::vec3 at) {
    const Ref<GameObject> made = SpawnManager::InstantiateLegacy(Resources::Load("Vexmar/Prefabs/Torqa/" + id), at,
                                                                 glm::quat(1.0f, 0.0f, 0.0f, 0.0f), false);
    return made ? made->GetComponent<Torqa>() : Ref<Torqa>();
}

/// A headless engine with the sample tables, the battle manager's object, the shipped 3D view
/// and, on request, the HUD stand-in of the tests' data.
struct BattleBench {
    ManualFrameClock* clock = nullptr;
    std::unique_ptr<Engine> engine;
    std::string error;

    bool Start(bool withHud) {
        engine = bench::MakeEngine(clock);
        AppScenes::RegisterTypes(engine->GetTypes());
        DatabaseTables tables;
        if (!TableLoader::LoadFolderNow(std::string(X_DatabaseManager::DATA_ROOT) + X_DatabaseManager::DEFAULT_FOLDER,
                                        tables, error))
            return false;
        X_Client::DatabaseManager()->tables = std::move(tables);
        AudioManager::Instance()->Init(true, true);
        Instantiate(Resources::Load("Vexmar/Prefabs/Battle/GameplayManager"));
        const Ref<GameObject> view = Instantiate(Resources::Load("Vexmar/Prefabs/UI/Torqa3DView"));
        const Ref<UIManager> screens = UIManager::Instance();
        screens->torqa3DView = view->GetComponent<Torqa3DView>();
        if (!BakeArenaNavMesh()) return Fail("no navigation mesh");
        if (withHud) {
            std::ifstream in(std::string(VEXMAR_ASSETS_DIR) + "/../tests/data/battle/BattleHud.json");
            std::stringstream text;
            text << in.rdbuf();
            const Ref<GameObject> hud = Instantiate(TemplateLibrary::Current()->Parse(text.str(), "BattleHud"), {}, false);
            if (!hud) return Fail("no HUD stand-in");
            screens->gameplay = hud->GetComponent<UiGameplay>();
        }
        return true;
    }

    bool Fail(const char* why) {
        error = why;
        return false;
    }

    void Frame() {
        clock->Advance(Time::FIXED_STEP_NANOS);
        engine->RunFrame();
    }
};

/// The bench's client connected to `server`.
bool Connect(BattleBench& bench, realtime::RealtimeServer& server) {
    if (!server.Start({}, bench.error)) return false;
    // The settle barrier lets the connection's network work finish before each frame.
    return bench::ConnectClient(server.Port(), [&bench] {
               bench.engine->Settle();
               bench.Frame();
           }) ||
           bench.Fail("the client did not connect");
}

/// Both tops activated in the battle's slots and in play.
std::pair<Ref<Torqa>, Ref<Torqa>> PutTopsInPlay() {
    const Ref<Torqa> player = MakeTop("GD001", {0, 0, -4});
    const Ref<Torqa> enemy = MakeTop("GD004", {0, 0, 4});
    player->Activate("GD001", nullptr, TorqaType::Player, -1, enemy->GameObjectRef());
    enemy->Activate("GD004", nullptr, TorqaType::Enemy, 0, player->GameObjectRef());
    const Ref<GameplayManager> gameplay = GameplayManager::Instance();
    gameplay->torqas = {player, enemy};
    gameplay->currEnemyIndex = 1;
    gameplay->isGameplay = true;
    player->SetAlive(true);
    enemy->SetAlive(true);
    return {player, enemy};
}

/// Without `withCompanion` the enemy's destination is also set by hand every 25 frames.
void RunBattleFrames(benchmark::State& state, bool withHud, bool withCompanion = false) {
    BattleBench bench;
    realtime::RealtimeServer server;
    if (!bench.Start(withHud) || !Connect(bench, server)) {
        state.SkipWithError(bench.error.c_str());
        return;
    }
    const auto [player, enemy] = PutTopsInPlay();
    if (withHud) {
        const Ref<UiGameplay> hud = UIManager::Instance()->GetGameplayUI();
        hud->GetGameObject().SetActive(true);
        hud->SetData(player->PTorqa(), enemy->PTorqa());
    }
    if (withCompanion) {
        SpawnManager::Instance()->InstatiateVovozuv(Ref<Transform>(player->GetTransform()),
                                                    Ref<Transform>(enemy->GetTransform()), -1, "VD003");
        for (int i = 0; i < 3; ++i) bench.Frame();
        if (!player->vovozuv) {
            state.SkipWithError("no companion");
            return;
        }
    }

    Input& input = bench.engine->GetInput();
    int frame = 0;
    for (auto _ : state) {
        const float angle = static_cast<float>(frame) * 0.02f;
        input.SetAxis(Torqa::HORIZONTAL_AXIS, std::cos(angle));
        input.SetAxis(Torqa::VERTICAL_AXIS, std::sin(angle));
        if (!withCompanion && frame % 25 == 0) enemy->SetAgentDestination(player->GetTransform().GetPosition());
        bench.Frame();
        ++frame;
    }
    state.counters["enemy on mesh"] = enemy->agent->IsOnNavMesh() ? 1 : 0;
    state.counters["enemy speed"] = glm::length(enemy->agent->GetVelocity());
    server.Stop();
}

void BM_BattleFrameOfTwoTops(benchmark::State& state) { RunBattleFrames(state, false); }

void BM_BattleFrameWithHud(benchmark::State& state) { RunBattleFrames(state, true); }

void BM_EnterStageToStartSign(benchmark::State& state) {
    BattleBench bench;
    if (!bench.Start(true)) {
        state.SkipWithError(bench.error.c_str());
        return;
    }
    UserDataManager::Instance()->SetEquippedTorqa(DataViewManager::Instance()->GetTorqaByID("GD001"));
    const Ref<GameplayManager> gameplay = GameplayManager::Instance();
    const Ref<UiGameplay> hud = UIManager::Instance()->GetGameplayUI();
    gameplay->battleType = Enums::BATTLE_TYPE::NORMAL_MODE;
    std::int64_t frames = 0;
    for (auto _ : state) {
        gameplay->EnterStage("SE001", 90, {}, {"GD004"}, {}, {});
        while (!hud->signBattleMode->GetGameObject().ActiveSelf()) {
            bench.Frame();
            ++frames;
        }
        state.PauseTiming();
        // Out of the battle again before the next entry: the start sequence stopped, both tops
        // gone, the sign hidden.
        UIManager::Instance()->StopAllRoutines();
        GameManager::Instance()->StopAllRoutines();
        gameplay->ResetGame(false, false);
        for (int i = 0; i < 6; ++i) bench.Frame();
        hud->signBattleMode->GetGameObject().SetActive(false);
        state.ResumeTiming();
    }
    state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
}

/// The enemy behaviour steers alone, and the player's companion follows.
void BM_BattleFrameWithEnemyMachineAndCompanion(benchmark::State& state) { RunBattleFrames(state, false, true); }

void BM_ApplySkillResultOfFiveStatsAndFiveEffects(benchmark::State& state) {
    BattleBench bench;
    if (!bench.Start(false)) {
        state.SkipWithError(bench.error.c_str());
        return;
    }
    const auto [player, enemy] = PutTopsInPlay();
    const Ref<SkillManager> skills = GameplayManager::Instance()->GetSkillManager();
    N_SkillResult result;
    const Enums::STAT_MODIFIER stats[] = {Enums::STAT_MODIFIER::ATK, Enums::STAT_MODIFIER::MSPD, Enums::STAT_MODIFIER::HP,
                                          Enums::STAT_MODIFIER::ARMOR, Enums::STAT_MODIFIER::DAMAGE};
    const char* details[] = {"SD001", "SD005", "SD009", "SD013", "SD017"};
    for (int i = 0; i < 5; ++i) {
        N_Stat stat;
        stat.v = 5;
        stat.s = stats[i];
        stat.d = 0.5f;
        stat.sdi = details[i];
        stat.it = 1;
        stat.ia = -1;
        result.stats.push_back(stat);
    }
    const Enums::EFFECT_MODIFIER effects[] = {Enums::EFFECT_MODIFIER::INVINCIBLE, Enums::EFFECT_MODIFIER::TRANSFORM,
                                              Enums::EFFECT_MODIFIER::CONTROL, Enums::EFFECT_MODIFIER::GHOST,
                                              Enums::EFFECT_MODIFIER::DISABLE};
    const int values[] = {1, static_cast<int>(Enums::STAT_MODIFIER::SCALE), 0, 1, static_cast<int>(Enums::STAT_MODIFIER::ATK)};
    for (int i = 0; i < 5; ++i) {
        N_Effect effect;
        effect.v = values[i];
        effect.s = effects[i];
        effect.d = 0.5f;
        effect.f = 1.0f;
        effect.sdi = details[i];
        effect.it = 1;
        effect.ia = -1;
        effect.dh = Enums::DIRECTION::TARGET_HORIZONTAL;
        result.effects.push_back(effect);
    }
    for (auto _ : state) {
        for (const N_Stat& stat : result.stats) skills->CastSkillStatsModifier(&stat);
        for (const N_Effect& effect : result.effects) skills->CastSkillEffectModifier(&effect);
        // The queue starts one stat chain a frame; each applies and places its object a step later.
        for (int i = 0; i < 7; ++i) bench.Frame();
        state.PauseTiming();
        // The next result places its effect objects again.
        player->loadedSkill.clear();
        for (const Ref<ParticleSkill>& placed : player->GetGameObject().GetComponentsInChildren<ParticleSkill>(true))
            Destroy(placed->GameObjectRef());
        state.ResumeTiming();
    }
}

void BM_BattleFrameWithTwentySkillEffects(benchmark::State& state) {
    BattleBench bench;
    if (!bench.Start(false)) {
        state.SkipWithError(bench.error.c_str());
        return;
    }
    PutTopsInPlay();
    // Caster effects (spin and pulse, boomerang, growing sphere), arena effects (pushed wave,
    // homing seeker with its particle reach).
    const char* ids[] = {"VX004", "VX012", "VX016", "VX003", "VX007"};
    int made = 0;
    for (int i = 0; i < 20; ++i) {
        const float angle = static_cast<float>(i) * 0.314f;
        const glm::vec3 at(3.0f * std::cos(angle), 0.0f, 3.0f * std::sin(angle));
        const Ref<GameObject> fx = SpawnManager::InstantiateLegacy(Resources::Load(std::string("Vexmar/Prefabs/Fx/") + ids[i % 5]),
                                                                   at, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), false);
        if (!fx) continue;
        ++made;
        fx->AddComponent<ParticleClash>()->SetData("SD001", {}, 1e6f, Enums::ENDED_BY::NONE, "SH001", -1, 0, ids[i % 5]);
        if (const Ref<ParticleNavMeshAgent> homing = fx->GetComponent<ParticleNavMeshAgent>()) homing->SetTarget(0);
    }
    if (made != 20) {
        state.SkipWithError("an effect template is missing");
        return;
    }
    for (int i = 0; i < 3; ++i) bench.Frame();
    for (auto _ : state) bench.Frame();
}

BENCHMARK(BM_BattleFrameOfTwoTops)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BattleFrameWithHud)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EnterStageToStartSign)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BattleFrameWithEnemyMachineAndCompanion)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ApplySkillResultOfFiveStatsAndFiveEffects)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BattleFrameWithTwentySkillEffects)->Unit(benchmark::kMicrosecond);

} // namespace
