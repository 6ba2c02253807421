/*
 * The enemy's behaviour is run frame by frame against a player top, and its choices are read from
 * its state, its agent's destination and the recorded skill casts. Charge picks between roaming
 * near the player and chasing; within reach the chase leads to a basic attack, and a ticker
 * restarted by that attack decides when the skills follow. Casts are recorded but not answered, so
 * a used skill stays unready until a test sets it ready again. The agent walks only in the tests
 * that connect the client, which keeps distances fixed in the others.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "BattleFlowFixture.h"
#include "battle/ArenaNavigation.h"
#include "battle/TorqaMachine.h"
#include "data/P_Skill.h"
#include "data/P_Torqa.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/physics/BoxCollider.h"
#include "foundation/N_Constants.h"

namespace {

using battletest::BattleFlowFixture;
using engine::Ref;
using State = TorqaMachine::MACHINE_STATE;

/// A Giga enemy with three skills before its basic attack.
constexpr const char* GIGA_ENEMY = "GD006";

// Height is left out, so a difference in y between a top and a point on the mesh does not count as
// distance.
float Flat(glm::vec3 a, glm::vec3 b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

/// The enemy behaviour on two tops in play; the skill casts are recorded, never answered.
class TorqaMachineTest : public BattleFlowFixture {
protected:
    void SetUp() override {
        BattleFlowFixture::SetUp();
        // A failed assertion in the base class returns from its SetUp alone, so this check keeps
        // the rest from running on a half-built battle.
        if (HasFatalFailure()) return;
        SetFrameLength(FRAME);
        StartBattle(PLAYER_ID, GIGA_ENEMY);
        // The callback keeps a pointer to the fixture's own list, so tests may clear casts between
        // cases and go on recording into it.
        std::vector<Cast>* out = &casts;
        gameplay->SetOnGameplaySkill(engine::Action<int, const std::string&, Enums::SKILL_COMMAND>::Unowned(
            [out](int index, const std::string& id, Enums::SKILL_COMMAND) {
                out->push_back({index, id, engine::Time::TimeSinceStart()});
            }));
        // The charge stays where a test puts it.
        enemy->PTorqa()->chargeRate = 0;
        StepFrames(1);
        machine = enemy->torqaMachine;
        ASSERT_TRUE(machine);
    }

    /// Puts both tops where a test wants them, the enemy's agent with them.
    void Place(glm::vec3 playerAt, glm::vec3 enemyAt) {
        player->GetTransform().SetPosition(playerAt);
        enemy->GetTransform().SetPosition(enemyAt);
        // The agent is switched on after the move, so that it takes up the new place and not the
        // old one.
        enemy->SetAgentEnabled(true);
    }

    std::vector<std::string> CastIds() const {
        std::vector<std::string> ids;
        for (const Cast& c : casts) ids.push_back(c.id);
        return ids;
    }

    // The time is the engine's time at the moment of the call, so differences between two casts
    // can be compared with the frame length.
    struct Cast {
        int index;
        std::string id;
        double seconds;
    };
    std::vector<Cast> casts;
    Ref<TorqaMachine> machine;
};

TEST_F(TorqaMachineTest, StartsChasingWithItsAgentSetUp) {
    EXPECT_EQ(machine->STATE(), State::AGGRESIVE);
    EXPECT_EQ(machine->Target(), player->GameObjectRef());
    EXPECT_EQ(machine->basicAttack, enemy->GetSkillByID(N_Constants::BASIC_ATTACK));
    ASSERT_TRUE(enemy->agent);
    EXPECT_FALSE(enemy->agent->autoBraking);
    EXPECT_FLOAT_EQ(enemy->agent->radius, 0.01f);
    ASSERT_TRUE(machine->targetObstacle);
    EXPECT_EQ(machine->targetObstacle->size, glm::vec3(0.2f));
    // The enemy's agent was on when the target was set: the player's obstacle does not carve.
    EXPECT_FALSE(machine->targetObstacle->carving);
}

// The limit lies between 47 and 48: at 47 the enemy roams and the player's obstacle is on, from 48
// it chases and the obstacle is off. The player's agent stays off in both states.
TEST_F(TorqaMachineTest, ChargeDecidesBetweenRoamingAndChasing) {
    struct Case {
        float charge;
        State state;
        bool obstacleOn;
    };
    const Case cases[] = {{47.0f, State::FLEE, true}, {48.0f, State::AGGRESIVE, false}, {120.0f, State::AGGRESIVE, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.charge);
        enemy->chargePowerServer = c.charge;
        StepFrames(2);
        EXPECT_EQ(machine->STATE(), c.state);
        EXPECT_EQ(player->obs->IsEnabled(), c.obstacleOn);
        EXPECT_FALSE(player->IsAgentActive());
    }
}

// The reach includes its limit: 3.0 strikes and 3.01 does not. The two striking cases are mixed
// with the others, so each result has to come from the new distance and not from the previous
// case.
TEST_F(TorqaMachineTest, StrikesWithinThreeAndKeepsChasingBeyond) {
    struct Case {
        float distance;
        bool strikes;
    };
    for (const Case c : {Case{3.0f, true}, Case{3.01f, false}, Case{2.0f, true}, Case{5.0f, false}}) {
        SCOPED_TRACE(c.distance);
        casts.clear();
        // The attack is used up by a strike and nothing answers the cast, so it has to be made
        // ready again for the next case.
        machine->basicAttack->isReady = true;
        // The player stands at z -1.5 and the enemy ahead of it on the same line; a distance of
        // 3.0 puts the enemy at z 1.5.
        Place({0.0f, 0.0f, -1.5f}, {0.0f, 0.0f, -1.5f + c.distance});
        // The first frame finds the path, the second measures it.
        for (int frame = 0; frame < 3 && casts.empty(); ++frame) StepFrames(1);
        const bool struck = !casts.empty() && casts.front().id == N_Constants::BASIC_ATTACK;
        EXPECT_EQ(struck, c.strikes) << enemy->GetAgentRemainingDistance();
        if (struck) {
            EXPECT_EQ(casts.front().index, 1);
            // A strike sets the ticker back to zero, and the wait before the next skill counts
            // from there.
            EXPECT_FLOAT_EQ(machine->ticker, 0.0f);
        }
    }
}

TEST_F(TorqaMachineTest, CastsSkillsInRecordOrderOneSecondAfterAnAttack) {
    // Two units apart is within striking range, so the basic attack comes first and fixes the
    // moment from which the skills are timed.
    Place({0.0f, 0.0f, -1.0f}, {0.0f, 0.0f, 1.0f});
    ASSERT_TRUE(RunUntil([this] { return !casts.empty(); }, 1.0));
    const Cast attack = casts.front();
    ASSERT_EQ(attack.id, N_Constants::BASIC_ATTACK);
    // The FLEE set 0.1 s after the attack gives way to the chase at the next frame's charge test.
    Step(0.2);
    EXPECT_EQ(machine->STATE(), State::AGGRESIVE);
    ASSERT_TRUE(RunUntil([this] { return casts.size() >= 4; }, 2.0));
    EXPECT_EQ(CastIds(), (std::vector<std::string>{N_Constants::BASIC_ATTACK, "SH004", "SH005", "SH006"}));
    // The first skill may not come before a full second has passed. The upper bound allows two
    // frames, because the ticker is tested once a frame and can pass the second between two tests.
    EXPECT_GE(casts[1].seconds - attack.seconds, 1.0 - 1e-6);
    EXPECT_LT(casts[1].seconds - attack.seconds, 1.0 + 2 * FRAME);
    // One a frame, while each is ready; the basic attack is never chosen as a skill.
    EXPECT_NEAR(casts[2].seconds - casts[1].seconds, FRAME, 1e-6);
    EXPECT_NEAR(casts[3].seconds - casts[2].seconds, FRAME, 1e-6);
    // Half a second more brings no cast, since the attack and all three skills are used up and
    // stay unready.
    Step(0.5);
    EXPECT_EQ(casts.size(), 4u);
    // A skill ready again is cast at once.
    enemy->GetSkillByID("SH005")->isReady = true;
    // One frame is enough: casting skills has not restarted the one-second wait, so readiness
    // alone decides.
    StepFrames(1);
    EXPECT_EQ(casts.back().id, "SH005");
}

TEST_F(TorqaMachineTest, APausedBattleStopsTheTicker) {
    // With the basic attack unready no strike can set the ticker back, so any change in it comes
    // from elapsed time.
    machine->basicAttack->isReady = false;
    Step(0.5);
    const float before = machine->ticker;
    gameplay->isPaused = true;
    Step(2.0);
    EXPECT_FLOAT_EQ(machine->ticker, before);
    EXPECT_TRUE(casts.empty());
    gameplay->isPaused = false;
    // The 0.5 s before the pause and the 0.6 s after it make 1.1 s, past the second that skills
    // need. Neither part would be enough alone, so the ticker must have kept its value through the
    // pause.
    Step(0.6);
    EXPECT_GT(machine->ticker, before);
    EXPECT_FALSE(casts.empty());
}

// With both modifiers at -1 the signs of x and z flip: the player at (1.5, -2) is chased at (-1.5,
// 2). The tolerance leaves room for the point being placed on the mesh.
TEST_F(TorqaMachineTest, BothModifiersMirrorTheChasedPoint) {
    machine->basicAttack->isReady = false;
    Place({1.5f, 0.0f, -2.0f}, {0.0f, 0.0f, 3.0f});
    enemy->modifierMoveHorizontal = -1;
    enemy->modifierMoveVertical = -1;
    StepFrames(2);
    const glm::vec3 destination = enemy->agent->GetDestination();
    EXPECT_NEAR(destination.x, -1.5f, 0.05f);
    EXPECT_NEAR(destination.z, 2.0f, 0.05f);
}

TEST_F(TorqaMachineTest, WithoutATargetItOnlyCountsTime) {
    machine->SetTarget({});
    const glm::vec3 before = enemy->agent->GetDestination();
    // The wait goes past one second, when skills would otherwise be due, so the empty cast list
    // shows that a target is required as well.
    Step(1.5);
    EXPECT_GT(machine->ticker, 1.4f);
    EXPECT_TRUE(casts.empty());
    EXPECT_EQ(enemy->agent->GetDestination(), before);
}

TEST_F(TorqaMachineTest, ARoamingPointBehindAWallIsDropped) {
    // A wall across the arena, the enemy on one side and the player just beyond it.
    const Ref<engine::GameObject> wall = engine::GameObject::Create("Wall", Ref<engine::Transform>(arena->GetTransform()));
    wall->GetTransform().SetPosition({0.0f, 0.4f, 0.0f});
    const Ref<engine::BoxCollider> box = wall->AddComponent<engine::BoxCollider>();
    box->size = {13.0f, 1.0f, 0.4f};
    // The mesh is baked after the wall is in place; a mesh baked earlier would run straight
    // through it and no point would be dropped.
    ASSERT_TRUE(BakeArenaNavMesh());
    // Points are picked within 4 of the player at z -2, so they reach as far as z 2. Those beyond
    // the wall are on the enemy's side and can be kept, while the rest lie behind it.
    Place({0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, -2.0f});
    enemy->agent->SetStopped(false);
    int kept = 0, moved = 0;
    for (int trial = 0; trial < 40; ++trial) {
        // The path is cleared before the destination is read, so that an unchanged destination
        // afterwards means the picked point was dropped.
        enemy->agent->ResetPath();
        const glm::vec3 before = enemy->agent->GetDestination();
        machine->Wander();
        const glm::vec3 after = enemy->agent->GetDestination();
        if (after == before) {
            ++kept;
            continue;
        }
        ++moved;
        engine::NavMeshHit hit;
        // The ray reports true when an edge of the mesh blocks it, so false means a free straight
        // line from the enemy to its new point.
        EXPECT_FALSE(engine::NavMesh::Raycast(enemy->GetTransform().GetPosition(), after, hit)) << trial;
        EXPECT_LE(Flat(after, player->GetTransform().GetPosition()), 4.0f + 0.05f);
    }
    // Both outcomes must occur in the 40 trials; otherwise the test would pass without having seen
    // a dropped point or an accepted one.
    EXPECT_GT(kept, 0);
    EXPECT_GT(moved, 0);
}

TEST_F(TorqaMachineTest, OneSeedGivesTheSameRoamingPoints) {
    const auto points = [this] {
        // The seed is set inside the helper, so both runs draw from the same start of the random
        // sequence.
        GetEngine().GetRandom().SetSeed(99);
        std::vector<glm::vec3> out;
        for (int i = 0; i < 8; ++i)
            if (const auto p = TorqaMachine::RandomNavSphere({0.0f, 0.0f, 0.0f}, 4.0f, engine::NavMesh::ALL_AREAS))
                out.push_back(*p);
        return out;
    };
    const std::vector<glm::vec3> first = points();
    // All eight tries must find a point; two empty lists would be equal too and would prove
    // nothing.
    EXPECT_EQ(first.size(), 8u);
    EXPECT_EQ(points(), first);
    // Far off the mesh nothing is found.
    EXPECT_FALSE(TorqaMachine::RandomNavSphere({0.0f, 0.0f, 100.0f}, 4.0f, engine::NavMesh::ALL_AREAS));
}

/// With the game-server client connected, so that the enemy's agent walks.
class TorqaMachineNetTest : public TorqaMachineTest {};

TEST_F(TorqaMachineNetTest, ALowChargeEnemyRoamsCloseToThePlayer) {
    ConnectClient();
    machine->basicAttack->isReady = false;
    enemy->chargePowerServer = 47.0f;
    double far = 0.0;
    int picked = 0;
    glm::vec3 last = enemy->agent->GetDestination();
    for (int frame = 0; frame < 240; ++frame) {
        // Measured against the player's top where it stood when the point was picked.
        const glm::vec3 around = player->GetTransform().GetPosition();
        StepFrames(1);
        // A new destination is the sign of a new point. Frames in which the enemy is still walking
        // to the old one are skipped, because the player may have moved since it was picked.
        if (enemy->agent->GetDestination() == last) continue;
        last = enemy->agent->GetDestination();
        ++picked;
        far = std::max<double>(far, Flat(last, around));
    }
    EXPECT_GT(picked, 1);
    EXPECT_EQ(machine->STATE(), State::FLEE);
    EXPECT_LE(far, 4.0 + 0.05);
    // Points lie within 4 of the player, and the wider limit of 6 leaves room for the enemy still
    // being on its way to one.
    EXPECT_LT(Flat(enemy->GetTransform().GetPosition(), player->GetTransform().GetPosition()), 6.0f);
    EXPECT_TRUE(casts.empty());
}

TEST_F(TorqaMachineNetTest, AHealthyEnemyChasesAndStrikes) {
    ConnectClient();
    const float start = Flat(enemy->GetTransform().GetPosition(), player->GetTransform().GetPosition());
    ASSERT_TRUE(RunUntil([this] { return !casts.empty(); }, 5.0));
    EXPECT_EQ(casts.front().id, N_Constants::BASIC_ATTACK);
    // The first cast has to be the basic attack, and by then the enemy must have closed more than
    // 4 units, so it walked up to the player and did not strike from its starting place.
    EXPECT_LT(Flat(enemy->GetTransform().GetPosition(), player->GetTransform().GetPosition()), start - 4.0f);
}

} // namespace
