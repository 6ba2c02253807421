/*
 * Feeds hand-built stat and effect results to the skill manager in a running battle and checks
 * what reaches the tops, the HUD, the floating texts and the network log. Index -1 stands for the
 * player's top and 1 for the enemy's, both as target and as actor. A result takes hold only as
 * time is stepped, so the order is cast, step, then look. Tests that loop over cases stay in one
 * battle and first put back what an earlier case may have changed. The last two tests go further:
 * one hashes a whole fight to show that it repeats, the other counts coloured pixels in rendered
 * images.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "BattleFlowFixture.h"
#include "battle/ParticleSkill.h"
#include "battle/SkillManager.h"
#include "battle/SpawnManager.h"
#include "battle/TorqaMachine.h"
#include "battle/Vovozuv.h"
#include "data/DataViewManager.h"
#include "data/P_Skill.h"
#include "data/P_Torqa.h"
#include "data/X_DatabaseManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/device/Screen.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraSnapshot.h"
#include "engine/render/MaterialResource.h"
#include "engine/render/MeshRenderer.h"
#include "foundation/SLogger.h"
#include "net/X_Client.h"
#include "services/FloatingTextManager.h"
#include "ui/battle/UiGameplay.h"
#include "ui/torqa/Torqa3DView.h"

namespace {

using battletest::BattleFlowFixture;
using engine::Ref;
using STAT = Enums::STAT_MODIFIER;
using EFFECT = Enums::EFFECT_MODIFIER;
using TextType = FloatingTextManager::TextType;

/// A skill step without a delay, of the skill "SH001".
constexpr const char* DETAIL = "SD001";
/// A step of another skill ("SH004"), also without a delay.
constexpr const char* OTHER_DETAIL = "SD005";

/// A stat or effect entry of a skill result.
template <class Entry, class Kind>
Entry Result(Kind kind, int value, float duration, int target, int actor, const char* detail) {
    // Stats and effects share these field names, so one template fills both. Entry appears only in
    // the return type and has to be named by the caller, while Kind is deduced. Tests that depend
    // on further fields, such as f, b, ic, eb or dh, set them on the returned entry before casting
    // it.
    Entry entry;
    entry.v = value;
    entry.s = kind;
    entry.d = duration;
    entry.sdi = detail;
    entry.it = target;
    entry.ia = actor;
    return entry;
}

// The actor defaults to the player here but to the enemy in Effect, so leaving it out means a
// different caster in the two helpers.
N_Stat Stat(STAT kind, int value, float duration, int target, int actor = -1, const char* detail = DETAIL) {
    return Result<N_Stat>(kind, value, duration, target, actor, detail);
}

N_Effect Effect(EFFECT kind, int value, float duration, int target, int actor = 1, const char* detail = DETAIL) {
    return Result<N_Effect>(kind, value, duration, target, actor, detail);
}

/// Skill results applied to two tops in play, the HUD shown.
class SkillManagerTest : public BattleFlowFixture {
protected:
    void SetUp() override {
        BattleFlowFixture::SetUp();
        // A failed ASSERT inside the base SetUp only leaves that function, so the failure has to
        // be asked for here before the scene is used.
        if (HasFatalFailure()) return;
        Begin();
    }

    /// The two tops in play on the prepared scene, the enemy behaviour off, floating texts heard.
    void Begin() {
        // Has to come first, as the lines below use the tops and the HUD. Begin is also called by
        // the test that restarts the engine, so it must work on a freshly prepared scene and hook
        // up its listener again.
        StartWithStillEnemy();
        if (HasFatalFailure()) return;
        hud->GetGameObject().SetActive(true);
        hud->SetData(player->PTorqa(), enemy->PTorqa());
        // The listener keeps this plain address and owns nothing, so the vector has to stay in
        // place for as long as texts can be released. A fixture member does that for the length of
        // a test.
        std::vector<FloatingTextManager::ReleasedText>* out = &floated;
        FloatingTextManager::Instance()->onTextReleased.Add(
            engine::Action<const FloatingTextManager::ReleasedText&>::Unowned(
                [out](const FloatingTextManager::ReleasedText& released) { out->push_back(released); }));
        StepFrames(1);
    }

    // Hands over the address of the caller's entry, which is often a temporary. Tests step time
    // only after it is gone, so the manager has to take what it needs before the call returns.
    void Cast(const N_Stat& stat) { skills->CastSkillStatsModifier(&stat); }
    void Cast(const N_Effect& effect) { skills->CastSkillEffectModifier(&effect); }

    /// Skill effect objects on a top.
    static std::size_t EffectObjects(const Torqa& top) {
        return top.GetGameObject().GetComponentsInChildren<ParticleSkill>(true).size();
    }
    // Looks through what was released since the last clear, not just at the newest text. A loop
    // over cases therefore clears the list first, or a text of the case before would count.
    bool Floated(TextType kind) const {
        return std::any_of(floated.begin(), floated.end(), [kind](const auto& released) { return released.type == kind; });
    }
    /// Gives the skill step `detail` a delay of `seconds`.
    void SetDelay(const char* detail, int seconds) {
        EditRow(X_Client::DatabaseManager()->tables.pSkillDetails, detail, [&](P_SkillDetail& step) { step.delay = seconds; });
    }
    /// Game-server requests written to the network log whose text contains `needle`.
    std::size_t Requests(const std::string& needle) {
        // Counts from the last clearing of the log. Both texts must occur in the same entry, so a
        // needle in some other log line does not count.
        std::size_t n = 0;
        for (const engine::LogEntry& entry : GetEngine().GetLog().Entries())
            if (entry.text.find("NETWORK(OUT)") != std::string::npos && entry.text.find(needle) != std::string::npos) ++n;
        return n;
    }

    /// Four seconds of a fight: the enemy behaviour on, a companion beside the player, the
    /// joystick scripted, and every cast answered at once with a speed stat on the caster and a
    /// scale on the other top. The hash covers every body, the companion, both scales and the
    /// order of the casts.
    std::uint64_t Fight() {
        // StartWithStillEnemy left this off; the fight needs an enemy that acts on its own.
        enemy->torqaMachine->SetEnabled(true);
        SpawnManager::Instance()->InstatiateVovozuv(Ref<engine::Transform>(player->GetTransform()),
                                                    Ref<engine::Transform>(enemy->GetTransform()), -1, "VD003");
        // One cast as the gameplay reported it: the index of the caster and the id of the skill.
        struct Heard {
            int index;
            std::string id;
        };
        std::vector<Heard> casts;
        std::vector<Heard>* out = &casts;
        // The handler only records. The frame loop gives the answers, so a cast heard while a
        // frame is stepped is answered before the next one.
        gameplay->SetOnGameplaySkill(engine::Action<int, const std::string&, Enums::SKILL_COMMAND>::Unowned(
            [out](int index, const std::string& id, Enums::SKILL_COMMAND) { out->push_back({index, id}); }));
        // Bytes go in by xor followed by a multiplication, so their order matters: the same casts
        // in another order lead to a different hash.
        std::uint64_t hash = 1469598103934665603ull;
        auto mix = [&hash](const void* bytes, std::size_t size) {
            for (std::size_t i = 0; i < size; ++i) hash = (hash ^ static_cast<const unsigned char*>(bytes)[i]) * 1099511628211ull;
        };
        std::size_t answered = 0;
        // 240 frames for four seconds are 60 a second. The stick points straight ahead for the
        // first two seconds, then right and half back for the other two.
        for (int frame = 0; frame < 240; ++frame) {
            Joystick(frame < 120 ? 0.0f : 1.0f, frame < 120 ? 1.0f : -0.5f);
            // The companion uses its skill after one second, is made ready at 2.5 s and uses it
            // again ten frames later, which puts its casts at fixed frames in both runs.
            if (frame == 60 && player->vovozuv) player->vovozuv->UseSkill();
            if (frame == 150 && player->vovozuv) player->vovozuv->SkillReady();
            if (frame == 160 && player->vovozuv) player->vovozuv->UseSkill();
            // The counter lives outside the frame loop, so a cast is answered once and never
            // again. Going by index stays valid if the vector grows in the meantime.
            for (; answered < casts.size(); ++answered) {
                const int actor = casts[answered].index;
                const int other = actor == -1 ? 1 : -1;
                Cast(Stat(STAT::MSPD, 2, 1.0f, actor, actor));
                N_Effect scale = Effect(EFFECT::TRANSFORM, static_cast<int>(STAT::SCALE), 0.5f, other, actor);
                // The factor cycles through 1.0, 1.1, 1.2 and 1.3. The sixth cast, with answered
                // at 5, gives 5 % 4 = 1 and so 1.1.
                scale.f = 1.0f + 0.1f * static_cast<float>(answered % 4);
                Cast(scale);
                mix(&actor, sizeof actor);
                mix(casts[answered].id.data(), casts[answered].id.size());
            }
            StepFrames(1);
        }
        // Two fights in which hardly anything was cast would match too easily, so a minimum of
        // three is asked for.
        EXPECT_GE(casts.size(), 3u);
        const std::uint64_t bodies = engine::PhysicsWorld::Current()->StateHash();
        mix(&bodies, sizeof bodies);
        for (const Ref<Torqa>& top : {player, enemy}) {
            const glm::vec3 scale = top->GetTransform().localScale;
            mix(&scale, sizeof scale);
        }
        // A lost companion would just leave its position out of the hash, and two runs that both
        // lost it could still agree. The check makes that a failure.
        EXPECT_TRUE(player->vovozuv);
        if (player->vovozuv) {
            const glm::vec3 at = player->vovozuv->GetTransform().GetPosition();
            mix(&at, sizeof at);
        }
        return hash;
    }

    std::vector<FloatingTextManager::ReleasedText> floated;
    /// Floating texts are released a moment after they are asked for.
    static constexpr double TEXT_SECONDS = 0.5;
};

// ---- stat changes

TEST_F(SkillManagerTest, StatChainsStartOneAFrame) {
    enemy->health = 50.0f;
    // The three results are cast within one frame, so spreading them over several frames is up to
    // the manager.
    for (int i = 0; i < 3; ++i) Cast(Stat(STAT::HP, 1, 0.0f, 1));
    std::vector<float> health;
    for (int frame = 0; frame < 5; ++frame) {
        StepFrames(1);
        health.push_back(enemy->Health());
    }
    // Each chain starts a frame after the one before and applies after its own (zero) delay.
    EXPECT_EQ(health.back(), 53.0f);
    // Neighbouring samples are compared: 50, 51, 52, 53 gives three changes, while two results in
    // one frame would give only two. The first sample must still be 50, since a change in the
    // first frame has nothing before it to differ from.
    std::vector<float> steps;
    for (std::size_t i = 1; i < health.size(); ++i)
        if (health[i] != health[i - 1]) steps.push_back(health[i]);
    EXPECT_EQ(steps.size(), 3u) << "one change a frame";
    EXPECT_TRUE(skills->stepQueue.empty());
}

// A change of base speed is taken back when its duration is over, and a duration of 0 makes it
// last. With value 2 for 3 s the speed is 2 higher at 0.5 s and back at 3.7 s; with duration 0 it
// is still 2 higher at 3.7 s.
TEST_F(SkillManagerTest, SpeedChangesAndTheirReversal) {
    struct Case {
        int value;
        float duration;
        float during;   // base speed change while it lasts
        float after;    // and after the duration
        TextType text;
        bool icon;
    };
    // The value 0 leaves the speed as it is but still floats SpeedDown and shows an icon. The
    // change without a duration gets its text but no icon.
    const Case cases[] = {
        {2, 3.0f, 2.0f, 0.0f, TextType::SpeedUp, true},
        {0, 3.0f, 0.0f, 0.0f, TextType::SpeedDown, true},
        {2, 0.0f, 2.0f, 2.0f, TextType::SpeedUp, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " for " << c.duration);
        floated.clear();
        hud->ClearBuffs();
        // Puts the speed back to the top's data value before the base is read, so a case measures
        // from its own start and not from what an earlier one left.
        player->SetSpeed(static_cast<float>(player->PTorqa()->movementSpeed));
        const float base = player->baseMovementSpeed;
        Cast(Stat(STAT::MSPD, c.value, c.duration, -1));
        Step(TEXT_SECONDS);
        EXPECT_EQ(player->baseMovementSpeed, base + c.during);
        EXPECT_TRUE(Floated(c.text));
        EXPECT_EQ(hud->ShownBuffs(true).size(), c.icon ? 1u : 0u);
        Step(3.2);
        EXPECT_EQ(player->baseMovementSpeed, base + c.after);
    }
}

// Health stops at 0: 40 damage on 30 leaves 0, not -10. The sign of a damage value does not turn
// it into healing, as -40 on 70 leaves 30; it only picks the other icon.
TEST_F(SkillManagerTest, HealthStatsHealAndDamage) {
    struct Case {
        STAT kind;
        int value;
        float start;
        float health;
        TextType text;
        const char* icon;
    };
    const Case cases[] = {
        {STAT::HP, 25, 100.0f, 125.0f, TextType::Heal, "stats_HoT"},
        {STAT::DAMAGE, 40, 30.0f, 0.0f, TextType::DealDamage, "stats_dmg_up"},
        {STAT::DAMAGE, -40, 70.0f, 30.0f, TextType::DealDamage, "stats_dmg_down"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.kind) << " " << c.value);
        floated.clear();
        hud->ClearBuffs();
        enemy->health = c.start;
        // The duration 0 still shows the icon for 1 s.
        Cast(Stat(c.kind, c.value, 0.0f, 1));
        // Half a second is late enough for the text and early enough for the one-second icon. The
        // further second below takes the time to 1.5 s, when the icon must be gone.
        Step(TEXT_SECONDS);
        EXPECT_EQ(enemy->Health(), c.health);
        EXPECT_TRUE(Floated(c.text));
        EXPECT_EQ(hud->ShownBuffs(false), std::vector<std::string>{c.icon});
        Step(1.0);
        EXPECT_TRUE(hud->ShownBuffs(false).empty());
    }
}

TEST_F(SkillManagerTest, EachResultPlacesOneEffectObjectPerSkillAndActor) {
    // The player is both actor and target, so the object belongs on the player's own top.
    Cast(Stat(STAT::ARMOR, 5, 2.0f, -1, -1));
    Step(TEXT_SECONDS);
    ASSERT_EQ(EffectObjects(*player), 1u);
    const Ref<ParticleSkill> placed = player->GetGameObject().GetComponentInChildren<ParticleSkill>(true);
    EXPECT_EQ(placed->pSkill->id, "SH001");
    EXPECT_EQ(placed->actor, player);
    // The object's target is the top opposite the actor, even though the result was aimed at the
    // actor itself, as indexTarget still says below.
    EXPECT_EQ(placed->target, enemy);
    EXPECT_EQ(placed->value, 5);
    EXPECT_EQ(placed->s, static_cast<int>(STAT::ARMOR));
    EXPECT_EQ(placed->skillDetailId, DETAIL);
    EXPECT_EQ(placed->indexActor, -1);
    EXPECT_EQ(placed->indexTarget, -1);
    EXPECT_TRUE(Floated(TextType::ArmorUp));
    // The same skill again adds none; another skill adds its own.
    Cast(Stat(STAT::ATK, 5, 2.0f, -1, -1));
    // Only the step differs from the call above. It belongs to another skill, and that is what
    // brings the second object.
    Cast(Stat(STAT::ATK, 5, 2.0f, -1, -1, OTHER_DETAIL));
    Step(TEXT_SECONDS);
    EXPECT_EQ(EffectObjects(*player), 2u);
    EXPECT_TRUE(Floated(TextType::AttackUp));
    // An actor that is neither top: the change applies, no effect object.
    enemy->health = 10.0f;
    Cast(Stat(STAT::HP, 5, 0.0f, 1, 7));
    Step(0.2);
    EXPECT_EQ(enemy->Health(), 15.0f);
    EXPECT_EQ(EffectObjects(*enemy), 0u);
}

// The delay of 1 s opens a gap between cast and effect. At 0.5 s nothing has applied yet; the
// enemy is then destroyed, and at 1.5 s both results come due without a target.
TEST_F(SkillManagerTest, ATargetDestroyedDuringTheDelayIsLeftAlone) {
    SetDelay(DETAIL, 1);
    enemy->health = 50.0f;
    Cast(Stat(STAT::HP, 5, 0.0f, 1, 1));
    Cast(Effect(EFFECT::INVINCIBLE, 1, 2.0f, 1, 1));
    Step(0.5);
    EXPECT_EQ(enemy->Health(), 50.0f);
    EXPECT_FALSE(enemy->isInvincible);
    engine::Destroy(enemy->GameObjectRef());
    Step(1.0);
    // The enemy reference is not read again after the destruction, so the HUD is what shows that
    // neither result went on.
    EXPECT_TRUE(hud->ShownBuffs(false).empty());
}

// Here the caster is the player, who is still there when the delay ends. The checks on the
// player's top make sure that the effect does not fall back on its caster.
TEST_F(SkillManagerTest, AnEffectOnATopGoneDuringItsDelayDoesNothing) {
    SetDelay(DETAIL, 1);
    N_Effect effect = Effect(EFFECT::GHOST, 0, 2.0f, 1, -1);
    Cast(effect);
    Step(0.5);
    EXPECT_FALSE(enemy->isGhost);
    engine::Destroy(enemy->GameObjectRef());
    Step(1.0);
    // Nothing recorded or shown, and no effect object on the player's top either.
    EXPECT_FALSE(player->isGhost);
    EXPECT_TRUE(player->effects.empty());
    EXPECT_EQ(EffectObjects(*player), 0u);
    EXPECT_TRUE(hud->ShownBuffs(false).empty());
    EXPECT_TRUE(hud->ShownBuffs(true).empty());
}

// ---- effects

TEST_F(SkillManagerTest, EffectKindsRecordAndAct) {
    struct Case {
        EFFECT kind;
        int value;
        float f;
        float duration;
        glm::vec3 scale;
        bool hidden;
    };
    // For a TRANSFORM the value picks what happens: SCALE uses f as the factor and POSITION hides
    // the top for the duration. The value 99 and a SUMMON change neither scale nor visibility, yet
    // they are recorded like the others.
    const Case cases[] = {
        {EFFECT::TRANSFORM, static_cast<int>(STAT::SCALE), 2.0f, 0.0f, glm::vec3(2.0f), false},
        {EFFECT::TRANSFORM, static_cast<int>(STAT::POSITION), 3.0f, 0.5f, glm::vec3(1.0f), true},
        {EFFECT::TRANSFORM, 99, 2.0f, 0.5f, glm::vec3(1.0f), false},
        {EFFECT::SUMMON, 0, 2.0f, 0.5f, glm::vec3(1.0f), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.kind) << " " << c.value);
        // The first case leaves a lasting scale of 2 and a recorded effect, which would spoil the
        // counts and scales expected of the next ones.
        enemy->GetTransform().localScale = glm::vec3(1.0f);
        enemy->effects.clear();
        enemy->loadedSkill.clear();
        N_Effect effect = Effect(c.kind, c.value, c.duration, 1, 1);
        effect.f = c.f;
        Cast(effect);
        // Two frames are enough for a step without a delay to start and to apply.
        StepFrames(2);
        EXPECT_EQ(enemy->effects.size(), 1u);
        EXPECT_EQ(enemy->GetTransform().localScale, c.scale);
        EXPECT_EQ(!enemy->torqaMaterial->IsVisible(), c.hidden);
        // What is remembered is the id of the skill, not that of the step that was cast.
        EXPECT_EQ(enemy->loadedSkill, std::vector<std::string>{"SH001"});
        Step(1.0);
        // A scale with duration 0 stays; the teleport at once ends after its time.
        EXPECT_EQ(enemy->GetTransform().localScale, c.scale);
        EXPECT_TRUE(enemy->torqaMaterial->IsVisible());
    }
}

// A duration of -1 stands for 0.7 s. The top is hidden at 0.1 s and at 0.6 s and shows again at
// 0.8 s, while the target point goes to f, here 4, and then returns to its usual distance.
TEST_F(SkillManagerTest, ATeleportOfMinusOneLastsSevenTenthsAndMovesTheTargetPoint) {
    const Ref<engine::GameObject> point = view->targetTorqaPosition;
    ASSERT_TRUE(point);
    N_Effect effect = Effect(EFFECT::TRANSFORM, static_cast<int>(STAT::POSITION), -1.0f, -1, -1);
    effect.f = 4.0f;
    Cast(effect);
    Step(0.1);
    EXPECT_FLOAT_EQ(point->GetTransform().localPosition.z, 4.0f);
    EXPECT_FALSE(player->torqaMaterial->IsVisible());
    // The capsule shrinks to almost nothing while the top is hidden and gets its full radius back
    // together with its look.
    EXPECT_FLOAT_EQ(player->colliderTorqa->radius, 0.001f);
    Step(0.5);
    EXPECT_FALSE(player->torqaMaterial->IsVisible());
    Step(0.2);
    EXPECT_TRUE(player->torqaMaterial->IsVisible());
    EXPECT_FLOAT_EQ(player->colliderTorqa->radius, Torqa::CAPSULE_RADIUS);
    EXPECT_FLOAT_EQ(point->GetTransform().localPosition.z, GameplayManager::TARGET_DISTANCE);
    // A lerp teleport without time does not divide by it.
    effect.b = true;
    effect.d = 0.0f;
    Cast(effect);
    // The highest speed of five frames is kept, because a movement without time may be over, and
    // its speed reset, before the last frame. Dividing a distance by 0 s would show up here as an
    // infinite speed.
    float fastest = 0.0f;
    for (int frame = 0; frame < 5; ++frame) {
        StepFrames(1);
        fastest = std::max(fastest, player->agent->speed);
    }
    EXPECT_FLOAT_EQ(fastest, SkillManager::TELEPORT_SPEED);
}

// The direction flag picks the axis. The horizontal modifier becomes -1, so a stick to the right
// drives left, while the vertical one stays 0 and forward is still forward.
TEST_F(SkillManagerTest, AConfusionOnOneAxisMirrorsThatAxisOfTheJoystick) {
    N_Effect effect = Effect(EFFECT::CONTROL, 0, 1.0f, -1, 1);
    effect.dh = Enums::DIRECTION::TARGET_HORIZONTAL;
    Cast(effect);
    Joystick(1.0f, 0.0f);
    Step(0.2);
    EXPECT_EQ(player->modifierMoveHorizontal, -1);
    EXPECT_EQ(player->modifierMoveVertical, 0);
    EXPECT_LT(player->DriveForce().x, 0.0f);
    EXPECT_EQ(hud->ShownBuffs(true), std::vector<std::string>{"stats_confuse"});
    Joystick(0.0f, 1.0f);
    Step(0.1);
    EXPECT_GT(player->DriveForce().z, 0.0f);
    // The stick goes right again before the effect ends. At 1.1 s the one second is over, and the
    // same input that drove left now drives right.
    Joystick(1.0f, 0.0f);
    Step(0.8);
    EXPECT_EQ(player->modifierMoveHorizontal, 0);
    EXPECT_GT(player->DriveForce().x, 0.0f);
}

TEST_F(SkillManagerTest, SwapsByMode) {
    struct Case {
        int mode;
        bool lerp;
        bool moved;
    };
    // Of these four only mode 3 trades places. Modes 1 and 2 without the lerp flag and mode 9 with
    // it leave the player where it was.
    for (const Case c : {Case{1, false, false}, Case{2, false, false}, Case{3, false, true}, Case{9, true, false}}) {
        SCOPED_TRACE(c.mode);
        floated.clear();
        // Mode 3 leaves the tops in each other's places, so both go back to their starts before
        // the next case.
        player->GetTransform().SetPosition(PLAYER_START);
        enemy->GetTransform().SetPosition(ENEMY_START);
        enemy->SetAgentEnabled(true);
        N_Effect effect = Effect(EFFECT::SWAP, c.mode, 0.0f, -1, 1);
        effect.b = c.lerp;
        Cast(effect);
        StepFixed(2);
        const glm::vec3 p = player->GetTransform().GetPosition();
        if (c.moved) {
            // Only x and z are compared, so a change of height does not count as a miss.
            EXPECT_LT(glm::length(glm::vec2(p.x, p.z) - glm::vec2(ENEMY_START.x, ENEMY_START.z)), 0.05f);
            const glm::vec3 e = enemy->GetTransform().GetPosition();
            EXPECT_LT(glm::length(glm::vec2(e.x, e.z) - glm::vec2(PLAYER_START.x, PLAYER_START.z)), 0.05f);
        } else {
            EXPECT_LT(glm::length(glm::vec2(p.x, p.z) - glm::vec2(PLAYER_START.x, PLAYER_START.z)), 0.05f);
        }
        Step(TEXT_SECONDS);
        // The text floats in all four modes, whether or not anything moved.
        EXPECT_TRUE(Floated(TextType::Swap));
    }
}

// Mode 2 does nothing in SwapsByMode, but with the lerp flag and a duration of 1 s it draws the
// player to the enemy through the player's agent. The agent is active at 0.5 s and off again at
// 1.5 s.
TEST_F(SkillManagerTest, APullMovesThePlayerAlsoWhileTheEnemyRoams) {
    for (const float charge : {120.0f, 47.0f}) {
        SCOPED_TRACE(charge);
        player->GetTransform().SetPosition(PLAYER_START);
        enemy->GetTransform().SetPosition(ENEMY_START);
        enemy->SetAgentEnabled(true);
        enemy->PTorqa()->chargeRate = 0;
        enemy->chargePowerServer = charge;
        enemy->torqaMachine->SetEnabled(true);
        StepFrames(2);
        N_Effect effect = Effect(EFFECT::SWAP, 2, 1.0f, -1, 1);
        effect.b = true;
        Cast(effect);
        Step(0.5);
        EXPECT_TRUE(player->IsAgentActive());
        // The distance is taken to where the enemy is now, not to its start, because its own
        // behaviour is running during the pull.
        EXPECT_LT(glm::length(player->GetTransform().GetPosition() - enemy->GetTransform().GetPosition()), 5.0f);
        // The end of the movement switches the player's agent off again.
        Step(1.0);
        EXPECT_FALSE(player->IsAgentActive());
    }
}

// The ignored contacts and the value together decide the look. ALL_COLLISION changes neither look
// nor capsule, NONE swaps in the invisible material, and TORQA_COLLISION with value 0 hides the
// renderer and shrinks the capsule. In all three the top is a ghost for 0.5 s and then looks as
// before.
TEST_F(SkillManagerTest, GhostsByIgnoredContacts) {
    const engine::Material own = player->torqaMaterial->material;
    const std::optional<engine::Material> invisible = engine::LoadMaterial(SkillManager::INVISIBLE_MATERIAL);
    // Without the material there would be nothing to compare with, and the optional is
    // dereferenced in the loop.
    ASSERT_TRUE(invisible);
    struct Case {
        Enums::IGNORE_COLLISION ignore;
        int value;
        bool invisibleLook;
        bool hidden;
        float radius;
        Enums::ENDED_BY endedBy;
    };
    const Case cases[] = {
        {Enums::IGNORE_COLLISION::ALL_COLLISION, 1, false, false, Torqa::CAPSULE_RADIUS, Enums::ENDED_BY::NONE},
        {Enums::IGNORE_COLLISION::NONE, 1, true, false, Torqa::CAPSULE_RADIUS, Enums::ENDED_BY::DURATION},
        {Enums::IGNORE_COLLISION::TORQA_COLLISION, 0, false, true, 0.001f, Enums::ENDED_BY::DURATION},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ignore));
        // Starts from NONE, so that a DURATION seen afterwards comes from this cast and not from
        // the case before.
        player->SetIgnoreCollisio(Enums::ENDED_BY::NONE);
        N_Effect effect = Effect(EFFECT::GHOST, c.value, 0.5f, -1, -1);
        effect.ic = c.ignore;
        effect.eb = Enums::ENDED_BY::DURATION;
        Cast(effect);
        StepFrames(2);
        EXPECT_TRUE(player->isGhost);
        EXPECT_EQ(hud->ShownBuffs(true), std::vector<std::string>{"stats_ghost"});
        EXPECT_EQ(player->torqaMaterial->material == *invisible, c.invisibleLook);
        EXPECT_EQ(!player->torqaMaterial->IsVisible(), c.hidden);
        EXPECT_FLOAT_EQ(player->colliderTorqa->radius, c.radius);
        EXPECT_EQ(player->endedBy, c.endedBy);
        Step(0.6);
        EXPECT_FALSE(player->isGhost);
        EXPECT_EQ(player->torqaMaterial->material, own);
        EXPECT_TRUE(player->torqaMaterial->IsVisible());
        EXPECT_FLOAT_EQ(player->colliderTorqa->radius, Torqa::CAPSULE_RADIUS);
    }
}

// CheckSkillActive is called directly in place of a real clash. With DURATION_AND_COLLISION the
// ghost ends within that call; with DURATION it ignores the call and runs its 3 s.
TEST_F(SkillManagerTest, AGhostEndsEarlyOnAClashOnlyWhenItEndsByCollision) {
    const engine::Material own = player->torqaMaterial->material;
    for (const auto& [endedBy, endsEarly] :
         {std::pair{Enums::ENDED_BY::DURATION_AND_COLLISION, true}, std::pair{Enums::ENDED_BY::DURATION, false}}) {
        SCOPED_TRACE(static_cast<int>(endedBy));
        N_Effect effect = Effect(EFFECT::GHOST, 1, 3.0f, -1, -1);
        effect.ic = Enums::IGNORE_COLLISION::TORQA_COLLISION;
        effect.eb = endedBy;
        Cast(effect);
        StepFrames(2);
        ASSERT_TRUE(player->isGhost);
        skills->CheckSkillActive(static_cast<int>(EFFECT::GHOST), -1);
        EXPECT_EQ(player->isGhost, !endsEarly);
        EXPECT_EQ(player->torqaMaterial->material == own, endsEarly);
        // The capsule's centre is moved away during this kind of ghost, so having it back in place
        // is part of the ending.
        EXPECT_EQ(player->colliderTorqa->center == Torqa::CAPSULE_CENTER, endsEarly);
        // Passes the full 3 s in both cases. For the ghost that ended early this shows that its
        // original end time does no harm when it comes.
        Step(3.1);
        EXPECT_FALSE(player->isGhost);
        EXPECT_EQ(player->torqaMaterial->material, own);
    }
}

TEST_F(SkillManagerTest, EachTopGetsItsOwnLookBackAfterAGhost) {
    const engine::Material playerLook = player->torqaMaterial->material;
    const engine::Material enemyLook = enemy->torqaMaterial->material;
    // With equal looks, handing one top the other's material would go unnoticed.
    ASSERT_NE(playerLook, enemyLook);
    N_Effect mine = Effect(EFFECT::GHOST, 1, 3.0f, -1, -1);
    mine.eb = Enums::ENDED_BY::DURATION_AND_COLLISION;
    Cast(mine);
    StepFrames(2);
    // The enemy turns ghost while the player still is one. A single shared place for the old look
    // would now hold the enemy's, and the player would get that back.
    Cast(Effect(EFFECT::GHOST, 1, 1.0f, 1, 1));
    StepFrames(2);
    skills->CheckSkillActive(static_cast<int>(EFFECT::GHOST), -1);
    EXPECT_EQ(player->torqaMaterial->material, playerLook);
    Step(1.2);
    EXPECT_EQ(enemy->torqaMaterial->material, enemyLook);
    // Takes the time past the player's original 3 s, to show that the look given back early is not
    // changed again by then.
    Step(2.0);
    EXPECT_EQ(player->torqaMaterial->material, playerLook);
}

// Disabling MSPD sets the speed of both the top and its agent to 0. It is still 0 about 1.8 s
// after the cast and back at its former value at about 2.1 s, just past the duration of 2 s.
TEST_F(SkillManagerTest, AStunStopsTheTopUntilItsReversal) {
    const float speed = enemy->Speed();
    ASSERT_GT(speed, 0.0f);
    Cast(Effect(EFFECT::DISABLE, static_cast<int>(STAT::MSPD), 2.0f, 1, -1));
    StepFrames(2);
    EXPECT_EQ(enemy->Speed(), 0.0f);
    EXPECT_EQ(enemy->agent->speed, 0.0f);
    EXPECT_EQ(hud->ShownBuffs(false), std::vector<std::string>{"stats_stun"});
    Step(TEXT_SECONDS);
    EXPECT_TRUE(Floated(TextType::Stun));
    Step(1.3);
    EXPECT_EQ(enemy->Speed(), 0.0f);
    Step(0.3);
    EXPECT_EQ(enemy->Speed(), speed);
    // A stun the top gave itself floats no text.
    floated.clear();
    Cast(Effect(EFFECT::DISABLE, static_cast<int>(STAT::MSPD), 0.5f, 1, 1));
    Step(TEXT_SECONDS);
    EXPECT_FALSE(Floated(TextType::Stun));
}

// A refused cast does not reach the gameplay handler. The same UseSkill call is made during the
// effect, when nothing is heard, and after its one second, when the id comes through.
TEST_F(SkillManagerTest, DisablingSkillsMutesTheHudAndRefusesCasts) {
    std::vector<std::string> casts;
    std::vector<std::string>* out = &casts;
    gameplay->SetOnGameplaySkill(engine::Action<int, const std::string&, Enums::SKILL_COMMAND>::Unowned(
        [out](int, const std::string& id, Enums::SKILL_COMMAND) { out->push_back(id); }));
    Cast(Effect(EFFECT::DISABLE, static_cast<int>(STAT::SKILL), 1.0f, -1, 1));
    StepFrames(2);
    EXPECT_TRUE(player->isSkillDisabled);
    EXPECT_TRUE(hud->isSkillMuted);
    gameplay->UseSkill(-1, "SH001");
    EXPECT_TRUE(casts.empty());
    Step(1.1);
    EXPECT_FALSE(player->isSkillDisabled);
    EXPECT_FALSE(hud->isSkillMuted);
    gameplay->UseSkill(-1, "SH001");
    EXPECT_EQ(casts, std::vector<std::string>{"SH001"});
    // ATK only sets its flag for the duration.
    Cast(Effect(EFFECT::DISABLE, static_cast<int>(STAT::ATK), 0.5f, 1, -1));
    StepFrames(2);
    EXPECT_TRUE(enemy->isDisableAttack);
    Step(0.6);
    EXPECT_FALSE(enemy->isDisableAttack);
}

// The first request comes after one interval, not with the cast. Five seconds at 1 s give five
// requests; at 2 s they give three, because 5 / 2 = 2.5 and the interval that has begun still
// counts. The battle type decides which command is sent.
TEST_F(SkillManagerTest, AnActionOverTimeAsksForTheHpEachInterval) {
    // The flag is static and outlives the test, so it is switched off again at the end to keep
    // later tests unaffected.
    server::SLogger::isDebug = true;
    struct Case {
        Enums::BATTLE_TYPE type;
        float interval;
        const char* command;
        std::size_t requests;
    };
    const Case cases[] = {
        {Enums::BATTLE_TYPE::NORMAL_MODE, 1.0f, "] bs ", 5},
        {Enums::BATTLE_TYPE::SHADOW_BATTLE, 2.0f, "] b1 ", 3},
        // An interval of 0 asks once a physics step: 0.1 s are five steps.
        {Enums::BATTLE_TYPE::GAUNTLET_MODE, 0.0f, "] bs ", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.interval);
        // Requests counts over the whole log, and two of the cases look for the same command, so
        // the entries of the case before have to go.
        GetEngine().GetLog().Clear();
        gameplay->battleType = c.type;
        N_Effect effect = Effect(EFFECT::ACTION_OVER_TIME, static_cast<int>(STAT::DAMAGE), c.interval > 0 ? 5.0f : 0.1f, 1, -1);
        effect.f = c.interval;
        Cast(effect);
        StepFrames(1);
        EXPECT_EQ(Requests(c.command), 0u);
        if (c.interval == 1.0f) {
            for (std::size_t second = 1; second <= 5; ++second) {
                Step(1.0);
                EXPECT_EQ(Requests(c.command), second) << second;
            }
        }
        // Long enough for the 2 s interval to finish. For the 1 s interval, whose five requests
        // are already in, it shows that no sixth follows.
        Step(6.5);
        EXPECT_EQ(Requests(c.command), c.requests);
        EXPECT_TRUE(GameManager::Instance()->isGetStatSet);
    }
    server::SLogger::isDebug = false;
}

TEST_F(SkillManagerTest, ABasicAttackFlashesForOneSecond) {
    skills->CastFxBasicAttack(-1);
    const auto flashes = [this] {
        std::size_t n = 0;
        // A search backwards from position 0 can only match at the very start, so this counts
        // children whose name begins with the prefix.
        for (engine::Transform* child : player->GetTransform().Children())
            if (child->GetGameObject().name.rfind("FXBasicATK", 0) == 0) ++n;
        return n;
    };
    EXPECT_EQ(flashes(), 1u);
    Step(0.9);
    EXPECT_EQ(flashes(), 1u);
    Step(0.2);
    EXPECT_EQ(flashes(), 0u);
    // Index 5 is neither top. Nothing is checked afterwards; the call only has to return.
    skills->CastFxBasicAttack(5);
}

// Turning the forward axis by the rotation gives the direction faced: towards +z from the player
// and -z from the enemy. Outside gameplay the result is the all-zero quaternion, which is not the
// identity and not a usable rotation.
TEST_F(SkillManagerTest, FacingRotationLooksAtTheOtherTop) {
    const glm::quat toEnemy = skills->GetRotationSkill(-1);
    EXPECT_GT((toEnemy * glm::vec3(0.0f, 0.0f, 1.0f)).z, 0.99f);
    const glm::quat toPlayer = skills->GetRotationSkill(1);
    EXPECT_LT((toPlayer * glm::vec3(0.0f, 0.0f, 1.0f)).z, -0.99f);
    gameplay->isGameplay = false;
    EXPECT_EQ(skills->GetRotationSkill(-1), glm::quat(0.0f, 0.0f, 0.0f, 0.0f));
}

// ---- a whole fight, and how it looks

TEST_F(SkillManagerTest, OneSeedFightsTheSameFightTwice) {
    const std::uint64_t first = Fight();
    // The second fight starts from a clean engine, so the scene and the listener have to be set up
    // again. Anything that depends on chance outside the seed, or on state left by the first run,
    // would change the hash.
    RestartEngine(engine::testing::Restart::CLEAN);
    PrepareScene();
    if (HasFatalFailure()) return;
    Begin();
    if (HasFatalFailure()) return;
    EXPECT_EQ(Fight(), first);
}

TEST_F(SkillManagerTest, AScaledEnemyAndAGhostedPlayerShowOnTheScreen) {
    const glm::vec3 from = player->GetTransform().GetPosition(), to = enemy->GetTransform().GetPosition();
    const glm::vec3 middle = (from + to) * 0.5f;
    // The camera's offset grows with the distance between the tops, so the framing stays the same
    // wherever they stand.
    const Ref<engine::Camera> lens = LookFrom(middle + glm::vec3(-0.9f, 0.9f, -0.3f) * glm::distance(from, to), middle);

    constexpr int W = 640, H = 400;
    // The screen gets the size of the rendered image, so that the points from WorldToScreenPoint
    // can be used directly as pixel positions in it.
    GetEngine().GetScreen().SetResolution(W, H);
    // Pixels within `reach` of where `top` shows that satisfy `looks`.
    auto count = [&](const std::vector<std::uint8_t>& px, const Torqa& top, int reach, auto looks) {
        const glm::vec3 s = lens->WorldToScreenPoint(top.GetTransform().GetPosition() + glm::vec3(0, 0.2f, 0));
        int n = 0;
        // The window is cut off at the edges of the image, so a top near the border cannot lead to
        // an index outside the buffer.
        for (int y = std::max(0, int(s.y) - reach); y < std::min(H, int(s.y) + reach); ++y)
            for (int x = std::max(0, int(s.x) - reach); x < std::min(W, int(s.x) + reach); ++x) {
                // Four bytes a pixel, row after row: x = 10, y = 2 starts at (2 * 640 + 10) * 4 =
                // 5160. The fourth byte is not looked at.
                const std::uint8_t* p = &px[(std::size_t(y) * W + std::size_t(x)) * 4];
                n += looks(glm::ivec3(p[0], p[1], p[2])) ? 1 : 0;
            }
        return n;
    };
    // Both tests compare red with blue instead of asking for an exact colour, which leaves room
    // for shading.
    auto blue = [](glm::ivec3 c) { return c.z > c.x + 80; };
    auto orange = [](glm::ivec3 c) { return c.x > c.z + 80 && c.x > 120; };
    std::vector<std::uint8_t> before, after;
    ASSERT_TRUE(engine::RenderCameraToPixels(*lens, W, H, before));

    // Duration 0 makes the scale last, so it is still there when the second image is taken.
    N_Effect scale = Effect(EFFECT::TRANSFORM, static_cast<int>(STAT::SCALE), 0.0f, 1, 1);
    scale.f = 2.0f;
    Cast(scale);
    N_Effect ghost = Effect(EFFECT::GHOST, 1, 3.0f, -1, -1);
    ghost.ic = Enums::IGNORE_COLLISION::NONE;
    ghost.eb = Enums::ENDED_BY::DURATION;
    Cast(ghost);
    StepFrames(2);
    ASSERT_TRUE(player->isGhost);
    ASSERT_EQ(enemy->GetTransform().localScale, glm::vec3(2.0f));
    ASSERT_TRUE(engine::RenderCameraToPixels(*lens, W, H, after));

    // Twice the size shows about four times the surface; the ghost's pale look lets the floor
    // show through where the blue body was.
    const int enemyBefore = count(before, *enemy, 80, orange), enemyAfter = count(after, *enemy, 80, orange);
    // Guards the comparison below: had the first image shown no orange at all, a handful of pixels
    // in the second would pass as growth. Asking for three times instead of four leaves a margin
    // at the outline.
    EXPECT_GT(enemyBefore, 50);
    EXPECT_GT(enemyAfter, 3 * enemyBefore);
    const int playerBefore = count(before, *player, 40, blue), playerAfter = count(after, *player, 40, blue);
    EXPECT_GT(playerBefore, 50);
    // Of 100 blue pixels fewer than 25 may be left.
    EXPECT_LT(playerAfter, playerBefore / 4);

    const std::string png = DataDir() + "/skills.png";
    ASSERT_TRUE(engine::RenderCameraToPng(*lens, W, H, png));
    KeepPicture(png, "battle-skills.png");
}

} // namespace
