/*
 * Builds the smallest battle the tests can drive by hand: an overlay of linked assets, the sample
 * tables, the managers, a bare 3D view and two tops put straight into the battle manager's slots.
 * The constructor prepares the asset folder, `OnEngineStarted` registers types and installs
 * tables, and `SetUp` then calls `PrepareScene`, which hooks the battle's action callback.
 * `StartBattle` comes after all of these, since it writes into `gameplay`. What the battle does is
 * read back through `reports` and the recording audio, both of which the helpers at the end
 * filter.
 */
#include "BattleFixture.h"

#include <cstdlib>
#include <filesystem>

#include "../data/TestTables.h"
#include "battle/ArenaNavigation.h"
#include "battle/SpawnManager.h"
#include "control/AppScenes.h"
#include "control/GameManager.h"
#include "data/TableLoader.h"
#include "data/UserDataManager.h"
#include "data/X_DatabaseManager.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/device/Input.h"
#include "engine/io/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/template/Template.h"
#include "engine/testing/TempFolder.h"
#include "foundation/N_Constants.h"
#include "net/X_Client.h"
#include "services/AudioManager.h"
#include "ui/framework/UIManager.h"
#include "ui/torqa/Torqa3DView.h"

namespace battletest {

namespace fs = std::filesystem;

namespace {

// The position is the arena index that `BuildArena` takes, so the order has to stay in step with
// the numbers tests pass.
const char* const ARENAS[] = {"Stadium", "GhoulPalace", "AncientColoseum"};

/// Links every entry of `from` into `to`, leaving out `except`.
void LinkEntries(const fs::path& from, const fs::path& to, const std::string& except) {
    // With an error code a missing `from` folder does not throw: the iterator starts at its end
    // and nothing is linked.
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(from, ec)) {
        if (entry.path().filename() == except) continue;
        // Only the top level is linked. A folder becomes one link, which is why a folder that
        // needs a replaced child has to be created for real and filled by a second call.
        fs::create_symlink(entry.path(), to / entry.path().filename(), ec);
    }
}

} // namespace

// Runs before any engine start, so `assetsDir` already names the overlay when the base class sets
// the engine up.
BattleFixture::BattleFixture() {
    // The app's assets, with the sounds of hits taken from the test data: the recording audio
    // then lists each hit by name whether or not the app ships its own sounds.
    overlay = std::make_unique<engine::testing::TempFolder>("assets");
    const fs::path root = overlay->Path();
    std::error_code ec;
    // `Audio` is a real folder here, because the `Hit` entry below has to be put into it without
    // touching the app's own assets.
    fs::create_directories(root / "Audio", ec);
    // The app's assets folder lies beside the tests' data folder in the source tree.
    const fs::path app = fs::weakly_canonical(fs::path(VEXMAR_TEST_DATA_DIR) / ".." / ".." / "assets");
    // `Audio` is left out since that name is already taken by the folder just created; its entries
    // follow one level deeper, again without the one that is replaced.
    LinkEntries(app, root, "Audio");
    LinkEntries(app / "Audio", root / "Audio", "Hit");
    // The result is that `Audio/Hit` leads to the test data while every other entry of `Audio`
    // leads to the app.
    fs::create_symlink(fs::path(VEXMAR_TEST_DATA_DIR) / "battle" / "Audio" / "Hit", root / "Audio" / "Hit", ec);
    assetsDir = overlay->Path();
}

// Defined here and not in the header, where `TempFolder` is only forward declared: the
// `unique_ptr` needs the complete type to delete it.
BattleFixture::~BattleFixture() = default;

void BattleFixture::OnEngineStarted() {
    AppScenes::RegisterTypes(GetEngine().GetTypes());
    N_Constants::REQUEST::InitDict();
    // The sample tables, read at once (the loader's own steps are the data tests' business).
    DatabaseTables tables;
    std::string error;
    // A failed assertion leaves this function at once, so tables that were only partly read are
    // never installed; the loader's own message goes into the test output.
    ASSERT_TRUE(TableLoader::LoadFolderNow(std::string(X_DatabaseManager::DATA_ROOT) + X_DatabaseManager::DEFAULT_FOLDER,
                                           tables, error))
        << error;
    testtables::Install(std::move(tables));
}

void BattleFixture::SetUp() {
    DevServerTest::SetUp();
    // An assertion in the base `SetUp` only ends that function. Without this check the scene would
    // be built on an engine or server that did not start.
    if (HasFatalFailure()) return;
    PrepareScene();
}

void BattleFixture::PrepareScene() {
    // The scene can be prepared more than once in a test, and reports from the earlier engine must
    // not count for the new one.
    reports.clear();
    AudioManager::Instance()->Init(true, true);
    // Virtual, so a derived fixture can bring a different view; whichever it made is handed to the
    // UI manager on the next line.
    MakeView();
    UIManager::Instance()->torqa3DView = view;
    gameplay = GameplayManager::Instance();
    BattleFixture* self = this;
    // The action keeps a plain pointer to the fixture and does not own it, so the fixture has to
    // outlive every call the battle makes. Preparing the scene again replaces the callback.
    gameplay->onGameplayAction = engine::Action<Enums::BATTLE_COMMAND, int>::Unowned(
        [self](Enums::BATTLE_COMMAND command, int index) {
            self->reports.push_back({command, index, engine::Time::TimeSinceStart()});
        });
}

void BattleFixture::MakeView() {
    // The stage comes first because the centre point and the trail holder are created as its
    // children.
    engine::Ref<engine::GameObject> stage = engine::GameObject::Create("Torqa3DView");
    view = stage->AddComponent<Torqa3DView>();
    view->centerPoint = engine::GameObject::Create("Center", engine::Ref<engine::Transform>(stage->GetTransform()));
    view->trailContainer = engine::Ref<engine::Transform>(
        engine::GameObject::Create("TrailHolder", engine::Ref<engine::Transform>(stage->GetTransform()))->GetTransform());
}

// `index` goes straight into the array of names, so it must be 0, 1 or 2.
engine::Ref<engine::GameObject> BattleFixture::BuildArena(int index) {
    const auto tpl = engine::Resources::Load(std::string("Vexmar/Prefabs/Arena/") + ARENAS[index]);
    EXPECT_TRUE(tpl);
    arena = engine::Instantiate(tpl);
    // Baking takes no argument and works on the arena in the scene, so it has to follow the
    // instantiation. The checks are EXPECT because gtest's ASSERT macros cannot be used in a
    // function that returns a value.
    EXPECT_TRUE(BakeArenaNavMesh());
    return arena;
}

engine::Ref<Torqa> BattleFixture::MakeTop(const std::string& id, glm::vec3 position) {
    // The quaternion is given as w, x, y, z, so this is the identity: the top starts unrotated.
    const engine::Ref<engine::GameObject> made = SpawnManager::InstantiateLegacy(
        engine::Resources::Load("Vexmar/Prefabs/Torqa/" + id), position, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), false);
    EXPECT_TRUE(made) << id;
    // A failed load gives an empty reference instead of a crash here; `StartBattle` stops on it.
    return made ? made->GetComponent<Torqa>() : engine::Ref<Torqa>();
}

void BattleFixture::StartBattle(const std::string& playerId, const std::string& enemyId) {
    // An arena the test built beforehand, or one a derived view brought along, is kept.
    if (!arena) BuildArena(0);
    player = MakeTop(playerId, PLAYER_START);
    enemy = MakeTop(enemyId, ENEMY_START);
    ASSERT_TRUE(player && enemy);
    player->SetSpeedMultiplier(nullptr);
    // The player has no target yet, because the enemy is activated after it; the link is completed
    // below, once both are active.
    player->Activate(playerId, nullptr, TorqaType::Player, -1, {});
    enemy->SetSpeedMultiplier(nullptr);
    enemy->Activate(enemyId, nullptr, TorqaType::Enemy, 0, player->GameObjectRef());
    player->target = enemy->GameObjectRef();
    // The order matters: the player is slot 0 and the enemy slot 1, which is what `currEnemyIndex`
    // = 1 points at.
    gameplay->torqas = {player, enemy};
    gameplay->currEnemyIndex = 1;
    player->SetAlive(true);
    enemy->SetAlive(true);
    // Set last, so the battle is in play only when both tops are in their slots and alive.
    gameplay->isGameplay = true;
}

engine::Ref<engine::Camera> BattleFixture::LookFrom(glm::vec3 eye, glm::vec3 at) {
    const engine::Ref<engine::GameObject> lens = engine::GameObject::Create("ArenaCamera");
    lens->GetTransform().SetPosition(eye);
    // The position is set first, since the direction to `at` depends on where the camera stands.
    lens->GetTransform().LookAt(at);
    const engine::Ref<engine::Camera> camera = lens->AddComponent<engine::Camera>();
    camera->fieldOfView = 50.0f;
    camera->backgroundColor = {0.05f, 0.05f, 0.08f, 1.0f};
    const engine::Ref<engine::GameObject> sun = engine::GameObject::Create("Sun");
    sun->GetTransform().SetEulerAngles({55, -30, 0});
    sun->AddComponent<engine::Light>()->intensity = 0.85f;
    return camera;
}

void BattleFixture::KeepPicture(const std::string& png, const std::string& name) {
    const char* keep = std::getenv("VEXMAR_TEST_PICTURES");
    if (!keep) return;
    std::error_code ec;
    // The error code swallows a failed copy: a picture that cannot be kept does not fail the test.
    std::filesystem::copy_file(png, std::filesystem::path(keep) / name, std::filesystem::copy_options::overwrite_existing, ec);
}

void BattleFixture::Joystick(float horizontal, float vertical) {
    GetEngine().GetInput().SetAxis(Torqa::HORIZONTAL_AXIS, horizontal);
    GetEngine().GetInput().SetAxis(Torqa::VERTICAL_AXIS, vertical);
}

void BattleFixture::ConnectClient() {
    StartServer();
    // The port is read from the server below, so nothing may go on if it did not start.
    if (HasFatalFailure()) return;
    engine::Ref<X_Client> client = X_Client::Instance();
    client->uniqueId = "battle-test";
    client->serverAddress = "127.0.0.1";
    client->serverHostName = "localhost";
    client->serverPortTCP = server.Port();
    client->Init();
    client->Connect();
    // Waits at most 300 frames and leaves early once connected; the assertion after it decides
    // whether the wait succeeded.
    for (int frame = 0; frame < 300 && !client->IsConnected(); ++frame) StepFrames(1);
    ASSERT_TRUE(client->IsConnected());
}

// Works only while the current audio system is a recording one, as the pointer is dereferenced
// unchecked.
engine::RecordingAudio& BattleFixture::Audio() { return *engine::AudioSystem::Current()->Recording(); }

std::size_t BattleFixture::HitSounds() {
    std::size_t hits = 0;
    // `rfind` with position 0 is a prefix test: "hit_2" counts, "big_hit_2" does not.
    for (const engine::AudioCall& call : Audio().Calls())
        if (call.kind == engine::AudioCall::Kind::PLAY_ONE_SHOT && call.clip.rfind("hit_", 0) == 0) ++hits;
    return hits;
}

std::vector<ActionReport> BattleFixture::ReportsOf(Enums::BATTLE_COMMAND command) const {
    std::vector<ActionReport> out;
    for (const ActionReport& report : reports)
        if (report.command == command) out.push_back(report);
    return out;
}

} // namespace battletest
