/*
 * Plays whole battles in the arena and checks them from three sides: the reports that the tops
 * send, the physics state, and the rendered picture. The scripted run feeds the joystick frame by
 * frame and gathers totals, which one test checks against limits and another compares between two
 * runs of the same seed. The network test leaves the joystick alone and steers the enemy's
 * navigation agent while the client connects and disconnects. Each test starts the battle before
 * it reads or moves a top.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include <glm/geometric.hpp>

#include "BattleFixture.h"
#include "battle/TorqaMachine.h"
#include "engine/core/Engine.h"
#include "engine/device/Screen.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraSnapshot.h"
#include "net/X_Client.h"

namespace {

using battletest::ActionReport;
using battletest::BattleFixture;
using engine::Ref;

/// The whole battle top in its arena under real physics: a scripted joystick, the walls, the
/// enemy, and what the battle hears of it.
class BattleArenaTest : public BattleFixture {
protected:
    // Totals of one scripted run. The gap starts at a huge value so that the first frame's
    // distance replaces it, and pushedApart stays true once a single clash has met the condition.
    struct Run {
        std::size_t clashes = 0;
        std::size_t walls = 0;
        double closestGap = 1e9;           // between the tops' centres
        bool pushedApart = false;          // right after a clash both move away from each other
        std::uint64_t hash = 0;
    };

    /// Drives the player's top at the enemy for 3 s, then to the right along the walls for 3 s.
    Run PlayScript() {
        Run run;
        StartBattle();
        // With 60 frames a second, the 180 frames of each phase make 3 s.
        SetFrameLength(1.0 / 60.0);
        auto phase = [&](float h, float v, int frames) {
            Joystick(h, v);
            for (int i = 0; i < frames; ++i) {
                // Reports only accumulate, so a larger count after the frame means that a clash
                // happened during it.
                const std::size_t before = ReportsOf(Enums::BATTLE_COMMAND::COLLIDING_TORQA).size();
                StepFrames(1);
                const glm::vec3 p = player->GetTransform().GetPosition(), e = enemy->GetTransform().GetPosition();
                run.closestGap = std::min(run.closestGap, static_cast<double>(glm::length(p - e)));
                if (ReportsOf(Enums::BATTLE_COMMAND::COLLIDING_TORQA).size() > before) {
                    // Two fixed steps let the push reach the velocities before they are read. They
                    // come on top of the frames of the phase.
                    StepFixed(2);
                    const glm::vec3 away = glm::normalize(player->GetTransform().GetPosition() -
                                                          enemy->GetTransform().GetPosition());
                    // Both speeds are measured along the line between the tops, positive when
                    // leaving. With the player at x = 0 and the enemy at x = 1, away is (-1, 0,
                    // 0); a player velocity of -2 and an enemy velocity of 3 along x give 2 and 3,
                    // so both count as moving apart.
                    const float playerGoes = glm::dot(player->rigidBody->GetVelocity(), away);
                    const float enemyGoes = glm::dot(enemy->rigidBody->GetVelocity(), -away);
                    if (playerGoes > 1.0f && enemyGoes > 1.0f) run.pushedApart = true;
                }
            }
        };
        phase(0, 1, 180);
        phase(1, 0, 180);
        run.clashes = ReportsOf(Enums::BATTLE_COMMAND::COLLIDING_TORQA).size();
        run.walls = ReportsOf(Enums::BATTLE_COMMAND::COLLIDING_OBSTACLE).size();
        // Taken after the last frame, so two runs match only if their physics ends in the same
        // state.
        run.hash = engine::PhysicsWorld::Current()->StateHash();
        return run;
    }
};

TEST_F(BattleArenaTest, AScriptedJoystickClashesWithTheEnemyAndRunsAlongTheWall) {
    const Run run = PlayScript();
    EXPECT_GE(run.clashes, 2u);
    EXPECT_GE(run.walls, 1u);
    EXPECT_TRUE(run.pushedApart);
    // The solid capsules (0.35 each) never sink far into each other.
    EXPECT_GT(run.closestGap, 0.5);
    const auto clashes = ReportsOf(Enums::BATTLE_COMMAND::COLLIDING_TORQA);
    // Starts at 1 to compare each clash with the one before it. Clashes are reported at least half
    // a second apart, and the tiny margin absorbs rounding in the times.
    for (std::size_t i = 1; i < clashes.size(); ++i) EXPECT_GE(clashes[i].seconds - clashes[i - 1].seconds, 0.5 - 1e-9);
    for (const ActionReport& clash : clashes) EXPECT_EQ(clash.index, 1);
    bool playerWall = false;
    // Wall reports of the player's top carry -1; one of them is enough.
    for (const ActionReport& wall : ReportsOf(Enums::BATTLE_COMMAND::COLLIDING_OBSTACLE)) playerWall |= wall.index == -1;
    EXPECT_TRUE(playerWall);
    EXPECT_GE(HitSounds(), run.clashes);
    // Both tops stay inside the arena.
    for (const Ref<Torqa>& top : {player, enemy}) EXPECT_LT(glm::length(top->GetTransform().GetPosition()), 6.6f);
}

TEST_F(BattleArenaTest, OneSeedPlaysTheSameBattleTwice) {
    const Run first = PlayScript();
    // The second run needs a fresh engine and a newly built scene, since anything left over from
    // the first battle would change the hash.
    RestartEngine(engine::testing::Restart::CLEAN);
    PrepareScene();
    const Run second = PlayScript();
    EXPECT_EQ(first.hash, second.hash);
    EXPECT_EQ(first.clashes, second.clashes);
    EXPECT_EQ(first.walls, second.walls);
}

TEST_F(BattleArenaTest, ACameraOverTheArenaShowsTheFloorTheWallsAndBothTops) {
    StartBattle();
    StepFrames(2);
    const Ref<engine::Camera> camera = LookFrom({0, 12, -11}, {0, 0, 0.5f});

    constexpr int W = 640, H = 400;
    std::vector<std::uint8_t> px;
    ASSERT_TRUE(engine::RenderCameraToPixels(*camera, W, H, px));
    // The screen gets the size of the picture, so that WorldToScreenPoint answers in the picture's
    // own pixels.
    GetEngine().GetScreen().SetResolution(W, H);
    auto pixel = [&](int x, int y) {
        // Pixels lie row by row with four bytes each: x = 10, y = 2 starts at (2 * 640 + 10) * 4 =
        // 5160. Clamping keeps neighbours beyond the edge inside the buffer.
        const std::size_t i = (std::size_t(std::clamp(y, 0, H - 1)) * W + std::size_t(std::clamp(x, 0, W - 1))) * 4;
        return glm::ivec3(px[i], px[i + 1], px[i + 2]);
    };
    // Whether a pixel within `reach` of where `world` shows satisfies `looks`.
    auto seen = [&](glm::vec3 world, int reach, auto looks) {
        const glm::vec3 s = camera->WorldToScreenPoint(world);
        // Without this check a point outside the view would be clamped to the border and could
        // match by chance.
        EXPECT_TRUE(s.x >= 0 && s.y >= 0 && s.x < W && s.y < H) << world.x << "," << world.z;
        for (int dy = -reach; dy <= reach; ++dy)
            for (int dx = -reach; dx <= reach; ++dx)
                if (looks(pixel(int(s.x) + dx, int(s.y) + dy))) return true;
        return false;
    };
    // Grey needs red and blue close together and some brightness, so black does not pass. Blue and
    // orange need a difference of more than 80, which keeps them apart from grey.
    auto grey = [](glm::ivec3 c) { return std::abs(c.x - c.z) < 50 && c.x > 40; };
    auto blue = [](glm::ivec3 c) { return c.z > c.x + 80; };
    auto orange = [](glm::ivec3 c) { return c.x > c.z + 80 && c.x > 120; };
    // A grey floor, a blue wall, the light blue player and the orange enemy.
    EXPECT_TRUE(seen({2.5f, -0.1f, 1.5f}, 0, grey));
    EXPECT_TRUE(seen({-1.5f, -0.1f, -2.0f}, 0, grey));
    EXPECT_TRUE(seen({6.7f, 0.6f, 0.0f}, 0, blue));
    EXPECT_TRUE(seen({-6.7f, 0.6f, 2.0f}, 0, blue));
    EXPECT_TRUE(seen(PLAYER_START + glm::vec3(0, 0.3f, 0), 6, blue));
    EXPECT_TRUE(seen(ENEMY_START + glm::vec3(0, 0.3f, 0), 6, orange));
    // The same window around the player must hold no orange, which shows that the two tops are
    // told apart.
    EXPECT_FALSE(seen(PLAYER_START + glm::vec3(0, 0.3f, 0), 6, orange));

    const std::string png = DataDir() + "/arena.png";
    ASSERT_TRUE(engine::RenderCameraToPng(*camera, W, H, png));
    KeepPicture(png, "battle-arena.png");
}

/// With the game-server client connected to the devserver.
class BattleArenaNetTest : public BattleFixture {};

TEST_F(BattleArenaNetTest, TheEnemyWalksWhileConnectedAndStopsWhileDisconnected) {
    ConnectClient();
    // A fatal assertion inside ConnectClient only leaves that helper, so the test has to stop
    // itself.
    if (HasFatalFailure()) return;
    StartBattle();
    // The destinations here are the test's, not the enemy behaviour's.
    enemy->torqaMachine->SetEnabled(false);
    enemy->SetAgentDestination({3, 0, 2});
    EXPECT_GT(enemy->GetAgentRemainingDistance(), 0.0f);
    Step(0.5);
    EXPECT_FALSE(enemy->agent->IsStopped());
    const glm::vec3 walked = enemy->GetTransform().GetPosition();
    EXPECT_GT(glm::distance(walked, ENEMY_START), 0.5f);
    Step(2.0);
    EXPECT_LT(glm::distance(enemy->GetTransform().GetPosition(), glm::vec3(3, 0, 2)), 0.3f);

    enemy->SetAgentDestination({-3, 0, 3});
    // Long enough to be under way but not to arrive, so that the disconnect catches the enemy
    // walking.
    Step(0.2);
    X_Client::Instance()->Disconnect();
    // The agent is stopped in the next frame, not inside Disconnect.
    StepFrames(1);
    EXPECT_TRUE(enemy->agent->IsStopped());
    Step(2.0);  // braking
    const glm::vec3 stopped = enemy->GetTransform().GetPosition();
    Step(1.0);
    EXPECT_LT(glm::distance(enemy->GetTransform().GetPosition(), stopped), 1e-3f);
    // Resting more than 0.5 short of the target shows that the disconnect stopped the enemy and
    // not its arrival.
    EXPECT_GT(glm::distance(stopped, glm::vec3(-3, 0, 3)), 0.5f);
}

} // namespace
