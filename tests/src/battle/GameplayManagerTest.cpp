/*
 * Runs whole battles in simulated time, from entry to the result popup, and checks both what the
 * screen shows and what the controller was told. Each test calls Enter with a battle type and
 * enemy ids, waits for play, then steers the player into the enemy, feeds in an answer through the
 * scripted controller, or ends the battle directly. The controller also keeps the calls it
 * received, read back by name with Of and Count. The end sequence slows the time scale, so spans
 * across it are measured in unscaled time. The popup opens before its result is set, so the two
 * are waited for separately.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include <glm/geometric.hpp>

#include "BattleFlowFixture.h"
#include "battle/MainCamera.h"
#include "data/P_Torqa.h"
#include "engine/core/Engine.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/graphics/Texture.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Text.h"
#include "services/FloatingTextManager.h"
#include "ui/battle/TorqaStatUI.h"
#include "ui/battle/UiGameplay.h"
#include "ui/battle/UiPause.h"
#include "ui/battle/UiWinLosePopUp.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UiLoading.h"
#include "ui/torqa/Torqa3DView.h"

namespace {

using battletest::BattleFlowFixture;
using battletest::ScriptedController;
using engine::Ref;
using Popup = UiWinLosePopUp::STATE;

// Adds the readings that several battles share; the scene, the tops and the stepping helpers come
// from the fixture it extends.
class GameplayManagerTest : public BattleFlowFixture {
protected:
    std::size_t Clashes() const {
        std::size_t n = 0;
        // The same call reports other commands too, so each entry is filtered; the comparison adds
        // 1 for a collision and 0 for anything else.
        for (const ScriptedController::Heard& h : controller->Of("onGameplayAction"))
            n += h.command == static_cast<int>(Enums::BATTLE_COMMAND::COLLIDING_TORQA);
        return n;
    }

    /// Objects made from the clash effect that are still in the scene.
    static std::size_t ClashEffects() {
        std::size_t n = 0;
        // This is a snapshot of the current scene, matched on the exact object name. An effect
        // that has already been removed no longer counts, so callers that want to know whether one
        // ever appeared must poll during play.
        for (const Ref<engine::ParticleSystem>& fx : engine::FindObjectsOfType<engine::ParticleSystem>())
            n += fx->GetGameObject().name == "FXClashNormal";
        return n;
    }

    // Both halves are needed: the popup object becomes active while the win or lose sequence is
    // still running, and the state reaches its final value later.
    bool ResultShown(Popup state) const { return result->GetGameObject().ActiveSelf() && result->state == state; }
};

TEST_F(GameplayManagerTest, AnArcadeBattleLoadsStartsPlaysAndEndsByAWin) {
    controller->script.clashDamage = 100;   // two clashes beat the enemy
    Enter(Enums::BATTLE_TYPE::NORMAL_MODE, {ENEMY_ID});
    EXPECT_EQ(gameplay->timerGameplay, 89);

    // The load: the HUD shows, the tops come, the battle reports itself loaded once.
    ASSERT_TRUE(RunUntil([&] { return controller->Count("onGameLoaded") == 1; }, 3.0));
    // The handles are fetched after the load wait and checked before use, because everything below
    // dereferences them.
    TakeTops();
    ASSERT_TRUE(player && enemy);
    EXPECT_EQ(player->GetGameObject().name, "TorqaPlayer");
    EXPECT_EQ(enemy->GetGameObject().name, "TorqaEnemy");
    // Battle indexes are signed: the player is -1, and enemies count up from 1 with the wave. The
    // action and stat reports below use the same numbers.
    EXPECT_EQ(player->TorqaIndexInServer(), -1);
    EXPECT_EQ(enemy->TorqaIndexInServer(), 1);
    EXPECT_EQ(UIManager::Instance()->GetCurrentState(), UIManager::ViewState::Gameplay);
    EXPECT_TRUE(hud->isActive);

    // The intro starts low behind the player, then the sign shows and BEGIN waits 4 s.
    const Ref<engine::Animator> sign = hud->signBattleMode;
    ASSERT_TRUE(RunUntil([&] { return sign->GetGameObject().ActiveSelf(); }, 3.0));
    const double signAt = engine::Time::TimeSinceStart();
    EXPECT_EQ(sign->CurrentState(), UiGameplay::SIGN_BATTLE_START);
    // The enemy's health label holds the placeholder from the start sign on; the real number is
    // checked only once the battle has begun.
    EXPECT_EQ(hud->enemyStat->lblHP->text, TorqaStatUI::NO_HP);
    EXPECT_EQ(controller->Count("BeginBattle"), 0u);
    ASSERT_TRUE(RunUntilInPlay());
    EXPECT_EQ(controller->Count("BeginBattle"), 1u);
    // The time recorded with the call is used, not the time at which the wait returned, so later
    // frames do not lengthen the measured gap.
    const double begunAt = controller->Of("BeginBattle").front().seconds;
    EXPECT_GE(begunAt - signAt, 4.0 - 1e-6);
    EXPECT_LT(begunAt - signAt, 4.3);
    // The player's three stats are asked for, in this order.
    const auto stats = controller->Of("GetStatTorqa");
    ASSERT_EQ(stats.size(), 3u);
    EXPECT_EQ(stats[0].command, static_cast<int>(Enums::STAT_MODIFIER::CHARGE_RATE));
    EXPECT_EQ(stats[1].command, static_cast<int>(Enums::STAT_MODIFIER::HP));
    EXPECT_EQ(stats[2].command, static_cast<int>(Enums::STAT_MODIFIER::B_HP));
    for (const auto& stat : stats) EXPECT_EQ(stat.index, -1);
    // A few frames pass so that the stat answers have reached the player before its health and
    // charge rate are read.
    StepFrames(3);
    EXPECT_EQ(player->Health(), 400.0f);
    EXPECT_EQ(player->baseHealth, 400.0f);
    EXPECT_EQ(enemy->Health(), 200.0f);
    EXPECT_EQ(player->PTorqa()->chargeRate, 10);

    // Play: the joystick drives the player into the enemy.
    std::size_t effects = 0;
    // Latched over the whole drive, because the knock-back may be over by the frame in which the
    // battle ends.
    bool pushedBack = false;
    ASSERT_TRUE(DriveUntil([&] {
        // Clash effects come and go, so the highest count seen is kept; a single look after the
        // drive could find none.
        effects = std::max(effects, ClashEffects());
        // The tops can be destroyed while this predicate is still being polled, so each reference
        // is checked before its transform or body is touched.
        if (player && !player->IsDestroyed() && player->rigidBody && enemy && !enemy->IsDestroyed()) {
            const glm::vec3 away = player->GetTransform().GetPosition() - enemy->GetTransform().GetPosition();
            // The vector points from the enemy to the player, so a positive dot product means the
            // player is moving away. It is not normalised: 2 units apart and leaving at 1 unit per
            // second gives 2, which passes, while driving towards the enemy gives a negative
            // value.
            pushedBack |= Clashes() > 0 && glm::dot(player->rigidBody->GetVelocity(), away) > 1.0f;
        }
        return !gameplay->IsGameplay();
    }, 20.0));
    const auto clashes = controller->Of("onGameplayAction");
    // The enemy has 200 health and loses 100 a clash, so the battle cannot be won with fewer than
    // two reports.
    ASSERT_GE(Clashes(), 2u);
    double last = -1.0;
    for (const auto& report : clashes) {
        if (report.command != static_cast<int>(Enums::BATTLE_COMMAND::COLLIDING_TORQA)) continue;
        EXPECT_EQ(report.index, 1);
        // The negative start value marks that there is no earlier report yet. From the second one
        // on, reports must be at least half a second apart: 3.0 s then 3.5 s passes, 3.0 s then
        // 3.4 s fails. The tiny tolerance absorbs rounding.
        if (last >= 0.0) {
            EXPECT_GE(report.seconds - last, 0.5 - 1e-9);
        }
        last = report.seconds;
    }
    EXPECT_GE(effects, 1u);
    EXPECT_TRUE(pushedBack);
    EXPECT_GE(HitSounds(), 2u);
    // The END answer came and the end sequence runs at half speed.
    const double endAt = engine::Time::UnscaledTime();
    EXPECT_FALSE(hud->isActive);
    StepFrames(3);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), GameplayManager::END_GAME_SPEED);
    EXPECT_TRUE(view->GetDeathFx()->ActiveSelf());
    ASSERT_TRUE(RunUntil([&] { return result->GetGameObject().ActiveSelf(); }, 3.0));
    const double shownAfter = engine::Time::UnscaledTime() - endAt;
    // The lower bound keeps the popup from covering the death effect; the upper one catches a
    // sequence that stalls.
    EXPECT_GE(shownAfter, 2.6);
    EXPECT_LT(shownAfter, 2.8 + 0.06) << "the win sequence shows the popup two physics steps after it starts";
    // The win sequence runs on over the open popup and ends on the win.
    EXPECT_TRUE(RunUntil([&] { return ResultShown(Popup::WIN); }, 2.0));
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(view->GetDeathFx()->ActiveSelf());
    EXPECT_EQ(result->battleTime, 42);
    EXPECT_EQ(result->items.size(), 1u);
    // Two more frames let the removal of the tops take effect before the lookups are expected to
    // come back empty.
    StepFrames(2);
    EXPECT_FALSE(gameplay->GetTorqaByType(TorqaType::Player));
    EXPECT_FALSE(gameplay->GetTorqaByType(TorqaType::Enemy));
}

TEST_F(GameplayManagerTest, AThreeWaveGauntletChangesEnemiesWithoutBegin) {
    controller->script.clashDamage = 200;   // one clash a wave
    Enter(Enums::BATTLE_TYPE::GAUNTLET_MODE, {ENEMY_ID, SECOND_ENEMY, THIRD_ENEMY});
    bool firstSign = false;
    ASSERT_TRUE(RunUntil([&] {
        // Remembered across the wait, since the first wave's sign need not still be showing in the
        // frame where play begins.
        firstSign |= hud->signGauntletModePhase1->GetGameObject().ActiveSelf();
        return gameplay->IsGameplay();
    }, 12.0));
    TakeTops();
    EXPECT_TRUE(firstSign);
    EXPECT_FALSE(hud->signBattleMode->GetGameObject().ActiveSelf());
    // A second reference to the first enemy. It turns false when that object is destroyed, so the
    // check after the loop proves the old top was removed and not merely replaced in the fixture's
    // handle.
    const Ref<Torqa> first = enemy;
    std::vector<std::string> met{enemy->PTorqa()->id};
    for (int wave = 2; wave <= 3; ++wave) {
        // The enemy index moves on at the change of wave, so the clock and the camera position are
        // sampled right there, before the next enemy is in play.
        ASSERT_TRUE(DriveUntil([&] { return gameplay->GetCurrEnemyIndex() == wave; }, 15.0)) << wave;
        const double endedAt = engine::Time::TimeSinceStart();
        const glm::vec3 eye = camera->GetTransform().localPosition;
        ASSERT_TRUE(RunUntilInPlay(3.0)) << wave;
        // No intro and no wait: the next wave plays within a second, the camera where it was.
        EXPECT_LT(engine::Time::TimeSinceStart() - endedAt, 1.0);
        EXPECT_LT(glm::distance(camera->GetTransform().localPosition, eye), 1e-3f);
        ASSERT_TRUE(enemy);
        EXPECT_EQ(enemy->TorqaIndexInServer(), wave);
        // Exact equality is intended: the new enemy must stand on its start position at the moment
        // play resumes.
        EXPECT_EQ(enemy->GetTransform().GetPosition(), gameplay->enemyStartArea);
        EXPECT_TRUE(hud->GetStatsUI(false)->lblHP);
        met.push_back(enemy->PTorqa()->id);
        const Ref<engine::Animator> sign = wave == 2 ? hud->signGauntletModePhase2 : hud->signGauntletModePhase3;
        EXPECT_TRUE(sign->GetGameObject().ActiveSelf()) << wave;
    }
    EXPECT_FALSE(first) << "the beaten enemy is gone";
    EXPECT_EQ(met, (std::vector<std::string>{ENEMY_ID, SECOND_ENEMY, THIRD_ENEMY}));
    // One begin and one load report cover all three waves; a change of enemy must not send either
    // again.
    EXPECT_EQ(controller->Count("BeginBattle"), 1u);
    EXPECT_EQ(controller->Count("onGameLoaded"), 1u);
    ASSERT_TRUE(DriveUntil([&] { return ResultShown(Popup::WIN); }, 20.0));
}

TEST_F(GameplayManagerTest, AQuitFollowedByAnEndAnswerOpensNothing) {
    Enter(Enums::BATTLE_TYPE::NORMAL_MODE, {ENEMY_ID});
    ASSERT_TRUE(RunUntilInPlay());
    // The second argument chooses whether the end effects run. Passing false ends the battle at
    // once, with no death effect and no popup.
    gameplay->ResetGame(false, false);
    EXPECT_FALSE(gameplay->IsGameplay());
    EXPECT_EQ(gameplay->timerGameplay, 0);
    StepFrames(2);
    // Without effects both tops go at once and the speed is back at 1.
    EXPECT_FALSE(player);
    EXPECT_FALSE(enemy);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
    // The end answer arrives after the player has quit, as a late reply would. There is no running
    // battle for it to end, so it must start no sequence.
    controller->AnswerEnd(false);
    // Five seconds is well past the roughly 2.7 s a popup takes to open, so a sequence started by
    // mistake would show itself.
    Step(5.0);
    EXPECT_FALSE(result->GetGameObject().ActiveSelf());
    EXPECT_EQ(result->state, Popup::NONE);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_EQ(hud->lblTimerGameplay->text, "0");
}

TEST_F(GameplayManagerTest, TheResultPopupOpensOnlyAfterTheDeathEffect) {
    struct Case {
        const char* name;
        // A plain function pointer is enough, as the lambdas in the table capture nothing and
        // receive the gameplay object as an argument.
        void (*end)(GameplayManager&);
        Popup popup;            // None: no popup
        bool enemyLoses;        // the death effect's place
    };
    const Case cases[] = {
        {"a win", [](GameplayManager& g) { g.Win(); }, Popup::WIN, true},
        {"a loss", [](GameplayManager& g) { g.Lose(); }, Popup::LOSE, false},
        {"a reset with effects", [](GameplayManager& g) { g.ResetGame(false, true); }, Popup::LOSE, false},
        {"a reset without effects", [](GameplayManager& g) { g.ResetGame(true, false); }, Popup::NONE, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The popup has to be closed first, because the wait below ends as soon as it is active
        // and would otherwise stop on the previous case's popup.
        result->Hide();
        Enter(Enums::BATTLE_TYPE::NORMAL_MODE, {ENEMY_ID});
        ASSERT_TRUE(RunUntilInPlay());
        // Positions are copied before the battle is ended, since the sequence removes the tops and
        // they could not be asked afterwards.
        const glm::vec3 loserAt = (c.enemyLoses ? enemy : player)->GetTransform().GetPosition();
        const glm::vec3 winnerAt = (c.enemyLoses ? player : enemy)->GetTransform().GetPosition();
        c.end(*gameplay);
        const double endAt = engine::Time::UnscaledTime();
        bool deathShown = false;
        double deathAt = -1.0;
        // The return value is ignored on purpose: the reset without effects never opens the popup
        // and runs through the full 4 s, and the checks below tell the cases apart.
        RunUntil([&] {
            // Only the first frame with the effect active is recorded, so its place and start time
            // are those of its appearance.
            if (!deathShown && view->GetDeathFx()->ActiveSelf()) {
                deathShown = true;
                deathAt = engine::Time::UnscaledTime();
                EXPECT_LT(glm::distance(view->GetDeathFx()->GetTransform().GetPosition(), loserAt), 1e-3f);
            }
            return result->GetGameObject().ActiveSelf();
        }, 4.0);
        EXPECT_EQ(deathShown, c.popup != Popup::NONE);
        if (c.popup != Popup::NONE) {
            // The effect is noticed by polling, slightly after it starts, so this span gets 0.1 s
            // of slack; the one from the end call does not.
            EXPECT_GE(engine::Time::UnscaledTime() - deathAt, 2.6 - 0.1);
            EXPECT_GE(engine::Time::UnscaledTime() - endAt, 2.6);
            // The camera turned to the winner.
            EXPECT_TRUE(gameplay->isHighLightTorqa);
            const glm::vec3 toWinner = glm::normalize(winnerAt - camera->GetTransform().GetPosition());
            // For unit vectors a dot product above 0.99 means the camera points within about 8
            // degrees of the winner.
            EXPECT_GT(glm::dot(camera->GetTransform().Forward(), toWinner), 0.99f);
        }
        // The win or lose sequence ends on its result.
        if (c.popup != Popup::NONE) {
            EXPECT_TRUE(RunUntil([&] { return result->state == c.popup; }, 2.0));
        }
        // This also covers the case without a popup, whose state must still be NONE after the
        // whole wait.
        EXPECT_EQ(result->state, c.popup);
        EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
        StepFrames(2);
        EXPECT_FALSE(gameplay->GetTorqaByType(TorqaType::Player));
        EXPECT_FALSE(gameplay->GetTorqaByType(TorqaType::Enemy));
    }
}

TEST_F(GameplayManagerTest, AStoppedEndSequenceRestoresFullSpeed) {
    Enter(Enums::BATTLE_TYPE::NORMAL_MODE, {ENEMY_ID});
    ASSERT_TRUE(RunUntilInPlay());
    gameplay->Win();
    // Long enough for the slow motion to start and far short of the popup, so the stop below lands
    // in the middle of the sequence.
    Step(0.3);
    ASSERT_FLOAT_EQ(engine::Time::TimeScale(), GameplayManager::END_GAME_SPEED);
    // A forced logout stops the battle's deferred steps.
    gameplay->StopAllRoutines();
    // No frame runs between the stop and this check, so the speed has to be restored inside the
    // call itself; a routine that has been stopped gets no later chance to do it.
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
    Step(3.0);
    EXPECT_FALSE(result->GetGameObject().ActiveSelf());
}

TEST_F(GameplayManagerTest, OneEndSequencePerBattle) {
    Enter(Enums::BATTLE_TYPE::NORMAL_MODE, {ENEMY_ID});
    ASSERT_TRUE(RunUntilInPlay());
    controller->AnswerEnd(true);
    // It contradicts the first answer while that sequence is running. The first must stand, which
    // is why the state is expected to become WIN and not LOSE.
    controller->AnswerEnd(false);   // a second END answer
    ASSERT_TRUE(RunUntil([&] { return result->GetGameObject().ActiveSelf(); }, 4.0));
    EXPECT_TRUE(RunUntil([&] { return result->state == Popup::WIN; }, 2.0));
    result->Hide();
    gameplay->ResetGame(false, false);   // the popup's continue
    // The wait outlasts a full end sequence, so one started by the reset would have reopened the
    // popup by now.
    Step(4.0);
    EXPECT_FALSE(result->GetGameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
    // The next battle ends again.
    Enter(Enums::BATTLE_TYPE::NORMAL_MODE, {ENEMY_ID});
    ASSERT_TRUE(RunUntilInPlay());
    controller->AnswerEnd(false);
    // The limit of one sequence must be lifted by a new entry. This battle is lost where the first
    // was won, so a leftover result cannot pass for the new one.
    ASSERT_TRUE(RunUntil([&] { return result->GetGameObject().ActiveSelf(); }, 4.0));
    EXPECT_TRUE(RunUntil([&] { return result->state == Popup::LOSE; }, 2.0));
}

TEST_F(GameplayManagerTest, AnEntryWithoutEnemiesEndsOnHomeWithTheLoadingScreenHidden) {
    struct Case {
        const char* name;
        std::vector<std::string> enemies;
    };
    const Case cases[] = {
        {"no enemy list", {}},
        {"an empty enemy id", {""}},
        {"an id without a record", {"GD998"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Ref<engine::GameObject> loading = engine::GameObject::Create("Loading");
        UIManager::Instance()->loading = loading->AddComponent<UiLoading>();
        // The view is set to something other than Home beforehand, so that reaching Home can only
        // come from the failed entry.
        UIManager::Instance()->currentState = UIManager::ViewState::PVE;
        Enter(Enums::BATTLE_TYPE::NORMAL_MODE, c.enemies);
        // As long as a normal battle is given to report itself loaded, so the zero counts below
        // are not just a matter of looking too early.
        Step(3.0);
        EXPECT_EQ(UIManager::Instance()->GetCurrentState(), UIManager::ViewState::Home);
        EXPECT_FALSE(loading->ActiveSelf());
        EXPECT_EQ(controller->Count("onGameLoaded"), 0u);
        EXPECT_EQ(controller->Count("BeginBattle"), 0u);
        EXPECT_FALSE(gameplay->GetTorqaById(1));
        engine::Destroy(loading);
        // Slots may be empty or hold a top made before the entry failed. Leftovers are destroyed,
        // and one frame is run, so that the next case starts without them.
        for (const engine::OptRef<Torqa>& top : gameplay->torqas)
            if (top) engine::Destroy(top->GameObjectRef());
        StepFrames(1);
    }
}

TEST_F(GameplayManagerTest, AWaveNumberPastTheEnemyListGoesHomeOutOfPlay) {
    Enter(Enums::BATTLE_TYPE::GAUNTLET_MODE, {ENEMY_ID});
    ASSERT_TRUE(RunUntilInPlay());
    const Ref<engine::GameObject> loading = engine::GameObject::Create("Loading");
    UIManager::Instance()->loading = loading->AddComponent<UiLoading>();
    controller->AnswerGetEnemy(1, 300);   // the server names a second wave the entry did not list
    Step(3.0);
    // The index still counts up to 2 although the list holds one enemy; it is the missing entry
    // that sends the battle home, so no top carries index 2.
    EXPECT_EQ(gameplay->GetCurrEnemyIndex(), 2);
    EXPECT_EQ(UIManager::Instance()->GetCurrentState(), UIManager::ViewState::Home);
    EXPECT_FALSE(loading->ActiveSelf());
    EXPECT_FALSE(gameplay->IsGameplay());
    EXPECT_FALSE(gameplay->GetTorqaById(2));
}

TEST_F(GameplayManagerTest, AShadowBattleShowsOnePointTwoTimesTheEnemysHealthWhileLoading) {
    Enter(Enums::BATTLE_TYPE::SHADOW_BATTLE, {ENEMY_ID});
    std::vector<std::string> shown;
    ASSERT_TRUE(RunUntil([&] {
        const std::string& text = hud->enemyStat->lblHP->text;
        // Only changes are stored: frames reading 1528, 1528, - give two entries. That keeps the
        // order of the texts without depending on how many frames each one lasted.
        if (shown.empty() || shown.back() != text) shown.push_back(text);
        return gameplay->IsGameplay();
    }, 12.0));
    StepFrames(3);
    shown.push_back(hud->enemyStat->lblHP->text);
    // 1274 x 1.2 while loading, "-" from the start sign, and the enemy's own health once known.
    const auto loaded = std::find(shown.begin(), shown.end(), "1528");
    ASSERT_NE(loaded, shown.end()) << testing::PrintToString(shown);
    // The search starts at the loading value, so a placeholder shown before it does not count.
    EXPECT_NE(std::find(loaded, shown.end(), TorqaStatUI::NO_HP), shown.end());
    EXPECT_EQ(shown.back(), "200");
}

TEST_F(GameplayManagerTest, OneSeedGivesTheSameStateHashTwice) {
    auto play = [this] {
        controller->script.clashDamage = 100;
        Enter(Enums::BATTLE_TYPE::NORMAL_MODE, {ENEMY_ID});
        // The lambda returns a pair, and the fatal ASSERT macros only work in functions returning
        // void, so a plain expectation is used here.
        EXPECT_TRUE(RunUntilInPlay());
        // The predicate never holds, so the drive always lasts the full 4 s and both runs are
        // hashed after the same length of play.
        DriveUntil([] { return false; }, 4.0);
        return std::pair{engine::PhysicsWorld::Current()->StateHash(), Clashes()};
    };
    const auto first = play();
    // The second run needs a fresh engine and a rebuilt scene; bodies or random state left from
    // the first would change the hash.
    RestartEngine(engine::testing::Restart::CLEAN);
    PrepareScene();
    const auto second = play();
    EXPECT_EQ(first, second);
    // At least one clash is required, so that the equality covers a collision and not two runs in
    // which the tops never met.
    EXPECT_GE(first.second, 1u);
}

TEST_F(GameplayManagerTest, AfterTheIntroTheScreenShowsTheArenaAndBothTopsFromTheFirstView) {
    Enter(Enums::BATTLE_TYPE::NORMAL_MODE, {ENEMY_ID});
    ASSERT_TRUE(RunUntilInPlay());
    Step(1.5);   // the 5-s glide has ended
    EXPECT_EQ(camera->currentCameraPosition, MainCamera::CameraPosition::POS_1);
    EXPECT_LT(glm::distance(camera->GetTransform().localPosition, MainCamera::ViewPosition(MainCamera::CameraPosition::POS_1)),
              1e-3f);
    ASSERT_TRUE(camera->cam);
    EXPECT_FLOAT_EQ(camera->cam->fieldOfView, MainCamera::FIELD_OF_VIEW);
    EXPECT_TRUE(camera->IsEnabled());

    engine::RenderSystem* render = GetEngine().GetSystem<engine::RenderSystem>();
    ASSERT_TRUE(render);
    const std::string png = DataDir() + "/battle.png";
    ASSERT_TRUE(render->SaveScreenshot(png));
    engine::Pixels pixels;
    ASSERT_TRUE(render->RenderToPixels(pixels));
    // Projects a world point to the screen and reports whether some pixel in a square around it
    // satisfies the test. The side is 2 x reach + 1, so reach 0 looks at one pixel and reach 6 at
    // 13 x 13.
    auto colour = [&](glm::vec3 world, int reach, auto looks) {
        const glm::vec3 s = camera->cam->WorldToScreenPoint(world);
        EXPECT_TRUE(s.x >= 0 && s.y >= 0 && s.x < pixels.width && s.y < pixels.height) << world.x << "," << world.z;
        for (int dy = -reach; dy <= reach; ++dy)
            for (int dx = -reach; dx <= reach; ++dx) {
                // A failed expectation above does not leave the lambda, so the coordinates are
                // clamped to keep the read inside the buffer even for a point off the screen.
                const int x = std::clamp(int(s.x) + dx, 0, pixels.width - 1), y = std::clamp(int(s.y) + dy, 0, pixels.height - 1);
                // Rows follow each other with four bytes a pixel: in a picture 100 wide, x 3 and y
                // 2 start at byte (2 x 100 + 3) x 4 = 812.
                const std::uint8_t* p = &pixels.rgba[(std::size_t(y) * pixels.width + std::size_t(x)) * 4];
                if (looks(glm::ivec3(p[0], p[1], p[2]))) return true;
            }
        return false;
    };
    // The tests compare red with blue instead of matching exact colours, so shading does not upset
    // them. (40, 70, 200) is blue because 200 > 120, and (230, 130, 40) is orange; green is not
    // looked at.
    auto grey = [](glm::ivec3 c) { return std::abs(c.x - c.z) < 50 && c.x > 40; };
    auto blue = [](glm::ivec3 c) { return c.z > c.x + 80; };
    auto orange = [](glm::ivec3 c) { return c.x > c.z + 80 && c.x > 120; };
    EXPECT_TRUE(colour({2.5f, -0.1f, 1.5f}, 0, grey));        // the floor
    EXPECT_TRUE(colour({6.7f, 0.6f, 0.0f}, 0, blue));         // the wall
    // A top is small and detailed, so its main colour is searched for around a point slightly
    // above its centre; the floor and wall are plain enough for one pixel.
    EXPECT_TRUE(colour(player->GetTransform().GetPosition() + glm::vec3(0, 0.2f, 0), 6, blue));
    EXPECT_TRUE(colour(enemy->GetTransform().GetPosition() + glm::vec3(0, 0.2f, 0), 6, orange));
    KeepPicture(png, "battle-pos1.png");
}

} // namespace
