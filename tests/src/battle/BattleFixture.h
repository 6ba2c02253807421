#pragma once
// A battle arena with two activated tops, on the app's own templates and sample tables: the
// fixture of the battle tests, reused by the later battle suites.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "battle/GameplayManager.h"
#include "battle/Torqa.h"
#include "engine/audio/RecordingAudio.h"
#include "foundation/Enums.h"
#include "foundation/GameEnums.h"
#include "tools/devserver/testing/DevServerTest.h"

class Torqa3DView;

namespace engine {
class Camera;
}
namespace engine::testing {
class TempFolder;
}

namespace battletest {

/// One report of the battle's `onGameplayAction`, with the game time it came at.
struct ActionReport {
    Enums::BATTLE_COMMAND command = Enums::BATTLE_COMMAND::NONE;
    int index = 0;
    double seconds = 0.0;
};

/// A headless engine on the app's assets (hit sounds made for tests stand in for the shipped
/// ones), the sample tables loaded, the audio, screen and battle managers present, and the
/// 3D view with its centre point. `StartBattle` builds the arena and the two tops. A devserver
/// is at hand for the tests that need a connected client (`ConnectClient`).
class BattleFixture : public devserver::testing::DevServerTest {
protected:
    static constexpr const char* PLAYER_ID = "GD001";
    static constexpr const char* ENEMY_ID = "GD004";
    static constexpr glm::vec3 PLAYER_START{0.0f, 0.0f, -4.0f};
    static constexpr glm::vec3 ENEMY_START{0.0f, 0.0f, 4.0f};

    BattleFixture();
    ~BattleFixture() override;

    void OnEngineStarted() override;
    void SetUp() override;
    /// The managers and the 3D view of a fresh engine (`SetUp` and after `RestartEngine`).
    virtual void PrepareScene();
    /// The 3D view: a bare one with its centre point and trail holder.
    virtual void MakeView();

    /// The arena `index` (0 Stadium, 1 GhoulPalace, 2 AncientColoseum) with its navigation mesh
    /// baked from it.
    engine::Ref<engine::GameObject> BuildArena(int index = 0);
    /// A top made from "Vexmar/Prefabs/Torqa/" + `id` at `position`, not activated.
    engine::Ref<Torqa> MakeTop(const std::string& id, glm::vec3 position);
    /// The arena (built unless there is one) with the player's top and the enemy activated in
    /// the battle's slots, facing each other, alive and in play.
    void StartBattle(const std::string& playerId = PLAYER_ID, const std::string& enemyId = ENEMY_ID);
    /// The on-screen joystick's two axes.
    void Joystick(float horizontal, float vertical);
    /// A camera at `eye` looking at `at` over a dark background, and a sun, for pictures of the
    /// arena.
    engine::Ref<engine::Camera> LookFrom(glm::vec3 eye, glm::vec3 at);
    /// For a look at a test's picture: with VEXMAR_TEST_PICTURES=<folder> a copy of `png` is
    /// kept there as `name`.
    static void KeepPicture(const std::string& png, const std::string& name);
    /// Connects the game-server client to the devserver (tests named *NetTest only).
    void ConnectClient();

    engine::RecordingAudio& Audio();
    /// Hit sounds played so far (one-shots of the clips "hit_1" to "hit_3").
    std::size_t HitSounds();
    std::vector<ActionReport> ReportsOf(Enums::BATTLE_COMMAND command) const;

    engine::Ref<GameplayManager> gameplay;
    engine::Ref<Torqa3DView> view;
    engine::Ref<engine::GameObject> arena;
    engine::Ref<Torqa> player;
    engine::Ref<Torqa> enemy;
    std::vector<ActionReport> reports;

private:
    std::unique_ptr<engine::testing::TempFolder> overlay;
};

} // namespace battletest
