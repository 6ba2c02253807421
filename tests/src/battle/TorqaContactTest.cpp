/*
 * Trigger handlers of the two tops are called directly with chosen colliders, and the tests then
 * read what came out: battle reports, hit sounds, camera shakes, vibrations and the motion of the
 * rigid bodies. Two timers on the player limit repeated reports, and the end of a contact clears
 * them, so many tests call the exit handler first to start from a known state. Simulated time
 * moves only when a test steps it, which makes the half-second and tenth-of-a-second limits exact
 * to check.
 */
#include <gtest/gtest.h>

#include "BattleFixture.h"
#include "battle/MainCamera.h"
#include "battle/TorqaMachine.h"
#include "engine/core/Engine.h"
#include "engine/device/OutsideServices.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Animator.h"
#include "platform/VibrateController.h"
#include "ui/framework/UiSettingsPopup.h"
#include "ui/torqa/Torqa3DView.h"

namespace {

using battletest::BattleFixture;
using engine::Ref;

/// Contacts handed to the tops' handlers as the physics world hands them over, with the two tops
/// far apart so that no real contact interferes. Knock-backs push with no strength unless a test
/// asks for it.
class TorqaContactTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        StartBattle();
        // With zero strength the knock-back still runs its sequence but adds no push, so the tops
        // stay apart through tests that are about reports and sounds.
        player->bouncePower = 0.0f;
        enemy->bouncePower = 0.0f;
        // The battle camera with its shake, and the vibration of the battle.
        Ref<engine::GameObject> eye = engine::GameObject::Create("BattleCamera");
        camera = eye->AddComponent<MainCamera>();
        camera->anim = eye->AddComponent<engine::Animator>();
        // Two states are needed so that a shake can be told from rest: the animator has to leave
        // Idle for the collide state and be able to return.
        engine::AnimatorState idle, shake;
        idle.name = "Idle";
        shake.name = MainCamera::COLLIDE_STATE;
        shake.length = 0.2f;
        camera->anim->states = {idle, shake};
        view->mainCamera = camera;
        gameplay->vibrateController = engine::GameObject::Create("Vibrate")->AddComponent<VibrateController>();
        wall = arena->GetTransform().Find("Walls")->GetChild(0)->GetGameObject().GetComponent<engine::BoxCollider>();
        ASSERT_TRUE(wall);
        // One frame lets the components added above start before a test calls a handler.
        StepFrames(1);
    }

    engine::Collider& EnemyCapsule() { return *enemy->colliderTorqa; }
    engine::Collider& PlayerCapsule() { return *player->colliderTorqa; }
    std::size_t Clashes() const { return ReportsOf(Enums::BATTLE_COMMAND::COLLIDING_TORQA).size(); }
    std::size_t WallReports() const { return ReportsOf(Enums::BATTLE_COMMAND::COLLIDING_OBSTACLE).size(); }
    // The count covers the whole run of the test, so callers compare it with a value taken
    // beforehand.
    std::size_t Vibrations() {
        return GetEngine().GetSystem<engine::OutsideServices>()->Calls().Count("Vibration", "Vibrate");
    }
    /// Whether the camera shook since the last call.
    bool Shook() {
        const bool shook = camera->anim->CurrentState() == MainCamera::COLLIDE_STATE;
        // Going back to Idle uses up the shake. Without it, one shake would also be seen by the
        // later cases of a table.
        camera->anim->Play("Idle");
        return shook;
    }

    Ref<MainCamera> camera;
    Ref<engine::BoxCollider> wall;
};

// Reports and sounds follow different rules: a begin makes a hit sound even while the timer blocks
// its report, and a lasting contact reports again each half second without a further sound.
TEST_F(TorqaContactTest, APlayersClashIsReportedOnceInHalfASecondOfPlay) {
    struct Case {
        const char* what;
        std::vector<double> begins;   // seconds after the first begin; a contact ends before each
        bool endBetween;
        int lastingFor;               // physics steps of a lasting contact after the last begin
        std::size_t clashes;
        std::size_t hits;
    } cases[] = {
        {"two begins 0.3 s apart", {0.0, 0.3}, false, 0, 1, 2},
        {"two begins 0.6 s apart", {0.0, 0.6}, false, 0, 2, 2},
        {"a contact that ended is reported again at once", {0.0, 0.1}, true, 0, 2, 2},
        {"a lasting contact of 1.1 s", {0.0}, false, 55, 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reports.clear();
        // Ending any contact clears the timers left by the previous case, so that the first begin
        // is reported.
        player->OnTriggerExit(EnemyCapsule());
        const std::size_t hitsBefore = HitSounds();
        double at = 0.0;
        for (double begin : c.begins) {
            // The begins are absolute times, so the step is the difference to the last one: for
            // 0.0 and 0.3 it waits 0 s and then 0.3 s.
            Step(begin - at);
            at = begin;
            if (c.endBetween) player->OnTriggerExit(EnemyCapsule());
            player->OnTriggerEnter(EnemyCapsule());
        }
        for (int i = 0; i < c.lastingFor; ++i) {
            StepFixed(1);
            player->OnTriggerStay(EnemyCapsule());
        }
        EXPECT_EQ(Clashes(), c.clashes);
        EXPECT_EQ(HitSounds() - hitsBefore, c.hits);
        const auto clashes = ReportsOf(Enums::BATTLE_COMMAND::COLLIDING_TORQA);
        for (std::size_t i = 1; i < clashes.size(); ++i) {
            // An ended contact may be reported again after 0.1 s, so the half-second gap is
            // checked just for the other cases. The tiny allowance absorbs rounding of the summed
            // times.
            if (!c.endBetween) {
                EXPECT_GE(clashes[i].seconds - clashes[i - 1].seconds, 0.5 - 1e-9);
            }
            // The player's clash report carries index 1, the enemy's side, whereas its wall report
            // further down carries its own -1.
            EXPECT_EQ(clashes[i].index, 1);
        }
        Step(1.0);
    }
}

TEST_F(TorqaContactTest, DuringTheClashTimerANewContactSoundsButNeitherReportsNorKnocksBack) {
    player->bouncePower = 30.0f;
    player->OnTriggerExit(EnemyCapsule());  // the timers run from the start of play
    player->OnTriggerEnter(EnemyCapsule());
    StepFixed(1);
    EXPECT_EQ(Clashes(), 1u);
    EXPECT_LT(player->rigidBody->GetVelocity().z, -10.0f);  // pushed away from the enemy
    // The first push is cancelled by hand, so any speed found at the end could come only from the
    // second contact.
    player->rigidBody->SetVelocity({0, 0, 0});
    // Five steps add 0.1 s to the one before, so the second contact begins about 0.12 s after the
    // first, well within the half second.
    StepFixed(5);
    player->OnTriggerEnter(EnemyCapsule());
    StepFixed(1);
    EXPECT_EQ(Clashes(), 1u);
    EXPECT_EQ(HitSounds(), 2u);
    EXPECT_NEAR(player->rigidBody->GetVelocity().z, 0.0f, 1e-4f);
}

TEST_F(TorqaContactTest, OnlyTheOtherSidesSolidCollidersCount) {
    // The enemy's trigger volume meets the player's volume and capsule as well; neither is a
    // contact of the player.
    Ref<engine::SphereCollider> volume = enemy->GetGameObject().GetComponent<engine::SphereCollider>();
    // The volume has to be a trigger for the test to mean anything, because that is the property
    // by which the handlers tell it from a solid capsule.
    ASSERT_TRUE(volume && volume->isTrigger);
    player->OnTriggerEnter(*volume);
    player->OnTriggerStay(*volume);
    EXPECT_EQ(Clashes(), 0u);
    EXPECT_EQ(HitSounds(), 0u);
    // The enemy hears the player's capsule: a hit sound, no report (only the player reports).
    enemy->OnTriggerEnter(PlayerCapsule());
    EXPECT_EQ(HitSounds(), 1u);
    EXPECT_EQ(Clashes(), 0u);
}

// A clash, a wall and a lasting contact are each tried, so the play flag has to stop the stay
// handler as well as the begin handler.
TEST_F(TorqaContactTest, NothingHappensOutsidePlay) {
    gameplay->isGameplay = false;
    player->OnTriggerEnter(EnemyCapsule());
    player->OnTriggerEnter(*wall);
    player->OnTriggerStay(EnemyCapsule());
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(HitSounds(), 0u);
}

// The same contact is tried with the player dead and then alive. The exit in between clears the
// state left by the first try, so that the second is judged by the alive flag.
TEST_F(TorqaContactTest, AWallIsReportedOnlyForATopThatIsAlive) {
    player->SetAlive(false);
    player->OnTriggerEnter(*wall);
    EXPECT_EQ(WallReports(), 0u);
    player->SetAlive(true);
    player->OnTriggerExit(*wall);  // the timers run from the start of play
    player->OnTriggerEnter(*wall);
    ASSERT_EQ(WallReports(), 1u);
    EXPECT_EQ(ReportsOf(Enums::BATTLE_COMMAND::COLLIDING_OBSTACLE)[0].index, -1);
    EXPECT_EQ(HitSounds(), 0u);  // walls make no hit sound
}

TEST_F(TorqaContactTest, AnEnemyReportsAWallOncePerContact) {
    // Only the player's timers run, so an enemy's second wall begins without an end in between
    // are one contact.
    enemy->OnTriggerEnter(*wall);
    // A second is longer than the half second that frees the player for another report, yet it
    // changes nothing for the enemy; its contact has to end first.
    Step(1.0);
    enemy->OnTriggerEnter(*wall);
    enemy->OnTriggerStay(*wall);
    EXPECT_EQ(WallReports(), 1u);
    enemy->OnTriggerExit(*wall);
    enemy->OnTriggerEnter(*wall);
    ASSERT_EQ(WallReports(), 2u);
    EXPECT_EQ(ReportsOf(Enums::BATTLE_COMMAND::COLLIDING_OBSTACLE)[1].index, 1);
}

// The setting gates the vibration for both kinds of contact, but the shake just for walls.
// Contacts heard by the enemy do neither, even with the setting on.
TEST_F(TorqaContactTest, TheCameraShakesOnEveryClashAndOnWallsOnlyWhileVibrationIsOn) {
    struct Case {
        const char* what;
        bool vibration;
        bool wallContact;
        bool byEnemy;
        bool shakes;
        std::size_t vibrations;
    } cases[] = {
        {"clash, vibration on", true, false, false, true, 1},
        {"clash, vibration off", false, false, false, true, 0},
        {"wall, vibration on", true, true, false, true, 1},
        {"wall, vibration off", false, true, false, false, 0},
        {"the enemy's wall", true, true, true, false, 0},
        {"the enemy's clash", true, false, true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GetEngine().GetPrefs().SetInt(UiSettingsPopup::VIBRATION_SAVED_STRING, c.vibration ? 1 : 0);
        const std::size_t before = Vibrations();
        Ref<Torqa> top = c.byEnemy ? enemy : player;
        engine::Collider& other = c.wallContact ? static_cast<engine::Collider&>(*wall)
                                                : (c.byEnemy ? PlayerCapsule() : EnemyCapsule());
        // No time passes between the cases, so without this exit the player's timer from one case
        // would swallow the contact of the next.
        top->OnTriggerExit(other);
        top->OnTriggerEnter(other);
        EXPECT_EQ(Shook(), c.shakes);
        EXPECT_EQ(Vibrations() - before, c.vibrations);
    }
}

// The exit is for the enemy's capsule, yet the wall timer is cleared too: one ended contact frees
// both kinds of report.
TEST_F(TorqaContactTest, AnEndedContactResetsBothTimersAndHidesTheClashLoop) {
    gameplay->playerFxClashLoop = engine::GameObject::Create("FXClashLoop");
    player->colliderTimerTorqa = 0.3f;
    player->colliderTimerWall = 0.2f;
    player->OnTriggerExit(EnemyCapsule());
    EXPECT_FLOAT_EQ(player->colliderTimerTorqa, 0.0f);
    EXPECT_FLOAT_EQ(player->colliderTimerWall, 0.0f);
    EXPECT_FALSE(gameplay->playerFxClashLoop->ActiveSelf());
}

// During the knock-back physics owns the enemy: the body stops being kinematic, and the agent and
// the machine are switched off so that they do not steer against the push.
TEST_F(TorqaContactTest, AnEnemyKnockedBackIsFreeForATenthOfASecond) {
    enemy->bouncePower = 30.0f;
    enemy->OnTriggerEnter(PlayerCapsule());
    EXPECT_FALSE(enemy->rigidBody->isKinematic);
    EXPECT_FALSE(enemy->IsAgentActive());
    EXPECT_FALSE(enemy->torqaMachine->IsEnabled());
    StepFixed(1);
    // Pushed away from the player, whom it faces.
    EXPECT_GT(enemy->rigidBody->GetVelocity().z, 10.0f);
    // Together with the step above this makes 0.17 s, past the tenth of a second, so control must
    // be back with the agent, and the agent back on the mesh.
    Step(0.15);
    EXPECT_TRUE(enemy->rigidBody->isKinematic);
    EXPECT_TRUE(enemy->IsAgentActive());
    EXPECT_TRUE(enemy->torqaMachine->IsEnabled());
    EXPECT_TRUE(enemy->agent->IsOnNavMesh());
}

TEST_F(TorqaContactTest, AnEnemyDestroyedDuringItsKnockBackEndsTheSteps) {
    enemy->OnTriggerEnter(PlayerCapsule());
    engine::Destroy(enemy->GetGameObject());
    // The wait outlasts the tenth of a second, so the pending steps come due while their top no
    // longer exists.
    Step(0.3);
    EXPECT_FALSE(enemy);
    // A knock-back whose other side is already gone does nothing.
    Ref<Torqa> second = MakeTop(ENEMY_ID, {3, 0, 0});
    second->Activate(ENEMY_ID, nullptr, TorqaType::Enemy, 0, player->GameObjectRef());
    Ref<engine::GameObject> rock = engine::GameObject::Create("Rock");
    Ref<engine::BoxCollider> stone = rock->AddComponent<engine::BoxCollider>();
    engine::Destroy(rock);
    second->KnockBack(*stone);
    // The body is still kinematic, which shows that the knock-back stopped before it released the
    // top to physics.
    EXPECT_TRUE(second->rigidBody->isKinematic);
    StepFrames(1);
}

} // namespace
