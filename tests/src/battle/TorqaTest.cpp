/*
 * Checks a battle top's stats, speed, timed effects, drive force, charge, damage visuals, nav
 * agent and skill casts by running it inside a simulated battle. Tests that need a fight call
 * StartBattle, which supplies player and enemy; others build a lone top with MakeTop. They change
 * state through the top's methods or by writing its fields directly, advance time with Step
 * (seconds) or StepFrames (frames), then read the result. Player and enemy share the gameplay
 * object, whose isGameplay and isPaused flags gate several behaviours, and the UIManager
 * singleton, through which the HUD is reached. The player carries index -1 and the enemy index 1,
 * and these choose the HP bar and the floating-text key.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "BattleFixture.h"
#include "battle/TorqaMachine.h"
#include "battle/TorqaModel.h"
#include "data/P_StageMultiplier.h"
#include "data/P_Torqa.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "control/GameManager.h"
#include "data/P_Skill.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/N_Constants.h"
#include "services/FloatingTextManager.h"
#include "ui/battle/TorqaStatUI.h"
#include "ui/battle/UiGameplay.h"
#include "ui/framework/UIManager.h"

namespace {

using battletest::BattleFixture;
using engine::Ref;

// Kept as plain ints because CheckEffect and the v field of N_Effect take ints, while the s field
// takes the enum itself.
constexpr int DISABLE = static_cast<int>(Enums::EFFECT_MODIFIER::DISABLE);
constexpr int MSPD = static_cast<int>(Enums::STAT_MODIFIER::MSPD);

// Builds a movement stun: DISABLE aimed at MSPD for the given seconds. executedOn is left at its
// default, which matters because AddEffect ignores an effect that already carries a stamp.
N_Effect Stun(float seconds) {
    N_Effect effect;
    effect.s = Enums::EFFECT_MODIFIER::DISABLE;
    effect.v = MSPD;
    effect.d = seconds;
    return effect;
}

class TorqaTest : public BattleFixture {
protected:
    /// The HUD with its HP numbers and low-health effect.
    Ref<UiGameplay> MakeHud() {
        // Builds only the parts the health tests read, and registers the HUD as a last step. Call
        // it before the health changes under test, since the labels are written when SetHealth
        // runs.
        Ref<engine::GameObject> go = engine::GameObject::Create("UiGameplay");
        Ref<UiGameplay> hud = go->AddComponent<UiGameplay>();
        const Ref<engine::Transform> under(go->GetTransform());
        // The pairs hold the addresses of the HUD's own fields, so assigning through stat fills
        // playerStat and enemyStat in place.
        for (auto [name, stat] : {std::pair{"PlayerStat", &hud->playerStat}, std::pair{"EnemyStat", &hud->enemyStat}}) {
            const Ref<engine::GameObject> bar = engine::GameObject::Create(name, under);
            *stat = bar->AddComponent<TorqaStatUI>();
            (*stat)->lblHP = engine::GameObject::Create("Hp", Ref<engine::Transform>(bar->GetTransform()))
                                 ->AddComponent<engine::Text>();
        }
        hud->DyngFx = engine::GameObject::Create("DyngFx", Ref<engine::Transform>(go->GetTransform()));
        // Starts hidden, so a test that later finds it active knows the top switched it on.
        hud->DyngFx->SetActive(false);
        // Tops are never handed this HUD directly; registering it here is what connects them to
        // it.
        UIManager::Instance()->gameplay = hud;
        return hud;
    }
};

// The two sides differ in who moves them. The player's body is dynamic because forces push it, and
// it carries an obstacle; the enemy's body is kinematic because its nav agent moves it, and it
// carries the machine that the player lacks.
TEST_F(TorqaTest, ActivationTakesTheStatsOfTheRecordAndGivesEachSideItsParts) {
    StartBattle();
    EXPECT_EQ(player->TorqaIndexInServer(), -1);
    EXPECT_TRUE(player->IsPlayer());
    EXPECT_EQ(enemy->TorqaIndexInServer(), 1);
    EXPECT_FLOAT_EQ(player->Health(), 1237.0f);
    EXPECT_FLOAT_EQ(player->baseHealth, 1237.0f);
    EXPECT_FLOAT_EQ(player->Speed(), 10.0f);
    EXPECT_FLOAT_EQ(player->rigidBody->mass, 14.0f);
    EXPECT_FLOAT_EQ(enemy->rigidBody->mass, 15.0f);
    EXPECT_FALSE(player->rigidBody->isKinematic);
    EXPECT_TRUE(enemy->rigidBody->isKinematic);
    EXPECT_EQ(enemy->rigidBody->collisionDetectionMode, engine::CollisionDetectionMode::CONTINUOUS_SPECULATIVE);
    EXPECT_FALSE(player->IsAgentActive());
    EXPECT_TRUE(enemy->IsAgentActive());
    EXPECT_TRUE(enemy->agent->IsOnNavMesh());
    // The agent takes its speed from the enemy's own record, 11, where the player's record gives
    // 10.
    EXPECT_FLOAT_EQ(enemy->agent->speed, 11.0f);
    EXPECT_TRUE(player->obs);
    EXPECT_FALSE(enemy->obs);
    EXPECT_TRUE(enemy->torqaMachine);
    EXPECT_FALSE(player->torqaMachine);
    // Both cracks hang under each top, hidden.
    for (const Ref<Torqa>& top : {player, enemy}) {
        ASSERT_TRUE(top->vfxCrack1 && top->vfxCrack2);
        EXPECT_FALSE(top->vfxCrack1->ActiveSelf());
        EXPECT_TRUE(top->vfxCrack2->GetTransform().IsChildOf(top->GetTransform()));
    }
    // A top activated again (the player's, for a later wave) keeps one obstacle and one pair of cracks.
    const Ref<engine::GameObject> crack = player->vfxCrack1;
    // Activating twice must reuse what the first call made. A second obstacle or a fresh pair of
    // cracks would pile up with each wave, so the count and the identity of the crack object are
    // both compared.
    player->Activate(PLAYER_ID, nullptr, TorqaType::Player, -1, enemy->GameObjectRef());
    EXPECT_EQ(player->GetGameObject().GetComponents<engine::NavMeshObstacle>().size(), 1u);
    EXPECT_EQ(player->vfxCrack1, crack);
}

// The mode picks the operation: 0 sets the value, 1 heals up to the full health, 2 damages down to
// 0, and other modes change nothing. Damage ignores the sign of the value, so 30 and -30 both take
// 100 to 70. For instance 250 of 300 healed by 500 stops at 300, and 20 damaged by 30 stops at 0.
TEST_F(TorqaTest, HealthIsSetHealedAndDamagedWithinTheFullHealth) {
    StartBattle();
    Ref<UiGameplay> hud = MakeHud();
    struct Case {
        float health, full;
        int value, mode;
        float expected;
    } cases[] = {
        {100, 300, 50, 0, 50},     {20, 300, -30, 2, 0},    {100, 300, 30, 2, 70},  {100, 300, -30, 2, 70},
        {100, 300, 50, 1, 150},    {250, 300, 500, 1, 300}, {300, 300, 1, 1, 300},  {100, 300, 5, 7, 100},
        {100, 300, 5, -1, 100},    {10.7f, 300, 0, 2, 10.7f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.health << "/" << c.full << " value " << c.value << " mode " << c.mode);
        // Written straight to the fields, so a row does not depend on the health the previous row
        // left behind.
        enemy->health = c.health;
        enemy->baseHealth = c.full;
        // Index 1 selects the enemy's bar. The health stays fractional while the label is cut to a
        // whole number: 10.7 damaged by 0 remains 10.7 and shows "10".
        enemy->SetHealth(1, c.value, c.mode);
        EXPECT_FLOAT_EQ(enemy->Health(), c.expected);
        // The HUD's HP number follows, as a whole number, on the bar the index names.
        EXPECT_EQ(hud->enemyStat->lblHP->text, std::to_string(static_cast<int>(c.expected)));
    }
    // Index -1 leads to the other bar, so the player's number changes through the same method.
    player->SetHealth(-1, 42, 0);
    EXPECT_EQ(hud->playerStat->lblHP->text, "42");
}

// A heal is capped at the current full health but must not pull down a value already above it.
// First 1990 + 100 = 2090 is capped at 2000; later 2500 + 10 stays at 2500 instead of dropping to
// 2000.
TEST_F(TorqaTest, AHealNeverLowersHealthThatTheServerRaised) {
    StartBattle();
    ASSERT_FLOAT_EQ(player->baseHealth, 1237.0f);  // the record's hp
    // B_HP moves the ceiling from the record's 1237 to 2000; without it the heal below would be
    // measured against the old ceiling.
    player->SetStat(static_cast<int>(Enums::STAT_MODIFIER::B_HP), 2000);
    player->SetStat(static_cast<int>(Enums::STAT_MODIFIER::HP), 1990);
    player->SetHealth(-1, 100, 1);
    EXPECT_FLOAT_EQ(player->Health(), 2000.0f);
    // Between the two answers the health may stand above the full health: a heal keeps it.
    player->SetStat(static_cast<int>(Enums::STAT_MODIFIER::HP), 2500);
    player->SetHealth(-1, 10, 1);
    EXPECT_FLOAT_EQ(player->Health(), 2500.0f);
}

// SetStat handles only some stats: CHARGE_RATE reaches the record and HP the health, whereas ATK
// leaves baseDamage at 93.
TEST_F(TorqaTest, StatsFromTheServerNeedTheRecord) {
    StartBattle();
    player->SetStat(static_cast<int>(Enums::STAT_MODIFIER::CHARGE_RATE), 30);
    EXPECT_EQ(player->PTorqa()->chargeRate, 30);
    player->SetStat(static_cast<int>(Enums::STAT_MODIFIER::ATK), 999);
    EXPECT_FLOAT_EQ(player->baseDamage, 93.0f);
    // With the record gone, SetStat returns without effect, so the health keeps its 1237 rather
    // than becoming 5.
    player->ptorqa.reset();
    player->SetStat(static_cast<int>(Enums::STAT_MODIFIER::HP), 5);
    EXPECT_FLOAT_EQ(player->Health(), 1237.0f);
}

// Two values are kept: a whole base and the actual speed. SetSpeed stores the whole part of a
// positive value as base and uses the value itself as speed, so 7.9 gives base 7 and speed 7.9.
// ModSpeed changes the base and then multiplies: base 10 plus 2 at multiplier 1.5 gives 12 x 1.5 =
// 18. It returns the change it made, which callers need in order to undo it.
TEST_F(TorqaTest, TheSpeedSetterKeepsAWholeBaseAndChangesAreMadeAgainstIt) {
    StartBattle();
    struct Case {
        const char* what;
        float multiplier, base;
        float set;        // NAN: ModSpeed(change) instead
        int change;
        float expectedBase, expectedSpeed;
        int expectedChange;
    } cases[] = {
        {"7.9 sets base 7", 1.0f, 10, 7.9f, 0, 7, 7.9f, 0},
        {"0 keeps the base", 1.0f, 10, 0.0f, 0, 10, 0, 0},
        {"below 0 keeps the base and stops", 1.0f, 10, -3.0f, 0, 10, 0, 0},
        {"+2 at 1.5", 1.5f, 10, NAN, 2, 12, 18, 2},
        {"-2 at 1.5", 1.5f, 12, NAN, -2, 10, 15, -2},
        {"down to exactly 0", 1.0f, 10, NAN, -10, 0, 0, -10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        enemy->speedMultiplier = c.multiplier;
        enemy->baseMovementSpeed = c.base;
        int made = 0;
        // NAN marks the rows that go through ModSpeed. It has to be tested with isnan because NAN
        // compares unequal even to itself.
        if (std::isnan(c.set)) made = enemy->ModSpeed(c.change);
        else enemy->SetSpeed(c.set);
        EXPECT_FLOAT_EQ(enemy->baseMovementSpeed, c.expectedBase);
        EXPECT_FLOAT_EQ(enemy->Speed(), c.expectedSpeed);
        EXPECT_EQ(made, c.expectedChange);
        // The agent follows, and the body keeps its height and rotation frozen.
        EXPECT_FLOAT_EQ(enemy->agent->speed, c.expectedSpeed);
        // Acceleration is kept equal to the speed, so an agent with speed 0 has no acceleration
        // left either.
        EXPECT_FLOAT_EQ(enemy->agent->acceleration, c.expectedSpeed);
        EXPECT_TRUE(engine::HasConstraint(enemy->rigidBody->constraints, engine::RigidbodyConstraints::FREEZE_POSITION_Y |
                                                                               engine::RigidbodyConstraints::FREEZE_ROTATION));
    }
}

// The base cannot go below 0, so asking for -12 on a base of 10 makes a change of only -10, and
// that is what is returned. Undoing with the returned value restores 10; undoing with the
// requested 12 would leave the top faster than before.
TEST_F(TorqaTest, ASlowDownBelowZeroStopsTheTopAndIsUndoneExactly) {
    StartBattle();
    player->SetSpeed(10);
    const int change = player->SetMovementSpeed(-12, 2, false);
    EXPECT_EQ(change, -10);
    EXPECT_FLOAT_EQ(player->Speed(), 0.0f);
    EXPECT_FLOAT_EQ(player->baseMovementSpeed, 0.0f);
    // The refresh recomputes the speed from the base, which is 0 here, so it cannot bring back the
    // 10 that is still owed.
    player->RefreshSpeed();  // a refresh during the slow-down keeps the top still
    EXPECT_FLOAT_EQ(player->Speed(), 0.0f);
    EXPECT_EQ(player->ModSpeed(-change), 10);
    EXPECT_FLOAT_EQ(player->baseMovementSpeed, 10.0f);
    EXPECT_FLOAT_EQ(player->Speed(), 10.0f);
}

// While the stun lasts the speed is held at 0, but the base can still be set. Once it has run out,
// the speed returns only when it is computed again: 9 x 1.5 = 13.5.
TEST_F(TorqaTest, AStunStopsTheTopUntilItRunsOut) {
    StartBattle();
    enemy->speedMultiplier = 1.5f;
    const N_Effect stun = Stun(2.0f);
    enemy->AddEffect(&stun);
    // Sets the base to 9 even though the top stands still. Losing this value would make the top
    // resume with its earlier speed.
    enemy->SetSpeed(9);
    EXPECT_FLOAT_EQ(enemy->Speed(), 0.0f);
    EXPECT_FLOAT_EQ(enemy->agent->speed, 0.0f);
    EXPECT_TRUE(enemy->agent->IsStopped());
    EXPECT_FLOAT_EQ(enemy->baseMovementSpeed, 9.0f);
    Step(1.0);
    enemy->RefreshSpeed();
    EXPECT_FLOAT_EQ(enemy->Speed(), 0.0f);
    // 1.0 + 1.1 = 2.1 seconds have now passed, just beyond the stun's 2, and the next refresh
    // finds no effect in force.
    Step(1.1);
    enemy->RefreshSpeed();
    EXPECT_FLOAT_EQ(enemy->Speed(), 13.5f);
    EXPECT_FLOAT_EQ(enemy->agent->speed, 13.5f);
}

// Entries are read in order and a later speed entry replaces an earlier one; they are not
// multiplied together, so 1.2 then 0.8 gives 0.8 and not 0.96. Without a speed entry, or with a
// null list, the multiplier becomes 1.
TEST_F(TorqaTest, TheStageMultiplierIsTheLastSpeedEntry) {
    auto entry = [](int stat, float value) {
        P_StageMultiplier m;
        m.nsm.s = stat;
        m.nsm.v = value;
        return m;
    };
    struct Case {
        const char* what;
        std::vector<P_StageMultiplier> entries;
        bool none;
        float expected;
    } cases[] = {
        {"MSPD then B_MSPD", {entry(3, 1.2f), entry(4, 0.8f)}, false, 0.8f},
        {"an ATK entry is ignored", {entry(3, 1.2f), entry(1, 2.0f)}, false, 1.2f},
        {"ATK alone", {entry(1, 2.0f)}, false, 1.0f},
        {"empty", {}, false, 1.0f},
        {"none", {}, true, 1.0f},
    };
    Ref<Torqa> top = MakeTop(ENEMY_ID, ENEMY_START);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A leftover value that no row expects, so the rows expecting 1.0 prove that the
        // multiplier is reset and not merely left alone.
        top->speedMultiplier = 5.0f;
        top->SetSpeedMultiplier(c.none ? nullptr : &c.entries);
        EXPECT_FLOAT_EQ(top->speedMultiplier, c.expected);
    }
}

// Slowing the game must not stretch an effect. At scale 0.5 a scaled clock would have counted just
// 1.55 of the 3.1 seconds stepped, and the 3-second stun would still be running at the end.
TEST_F(TorqaTest, AnEffectLastsItsDurationOnTheUnscaledClock) {
    StartBattle();
    StepFrames(1);
    for (float scale : {1.0f, 0.5f}) {
        SCOPED_TRACE(scale);
        engine::Time::SetTimeScale(scale);
        const N_Effect stun = Stun(3.0f);
        player->AddEffect(&stun);
        ASSERT_EQ(player->effects.size(), 1u);
        // The stun passed in is const, so the stamp goes on the stored copy. A value other than 0
        // marks the effect as applied.
        EXPECT_NE(player->effects[0].executedOn, 0);
        Step(2.9);
        EXPECT_TRUE(player->CheckEffect(DISABLE, MSPD));
        // Both the effect and the stat have to match: a movement stun does not count as a skill
        // stun.
        EXPECT_FALSE(player->CheckEffect(DISABLE, static_cast<int>(Enums::STAT_MODIFIER::SKILL)));
        Step(0.2);
        EXPECT_FALSE(player->CheckEffect(DISABLE, MSPD));
        // The check that found nothing also cleared the expired entry, which leaves the list empty
        // for the next time scale.
        EXPECT_TRUE(player->effects.empty());
    }
}

// Expired entries are removed lazily. A check that finds a running match returns early and removes
// nothing; one that finds none reaches the end of the list and drops what has expired.
TEST_F(TorqaTest, EffectsThatRanOutStayUntilACheckWalksTheWholeList) {
    StartBattle();
    const N_Effect shortOne = Stun(1.0f);
    N_Effect longOne;
    longOne.s = Enums::EFFECT_MODIFIER::DISABLE;
    longOne.v = static_cast<int>(Enums::STAT_MODIFIER::SKILL);
    longOne.d = 5.0f;
    player->AddEffect(&shortOne);
    player->AddEffect(&longOne);
    N_Effect stamped = Stun(9.0f);
    stamped.executedOn = 7;
    player->AddEffect(&stamped);  // already applied elsewhere: ignored
    player->AddEffect(nullptr);
    ASSERT_EQ(player->effects.size(), 2u);
    Step(2.0);
    // The 1-second stun has expired, yet the match on the 5-second effect ends this check first,
    // so both entries stay. The MSPD check that follows finds no match and removes the expired
    // one.
    EXPECT_TRUE(player->CheckEffect(DISABLE, static_cast<int>(Enums::STAT_MODIFIER::SKILL)));
    EXPECT_EQ(player->effects.size(), 2u);
    EXPECT_FALSE(player->CheckEffect(DISABLE, MSPD));
    EXPECT_EQ(player->effects.size(), 1u);
}

// A modifier of -1 flips its axis and 0 leaves it as it is. When one axis alone is in use its
// value is doubled; when both are in use they are taken unchanged. So (1, 0) yields 2 on x, and
// (0.5, -0.5) with both modifiers at -1 yields (-0.5, 0.5).
TEST_F(TorqaTest, TheJoystickDrivesThePlayerWithTheForceOfItsAxes) {
    StartBattle();
    // 1.5 x speed 10 x weight 14.
    const float k = 1.5f * 10.0f * 14.0f;
    struct Case {
        float h, v;
        int modifierH, modifierV;
        glm::vec3 expected;
    } cases[] = {
        {1, 0, 0, 0, {2, 0, 0}},       {0.7f, 0.7f, 0, 0, {0.7f, 0, 0.7f}}, {1, 0, -1, 0, {-2, 0, 0}},
        {0, 1, 0, 0, {0, 0, 2}},       {0, -1, 0, -1, {0, 0, 2}},           {0.5f, -0.5f, -1, -1, {-0.5f, 0, 0.5f}},
        {0, 0, 0, 0, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.h << "," << c.v << " modifiers " << c.modifierH << "," << c.modifierV);
        player->SetModifierMoveHorizontal(c.modifierH);
        player->SetModifierMoveVertical(c.modifierV);
        Joystick(c.h, c.v);
        StepFrames(1);
        const glm::vec3 force = player->DriveForce();
        // The vertical axis of the stick maps to z in the world and y stays without force. The
        // GetMove getters return the axis after flipping and doubling, not the raw input.
        EXPECT_NEAR(force.x, c.expected.x * k, 1e-3f);
        EXPECT_NEAR(force.y, 0.0f, 1e-6f);
        EXPECT_NEAR(force.z, c.expected.z * k, 1e-3f);
        EXPECT_FLOAT_EQ(player->GetMoveHorizontal(), c.expected.x);
        EXPECT_FLOAT_EQ(player->GetMoveVertical(), c.expected.z);
    }
}

// Guards against applying the drive once per rendered frame: the physics steps would then receive
// different amounts at 30 and 120 frames a second.
TEST_F(TorqaTest, TheDriveAddsTheSameForceAtThirtyAndAHundredAndTwentyFramesASecond) {
    // One top alone (no floor, no walls), without drag: the velocity it gains per physics step
    // is the force over its mass, whatever the frame rate.
    for (double fps : {30.0, 120.0}) {
        SCOPED_TRACE(fps);
        SetFrameLength(1.0 / fps);
        Ref<Torqa> top = MakeTop(PLAYER_ID, {0, 0, 0});
        top->Activate(PLAYER_ID, nullptr, TorqaType::Player, -1, {});
        top->rigidBody->drag = 0.0f;
        top->rigidBody->useGravity = false;
        // StartBattle is not called here, so the top is placed in the player's slot and play is
        // switched on by hand; the enemy's slot stays empty.
        gameplay->torqas = {top, {}};
        gameplay->isGameplay = true;
        Joystick(1, 0);
        // Lets the drive get going first, so the measurement below covers only steps in which the
        // force is steady.
        Step(0.1);
        engine::PhysicsWorld& world = *engine::PhysicsWorld::Current();
        const std::uint64_t from = world.StepCount();
        const float v0 = top->rigidBody->GetVelocity().x;
        Step(0.3);
        const std::uint64_t steps = world.StepCount() - from;
        // Makes sure there are enough steps for a meaningful average, and keeps the division below
        // away from zero.
        ASSERT_GT(steps, 10u);
        const float perStep = (top->rigidBody->GetVelocity().x - v0) / static_cast<float>(steps);
        // a = 2 x 1.5 x speed 10 x weight 14 / mass 14 = 30 m/s².
        EXPECT_NEAR(perStep, 30.0f * engine::Time::FixedDeltaTime(), 1e-3f);
        // Play ends before the top is destroyed, and one more frame lets the destruction take
        // place before the next frame rate builds its own top.
        gameplay->isGameplay = false;
        engine::Destroy(top->GetGameObject());
        StepFrames(1);
    }
}

// Fifty frames of 0.02 s make one second. From 60 at a rate of 30 the charge reaches 90, which is
// 0.75 of the maximum of 120, and the model's rotTime follows as 0.75 x 35 = 26.25. After another
// second it is full, and a third second must not push it past 120 or the spin past 35.
TEST_F(TorqaTest, ChargeFillsAtItsRateAndSpinsTheModel) {
    StartBattle();
    SetFrameLength(0.02);
    player->SetStat(static_cast<int>(Enums::STAT_MODIFIER::CHARGE_RATE), 30);
    player->chargePowerServer = 60;
    StepFrames(50);
    EXPECT_NEAR(player->Charge(), 90.0f, 1e-3f);
    EXPECT_NEAR(player->ChargePercentage(), 0.75f, 1e-5f);
    EXPECT_NEAR(player->model->rotTime, 26.25f, 1e-3f);
    StepFrames(50);
    EXPECT_NEAR(player->Charge(), 120.0f, 1e-3f);
    StepFrames(50);
    EXPECT_FLOAT_EQ(player->Charge(), 120.0f);
    EXPECT_FLOAT_EQ(player->model->rotTime, 35.0f);
    // Every top charges; an enemy at its record's rate of 6.
    enemy->chargePowerServer = 0;
    StepFrames(50);
    EXPECT_NEAR(enemy->Charge(), 6.0f, 1e-3f);
}

// The thresholds include their own value: first crack at 50% or less, second at 30% or less,
// low-health effect at 20% or less. A full health of 0 counts as no health data, so the percentage
// is 0 without a division, yet nothing is shown. The last row checks that the visuals also
// disappear again when the health is back.
TEST_F(TorqaTest, CracksAndTheLowHealthEffectFollowTheHealth) {
    StartBattle();
    Ref<UiGameplay> hud = MakeHud();
    struct Case {
        float health, full;
        bool first, second, lowHealth;
    } cases[] = {
        {51, 100, false, false, false}, {50, 100, true, false, false}, {31, 100, true, false, false},
        {30, 100, true, true, false},   {21, 100, true, true, false},  {20, 100, true, true, true},
        {0, 100, true, true, true},     {0, 0, false, false, false},   {10, 0, false, false, false},
        {100, 100, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.health << " of " << c.full);
        player->health = c.health;
        player->baseHealth = c.full;
        // The visuals are updated during a frame and not by the field writes above, so one frame
        // has to pass before they are read.
        StepFrames(1);
        EXPECT_EQ(player->vfxCrack1->ActiveSelf(), c.first);
        EXPECT_EQ(player->vfxCrack2->ActiveSelf(), c.second);
        EXPECT_EQ(hud->DyngFx->ActiveSelf(), c.lowHealth);
        EXPECT_FLOAT_EQ(player->HealthPercentage(), c.full > 0 ? c.health / c.full : 0.0f);
    }
}

// The enemy is moved so that it lies along x from the player; after one frame the player's forward
// must point there, with no tilt up or down.
TEST_F(TorqaTest, ATopFacesItsTargetAtItsOwnHeight) {
    StartBattle();
    enemy->GetTransform().SetPosition({3, 0, -4});
    StepFrames(1);
    const glm::vec3 forward = player->GetTransform().Forward();
    EXPECT_NEAR(forward.x, 1.0f, 1e-4f);
    EXPECT_NEAR(forward.y, 0.0f, 1e-4f);
}

// SetAsDisplay turns a top into a plain showpiece. The fixed rotTime of 3 compares with the 35 of
// a fully charged top in battle.
TEST_F(TorqaTest, ADisplayModelHasNoBodyNoContactsAndSpinsSlowly) {
    Ref<Torqa> top = MakeTop(PLAYER_ID, {0, 0, 0});
    top->SetAsDisplay();
    StepFrames(1);
    EXPECT_FALSE(top->GetGameObject().GetComponent<engine::Rigidbody>());
    EXPECT_FALSE(top->GetRigibody());
    // Passing true includes inactive children. The emptiness check matters because the loop below
    // would pass without testing anything if no collider were found.
    const auto colliders = top->GetGameObject().GetComponentsInChildren<engine::Collider>(true);
    ASSERT_FALSE(colliders.empty());
    for (const Ref<engine::Collider>& collider : colliders) EXPECT_FALSE(collider->IsEnabled());
    EXPECT_FALSE(top->battleFx->ActiveSelf());
    EXPECT_FALSE(top->IsAgentActive());
    EXPECT_FLOAT_EQ(top->model->rotTime, 3.0f);
}

// The tops are set moving first and the stick stays pushed afterwards, so positions that are
// exactly equal one second later show that neither leftover velocity nor new drive gets through.
TEST_F(TorqaTest, StopTorqaFreezesBothTops) {
    StartBattle();
    Joystick(0, 1);
    Step(0.5);
    for (const Ref<Torqa>& top : {player, enemy}) top->StopTorqa();
    EXPECT_FALSE(enemy->IsAgentActive());
    EXPECT_FALSE(enemy->torqaMachine->IsEnabled());
    const glm::vec3 p = player->GetTransform().GetPosition(), e = enemy->GetTransform().GetPosition();
    Step(1.0);
    for (const Ref<Torqa>& top : {player, enemy})
        EXPECT_EQ(top->rigidBody->constraints, engine::RigidbodyConstraints::FREEZE_ALL);
    EXPECT_EQ(player->GetTransform().GetPosition(), p);
    EXPECT_EQ(enemy->GetTransform().GetPosition(), e);
}

// With the agent destroyed, the setters must return quietly and the getters answer 0 or false
// instead of reaching through an empty reference.
TEST_F(TorqaTest, TheAgentHelpersDoNothingWithoutAnAgent) {
    Ref<Torqa> top = MakeTop(PLAYER_ID, {0, 0, 0});
    engine::Destroy(top->agent);
    StepFrames(1);
    top->SetAgentEnabled(true);
    top->SetAgentSpeed(5);
    top->SetAgentDestination({1, 0, 1});
    EXPECT_FALSE(top->IsAgentActive());
    EXPECT_FLOAT_EQ(top->GetAgentRemainingDistance(), 0.0f);
    EXPECT_FLOAT_EQ(top->GetAgentAngularSpeed(), 0.0f);
}

// Agent and physics must not both move the same body. Enabling the agent makes the body kinematic
// and turns off the player's own obstacle, which would otherwise block the agent standing in it;
// disabling the agent gives the body back to physics.
TEST_F(TorqaTest, WhileItsAgentCarriesThePlayerItsBodyIsKinematic) {
    StartBattle();
    player->SetAgentEnabled(true);
    EXPECT_TRUE(player->IsAgentActive());
    EXPECT_TRUE(player->agent->IsOnNavMesh());
    EXPECT_TRUE(player->rigidBody->isKinematic);
    EXPECT_FALSE(player->obs->IsEnabled());
    player->SetAgentDestination({0, 0, 0});
    Step(1.0);
    EXPECT_LT(glm::length(player->GetTransform().GetPosition()), 3.0f);
    player->SetAgentEnabled(false);
    EXPECT_FALSE(player->rigidBody->isKinematic);
}

// Mode 1 speeds up and mode 2 slows down, both returning the change made. Mode 0 is a
// recalculation: with value 0 it floats the stun word, with another value nothing. Outside play
// the speed still changes but no word appears.
TEST_F(TorqaTest, ASpeedChangeFloatsItsWordOnlyInPlay) {
    StartBattle();
    // Words are queued under the top's index plus an offset, which keeps them apart from the texts
    // queued under the plain index.
    const int words = 1 + FloatingTextManager::WORD_KEY_OFFSET;   // the enemy's words
    const Ref<FloatingTextManager> texts = FloatingTextManager::Instance();
    struct Case {
        const char* what;
        int value, mode;
        bool inPlay, useText;
        std::size_t floated;
        int change;
    } cases[] = {
        {"speed up", 2, 1, true, true, 1, 2},     {"slow down", -2, 2, true, true, 1, -2},
        {"a stun", 0, 0, true, true, 1, 0},       {"a refresh", 3, 0, true, true, 0, 0},
        {"no text asked", 2, 1, true, false, 0, 2}, {"another mode", 2, 5, true, true, 0, 0},
        {"outside play", 2, 1, false, true, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gameplay->isGameplay = c.inPlay;
        const std::size_t before = texts->Pending(words);
        EXPECT_EQ(enemy->SetMovementSpeed(c.value, c.mode, c.useText), c.change);
        EXPECT_EQ(texts->Pending(words) - before, c.floated);
        // Takes the change back, so the next row starts from the same base.
        enemy->ModSpeed(-c.change);
    }
    gameplay->isGameplay = true;
    // Index 0 belongs to neither side, so ShowFloating finds no top to attach the word to and the
    // queue for that key stays empty.
    enemy->torqaIndexInServer = 0;   // no top carries index 0
    enemy->ShowFloating("lbl_float_stun", 6);
    EXPECT_EQ(texts->Pending(FloatingTextManager::WORD_KEY_OFFSET), 0u);
}

// A cast needs a ready skill, a battle that is not paused and no skill stun. Of the seven attempts
// three go through: the enemy's first attack, its attack after the pause, and the player's skill
// once the stun has ended.
TEST_F(TorqaTest, SkillsAreCastWhileReadyAndNotDisabled) {
    StartBattle();
    // Only the casts asked for here.
    enemy->torqaMachine->SetEnabled(false);
    std::vector<std::string> casts;
    // The callback is given a plain pointer to the list and writes one line per cast: index, skill
    // id, command number.
    std::vector<std::string>* sink = &casts;
    gameplay->onGameplaySkill = engine::Action<int, const std::string&, Enums::SKILL_COMMAND>::Unowned(
        [sink](int index, const std::string& skill, Enums::SKILL_COMMAND command) {
            sink->push_back(std::to_string(index) + " " + skill + " " + std::to_string(static_cast<int>(command)));
        });
    enemy->BasicAttack();
    enemy->BasicAttack();   // not ready again yet
    // Makes the attack ready before the pause. The attempt refused during the pause must not use
    // that readiness up, or the one after it would fail as well.
    gameplay->SkillReady(N_Constants::BASIC_ATTACK, 1);
    gameplay->isPaused = true;
    enemy->BasicAttack();
    gameplay->isPaused = false;
    enemy->BasicAttack();
    N_Effect muted;
    muted.s = Enums::EFFECT_MODIFIER::DISABLE;
    muted.v = static_cast<int>(Enums::STAT_MODIFIER::SKILL);
    muted.d = 1.0f;
    player->AddEffect(&muted);
    player->UseSkill("SH001");
    // The skill stun lasts 1 second, so 1.1 seconds later the same call that was ignored above
    // goes through.
    Step(1.1);
    player->UseSkill("SH001");
    player->UseSkill("SH999");   // not a skill of the top
    EXPECT_EQ(casts, (std::vector<std::string>{"1 SH043 3", "1 SH043 3", "-1 SH001 3"}));
    EXPECT_FALSE(player->GetSkillByID("SH001")->isReady);
}

// The skill is marked ready as soon as the use is confirmed; it is the button that holds the
// player back until the countdown of the cooldown has ended.
TEST_F(TorqaTest, AConfirmedBasicAttackRunsTheButtonsCountdownAndReadiesTheAttack) {
    StartBattle();
    Ref<engine::GameObject> go = engine::GameObject::Create("UiGameplay");
    Ref<UiGameplay> hud = go->AddComponent<UiGameplay>();
    const Ref<engine::Transform> under(go->GetTransform());
    hud->basicAttackButton = engine::RectTransform::CreateObject("BasicAttack", under)->AddComponent<engine::Button>();
    hud->basicAttackIcon = engine::RectTransform::CreateObject("Icon", under)->AddComponent<engine::Image>();
    hud->basicAttackCollDownLabel = engine::RectTransform::CreateObject("Cooldown", under)->AddComponent<engine::Text>();
    Ref<engine::GameObject> front = engine::RectTransform::CreateObject("Front", under);
    hud->frontBasicAttack = front->GetComponent<engine::RectTransform>();
    UIManager::Instance()->gameplay = hud;
    const std::shared_ptr<P_Skill> basic = player->GetSkillByID(N_Constants::BASIC_ATTACK);
    ASSERT_TRUE(basic);
    // Cleared first, so that finding it true later can only come from BasicAttackUsed.
    basic->isReady = false;
    basic->cooldown = 2;
    player->BasicAttackUsed();
    EXPECT_TRUE(basic->isReady);
    EXPECT_FALSE(hud->basicAttackButton->interactable);
    EXPECT_EQ(hud->basicAttackIcon->color, engine::Color::FromBytes(50, 50, 50, 255));
    EXPECT_EQ(hud->basicAttackCollDownLabel->text, "2.0");
    SetFrameLength(0.02);
    StepFrames(10);
    EXPECT_GT(std::abs(glm::eulerAngles(front->GetTransform().localRotation).z), 0.5f);  // the front turns
    // Together with the 10 frames above this makes 25 x 0.02 = 0.5 seconds, so 2.0 has gone down
    // to 1.5. Another 80 frames bring the total to 2.1 seconds, past the end.
    StepFrames(15);
    EXPECT_EQ(hud->basicAttackCollDownLabel->text, "1.5");
    StepFrames(80);
    EXPECT_EQ(hud->basicAttackCollDownLabel->text, "");
    EXPECT_TRUE(hud->basicAttackButton->interactable);
    EXPECT_EQ(hud->basicAttackIcon->color, engine::Color::White());
}

// The routine waits for the given 0.5 seconds, then disables the agent and puts its speed back to
// the top's own 10. At 0.4 seconds the agent is still active, at 0.6 it is not.
TEST_F(TorqaTest, TheEndOfASkillMovementPutsThePlayersAgentAwayAndItsSpeedBack) {
    StartBattle();
    player->SetAgentEnabled(true);
    player->SetLerpToPositionNavmesh(50);
    GameManager::Instance()->StartRoutine(Torqa::EndBasicAttack(player, 0.5f));
    Step(0.4);
    EXPECT_TRUE(player->IsAgentActive());
    Step(0.2);
    EXPECT_FALSE(player->IsAgentActive());
    EXPECT_FLOAT_EQ(player->agent->speed, 10.0f);
    // Outside play the steps do nothing.
    player->SetAgentEnabled(true);
    GameManager::Instance()->StartRoutine(Torqa::EndBasicAttack(player, 0.5f));
    // Play ends while the routine is still waiting. It checks the flag after the wait, so the
    // agent stays enabled.
    gameplay->isGameplay = false;
    Step(0.6);
    EXPECT_TRUE(player->IsAgentActive());
}

} // namespace
