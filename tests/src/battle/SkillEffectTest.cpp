/*
 * Puts skill effects and hit volumes on two tops in a running battle and checks when they report,
 * how they move and whether they are gone afterwards. Some tests hand contacts straight to a
 * ParticleClash or animate bare objects; others send a skill result through SkillManager and
 * follow the ParticleSkill it places. Reports travel through the battle's skill callback to the
 * scripted controller, whose log Hits and Count read. Begin has to bind that callback first, and
 * nearly all checks depend on stepping game time past a throttle or a duration.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "BattleFlowFixture.h"
#include "battle/AnimateParticle.h"
#include "battle/AutoDestroyParticle.h"
#include "battle/ColliderSize.h"
#include "battle/CollisionParticle.h"
#include "battle/ParticleClash.h"
#include "battle/ParticleNavMeshAgent.h"
#include "battle/ParticleSkill.h"
#include "battle/SkillManager.h"
#include "battle/SpawnManager.h"
#include "battle/TorqaMachine.h"
#include "data/DataViewManager.h"
#include "data/P_Skill.h"
#include "data/X_DatabaseManager.h"
#include "engine/core/Objects.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/device/Screen.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraSnapshot.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Animator.h"
#include "net/X_Client.h"

namespace {

using battletest::BattleFlowFixture;
using engine::Ref;
using STAT = Enums::STAT_MODIFIER;

// SKILL names the database row whose effects the tests change; DETAIL travels with a skill result
// and comes back as the id in CancelSkill.
constexpr const char* SKILL = "SH001";
constexpr const char* DETAIL = "SD001";
/// The header id hit volumes report with; the scripted server answers nothing for it.
constexpr const char* HIT = "HIT";

// A reference can still be set while its object is already destroyed, so both are asked.
template <class T>
bool Alive(const Ref<T>& ref) {
    return ref && !ref->IsDestroyed();
}

/// Skill effects and their hit volumes on two tops in play.
class SkillEffectTest : public BattleFlowFixture {
protected:
    void SetUp() override {
        BattleFlowFixture::SetUp();
        // A fatal assertion leaves just the function it stands in, so the caller has to check
        // before it goes on with a half-built scene.
        if (HasFatalFailure()) return;
        Begin();
    }

    /// The two tops in play, the enemy standing still, every skill report heard by the scripted
    /// controller.
    void Begin() {
        StartWithStillEnemy();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(controller);
        // Bound once the battle has started, so that the reports of hits and casts land in the
        // controller's log. A restarted engine needs this again, which is why it is not part of
        // SetUp itself.
        gameplay->SetOnGameplaySkill(engine::Action<int, const std::string&, Enums::SKILL_COMMAND>(
            *controller, &battletest::ScriptedController::OnGameplaySkill));
        StepFrames(1);
    }

    /// The effect ids of the skill `SKILL`.
    void SetEffects(std::vector<std::string> ids) {
        // Changes the loaded table row, so it has to come before the cast that is to show these
        // effects.
        EditRow(X_Client::DatabaseManager()->tables.pSkills, SKILL, [&](P_Skill& skill) { skill.skillVfx = ids; });
    }
    /// A skill result of the player's top on the enemy that places the skill's effect object.
    void Cast(float duration) {
        // The player's top acts (ia) and the enemy's is the target (it). Tests vary just the
        // duration, which becomes the lifetime of the effect object.
        N_Stat stat;
        stat.v = 5;
        stat.s = STAT::ARMOR;
        stat.d = duration;
        stat.sdi = DETAIL;
        stat.it = enemy->TorqaIndexInServer();
        stat.ia = player->TorqaIndexInServer();
        skills->CastSkillStatsModifier(&stat);
    }
    /// Frames until the skill effect object of the last cast is there (the stat chain places it
    /// a few frames after the result).
    Ref<ParticleSkill> Placed() {
        // Gives up after ten frames and then returns an empty reference, so callers assert the
        // result before using it.
        for (int frame = 0; frame < 10 && !Alive(EffectObject()); ++frame) StepFrames(1);
        return EffectObject();
    }
    Ref<ParticleSkill> EffectObject() const {
        return player->GetGameObject().GetComponentInChildren<ParticleSkill>(true);
    }
    // The player's top keeps the skill id in this list while the effect object lives; a leftover
    // id means the clean-up was incomplete.
    bool Listed() const {
        return std::find(player->loadedSkill.begin(), player->loadedSkill.end(), SKILL) != player->loadedSkill.end();
    }
    /// Live copies of the effect template `id`.
    static std::size_t Copies(const std::string& id) {
        std::size_t n = 0;
        // Matches the object name exactly, so it relies on spawned copies bearing the bare effect
        // id.
        for (const Ref<engine::Transform>& t : engine::FindObjectsOfType<engine::Transform>(true))
            if (t->GetGameObject().name == id && !t->GetGameObject().IsDestroyed()) ++n;
        return n;
    }

    /// A hit volume of the player's skill at `at`: a trigger sphere on a kinematic body.
    Ref<ParticleClash> HitVolume(glm::vec3 at, Enums::ENDED_BY endedBy, float duration = 10.0f,
                                 Ref<ParticleSkill> owner = {}) {
        const Ref<engine::GameObject> object = engine::GameObject::Create("HitVolume");
        object->GetTransform().SetPosition(at);
        const Ref<engine::Rigidbody> body = object->AddComponent<engine::Rigidbody>();
        // A kinematic body without gravity stays where the test puts it and still takes part in
        // trigger overlaps.
        body->isKinematic = true;
        body->useGravity = false;
        const Ref<engine::SphereCollider> sphere = object->AddComponent<engine::SphereCollider>();
        sphere->isTrigger = true;
        sphere->radius = 0.5f;
        const Ref<ParticleClash> clash = object->AddComponent<ParticleClash>();
        // Reports of this volume carry HIT as their skill id and the player as actor. Without an
        // owner there are no clash or opponent templates to spawn.
        clash->SetData(DETAIL, owner, duration, endedBy, HIT, player->TorqaIndexInServer(),
                       enemy->TorqaIndexInServer(), "VX004");
        return clash;
    }
    /// An owner whose clash and opponent templates are the effects "VX006" and "VX001".
    Ref<ParticleSkill> Owner() {
        const Ref<engine::GameObject> object = engine::GameObject::Create("Owner");
        // This owner gets no SetData call; it merely carries the two templates that a hit volume
        // copies its effects from.
        const Ref<ParticleSkill> owner = object->AddComponent<ParticleSkill>();
        owner->onClash = SpawnManager::LoadIfExists("Vexmar/Prefabs/Fx/VX006");
        owner->onOpponent = SpawnManager::LoadIfExists("Vexmar/Prefabs/Fx/VX001");
        return owner;
    }
    std::size_t Hits() const {
        std::size_t n = 0;
        // The cast itself is logged under the same name but with SKILL as its id, so filtering by
        // HIT leaves the contacts.
        for (const auto& heard : controller->Of("onGameplaySkill"))
            if (heard.skillId == HIT) ++n;
        return n;
    }
    engine::Collider& EnemyCapsule() { return *enemy->colliderTorqa; }

    /// The player casts the skill; the scripted server answers with an effect entry that places
    /// its effect object (start effects on the caster and a seeker homing on the enemy, end
    /// effects on the enemy and in the arena), ended by collision.
    void CastPlacedSkill() {
        SetEffects({"VX004", "VX007", "VX006", "VX001", "VX005", "VX011"});
        N_Effect entry;
        entry.s = Enums::EFFECT_MODIFIER::TRANSFORM;
        entry.v = static_cast<int>(STAT::SCALE);
        entry.f = 1.0f;
        entry.d = 3.0f;
        entry.sdi = DETAIL;
        // The hit volumes of the placed skill report with this id, which is what lets Hits count
        // them.
        entry.sumid = HIT;
        entry.eb = Enums::ENDED_BY::COLLISION;
        entry.it = enemy->TorqaIndexInServer();
        // Entered before the cast, since the controller looks the skill up when the report
        // arrives. The acting index stays unset here because the controller fills it in.
        controller->script.skillResults[SKILL] = {entry};
        // Fires the battle's skill report directly, without a button press. The controller logs it
        // and sends the effect entry back a frame later.
        gameplay->onGameplaySkill(player->TorqaIndexInServer(), SKILL, Enums::SKILL_COMMAND::CAST_AND_CALCULATE);
    }

    /// Five seconds of a fight with the placed skill: what the hit volumes reported, when, and
    /// where every body ended, as one hash.
    std::uint64_t Fight() {
        CastPlacedSkill();
        std::uint64_t hash = 1469598103934665603ull;
        // Xor comes before the multiplication for every byte, so the order of the bytes changes
        // the result as well as their values.
        auto mix = [&hash](const void* bytes, std::size_t size) {
            for (std::size_t i = 0; i < size; ++i) hash = (hash ^ static_cast<const unsigned char*>(bytes)[i]) * 1099511628211ull;
        };
        for (int frame = 0; frame < 300; ++frame) {
            // The stick swings to the other side half way, at frame 150, so the path of the
            // player's top has a turn in it.
            Joystick(frame < 150 ? 0.3f : -0.3f, 0.6f);
            StepFrames(1);
        }
        for (const auto& heard : controller->heard) {
            mix(heard.what.data(), heard.what.size());
            mix(heard.skillId.data(), heard.skillId.size());
            // Game time goes in as whole milliseconds, so 0.5167 seconds becomes 517 and tiny
            // differences in the last digits do not count.
            const auto frame = static_cast<std::int64_t>(heard.seconds * 1000.0 + 0.5);
            mix(&frame, sizeof frame);
        }
        // Adds where the physics bodies ended, so two fights with the same reports but different
        // paths still differ.
        const std::uint64_t bodies = engine::PhysicsWorld::Current()->StateHash();
        mix(&bodies, sizeof bodies);
        return hash;
    }

};

// ---- hit volumes

TEST_F(SkillEffectTest, ContactsCountAtMostEveryHalfSecond) {
    // Ten units up, away from the tops and the floor, so the contacts are the ones handed over by
    // the test.
    const Ref<ParticleClash> clash = HitVolume({0, 10, 0}, Enums::ENDED_BY::NONE);
    clash->OnHitEnter(EnemyCapsule());
    EXPECT_EQ(Hits(), 1u);
    // A counted contact drops the value just below its resting 0, which marks the throttle as
    // running.
    EXPECT_FLOAT_EQ(clash->hitOn, -0.0001f);
    Step(0.3);
    // Just 0.3 seconds have passed, so this contact is dropped.
    clash->OnHitStay(EnemyCapsule());
    EXPECT_EQ(Hits(), 1u);
    // Together 0.55 seconds, a little past the half second, so the next contact counts again.
    Step(0.25);
    clash->OnHitEnter(EnemyCapsule());
    EXPECT_EQ(Hits(), 2u);
    const auto heard = controller->Of("onGameplaySkill").back();
    EXPECT_EQ(heard.index, player->TorqaIndexInServer());
    EXPECT_EQ(heard.command, static_cast<int>(Enums::SKILL_COMMAND::CAST_AND_CALCULATE));
}

TEST_F(SkillEffectTest, ALastingContactIsReportedAboutEveryHalfSecond) {
    // Clear of the floor, which would take the throttle's turns as any object does.
    HitVolume(enemy->GetTransform().GetPosition() + glm::vec3(0.0f, 0.45f, 0.0f), Enums::ENDED_BY::NONE);
    Step(2.0);
    // Enter at once, then every 0.5 s (plus a frame) for as long as the overlap lasts.
    EXPECT_GE(Hits(), 4u);
    // With a frame of a sixtieth of a second lost per turn, reports fall near 0, 0.52, 1.03 and
    // 1.55 seconds, which makes four. The upper bound leaves room for one more at the end of the
    // two seconds.
    EXPECT_LE(Hits(), 5u);
}

TEST_F(SkillEffectTest, ACasterNeverHitsItself) {
    const Ref<ParticleClash> clash = HitVolume({0, 10, 0}, Enums::ENDED_BY::COLLISION);
    clash->OnHitEnter(*player->colliderTorqa);
    clash->OnHitStay(*player->colliderTorqa);
    EXPECT_EQ(Hits(), 0u);
    // The caster's own contact must not even start the throttle, or a real hit right after it
    // would be swallowed.
    EXPECT_FALSE(clash->startCount);
    EXPECT_EQ(clash->hitOn, 0.0f);
    EXPECT_EQ(controller->Count("CancelSkill"), 0u);
    // Its own top standing inside the volume neither.
    HitVolume(player->GetTransform().GetPosition(), Enums::ENDED_BY::COLLISION);
    // This time the physics step finds the overlap itself, instead of the test calling the
    // handlers.
    Step(0.5);
    EXPECT_EQ(Hits(), 0u);
}

TEST_F(SkillEffectTest, AWallBlocksATopHitForHalfASecond) {
    const Ref<engine::BoxCollider> wall =
        arena->GetTransform().Find("Walls")->GetChild(0)->GetGameObject().GetComponent<engine::BoxCollider>();
    ASSERT_TRUE(wall);
    const Ref<ParticleClash> clash = HitVolume({0, 10, 0}, Enums::ENDED_BY::COLLISION, 10.0f, Owner());
    // A wall is no hit, yet it takes the throttle's turn just as a top would.
    clash->OnHitEnter(*wall);
    EXPECT_TRUE(clash->startCount);
    Step(0.3);
    // At 0.3 seconds the wall's turn still runs, so the enemy is not hit and the skill is not
    // cancelled.
    clash->OnHitEnter(EnemyCapsule());
    EXPECT_EQ(Hits(), 0u);
    EXPECT_EQ(controller->Count("CancelSkill"), 0u);
    // Now 0.55 seconds after the wall, so the same contact gets through.
    Step(0.25);
    clash->OnHitEnter(EnemyCapsule());
    EXPECT_EQ(Hits(), 1u);
}

TEST_F(SkillEffectTest, TheEndingDecidesWhetherAHitEndsTheSkill) {
    struct Case {
        Enums::ENDED_BY endedBy;
        bool ends;
    };
    const Case cases[] = {
        {Enums::ENDED_BY::NONE, false},
        {Enums::ENDED_BY::DURATION, false},
        {Enums::ENDED_BY::COLLISION, true},
        {Enums::ENDED_BY::DURATION_AND_COLLISION, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.endedBy));
        // The log is emptied so that every row counts its reports from zero.
        controller->heard.clear();
        const Ref<ParticleClash> clash = HitVolume({0, 10, 0}, c.endedBy, 1.0f, Owner());
        clash->OnHitEnter(EnemyCapsule());
        EXPECT_EQ(Hits(), 1u);
        EXPECT_EQ(controller->Count("CancelSkill"), c.ends ? 1u : 0u);
        if (c.ends) {
            // The cancel names the detail id, while the hit was reported with the header id.
            EXPECT_EQ(controller->Of("CancelSkill")[0].skillId, DETAIL);
            EXPECT_EQ(controller->Of("CancelSkill")[0].index, player->TorqaIndexInServer());
        }
        // The volume is destroyed within the contact call, before another frame runs.
        EXPECT_EQ(clash->IsDestroyed(), c.ends);
        // The clash and opponent effects, the latter on the hit top, outlive an ended hit volume
        // and go after the hit volume's duration.
        EXPECT_EQ(Copies("VX006"), 1u);
        EXPECT_EQ(Copies("VX001"), 1u);
        StepFrames(2);
        // The volume's duration is 1.0 second, so 1.1 goes just past it. The next row depends on
        // this too: a leftover copy would turn its expected 1 into 2.
        Step(1.1);
        EXPECT_EQ(Copies("VX006"), 0u);
        EXPECT_EQ(Copies("VX001"), 0u);
    }
}

TEST_F(SkillEffectTest, ClashAndOpponentEffectsAreMadeOncePerHitVolume) {
    const Ref<ParticleClash> clash = HitVolume({0, 10, 0}, Enums::ENDED_BY::NONE, 5.0f, Owner());
    clash->OnHitEnter(EnemyCapsule());
    // Past the throttle but well inside the volume's five seconds, so the second contact is a full
    // hit and still must not add copies.
    Step(0.6);
    clash->OnHitEnter(EnemyCapsule());
    EXPECT_EQ(Hits(), 2u);
    EXPECT_EQ(Copies("VX006"), 1u);
    ASSERT_EQ(Copies("VX001"), 1u);
    // The opponent effect follows the hit top.
    enemy->GetTransform().SetPosition(enemy->GetTransform().GetPosition() + glm::vec3(1.0f, 0.0f, 0.0f));
    // The follower needs frames to catch up with the moved top.
    StepFrames(2);
    const Ref<engine::GameObject> opponent = clash->vfxOpponent;
    EXPECT_LT(glm::length(opponent->GetTransform().GetPosition() - enemy->GetTransform().GetPosition()), 1e-3f);
}

TEST_F(SkillEffectTest, ContactsOutsidePlayPassTheThrottleButDoNothing) {
    const Ref<ParticleClash> clash = HitVolume({0, 10, 0}, Enums::ENDED_BY::COLLISION, 10.0f, Owner());
    gameplay->isGameplay = false;
    clash->OnHitEnter(EnemyCapsule());
    // The throttle is checked before the state of play, so it starts even though no report, effect
    // or ending follows.
    EXPECT_TRUE(clash->startCount);
    EXPECT_EQ(Hits(), 0u);
    EXPECT_EQ(Copies("VX006"), 0u);
    EXPECT_FALSE(clash->IsDestroyed());
    gameplay->isGameplay = true;
}

TEST_F(SkillEffectTest, ParticlesThatReachATopReportThroughTheHitVolume) {
    const Ref<ParticleClash> clash = HitVolume({0, 10, 0}, Enums::ENDED_BY::NONE);
    // The spray hangs beneath the hit volume, and its CollisionParticle passes particle contacts
    // up to it.
    const Ref<engine::GameObject> spray =
        engine::GameObject::Create("Spray", Ref<engine::Transform>(clash->GetTransform()));
    const Ref<engine::ParticleSystem> particles = spray->AddComponent<engine::ParticleSystem>();
    spray->AddComponent<CollisionParticle>();
    StepFrames(1);
    // Injected: an object without a capsule is nothing, a top is a hit.
    particles->ReportCollision(*arena);
    EXPECT_EQ(Hits(), 0u);
    particles->ReportCollision(enemy->GetGameObject());
    EXPECT_EQ(Hits(), 1u);
    // The reach rule: pointed at the enemy from inside its reach.
    Step(0.6);
    // Speed times lifetime gives a reach of 2.0 units, and the volume is set 1.5 units from its
    // aim, so the enemy lies inside it.
    particles->startSpeed = 2.0f;
    particles->startLifetime = 1.0f;
    particles->collides = true;
    // A small volume, clear of the floor.
    clash->GetGameObject().GetComponent<engine::SphereCollider>()->radius = 0.1f;
    const glm::vec3 to = enemy->GetTransform().GetPosition() + glm::vec3(0.0f, 0.2f, 0.0f);
    // Stepped back along z and then turned to face the aim. At this distance the small sphere does
    // not touch the top, so a new hit must come from the particles.
    clash->GetTransform().SetPosition(to - glm::vec3(0.0f, 0.0f, 1.5f));
    clash->GetTransform().LookAt(to);
    StepFrames(2);
    EXPECT_EQ(Hits(), 2u);
}

// ---- motions

TEST_F(SkillEffectTest, ThePulseGrowsInSixStepsAndCollapses) {
    const Ref<engine::GameObject> fx = engine::GameObject::Create("Pulse");
    // Kept inactive while its parts are wired up, so the component begins its work with its fields
    // already set. The motion tests below build their objects the same way.
    fx->SetActive(false);
    const Ref<engine::GameObject> ring = engine::GameObject::Create("Ring", Ref<engine::Transform>(fx->GetTransform()));
    const Ref<ColliderSize> pulse = fx->AddComponent<ColliderSize>();
    pulse->theCollider = Ref<engine::Transform>(ring->GetTransform());
    fx->SetActive(true);
    // The first sample is taken before a frame runs and shows that switching on alone sets the
    // size to 0.
    std::vector<float> seen{ring->GetTransform().localScale.y};
    for (int i = 0; i < 8; ++i) {
        StepFrames(1);
        seen.push_back(ring->GetTransform().localScale.y);
    }
    // Half a unit per frame reaches 3.0 at the sixth step; the seventh drops to 0, and the eighth
    // shows that the pulse does not start over.
    EXPECT_EQ(seen, (std::vector<float>{0.0f, 0.5f, 1.0f, 1.5f, 2.0f, 2.5f, 3.0f, 0.0f, 0.0f}));
    // Width stays at 1, while height and depth both collapse.
    EXPECT_EQ(ring->GetTransform().localScale, glm::vec3(1.0f, 0.0f, 0.0f));
}

TEST_F(SkillEffectTest, SpinAndBoomerangFollowTheirEasedTweens) {
    const Ref<engine::GameObject> fx = engine::GameObject::Create("Motion");
    fx->SetActive(false);
    const Ref<engine::GameObject> blade = engine::GameObject::Create("Blade", Ref<engine::Transform>(fx->GetTransform()));
    const Ref<AnimateParticle> motion = fx->AddComponent<AnimateParticle>();
    motion->isRotate = true;
    motion->isBoomerang = true;
    motion->child = blade;
    motion->targetDestination = 2.0f;
    motion->speed = 1.0f;
    fx->SetActive(true);
    // The tweens wait this long after activation, so the times below count from its end.
    Step(AnimateParticle::START_DELAY);
    Step(0.5);
    // Half way with a quadratic ease-in: a quarter of the way (a frame's tolerance).
    EXPECT_NEAR(blade->GetTransform().localPosition.z, 0.5f, 0.1f);
    // Half the time squared is 0.25, so the turn stands at about 89.75 degrees. A frame moves it
    // by roughly 6 degrees at this point, which the tolerance of 9 allows for.
    EXPECT_NEAR(fx->GetTransform().GetEulerAngles().y, 359.0f * 0.25f, 9.0f);
    Step(0.5);
    EXPECT_NEAR(blade->GetTransform().localPosition.z, 2.0f, 0.1f);
    // Back the same way, and again.
    Step(0.5);
    // The way back runs the same curve in reverse. A fresh ease-in from the far end would still be
    // near 1.5 here, so 0.5 tells the two apart.
    EXPECT_NEAR(blade->GetTransform().localPosition.z, 0.5f, 0.1f);
    Step(0.5);
    EXPECT_NEAR(blade->GetTransform().localPosition.z, 0.0f, 0.1f);
    Step(0.5);
    // Half a second into the second round trip, at the same place as in the first.
    EXPECT_NEAR(blade->GetTransform().localPosition.z, 0.5f, 0.1f);
}

TEST_F(SkillEffectTest, GrowthStopsWhenPlayEnds) {
    const Ref<engine::GameObject> fx = engine::GameObject::Create("Growth");
    fx->SetActive(false);
    const Ref<engine::GameObject> shell = engine::GameObject::Create("Shell", Ref<engine::Transform>(fx->GetTransform()));
    const Ref<engine::SphereCollider> sphere = fx->AddComponent<engine::SphereCollider>();
    sphere->isTrigger = true;
    const Ref<AnimateParticle> motion = fx->AddComponent<AnimateParticle>();
    motion->isEnlarged = true;
    motion->colliderFx = Ref<engine::Transform>(shell->GetTransform());
    motion->isEnlargeRadius = true;
    motion->theCollider = sphere;
    motion->targetEnlarged = 10.0f;
    motion->speed = 0.01f;
    fx->SetActive(true);
    Step(AnimateParticle::START_DELAY + 0.02);
    StepFrames(3);
    // Both sizes are taken while growth is under way, to be compared after play has stopped.
    const float grown = shell->GetTransform().localScale.y;
    const float radius = sphere->radius;
    // Shows that growth had really begun; without this the equal sizes further down would prove
    // nothing.
    EXPECT_GT(grown, 0.0f);
    EXPECT_GT(radius, AnimateParticle::START_RADIUS);
    gameplay->isGameplay = false;
    StepFrames(5);
    // Compared exactly, since even one more growth step would be wrong.
    EXPECT_EQ(shell->GetTransform().localScale.y, grown);
    EXPECT_EQ(sphere->radius, radius);
    gameplay->isGameplay = true;
}

TEST_F(SkillEffectTest, AnEffectSwitchesOffAfterItsTimerAndAutoDestroyEndsIt) {
    const Ref<engine::GameObject> fx = engine::GameObject::Create("Off");
    fx->SetActive(false);
    const Ref<AnimateParticle> motion = fx->AddComponent<AnimateParticle>();
    motion->disableAfterAnimate = true;
    motion->disableTimer = 0.5f;
    fx->SetActive(true);
    // The timer of 0.5 starts after the delay, so at 0.4 the object is still on.
    Step(AnimateParticle::START_DELAY + 0.4);
    EXPECT_TRUE(fx->ActiveSelf());
    // Now 0.55 past the delay. The object is switched off but not destroyed, unlike the ones with
    // AutoDestroyParticle below.
    Step(0.15);
    EXPECT_FALSE(fx->ActiveSelf());

    const Ref<engine::GameObject> timed = engine::GameObject::Create("Timed");
    timed->AddComponent<AutoDestroyParticle>()->timer = 1;
    const Ref<engine::GameObject> early = engine::GameObject::Create("Early");
    early->AddComponent<AutoDestroyParticle>()->timer = 5;
    Step(0.9);
    EXPECT_TRUE(Alive(timed));
    Step(0.2);
    EXPECT_FALSE(Alive(timed));
    // Outside play at once.
    gameplay->isGameplay = false;
    // This object has used about 1.1 of its 5 seconds, so the end of play is what removes it, not
    // its timer.
    StepFrames(2);
    EXPECT_FALSE(Alive(early));
    gameplay->isGameplay = true;
}

// ---- effect objects

TEST_F(SkillEffectTest, AnEffectObjectLastsItsDurationWithZeroAndMinusOneAsOneSecond) {
    struct Case {
        float duration;
        double lasts;
    };
    const Case cases[] = {{0.0f, 1.0}, {-1.0f, 1.0}, {2.5f, 2.5}};
    // Without effects the object itself is all there is to time.
    SetEffects({});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.duration);
        Cast(c.duration);
        const Ref<ParticleSkill> placed = Placed();
        ASSERT_TRUE(placed);
        // The replacement of 0 and -1 by one second is already visible in the stored duration.
        EXPECT_FLOAT_EQ(placed->duration, static_cast<float>(c.lasts));
        // No effect ids: nothing shows, and the id still goes with the object.
        EXPECT_TRUE(placed->skillFxId.empty());
        EXPECT_TRUE(Listed());
        // Looks 0.1 seconds before the end and then 0.05 after it, which pins the lifetime
        // closely. The object must be gone before the next row, or Placed would find the old one.
        Step(c.lasts - 0.1);
        EXPECT_TRUE(Alive(placed));
        Step(0.15);
        EXPECT_FALSE(Alive(EffectObject()));
        EXPECT_FALSE(Listed());
    }
}

TEST_F(SkillEffectTest, StartAndEndEffectsShowByKindAndAllGoAfterTheDuration) {
    // Start: on the caster, homing in the arena, the opponent and clash templates; end: on the
    // caster, on the opponent, in the arena. Unknown ids and one without a template are skipped.
    SetEffects({"VX004", "NOPE", "VX052", "VX007", "VX001", "VX006", "VX008", "VX005", "VX011"});
    Cast(1.0f);
    const Ref<ParticleSkill> placed = Placed();
    ASSERT_TRUE(placed);
    ASSERT_TRUE(placed->onSelfStart);
    EXPECT_EQ(placed->onSelfStart->name, "VX004");
    EXPECT_TRUE(placed->onSelfStart->GetComponent<ParticleClash>());
    // The top keeps its own list of effects that sit on it, and this must be empty again once the
    // skill is over.
    EXPECT_EQ(player->onSelfFXs.size(), 1u);
    // Slots follow the order of the ids, so the unknown NOPE and the VX052 without a template
    // leave empty slots 1 and 2 instead of moving later effects forward.
    EXPECT_EQ(placed->vfx[1], nullptr);
    EXPECT_EQ(placed->vfx[2], nullptr);
    ASSERT_TRUE(placed->onEnvi);
    const Ref<ParticleClash> enviHit = placed->onEnvi->GetComponent<ParticleClash>();
    ASSERT_TRUE(enviHit);
    // The hit volume in the arena takes over the header id and the target, so its hits are
    // reported for this skill.
    EXPECT_EQ(enviHit->skillHeaderId, placed->skillHeaderId);
    EXPECT_EQ(enviHit->indexTarget, enemy->TorqaIndexInServer());
    EXPECT_TRUE(placed->onOpponent);
    EXPECT_TRUE(placed->onClash);
    // Up to now the clash and opponent effects exist as templates and the end effects are still to
    // come, so no copy of them may be live.
    EXPECT_EQ(Copies("VX001") + Copies("VX006") + Copies("VX008") + Copies("VX005") + Copies("VX011"), 0u);
    // The start effect follows its top.
    player->GetTransform().SetPosition(player->GetTransform().GetPosition() + glm::vec3(0.5f, 0.0f, 0.0f));
    StepFrames(2);
    EXPECT_LT(glm::length(placed->onSelfStart->GetTransform().GetPosition() - player->GetTransform().GetPosition()),
              1e-3f);
    Step(1.0);
    EXPECT_FALSE(Alive(placed));
    EXPECT_FALSE(Listed());
    // The caster's effect goes with the object, while the three end effects appear at that moment,
    // one copy each.
    EXPECT_TRUE(player->onSelfFXs.empty());
    EXPECT_EQ(Copies("VX004"), 0u);
    EXPECT_EQ(Copies("VX008"), 1u);
    EXPECT_EQ(Copies("VX005"), 1u);
    EXPECT_EQ(Copies("VX011"), 1u);
    // The end effects go by their own hit volume or lifetime limit.
    Step(static_cast<double>(2 + 0.2));
    // Counts cannot be negative, so a sum of 0 means that none of the four is left. The homing
    // effect is included because it belonged to the start.
    EXPECT_EQ(Copies("VX007") + Copies("VX008") + Copies("VX005") + Copies("VX011"), 0u);
}

TEST_F(SkillEffectTest, AHomingEffectHeadsForTheTargetFromItsFirstFrameAndStopsWhenItIsGone) {
    SetEffects({"VX007"});
    Cast(3.0f);
    const Ref<ParticleSkill> placed = Placed();
    ASSERT_TRUE(placed && placed->onEnvi);
    const Ref<ParticleNavMeshAgent> homing = placed->onEnvi->GetComponent<ParticleNavMeshAgent>();
    ASSERT_TRUE(homing);
    // The target is held as the enemy's transform rather than as a point, so the goal moves with
    // the enemy.
    EXPECT_EQ(homing->targetPosition, Ref<engine::Transform>(enemy->GetTransform()));
    const Ref<engine::NavMeshAgent> agent = homing->agent;
    ASSERT_TRUE(agent);
    // A path still being computed counts as well; what matters is that the request was made in the
    // first frame.
    EXPECT_TRUE(agent->HasPath() || agent->PathPending());
    const float before = glm::length(placed->onEnvi->GetTransform().GetPosition() - enemy->GetTransform().GetPosition());
    Step(0.3);
    EXPECT_LT(glm::length(placed->onEnvi->GetTransform().GetPosition() - enemy->GetTransform().GetPosition()), before);
    // With the target destroyed under way, the homing object itself must survive and merely lose
    // its reference.
    engine::Destroy(enemy->GetGameObject());
    StepFrames(2);
    EXPECT_FALSE(homing->targetPosition);
}

TEST_F(SkillEffectTest, SetDataOutsidePlayLeavesNothingBehind) {
    SetEffects({"VX004"});
    // An effect chain that places the object after play ended.
    const Ref<engine::GameObject> made = SpawnManager::InstantiateLegacy(
        SpawnManager::LoadIfExists("Vexmar/Prefabs/Fx/ParticleSkill"), {}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), false);
    ASSERT_TRUE(made);
    // Built and attached by hand, the way the effect chain would do it, so that play can be ended
    // between placing the object and giving it its data.
    made->GetTransform().SetParent(Ref<engine::Transform>(player->GetTransform()), true);
    // The id is listed here because the chain is bypassed; SetData has to take it off again when
    // it gives up.
    player->loadedSkill.push_back(SKILL);
    gameplay->isGameplay = false;
    made->GetComponent<ParticleSkill>()->SetData(
        DataViewManager::Instance()->GetPSkillById(SKILL), player, enemy, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), 5, 0, 1.0f,
        DETAIL, false, HIT, Enums::SUMMON_TYPE::NONE, Enums::TRIGGERED_BY::NONE, Enums::ENDED_BY::NONE,
        Enums::IGNORE_COLLISION::NONE, 0.0f, 0.0f, 0.0f, 0, 0.0f, Enums::OPERATOR::NONE, Enums::DIRECTION::NONE,
        Enums::DIRECTION::NONE, player->TorqaIndexInServer(), enemy->TorqaIndexInServer());
    StepFrames(2);
    EXPECT_FALSE(Alive(made));
    EXPECT_FALSE(Listed());
    EXPECT_EQ(Copies("VX004"), 0u);
    // In play again the same skill shows.
    gameplay->isGameplay = true;
    // A second cast shows that the refused one left no state behind that would keep the skill from
    // appearing.
    Cast(1.0f);
    EXPECT_TRUE(Alive(Placed()));
    EXPECT_TRUE(Listed());
    EXPECT_EQ(Copies("VX004"), 1u);
}

TEST_F(SkillEffectTest, AnEndEffectOnAGoneTargetIsSkipped) {
    SetEffects({"VX005"});
    Cast(1.0f);
    ASSERT_TRUE(Placed());
    // The enemy goes while the object is still counting down, so the end effect finds no top to
    // sit on.
    engine::Destroy(enemy->GetGameObject());
    Step(1.1);
    EXPECT_EQ(Copies("VX005"), 0u);
    // A skipped end effect must not cut the clean-up short: the id still leaves the list.
    EXPECT_FALSE(Listed());
}

// ---- a fight

TEST_F(SkillEffectTest, APlacedSkillHitsEndsOnCollisionAndLeavesNothingBehind) {
    CastPlacedSkill();
    const Ref<ParticleSkill> placed = Placed();
    ASSERT_TRUE(placed);
    ASSERT_TRUE(placed->onSelfStart && placed->onEnvi);
    // Held separately, so the test can ask about the seeker after the skill has ended it.
    const Ref<engine::GameObject> seeker = placed->onEnvi;
    // The seeker homes on the enemy, hits it once and ends the skill's hit there.
    ASSERT_TRUE(RunUntil([&] { return Hits() > 0; }, 2.5));
    EXPECT_EQ(Hits(), 1u);
    // The entry ends by collision, so the single hit brings exactly one cancel.
    ASSERT_EQ(controller->Count("CancelSkill"), 1u);
    EXPECT_EQ(controller->Of("CancelSkill")[0].skillId, DETAIL);
    StepFrames(2);
    EXPECT_FALSE(Alive(seeker));
    EXPECT_EQ(Copies("VX006"), 1u);
    EXPECT_EQ(Copies("VX001"), 1u);
    // After the duration: the end effects, then nothing at all.
    ASSERT_TRUE(RunUntil([&] { return !Alive(placed); }, 3.5));
    // The two end effects are the sign that the object ran out its three seconds even though its
    // hit had ended earlier.
    EXPECT_EQ(Copies("VX005") + Copies("VX011"), 2u);
    EXPECT_FALSE(Listed());
    EXPECT_TRUE(player->onSelfFXs.empty());
    Step(2.5);
    for (const char* id : {"VX004", "VX007", "VX006", "VX001", "VX005", "VX011"}) EXPECT_EQ(Copies(id), 0u) << id;
    // Looks for hit volumes by type too, which would catch one under an unexpected name.
    EXPECT_EQ(engine::FindObjectsOfType<ParticleClash>(true).size(), 0u);
}

TEST_F(SkillEffectTest, OneSeedFightsTheSameSkillFightTwice) {
    const std::uint64_t first = Fight();
    // Two fights without a hit could be equal for a trivial reason, so the first must contain at
    // least one.
    EXPECT_GT(Hits(), 0u);
    // A clean restart drops the state of the first fight; the scene and the battle are then built
    // again in the order SetUp uses.
    RestartEngine(engine::testing::Restart::CLEAN);
    PrepareScene();
    if (HasFatalFailure()) return;
    Begin();
    if (HasFatalFailure()) return;
    // Equal hashes mean the same reports at the same milliseconds and the same final bodies.
    EXPECT_EQ(Fight(), first);
}

TEST_F(SkillEffectTest, CasterAndArenaEffectsShowAsBillboards) {
    CastPlacedSkill();
    const Ref<ParticleSkill> placed = Placed();
    ASSERT_TRUE(placed && placed->onSelfStart && placed->onEnvi);
    Step(0.8);
    const glm::vec3 from = player->GetTransform().GetPosition(), to = enemy->GetTransform().GetPosition();
    const glm::vec3 middle = (from + to) * 0.5f;
    // The offset grows with the distance between the tops, so both stay in view however far apart
    // they are. At 2 units apart the eye stands at (-1.8, 1.8, -0.6) from the middle.
    const Ref<engine::Camera> lens = LookFrom(middle + glm::vec3(-0.9f, 0.9f, -0.3f) * glm::distance(from, to), middle);
    constexpr int W = 640, H = 400;
    // The screen must have the size of the pixel buffer, because the projected points below are
    // used as indices into it.
    GetEngine().GetScreen().SetResolution(W, H);
    std::vector<std::uint8_t> px;
    ASSERT_TRUE(engine::RenderCameraToPixels(*lens, W, H, px));
    // Pixels near where an effect shows that have its colour.
    auto near = [&](glm::vec3 at, auto looks) {
        const glm::vec3 s = lens->WorldToScreenPoint(at);
        int n = 0;
        // The window reaches 40 pixels to either side and is cut off at the picture's edges, so an
        // effect near the border cannot index outside the buffer.
        for (int y = std::max(0, int(s.y) - 40); y < std::min(H, int(s.y) + 40); ++y)
            for (int x = std::max(0, int(s.x) - 40); x < std::min(W, int(s.x) + 40); ++x) {
                // Rows follow one another with four bytes per pixel: x 10, y 2 starts at (2 * 640
                // + 10) * 4 = 5160.
                const std::uint8_t* p = &px[(std::size_t(y) * W + std::size_t(x)) * 4];
                n += looks(glm::ivec3(p[0], p[1], p[2])) ? 1 : 0;
            }
        return n;
    };
    // The caster's violet aura and the seeker's green.
    EXPECT_GT(near(placed->onSelfStart->GetTransform().GetPosition(),
                   [](glm::ivec3 c) { return c.x > 120 && c.z > 200 && c.y < 150; }), 5);
    // Bounds on the red and blue parts keep white or yellow pixels from passing as the seeker's
    // green. More than five matches are asked, so a stray pixel is not enough.
    EXPECT_GT(near(placed->onEnvi->GetTransform().GetPosition(),
                   [](glm::ivec3 c) { return c.y > 200 && c.x > 120 && c.x < 190 && c.z < 170; }), 5);
    const std::string png = DataDir() + "/skill-effects.png";
    // Rendered a second time into a file, so the picture can be kept and looked at by eye.
    ASSERT_TRUE(engine::RenderCameraToPng(*lens, W, H, png));
    KeepPicture(png, "battle-skill-effects.png");
}

} // namespace
