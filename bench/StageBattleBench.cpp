// Cost of a whole stage battle against the server, headless: a 90-s arcade battle in stepped
// time, from the entry request to the server's END answer, with every request and answer of the
// battle going over loopback to the devserver's battle player and through the decoder (the
// settle barrier before each frame lets each answer arrive in the frame after its request). The
// player's top circles the arena and strikes the enemy, whose health is too high to fall, so the
// battle runs its full time. Reported: wall time per second of battle.
// Run from a release build: build/release/bench/StageBattleBench
#include <benchmark/benchmark.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "bench/BenchClient.h"
#include "bench/BenchEngine.h"
#include "battle/ArenaNavigation.h"
#include "battle/GameplayManager.h"
#include "battle/Torqa.h"
#include "control/AppScenes.h"
#include "control/GameManager.h"
#include "data/DataViewManager.h"
#include "data/N_Login.h"
#include "data/P_User.h"
#include "data/TableLoader.h"
#include "data/UserDataManager.h"
#include "data/X_DatabaseManager.h"
#include "engine/core/Engine.h"
#include "engine/device/Input.h"
#include "engine/io/Resources.h"
#include "engine/template/Template.h"
#include "foundation/N_Constants.h"
#include "net/X_Client.h"
#include "net/X_CommandManager.h"
#include "services/AudioManager.h"
#include "tools/devserver/BattlePlay.h"
#include "tools/devserver/DevServer.h"
#include "ui/battle/UiGameplay.h"
#include "ui/framework/UIManager.h"
#include "ui/torqa/Torqa3DView.h"

namespace {

using namespace engine;

// Boots an engine, a local server and a logged-in client in one process, then steers the player
// through whole battles and times them. StageBench holds that setup; its Start must succeed before
// anything else is used. Time moves through Frame, which steps the engine's clock and the server's
// by the same amount, so the battle depends on frames run and not on the speed of the machine. The
// benchmark enters a battle, sets the input axes before each frame until play ends, and turns the
// frame count into battle seconds at 50 frames a second.
constexpr int BATTLE_SECONDS = 90;

// Members are destroyed in reverse order, so the game reference and the server go before the
// engine. `clock` is a plain pointer set by MakeEngine and is not freed here.
struct StageBench {
    ManualFrameClock* clock = nullptr;
    std::unique_ptr<Engine> engine;
    devserver::DevServer server;
    Ref<GameManager> game;
    std::string error;

    // Stops at the first step that fails and returns false with the reason in `error`, which the
    // benchmark passes to SkipWithError.
    bool Start() {
        engine = bench::MakeEngine(clock);
        AppScenes::RegisterTypes(engine->GetTypes());
        N_Constants::REQUEST::InitDict();
        DatabaseTables tables;
        if (!TableLoader::LoadFolderNow(std::string(X_DatabaseManager::DATA_ROOT) + X_DatabaseManager::DEFAULT_FOLDER,
                                        tables, error))
            return false;
        // The tables must be in place before the torqa "GD001" is looked up further down.
        X_Client::DatabaseManager()->tables = std::move(tables);
        game = GameObject::Create("GameManager")->AddComponent<GameManager>();
        AudioManager::Instance()->Init(true, true);
        Instantiate(Resources::Load("Vexmar/Prefabs/Battle/GameplayManager"));
        const Ref<GameObject> view = Instantiate(Resources::Load("Vexmar/Prefabs/UI/Torqa3DView"));
        const Ref<UIManager> screens = UIManager::Instance();
        screens->torqa3DView = view->GetComponent<Torqa3DView>();
        if (!BakeArenaNavMesh()) return Fail("no navigation mesh");
        std::ifstream in(std::string(VEXMAR_ASSETS_DIR) + "/../tests/data/battle/BattleHud.json");
        std::stringstream text;
        text << in.rdbuf();
        const Ref<GameObject> hud = Instantiate(TemplateLibrary::Current()->Parse(text.str(), "BattleHud"), {}, false);
        if (!hud) return Fail("no HUD stand-in");
        screens->gameplay = hud->GetComponent<UiGameplay>();
        UserDataManager::Instance()->SetEquippedTorqa(DataViewManager::Instance()->GetTorqaByID("GD001"));
        auto user = std::make_shared<P_User>();
        user->e = 1000000;
        user->ts = 8;
        UserDataManager::Instance()->UpdateUser(user);
        // Login needs the port of a running server, so it is tried only when StartServer succeeds.
        return StartServer() && Login();
    }

    bool StartServer() {
        devserver::BattleTable table;
        devserver::BattleStage stage;
        // The same id is passed to GoToBattle in the benchmark; the two must change together.
        stage.id = "SE001";
        stage.duration = BATTLE_SECONDS;
        stage.enemies = {{"GD004", 1000000}};
        table.stages = {stage};
        table.clashTaken = 0;
        devserver::BattlePlay::Install(server, std::move(table));
        server.OnLogin([](const realtime::IncomingLogin&) {
            realtime::LoginAnswer answer;
            answer.params.PutUtfString("j", R"({"id":7,"n":"Bench"})");
            return answer;
        });
        // The advert offers after a loss, answered with nothing.
        server.On("act", [](const devserver::Request&, devserver::Reply&) {});
        devserver::DevServerOptions options;
        // Server time is then moved by AdvanceClock in Frame, which keeps the 90 seconds in step
        // with the frames.
        options.manualClock = true;
        return server.Start(options, error);
    }

    bool Login() {
        // Connecting takes frames to complete, so the client helper is given Frame to run them.
        if (!bench::ConnectClient(server.Port(), [this] { Frame(); })) return Fail("the client did not connect");
        const Ref<X_Client> client = X_Client::Instance();
        N_Login login;
        login.uniqueId("bench");
        login.token("bench-token");
        login.VERSION(X_Client::GetVersion());
        X_Client::CommandManager()->Login(login, "en");
        // Waits at most 600 frames, so a login that gets no answer ends in an error and not in an
        // endless loop.
        for (int frame = 0; frame < 600 && !client->isLoggedIn; ++frame) Frame();
        if (!client->isLoggedIn) return Fail("the client did not log in");
        client->onPacketReceived.Add(*game, &GameManager::OnPacketReceived);
        return true;
    }

    bool Fail(const char* why) {
        error = why;
        return false;
    }

    /// One frame of a physics step, the server's clock moved with it.
    void Frame() {
        // Settling comes first, and both clocks move before RunFrame, so the frame sees engine and
        // server at the same time. The division turns nanoseconds into the seconds the server
        // takes.
        engine->Settle();
        clock->Advance(Time::FIXED_STEP_NANOS);
        server.AdvanceClock(static_cast<double>(Time::FIXED_STEP_NANOS) / 1e9);
        engine->RunFrame();
    }
};

void BM_StageBattleOfNinetySeconds(benchmark::State& state) {
    StageBench bench;
    if (!bench.Start()) {
        state.SkipWithError(bench.error.c_str());
        return;
    }
    const Ref<GameplayManager> gameplay = GameplayManager::Instance();
    Input& input = bench.engine->GetInput();
    std::int64_t battleFrames = 0;
    for (auto _ : state) {
        gameplay->battleType = Enums::BATTLE_TYPE::NORMAL_MODE;
        bench.game->GoToBattle("SE001", 1);
        // Entering the battle is part of the measured time. The limit of 2000 frames turns a
        // battle that never starts into a reported error.
        for (int frame = 0; frame < 2000 && !gameplay->IsGameplay(); ++frame) bench.Frame();
        if (!gameplay->IsGameplay()) {
            state.SkipWithError("the battle did not begin");
            return;
        }
        int frame = 0;
        // The cap is 2 * 90 * 50 = 9000 frames, twice the 4500 of a full battle, so a missing end
        // answer cannot hang the run.
        while (gameplay->IsGameplay() && frame < 2 * BATTLE_SECONDS * 50) {
            const Ref<Torqa> player = gameplay->GetTorqaByType(TorqaType::Player);
            const Ref<Torqa> enemy = gameplay->GetTorqaById(1);
            // Alternates 50 frames of heading for the enemy with 50 of circling. Frames 0 to 49
            // chase, 50 to 99 circle, 100 to 149 chase again; a missing player or enemy also means
            // circling.
            if (player && enemy && frame % 100 < 50) {
                glm::vec3 to = enemy->GetTransform().GetPosition() - player->GetTransform().GetPosition();
                // Height is left out, since the two axes steer on the ground plane. Dividing by
                // this length gives a direction of length 1: an offset of x 3, z 4 becomes 0.6 and
                // 0.8.
                const float length = std::sqrt(to.x * to.x + to.z * to.z);
                // Skips the division when the two stand almost on the same spot.
                if (length > 1e-3f) {
                    input.SetAxis(Torqa::HORIZONTAL_AXIS, to.x / length);
                    input.SetAxis(Torqa::VERTICAL_AXIS, to.z / length);
                }
            } else {
                // The angle grows by one radian in 50 frames, a full turn in about 314. It follows
                // the battle's frame number, so it also advances during the chases.
                const float angle = static_cast<float>(frame) * 0.02f;
                input.SetAxis(Torqa::HORIZONTAL_AXIS, std::cos(angle));
                input.SetAxis(Torqa::VERTICAL_AXIS, std::sin(angle));
            }
            bench.Frame();
            ++frame;
        }
        // Adds only frames of play; those spent entering or ending the battle are not battle
        // seconds.
        battleFrames += frame;
        state.PauseTiming();
        // The end sequence and the result popup, out of the measured battle.
        for (int i = 0; i < 200; ++i) bench.Frame();
        state.ResumeTiming();
    }
    // An average per battle: three battles of 4500 frames give 13500 / 50 / 3 = 90.
    state.counters["battle seconds"] = static_cast<double>(battleFrames) / 50.0 / static_cast<double>(state.iterations());
    // A rate is value over time and kInvert turns it over, giving the time spent per second of
    // battle.
    state.counters["per battle second"] =
        benchmark::Counter(static_cast<double>(battleFrames) / 50.0, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["requests"] = static_cast<double>(bench.server.CountRequests("bs")) / static_cast<double>(state.iterations());
    bench.server.Stop();
}

} // namespace

BENCHMARK(BM_StageBattleOfNinetySeconds)->Unit(benchmark::kMillisecond)->Iterations(3);
