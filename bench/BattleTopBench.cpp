// Cost of one battle frame of the tops: one physics step of the arena and `Torqa::UpdateGame` of
// both tops, the player's driven round by the joystick and the enemy's agent walking after it
// (the game-server client connected to a loopback server, as enemies stand still without a
// connection). Run from a release build: build/release/bench/BattleTopBench
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "bench/BenchEngine.h"
#include "battle/ArenaNavigation.h"
#include "battle/GameplayManager.h"
#include "battle/SpawnManager.h"
#include "battle/Torqa.h"
#include "control/AppScenes.h"
#include "data/TableLoader.h"
#include "data/X_DatabaseManager.h"
#include "engine/core/Engine.h"
#include "engine/device/Input.h"
#include "engine/io/Resources.h"
#include "engine/io/Template.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/realtime/RealtimeServer.h"
#include "net/X_Client.h"
#include "services/AudioManager.h"

namespace {

using namespace engine;

Ref<Torqa> MakeTop(const std::string& id, glm::vec3 at) {
    const Ref<GameObject> made = SpawnManager::InstantiateLegacy(Resources::Load("Vexmar/Prefabs/Torqa/" + id), at,
                                                                 glm::quat(1.0f, 0.0f, 0.0f, 0.0f), false);
    return made ? made->GetComponent<Torqa>() : Ref<Torqa>();
}

void BM_BattleFrameOfTwoTops(benchmark::State& state) {
    ManualFrameClock* clock = nullptr;
    auto engine = bench::MakeEngine(clock);
    AppScenes::RegisterTypes(engine->GetTypes());
    std::string error;
    DatabaseTables tables;
    if (!TableLoader::LoadFolderNow(std::string(X_DatabaseManager::DATA_ROOT) + X_DatabaseManager::DEFAULT_FOLDER, tables,
                                    error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    X_Client::DatabaseManager()->tables = std::move(tables);
    AudioManager::Instance()->Init(true, true);

    realtime::RealtimeServer server;
    if (!server.Start({}, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    const Ref<X_Client> client = X_Client::Instance();
    client->uniqueId = "bench";
    client->serverAddress = "127.0.0.1";
    client->serverHostName = "localhost";
    client->serverPortTCP = server.Port();
    client->Init();
    client->Connect();
    // The settle barrier lets the connection's network work finish before each frame.
    for (int frame = 0; frame < 600 && !client->IsConnected(); ++frame) {
        engine->Settle();
        clock->Advance(Time::FIXED_STEP_NANOS);
        engine->RunFrame();
    }
    if (!client->IsConnected()) {
        state.SkipWithError("the client did not connect");
        return;
    }

    Instantiate(Resources::Load("Vexmar/Prefabs/Arena/Stadium"));
    if (!BakeArenaNavMesh()) {
        state.SkipWithError("no navigation mesh");
        return;
    }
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

    Input& input = engine->GetInput();
    int frame = 0;
    for (auto _ : state) {
        const float angle = static_cast<float>(frame) * 0.02f;
        input.SetAxis(Torqa::HORIZONTAL_AXIS, std::cos(angle));
        input.SetAxis(Torqa::VERTICAL_AXIS, std::sin(angle));
        if (frame % 25 == 0) enemy->SetAgentDestination(player->GetTransform().GetPosition());
        clock->Advance(Time::FIXED_STEP_NANOS);
        engine->RunFrame();
        ++frame;
    }
    state.counters["enemy on mesh"] = enemy->agent->IsOnNavMesh() ? 1 : 0;
    state.counters["enemy speed"] = glm::length(enemy->agent->GetVelocity());
    server.Stop();
}

BENCHMARK(BM_BattleFrameOfTwoTops)->Unit(benchmark::kMicrosecond);

} // namespace
