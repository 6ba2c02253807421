/*
 * Checks the battle timer second by second, together with the things that stop, shift or restart
 * it: pausing, leaving the app, the tutorial and the waves of a gauntlet. Most tests enter a
 * battle with `Play`, step physics or game time, and compare the timer with a value read just
 * before, so they do not depend on how long the entry took. Where one test runs several battles,
 * `ResetGame` and a short step separate them. Some tests switch the enemy's behaviour off, so that
 * its casts and state changes do not mix with what is measured.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "BattleFlowFixture.h"
#include "battle/TorqaMachine.h"
#include "data/P_Torqa.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Text.h"
#include "services/FloatingTextManager.h"
#include "ui/battle/UiGameplay.h"
#include "ui/battle/UiPause.h"
#include "ui/torqa/Torqa3DView.h"

namespace {

using battletest::BattleFlowFixture;
using engine::Ref;

/// The battle timer, pausing and the waves of a gauntlet, on whole battles.
class BattleTimerTest : public BattleFlowFixture {
protected:
    // Returns with the battle in play and the tops taken, or false when play never began, so
    // callers assert on it.
    bool Play(Enums::BATTLE_TYPE type, std::vector<std::string> enemies, int duration = 90) {
        Enter(type, std::move(enemies), duration);
        return RunUntilInPlay();
    }

    /// Physics steps, one a frame, until the timer drops; how many it took (-1: it did not).
    int StepsToNextDrop(int most = 200) {
        const int from = gameplay->timerGameplay;
        for (int steps = 1; steps <= most; ++steps) {
            StepFixed(1);
            // Only a drop of exactly one is a valid count; a timer that jumped, say from 58 to 56,
            // or went up gives -1 just as one that never moved.
            if (gameplay->timerGameplay != from) return gameplay->timerGameplay == from - 1 ? steps : -1;
        }
        return -1;
    }
};

TEST_F(BattleTimerTest, ATimerCountsFiftyStepsAsOneSecond) {
    // A minute's stage starts at 59: counted in float seconds, 0.02 does not add up to whole
    // seconds and the drop from 58 to 57 would come a step early.
    ASSERT_TRUE(Play(Enums::BATTLE_TYPE::NORMAL_MODE, {ENEMY_ID}, 60));
    // The first drop only lines the count up with a second's edge, since play may have begun
    // partway through one; its length is therefore not checked.
    ASSERT_GT(StepsToNextDrop(), 0);
    // At 0.02 s a step, 50 steps are one second. If the first drop left 58, these eight run from
    // 58 down to 50, and an error that builds up over the seconds would show as 49 or 51.
    for (int second = 0; second < 8; ++second) EXPECT_EQ(StepsToNextDrop(), 50) << second;
    EXPECT_EQ(hud->lblTimerGameplay->text, std::to_string(gameplay->timerGameplay));
}

TEST_F(BattleTimerTest, TheTimerStopsAtZeroAndSendsNothing) {
    ASSERT_TRUE(Play(Enums::BATTLE_TYPE::NORMAL_MODE, {ENEMY_ID}, 3));
    // The enemy's own casts are not the timer's.
    enemy->torqaMachine->SetEnabled(false);
    // Counted after the enemy is switched off, so any later growth would be a message the timer
    // caused.
    const std::size_t heard = controller->heard.size();
    Step(3.0);
    EXPECT_EQ(gameplay->timerGameplay, 0);
    EXPECT_EQ(hud->lblTimerGameplay->text, "0");
    // Two more seconds at zero show that it neither goes negative nor reports its end late.
    Step(2.0);
    EXPECT_EQ(gameplay->timerGameplay, 0);
    EXPECT_EQ(controller->heard.size(), heard);
    EXPECT_TRUE(gameplay->IsGameplay()) << "the server ends the battle";
}

// Either condition alone keeps the timer running. The middle case is the pause between waves: out
// of play, but with the HUD still shown.
TEST_F(BattleTimerTest, TheTimerRunsWhileInPlayOrWhileTheHudShows) {
    struct Case {
        const char* name;
        bool inPlay;
        bool hudShown;
        bool counts;
    };
    const Case cases[] = {
        {"in play", true, true, true},
        {"between two waves", false, true, true},
        {"out of play with the HUD hidden", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Play(Enums::BATTLE_TYPE::NORMAL_MODE, {ENEMY_ID}));
        // The flag is set directly, so the state changes without the side effects of winning or
        // ending a wave.
        gameplay->isGameplay = c.inPlay;
        hud->GetGameObject().SetActive(c.hudShown);
        const int before = gameplay->timerGameplay;
        Step(2.0);
        // Tests only whether the timer fell, not by how much, as the battle may be anywhere within
        // a second.
        EXPECT_EQ(gameplay->timerGameplay < before, c.counts);
        // A timer that stopped stays stopped.
        gameplay->isGameplay = true;
        // Both conditions hold again from here, yet the third case must still not count: restoring
        // them does not restart a timer that has stopped.
        hud->GetGameObject().SetActive(true);
        const int after = gameplay->timerGameplay;
        Step(1.5);
        EXPECT_EQ(gameplay->timerGameplay < after, c.counts);
        // Ends this battle so the next case can enter a new one.
        gameplay->ResetGame(false, false);
        Step(0.5);
    }
}

TEST_F(BattleTimerTest, TimeAwayFromTheAppIsTakenOffOnceDuringPlay) {
    ASSERT_TRUE(Play(Enums::BATTLE_TYPE::NORMAL_MODE, {ENEMY_ID}));
    StepFixed(5);
    const int before = gameplay->timerGameplay;
    GetEngine().SendApplicationPause(true);
    // While the app is away `leftApp` holds a time of zero or more; -1 means it is not away.
    EXPECT_GE(gameplay->leftApp, 0);
    // The window is minimised for 30 s; its frames go on meanwhile.
    Step(30.0);
    // The frames of the 30 seconds take nothing off by themselves. The whole absence is subtracted
    // on return, otherwise it would count twice.
    EXPECT_EQ(gameplay->timerGameplay, before);
    EXPECT_TRUE(gameplay->IsPaused());
    EXPECT_TRUE(pause->GetGameObject().ActiveSelf());
    GetEngine().SendApplicationPause(false);
    StepFixed(1);
    // One second of slack, because the absence can cross one more edge of a second. With 89
    // before, 58 and 59 are both accepted.
    EXPECT_GE(gameplay->timerGameplay, before - 31);
    EXPECT_LE(gameplay->timerGameplay, before - 30);
    EXPECT_EQ(gameplay->leftApp, -1);
    const int back = gameplay->timerGameplay;
    Step(1.0);
    // A single second goes by normally afterwards, which shows the 30 seconds are not subtracted
    // again on later steps.
    EXPECT_EQ(gameplay->timerGameplay, back - 1);
}

TEST_F(BattleTimerTest, LeavingTheAppOutOfPlayChangesNothing) {
    ASSERT_TRUE(Play(Enums::BATTLE_TYPE::NORMAL_MODE, {ENEMY_ID}));
    // Winning takes the battle out of play, so the pause and return below must leave no trace: no
    // times stored, no pause and no popup.
    gameplay->Win();
    Step(4.0);
    GetEngine().SendApplicationPause(true);
    Step(1.0);
    GetEngine().SendApplicationPause(false);
    EXPECT_EQ(gameplay->leftApp, -1);
    EXPECT_EQ(gameplay->resumeApp, -1);
    EXPECT_FALSE(gameplay->IsPaused());
    EXPECT_FALSE(pause->GetGameObject().ActiveSelf());
}

TEST_F(BattleTimerTest, TheTimerMarksTheArenaAt35And20AndTimesOutAt5) {
    ASSERT_TRUE(Play(Enums::BATTLE_TYPE::NORMAL_MODE, {ENEMY_ID}, 37));
    // Longer frames get through the 37 seconds with fewer of them. This has to follow `Play`,
    // since `Enter` sets the frame length back to `FRAME`.
    SetFrameLength(0.1);
    const std::vector<Ref<engine::GameObject>>& wreck = view->arena1DestroyedFx;
    ASSERT_EQ(wreck.size(), 2u);
    // The limit of 40 seconds lies above the stage's 37, so a timeout means the timer stood still.
    auto runTo = [&](int seconds) { return RunUntil([&] { return gameplay->timerGameplay <= seconds; }, 40.0); };
    ASSERT_TRUE(runTo(36));
    EXPECT_FALSE(wreck[0]->ActiveSelf());
    ASSERT_TRUE(runTo(35));
    // One more physics step, so the arena has had its turn after the number changed; the checks at
    // 20 and 5 do the same.
    StepFixed(1);
    EXPECT_TRUE(wreck[0]->ActiveSelf());
    EXPECT_FALSE(wreck[1]->ActiveSelf());
    ASSERT_TRUE(runTo(20));
    StepFixed(1);
    // The second stage of damage replaces the first instead of being added to it.
    EXPECT_FALSE(wreck[0]->ActiveSelf());
    EXPECT_TRUE(wreck[1]->ActiveSelf());
    ASSERT_TRUE(runTo(6));
    // The last second with the normal look, which pins the switch to exactly 5.
    EXPECT_TRUE(hud->normalTimerUI->ActiveSelf());
    ASSERT_TRUE(runTo(5));
    StepFixed(1);
    EXPECT_FALSE(hud->normalTimerUI->ActiveSelf());
    EXPECT_TRUE(hud->timoutUI->ActiveSelf());
    EXPECT_EQ(hud->anim->CurrentState(), UiGameplay::TIME_OUT_STATE);
    // The next battle starts with the arena whole and the normal look.
    gameplay->ResetGame(false, false);
    Step(0.5);
    // Entered without waiting for play, because the arena and the HUD have to be restored by then
    // already.
    Enter(Enums::BATTLE_TYPE::NORMAL_MODE, {ENEMY_ID});
    EXPECT_FALSE(wreck[1]->ActiveSelf());
    EXPECT_TRUE(hud->normalTimerUI->ActiveSelf());
}

TEST_F(BattleTimerTest, ATutorialBattleNeverRunsTheTimer) {
    controller->isTutorial = true;
    // Zeroed beforehand, so that zero at the end means the tutorial battle never gave the timer a
    // value.
    gameplay->timerGameplay = 0;
    Enter(Enums::BATTLE_TYPE::NORMAL_MODE, {ENEMY_ID});
    // `Play` would not do here: it waits until the battle is in play, and a tutorial does not get
    // there by itself.
    ASSERT_TRUE(RunUntil([&] { return controller->Count("onGameLoaded") == 1; }, 5.0));
    Step(2.0);
    EXPECT_EQ(hud->lblTimerGameplay->text, "");
    EXPECT_EQ(controller->Count("BeginBattle"), 0u) << "the tutorial begins its own battle";
    // Begun by hand, to show that the timer stays off in play too and not just before it.
    gameplay->BeginGameplay();
    Step(2.0);
    EXPECT_EQ(gameplay->timerGameplay, 0);
    EXPECT_EQ(hud->lblTimerGameplay->text, "");
}

TEST_F(BattleTimerTest, ResumeLeavesThePlayersAgentOff) {
    ASSERT_TRUE(Play(Enums::BATTLE_TYPE::NORMAL_MODE, {ENEMY_ID}));
    ASSERT_TRUE(enemy->IsAgentActive());
    // The two tops differ from the start: only the enemy has its navigation agent on. Resuming
    // must bring back that difference and not simply switch on both.
    ASSERT_FALSE(player->IsAgentActive());
    // The enemy behaviour switches the player's obstacle with its state; here it stands still.
    enemy->torqaMachine->SetEnabled(false);
    ASSERT_TRUE(player->obs);
    // Set by the test so there is a known state to find again; the last check fails if pausing or
    // resuming turns the obstacle off.
    player->obs->SetEnabled(true);
    gameplay->PauseOrResumeGame(true);
    EXPECT_TRUE(gameplay->IsPaused());
    EXPECT_FALSE(enemy->IsAgentActive());
    Step(0.5);
    gameplay->PauseOrResumeGame(false);
    EXPECT_FALSE(gameplay->IsPaused());
    EXPECT_TRUE(enemy->IsAgentActive());
    EXPECT_FALSE(player->IsAgentActive());
    EXPECT_TRUE(player->obs->IsEnabled());
}

TEST_F(BattleTimerTest, AWaveEndNamesTheBeatenWave) {
    // `index` is the wave reported as beaten. Index 2 leads to wave 3 and out of play, while 0 and
    // -1 leave the battle in play at wave 1.
    struct Case {
        int index;
        int current;      // the wave after it
        bool inPlay;
    };
    const Case cases[] = {{0, 1, true}, {-1, 1, true}, {2, 3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        ASSERT_TRUE(Play(Enums::BATTLE_TYPE::GAUNTLET_MODE, {ENEMY_ID, SECOND_ENEMY, THIRD_ENEMY}));
        // A value no top would have by chance, so finding it in `tempHp` proves that it was copied
        // from the player.
        player->health = 321.0f;
        gameplay->DoWaveEnd(c.index);
        EXPECT_EQ(gameplay->GetCurrEnemyIndex(), c.current);
        EXPECT_EQ(gameplay->IsGameplay(), c.inPlay);
        // The health is checked only for a wave that was really beaten, where it has to be carried
        // over to the next.
        if (c.index > 0) {
            EXPECT_EQ(gameplay->tempHp, 321.0f);
        }
        Step(1.0);
        gameplay->ResetGame(false, false);
        Step(0.5);
    }
}

TEST_F(BattleTimerTest, LaterWavesFaceTheNewEnemy) {
    ASSERT_TRUE(Play(Enums::BATTLE_TYPE::GAUNTLET_MODE, {ENEMY_ID, SECOND_ENEMY}));
    const Ref<Torqa> first = enemy;
    // The first enemy stands off to the side when it is beaten.
    first->GetTransform().SetPosition({4.0f, 0.0f, 0.0f});
    StepFrames(2);
    controller->AnswerGetEnemy(1, 300);
    // Both conditions are needed, as the first wave may still be in play right after the answer.
    // Index 2 shows that the new enemy has arrived.
    ASSERT_TRUE(RunUntil([&] { return gameplay->IsGameplay() && gameplay->GetCurrEnemyIndex() == 2; }, 5.0));
    // `enemy` still refers to the first top until the slots are read again.
    TakeTops();
    ASSERT_TRUE(enemy);
    EXPECT_EQ(player->target, enemy->GameObjectRef());
    StepFrames(2);
    glm::vec3 toEnemy = enemy->GetTransform().GetPosition() - player->GetTransform().GetPosition();
    toEnemy.y = 0;
    // For unit vectors a dot product over 0.99 means an angle below about 8 degrees. Height is
    // removed first so that only the heading counts.
    EXPECT_GT(glm::dot(player->GetTransform().Forward(), glm::normalize(toEnemy)), 0.99f);
    EXPECT_EQ(enemy->target, player->GameObjectRef());
}

TEST_F(BattleTimerTest, TheWaveHealNumberShows) {
    ASSERT_TRUE(Play(Enums::BATTLE_TYPE::GAUNTLET_MODE, {ENEMY_ID, SECOND_ENEMY}));
    std::vector<std::string> heals;
    const Ref<FloatingTextManager> texts = FloatingTextManager::Instance();
    std::vector<std::string>* out = &heals;
    // The action holds only a pointer to the local `heals`, so the list has to live as long as
    // texts can be released in this test.
    texts->onTextReleased.Add(engine::Action<const FloatingTextManager::ReleasedText&>::Unowned(
        [out](const FloatingTextManager::ReleasedText& spec) {
            // Index -1 is the one `StartBattle` gives the player, so heals shown on an enemy are
            // left out.
            if (spec.type == FloatingTextManager::TextType::Heal && spec.indexActor == -1) out->push_back(spec.text);
        }));
    gameplay->DoWaveEnd(1);
    // Added after the wave end, so it is a gain on the health the player finished the wave with.
    // Ending on 500 and going on with 530 must show 30, not 530.
    player->health += 30.0f;   // healed while the wave changes
    ASSERT_TRUE(RunUntil([&] { return gameplay->IsGameplay(); }, 5.0));
    Step(1.0);
    // Compares the whole list, so a number shown twice fails as well as a wrong one.
    EXPECT_EQ(heals, (std::vector<std::string>{"30"}));
}

} // namespace
