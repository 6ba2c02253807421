/*
 * Plays matches in the real arena scene and checks what the managers, screens and tops hold
 * afterwards. StartMatch saves a profile, brings the arena home, sets the bots and lets the match
 * driver run the matchmaking; the tests then advance fixed ticks, frames or seconds and force
 * events such as knock-outs by direct calls. The singletons behind Game(), Screens() and Tables()
 * are shared state, so the order of these steps matters. Pay is compared with the balance noted
 * just before the match.
 */
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ArenaFixture.h"
#include "arena/AutoDestroyParticleRondix.h"
#include "arena/DeathRing.h"
#include "arena/MainCamera_Rondix.h"
#include "arena/PowerUp.h"
#include "arena/TorqaCanvas.h"
#include "arena/Torqa_Rondix.h"
#include "arena/UIGameplayMenu.h"
#include "arena/UIHomeMenu.h"
#include "arena/UIMatchmaking.h"
#include "arena/UIResult.h"
#include "arena/UserData_Rondix.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/device/Input.h"
#include "engine/device/OutsideServices.h"
#include "engine/io/Resources.h"
#include "engine/physics/Rigidbody.h"
#include "engine/template/Template.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Text.h"
#include "tools/arena_runner/ArenaMatchRunner.h"

namespace {

using arena::GameManager_Rondix;
using arena::Torqa_Rondix;
using State = arena::UIManager_Rondix::MENU_STATE;
using Type = arena::Enums_Rondix::TorqaType;

/// A match on the arena scene, started the way the matchmaking screen starts it.
class ArenaMatchTest : public arena::testing::ArenaTest {
protected:
    /// Stores `level`, enters the arena, sets the level's bot count (the table's when negative)
    /// and starts a match; the first tick of play has not run yet.
    void StartMatch(int level, int bots = -1) {
        // The profile has to be saved before the arena is entered, so that the arena starts up
        // with this level.
        arena::UserData_Rondix profile;
        profile.levelPlayer = level;
        profile.Save();
        EnterArena();
        ASSERT_TRUE(arena_runner::MatchDriver::SetBots(level, bots));
        // Noted after the start-up and before play, so that a test can check a match's pay as a
        // difference.
        bitsBefore = Game()->Bit();
        ASSERT_TRUE(Driver().StartMatch()) << "play did not start";
    }

    arena_runner::MatchDriver& Driver() {
        // Made on first use. The driver moves the engine on through this callback, one frame per
        // call; the callback holds the fixture, which owns the driver and so outlives it.
        if (!driver) driver = std::make_unique<arena_runner::MatchDriver>([this] { StepFrames(1); });
        return *driver;
    }

    engine::Ref<Torqa_Rondix> Player() { return Game()->GetTorqaByType(Type::Player); }
    // Copies the bots out in participant order, so a test's indexes stay put when the game's own
    // list is emptied.
    std::vector<engine::Ref<Torqa_Rondix>> Bots() {
        std::vector<engine::Ref<Torqa_Rondix>> bots;
        for (const auto& top : Game()->torqaParticipants)
            if (top->torqaType == Type::Enemy) bots.push_back(top);
        return bots;
    }
    arena::UIGameplayMenu& Hud() { return *Screens()->uiGameplay; }
    arena::UIResult& Result() { return *Screens()->uiResult; }
    engine::ServiceCallLog& Calls() { return GetEngine().GetSystem<engine::OutsideServices>()->Calls(); }

    /// Knocks `top` out as the ring would.
    static void KnockOut(const engine::Ref<Torqa_Rondix>& top) { top->Death(); }

    std::unique_ptr<arena_runner::MatchDriver> driver;
    int bitsBefore = 0;
};

TEST_F(ArenaMatchTest, TenTopsJoinAroundTheSpawnerAndPlayStarts) {
    StartMatch(1, 9);
    const auto game = Game();
    ASSERT_EQ(game->torqaParticipants.size(), 10u);
    EXPECT_EQ(game->totalParticipant, 10);
    EXPECT_EQ(game->torqaLeft, 10);
    // While the player is still in, the rank stands one past the last place: participants plus
    // one.
    EXPECT_EQ(game->rankPlayer, 11);
    EXPECT_EQ(game->torqaParticipantsDeath.size(), 10u);
    EXPECT_EQ(game->participantName.front(), "Torqa Player");
    EXPECT_EQ(game->torqaParticipants.back(), Player()) << "the player's top goes last";
    EXPECT_EQ(Screens()->currentState, State::GAMEPLAY);

    // Spawned at whole steps of 36 degrees; the player's top (spawned first) and the last bot
    // traded places.
    for (std::size_t i = 0; i < game->torqaParticipants.size(); ++i) {
        // Index 0 holds the bot spawned last, at 324 degrees, and index 9 the player's top,
        // spawned at 0. Indexes 1 to 8 kept their places.
        const std::size_t spawned = i == 0 ? 9 : i == 9 ? 0 : i;
        const glm::vec3 at = game->torqaParticipants[i]->GetTransform().GetPosition();
        // With x before z the angle runs from +z towards +x. The result lies between -180 and 180,
        // so 216 degrees arrives as -144 and is lifted by 360. The small margin keeps a zero that
        // rounding made slightly negative from turning into 360.
        float degrees = glm::degrees(std::atan2(at.x, at.z));
        if (degrees < -0.01f) degrees += 360.0f;
        EXPECT_NEAR(degrees, 36.0f * static_cast<float>(spawned), 0.05f) << "top " << i;
        EXPECT_EQ(game->torqaParticipants[i]->GetTransform().GetParent(), engine::Ref<engine::Transform>(game->parentTorqa));
    }

    // The first four participants head the list, none highlighted; names float over their tops.
    for (int row = 0; row < 4; ++row) {
        const auto& top = game->torqaParticipants[static_cast<std::size_t>(row)];
        EXPECT_EQ(Hud().leaderboard[row].name, top->participantName);
        EXPECT_FALSE(Hud().leaderboard[row].isPlayer);
        EXPECT_EQ(Hud().leaderboard[row].color, top->colorParticipant);
        EXPECT_EQ(Result().leaderboard[row].name, top->participantName);
        ASSERT_TRUE(top->torqaCanvas);
        EXPECT_EQ(top->torqaCanvas->labelPlayerName->text, top->participantName);
    }
    EXPECT_EQ(Hud().leftCount, 10);
    EXPECT_EQ(Hud().killCount, 0);
    const auto matchmaking = Screens()->uiMatchmaking;
    EXPECT_EQ(matchmaking->labelParticipantTotal->text, "Participants: 10/10");
    EXPECT_NE(matchmaking->labelParticipantJoined->text.find("<color=red>"), std::string::npos);
    // The level's own award is in place before any kill: 55 bits and 22 experience at level 1.
    // Kills add to these, and the end of the match reduces or pays them.
    EXPECT_EQ(game->bitEarned, 55);
    EXPECT_EQ(game->xpGained, 22);
    EXPECT_EQ(game->DailyBattleTime(), 1);

    // The ring closes in from the start; the obstacles rise two seconds in.
    ASSERT_TRUE(game->deathRingAnimator);
    EXPECT_TRUE(game->deathRingAnimator->IsInState("DeathRing"));
    EXPECT_FALSE(game->parentObstacle->GetGameObject().ActiveSelf());
    Step(2.1);
    EXPECT_TRUE(game->parentObstacle->GetGameObject().ActiveSelf());
    ASSERT_TRUE(game->currentAnimatorObstacle);
    EXPECT_EQ(game->currentAnimatorObstacle->CurrentState(), "Obstacle_001_spawn");
    Screens()->ChangeMenu(State::HOME);
    EXPECT_FALSE(game->parentObstacle->GetGameObject().ActiveSelf()) << "home hides them at once";
}

TEST_F(ArenaMatchTest, FullPowerComesAfterAHundredTicksAndTheWarmUpIgnoresTheJoystick) {
    StartMatch(1);
    const auto player = Player();
    const int countedBefore = Game()->UseMaxSpinPowerCount();
    // A joystick held to the left while the top warms up: it heads for the start point anyway.
    GetEngine().GetInput().InjectPointer({360, 700}, true);
    GetEngine().GetInput().SetAxis("HorizontalTorqaKey", -1.0f);
    // One tick short of full power. Stepping 99 and then 1 pins the exact tick at which the
    // warm-up ends.
    StepFixed(99);
    EXPECT_LT(player->currentSpinPower, 1.0f);
    EXPECT_FLOAT_EQ(player->speed, player->baseSpeed);
    const glm::vec3 at = player->GetTransform().GetPosition();
    const glm::vec3 velocity = player->rigidBody->GetVelocity();
    // Both vectors have length one and lie flat on the ground, so the product is the cosine of the
    // angle between them. Above 0.95 means within about 18 degrees of straight towards the centre,
    // and height plays no part.
    EXPECT_GT(glm::dot(glm::normalize(glm::vec3(-at.x, 0, -at.z)), glm::normalize(glm::vec3(velocity.x, 0, velocity.z))), 0.95f);
    StepFixed(1);
    EXPECT_FLOAT_EQ(player->currentSpinPower, 1.0f);
    EXPECT_TRUE(player->alreadyCollide);
    // Speed, bounce and the effect are read a tick after the power is full, which gives the top a
    // tick to act on it.
    StepFixed(1);
    EXPECT_FLOAT_EQ(player->speed, player->maxSpeed);
    EXPECT_FLOAT_EQ(player->bounce, player->maxBounce);
    ASSERT_TRUE(player->maxVfx);
    EXPECT_TRUE(player->maxVfx->ActiveSelf());
    EXPECT_EQ(Game()->UseMaxSpinPowerCount(), countedBefore + 1) << "the player's full power is counted";
    EXPECT_GE(Calls().Count("Analytics", "LogEvent"), 1u);

    // Now the joystick steers: the match camera looks back along z, so left on screen is +x.
    StepFixed(3);
    EXPECT_GT(player->rigidBody->GetVelocity().x, 1.0f);
}

TEST_F(ArenaMatchTest, BotsAreBossesAtFullPowerEveryFifthLevel) {
    // Level 10 is a multiple of five, and the bot count is the table's. Two ticks are far fewer
    // than the hundred a normal warm-up takes, so full power here can come only from being a boss.
    StartMatch(10);
    StepFixed(2);
    for (const auto& bot : Bots()) {
        EXPECT_TRUE(bot->isBoss);
        EXPECT_FLOAT_EQ(bot->currentSpinPower, 1.0f);
        EXPECT_TRUE(bot->maxVfx->ActiveSelf());
    }
    EXPECT_FALSE(Player()->isBoss);
    EXPECT_LT(Player()->currentSpinPower, 1.0f);
}

TEST_F(ArenaMatchTest, KillsGrowTheKillerAndOnlyThePlayersPay) {
    StartMatch(1, 9);
    const auto game = Game();
    const auto player = Player();
    const auto bots = Bots();
    // Starting values, since the later checks are written as differences.
    const int bits = game->bitEarned, xp = game->xpGained, kills = game->KillCount(), daily = game->DailyKill();

    // A bot knocked out by a bot: the killer grows, the player gets nothing.
    bots[1]->lastClashTorqa = bots[0];
    KnockOut(bots[1]);
    EXPECT_EQ(bots[0]->killed, 1);
    // One kill adds 0.3 to the scale.
    EXPECT_NEAR(bots[0]->GetTransform().localScale.x, 1.3f, 1e-5f);
    EXPECT_EQ(game->bitEarned, bits);
    EXPECT_EQ(game->xpGained, xp);
    EXPECT_EQ(game->torqaLeft, 9);
    EXPECT_EQ(Hud().leftCount, 9);
    EXPECT_FALSE(bots[1]->GetGameObject().ActiveSelf());
    EXPECT_TRUE(Hud().lastKillName.empty());

    // A top whose last clash partner is out, or that never clashed, is nobody's kill.
    bots[2]->lastClashTorqa = bots[1];
    KnockOut(bots[2]);
    KnockOut(bots[3]);
    EXPECT_EQ(bots[1]->killed, 0);
    EXPECT_EQ(bots[0]->killed, 1);
    // This bot is already out. Of bots 1, 2 and 3 each counts once, so ten tops become seven and
    // not six.
    KnockOut(bots[3]);
    EXPECT_EQ(game->torqaLeft, 7) << "a top knocked out twice is booked once";

    // Three kills by the player: 1 + 3 x 0.3, 30 experience and 60 bits.
    for (int i = 4; i < 7; ++i) {
        bots[static_cast<std::size_t>(i)]->lastClashTorqa = player;
        KnockOut(bots[static_cast<std::size_t>(i)]);
    }
    EXPECT_EQ(player->killed, 3);
    EXPECT_NEAR(player->GetTransform().localScale.x, 1.9f, 1e-5f);
    // From the level's start that makes 22 + 30 = 52 experience and 55 + 60 = 115 bits; the kill
    // between two bots adds nothing.
    EXPECT_EQ(game->xpGained, xp + 30);
    EXPECT_EQ(game->bitEarned, bits + 60);
    EXPECT_EQ(Hud().killCount, 3);
    EXPECT_EQ(Result().killCount, 3);
    EXPECT_EQ(Hud().lastKillName, bots[6]->participantName);
    // The camera's increment grows by 2 for each of the player's kills, and the earlier kill by a
    // bot left it alone.
    EXPECT_EQ(game->mainCamera->increment, 6);
    EXPECT_EQ(game->KillCount(), kills + 3);
    EXPECT_EQ(game->DailyKill(), daily + 3);
}

TEST_F(ArenaMatchTest, ThePlayerOutEarlyIsPlacedByTheTopsLeftAndTheEndPaysOnce) {
    StartMatch(1, 9);
    const auto game = Game();
    const auto player = Player();
    const auto bots = Bots();
    const int xpBefore = game->CurrentXpPoint();
    // Five of ten go, so the player is one of five left. Knocking the player out leaves four, and
    // four left means placement 5.
    for (int i = 0; i < 5; ++i) KnockOut(bots[static_cast<std::size_t>(i)]);
    ASSERT_EQ(game->torqaLeft, 5);
    bots[5]->lastClashTorqa.Reset();
    player->lastClashTorqa = bots[5];
    KnockOut(player);
    EXPECT_EQ(game->rankPlayer, 5);
    EXPECT_EQ(Result().killedBy, bots[5]->participantName);
    EXPECT_EQ(Hud().killedByName, bots[5]->participantName);
    EXPECT_EQ(Screens()->currentState, State::RESULT);
    // A result can be shown before the match is over. The player sees the placement now, while
    // play goes on and the pay waits for the end.
    EXPECT_FALSE(Result().shownAsEndGame) << "the bots fight on behind the result";
    EXPECT_TRUE(game->isGameplay);
    EXPECT_NE(game->mainCamera->target, engine::Ref<engine::Transform>(player->GetTransform()))
        << "the camera follows a top still in play";

    // The top-four list shows those in play first, then the last knocked out.
    KnockOut(bots[6]);
    KnockOut(bots[7]);
    KnockOut(bots[8]);
    EXPECT_EQ(game->torqaLeft, 1);
    EXPECT_FALSE(game->isGameplay) << "the end stops play";
    EXPECT_EQ(Hud().leaderboard[0].name, bots[5]->participantName);
    EXPECT_EQ(Hud().leaderboard[1].name, bots[8]->participantName);
    EXPECT_EQ(Hud().leaderboard[2].name, bots[7]->participantName);
    EXPECT_EQ(Hud().leaderboard[3].name, bots[6]->participantName);
    // The list runs from best to worst placed: the survivor first, then the bots in reverse order
    // of leaving (8, 7, 6), then the player at index 4, which is fifth place.
    EXPECT_EQ(game->torqaParticipantsDeath[0], bots[5]);
    EXPECT_EQ(game->torqaParticipantsDeath[4], player);
    // The end first slows time to half; the pay and the clean-up come after that, so nothing about
    // them can be checked yet.
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.5f);

    // Fifth of ten is the lower half: 55 bits halve to 28, 22 experience less 10.
    Step(2.5);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
    // The reduced amounts replace bitEarned and xpGained themselves, so these fields and the
    // change in the balance agree.
    EXPECT_EQ(game->bitEarned, 28);
    EXPECT_EQ(game->xpGained, 12);
    EXPECT_EQ(game->Bit(), bitsBefore + 28);
    EXPECT_EQ(game->CurrentXpPoint(), xpBefore + 12);
    EXPECT_TRUE(Result().shownAsEndGame);
    EXPECT_FALSE(Result().shownAsWin);
    EXPECT_TRUE(game->torqaParticipants.empty()) << "the end cleans the arena";
    EXPECT_EQ(game->parentTorqa->ChildCount(), 0);
    EXPECT_EQ(game->DailyWin(), 0);
    const engine::ServiceCall* progression = Calls().Last("Analytics", "ProgressionEvent");
    ASSERT_TRUE(progression);
    // A placement other than first is sent as "Fail", even though the player outlasted half the
    // field; the win test expects "Complete" for rank 1.
    EXPECT_EQ(progression->args, (std::vector<std::string>{"Fail", "Rank Player:5", ""}));
    const engine::ServiceCall* lose = Calls().Last("Analytics", "LogEvent");
    ASSERT_TRUE(lose);
    EXPECT_EQ(lose->args, (std::vector<std::string>{"rondix_Battle Lose", "Level PLayer", "5"}));
}

TEST_F(ArenaMatchTest, AWinPaysTheLevelsBitsAndCountsTheWin) {
    StartMatch(7);
    const auto game = Game();
    const auto player = Player();
    const auto bots = Bots();
    // Five bots from the level's own row, so six tops in all with the player.
    ASSERT_EQ(bots.size(), 5u);
    for (std::size_t i = 0; i < bots.size(); ++i) {
        // The first three are credited to the player. The last two go out with no clash partner,
        // since play has not ticked yet, and so add neither bits nor experience.
        if (i < 3) bots[i]->lastClashTorqa = player;
        KnockOut(bots[i]);
    }
    // Knocking out the last bot ends the match by itself: the player is never knocked out and is
    // placed first.
    EXPECT_EQ(game->rankPlayer, 1);
    EXPECT_EQ(Hud().leaderboard[0].name, player->participantName);
    EXPECT_TRUE(Hud().leaderboard[0].isPlayer);
    Step(2.5);
    // Level 7: 85 bits + 3 kills x 20 + 7 x 10; 34 experience + 3 x 10 + 30, under the need of 220.
    EXPECT_EQ(game->Bit(), bitsBefore + 215);
    EXPECT_EQ(game->CurrentXpPoint(), 94);
    EXPECT_EQ(game->DailyWin(), 1);
    EXPECT_TRUE(Result().shownAsWin);
    EXPECT_TRUE(Result().killedBy.empty());
    EXPECT_EQ(Calls().Last("Analytics", "ProgressionEvent")->args, (std::vector<std::string>{"Complete", "Rank Player:1", ""}));
}

TEST_F(ArenaMatchTest, LeavingDuringTheSlowMotionPaysNothing) {
    StartMatch(1);
    const auto game = Game();
    const int xp = game->CurrentXpPoint();
    game->EndGame();   // the result's skip button
    // Still inside the slow motion, before the moment at which the pay is booked.
    Step(0.5);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.5f);
    game->CleanArena();   // the pause screen's way home
    Screens()->ChangeMenu(State::HOME);
    // Waits longer than the 2.5 seconds within which other tests see the pay arrive, so a payment
    // left pending by CleanArena would show up here.
    Step(3.0);
    EXPECT_EQ(game->Bit(), bitsBefore);
    EXPECT_EQ(game->CurrentXpPoint(), xp);
    // Leaving must also put time back to full speed, or the home screen would run at half speed.
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(game->isGameplay);
    EXPECT_TRUE(game->torqaParticipants.empty());
    EXPECT_FALSE(game->deathRingParent->GetGameObject().ActiveSelf());
    // A second clean-up must be harmless: no error, and the screen stays at home.
    game->CleanArena();   // nothing left to do
    EXPECT_EQ(Screens()->currentState, State::HOME);
}

TEST_F(ArenaMatchTest, AMatchIsPlayedByTheTopsThatCouldJoin) {
    arena::UserData_Rondix profile;
    profile.torqaIdEquipped = "GD998";   // no such top
    profile.Save();
    EnterArena();
    // The player's top is required, a bot's is not. When it is missing the attempt is rolled back,
    // and the tops already made are removed again.
    EXPECT_FALSE(Driver().StartMatch()) << "without the player's top the match cannot start";
    EXPECT_EQ(Screens()->currentState, State::HOME);
    EXPECT_EQ(Game()->parentTorqa->ChildCount(), 0) << "the bots that joined are gone again";
    // The name canvases hang under a parent of their own and are looked at two frames later, once
    // their removal has gone through.
    StepFrames(2);
    EXPECT_EQ(Game()->parentTorqaCanvas->ChildCount(), 0);

    // Bots whose tops do not exist are left out; the others play, and the placement counts them.
    Game()->SetTorqaIdEquipped("GD001");
    ASSERT_TRUE(arena_runner::MatchDriver::SetBots(1, 9));
    // One id exists and the other does not, so the number of tops made is not fixed and just a
    // range is demanded: at least the player and one bot, but fewer than the full ten.
    Tables()->torqaId = {"GD003", "GD997"};
    ASSERT_TRUE(Driver().StartMatch());
    const int made = static_cast<int>(Game()->torqaParticipants.size());
    EXPECT_GE(made, 2);
    EXPECT_LT(made, 10);
    EXPECT_EQ(Game()->totalParticipant, made);
    EXPECT_EQ(Game()->torqaParticipantsDeath.size(), static_cast<std::size_t>(made));
    // The starting rank follows the tops really made, not the ten asked for, so placements stay in
    // step with the field.
    EXPECT_EQ(Game()->rankPlayer, made + 1);
}

TEST_F(ArenaMatchTest, WithoutALevelRowTheMatchmakingGoesHome) {
    EnterArena();
    // The rows are removed after the start-up has reached home, so the matchmaking is the first to
    // miss them.
    Tables()->stages.c.clear();
    EXPECT_FALSE(Driver().StartMatch());
    EXPECT_EQ(Screens()->currentState, State::HOME) << "the matchmaking screen does not wait for ever";
    EXPECT_EQ(Game()->parentTorqa->ChildCount(), 0);
    EXPECT_FALSE(Game()->isGameplay);
}

TEST_F(ArenaMatchTest, PowerUpsChangeTheTopThatTakesThem) {
    StartMatch(1);
    const auto game = Game();
    const auto player = Player();
    ASSERT_FLOAT_EQ(player->baseSpeed, 30.0f);
    ASSERT_FLOAT_EQ(player->maxSpeed, 50.0f);
    // Gives the top a kill's growth, so that NONE has a size as well as a speed to undo later.
    player->AddPoin();

    // A speed power-up of 1.5, driven into: its trigger picks it up.
    game->spawnPositionPowerup.resize(1);
    game->SpawnPowerUp();
    ASSERT_EQ(game->powerUpSpawned.size(), 1u);
    const engine::Ref<engine::GameObject> powerUp = game->powerUpSpawned.front();
    const engine::Ref<arena::PowerUp> speed = powerUp->GetComponent<arena::PowerUp>();
    // Type and value are overwritten so that the outcome is known whichever kind was spawned.
    speed->type = arena::PowerUp::POWER_UP_TYPE::SPEED;
    speed->value = 1.5f;
    // Laid on the player's position so that the physics trigger does the pick-up; two ticks give
    // the overlap time to be noticed.
    powerUp->GetTransform().SetPosition(player->GetTransform().GetPosition());
    StepFixed(2);
    // The value multiplies both speeds: 30 x 1.5 = 45 and 50 x 1.5 = 75.
    EXPECT_FLOAT_EQ(player->baseSpeed, 45.0f);
    EXPECT_FLOAT_EQ(player->maxSpeed, 75.0f);
    EXPECT_EQ(player->currentPowerUp, arena::PowerUp::POWER_UP_TYPE::SPEED);
    EXPECT_TRUE(game->powerUpSpawned.empty());
    // The reference turns false once its object has been destroyed, so this shows that the
    // picked-up object is gone and not merely off the list.
    EXPECT_FALSE(powerUp);

    // NONE undoes the kill's growth and the speed.
    const engine::Ref<engine::GameObject> holder = engine::GameObject::Create("None");
    const engine::Ref<arena::PowerUp> none = holder->AddComponent<arena::PowerUp>();
    none->type = arena::PowerUp::POWER_UP_TYPE::NONE;
    none->value = 1.0f;
    none->time = 1.0f;
    // Applied by a direct call, so the holder needs no place in the scene. The speeds return to 30
    // and 50 exactly, and the scale from 1.3 to 1.
    none->SetPowerUp(player);
    EXPECT_FLOAT_EQ(player->baseSpeed, 30.0f);
    EXPECT_FLOAT_EQ(player->maxSpeed, 50.0f);
    EXPECT_FLOAT_EQ(player->GetTransform().localScale.x, 1.0f);

    // A power-up without a positive value stays.
    const engine::Ref<engine::GameObject> dud = engine::GameObject::Create("Dud");
    const engine::Ref<arena::PowerUp> nothing = dud->AddComponent<arena::PowerUp>();
    nothing->type = arena::PowerUp::POWER_UP_TYPE::SIZE;
    nothing->time = 1.0f;
    // No value was set here. A refused power-up must leave the top unchanged and must itself
    // outlive the next frame.
    nothing->SetPowerUp(player);
    StepFrames(1);
    EXPECT_TRUE(dud);
    EXPECT_FLOAT_EQ(player->GetTransform().localScale.x, 1.0f);
}

TEST_F(ArenaMatchTest, PowerUpsSpawnAtEveryFreePointEveryTwoHundredTicks) {
    StartMatch(1);
    const auto game = Game();
    ASSERT_EQ(game->spawnPositionPowerup.size(), 3u);
    // The point is drawn, so coverage is a matter of chance. With an even draw, forty tries miss a
    // given point with a chance of (2/3)^40, below one in a million. Tries that hit an occupied
    // point add nothing, hence three power-ups in the end.
    for (int i = 0; i < 40; ++i) game->SpawnPowerUp();
    std::set<int> used;
    for (std::size_t k = 0; k < game->spawnPositionPowerup.size(); ++k) {
        EXPECT_LE(game->spawnPositionPowerup[k]->ChildCount(), 1) << "an occupied point gets nothing";
        if (game->spawnPositionPowerup[k]->ChildCount() == 1) used.insert(static_cast<int>(k));
    }
    EXPECT_EQ(used.size(), 3u) << "the last point is drawn too";
    EXPECT_EQ(game->powerUpSpawned.size(), 3u);

    game->CleanArena();
    EXPECT_TRUE(game->powerUpSpawned.empty());
    // The list is empty at once, but the objects leave their spawn points only when the frame has
    // removed them.
    StepFrames(1);
    for (const auto& point : game->spawnPositionPowerup) EXPECT_EQ(point->ChildCount(), 0);
}

TEST_F(ArenaMatchTest, TheTimerCountsTicksOfPlayAndStandsStillWhilePaused) {
    StartMatch(1);
    const auto game = Game();
    // 199 ticks and then one more pin the interval exactly; a timer running one tick early or late
    // fails one of the two checks.
    StepFixed(199);
    EXPECT_TRUE(game->powerUpSpawned.empty());
    StepFixed(1);
    EXPECT_EQ(game->powerUpSpawned.size(), 1u) << "200 ticks of play";
    EXPECT_EQ(game->gameplayTicks, 200);

    const float spin = Player()->currentSpinPower;
    // A time scale of zero is the pause. Frames still run during the next step, so anything
    // counted by frames instead of ticks of play would move on and be caught.
    engine::Time::SetTimeScale(0.0f);
    Step(1.0);
    EXPECT_EQ(game->gameplayTicks, 200);
    EXPECT_FLOAT_EQ(Player()->currentSpinPower, spin);
    // The time scale is static state of the engine, so it is put back.
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(ArenaMatchTest, EightClashesInATickQueueSevenEffectsThatRemoveThemselves) {
    // At home no top clashes by itself, so the effects counted are the ones asked for here.
    EnterArena();
    const auto game = Game();
    game->ChangeDisplayTorqa("GD001");
    Step(0.5);
    ASSERT_TRUE(game->displayTorqa);
    const engine::Ref<Torqa_Rondix> top(game->displayTorqa);
    top->clashVfxId = "VFX_CLASH_GH001";
    // A scale other than 1, so that an effect which ignored its top's scale would be noticed.
    top->GetTransform().localScale = glm::vec3(1.6f);
    const auto effects = [] { return engine::FindObjectsOfType<arena::AutoDestroyParticleRondix>().size(); };
    // The scene may hold effects of its own, so the counts below are taken relative to this one.
    const std::size_t before = effects();
    for (int i = 0; i < 8; ++i) game->SpawnParticle(GameManager_Rondix::PARTICLE_TYPE::CLASH, top, 0.0f, 1.0f, 0.0f);
    EXPECT_EQ(game->spawnParticleQueue.size(), 7u) << "the eighth is dropped";
    StepFrames(1);
    EXPECT_EQ(game->spawnParticleQueue.size(), 6u) << "one starts a frame";
    // Six are still waiting and one starts a frame, so ten frames are enough to empty the queue,
    // yet short enough that no effect has finished.
    StepFrames(10);
    ASSERT_EQ(effects(), before + 7);
    for (const auto& effect : engine::FindObjectsOfType<arena::AutoDestroyParticleRondix>()) {
        // The search also returns effects that are not from a clash, and those need not share the
        // top's scale.
        if (!effect->GetGameObject().name.starts_with("VFX_CLASH")) continue;
        EXPECT_FLOAT_EQ(effect->GetTransform().localScale.x, 1.6f) << "a clash effect takes its top's scale";
    }
    Step(2.0);
    EXPECT_EQ(effects(), before) << "each goes once its particles are done";
}

TEST_F(ArenaMatchTest, TheRingsBoundKnocksOutTheTopsItReaches) {
    StartMatch(1);
    const auto game = Game();
    const auto bot = Bots().front();
    // Places the bot at the ring's edge and lets the ring's trigger do the work, where other tests
    // call Death directly.
    bot->GetTransform().SetPosition({18.3f, 1.0f, 0.0f});
    StepFixed(5);
    EXPECT_FALSE(bot->GetGameObject().ActiveSelf());
    // Four tops start at level 1 with the table's bot count, so one knock-out leaves three.
    EXPECT_EQ(game->torqaLeft, 3);

    // The ring's schedule: whole for 10 s, three quarters across at 20 s.
    const auto ring = game->deathRing->GetComponent<arena::DeathRing>();
    // Between two entries of the schedule the scale moves evenly: at 15 s, halfway from 10 to 20,
    // it is halfway from 1 to 0.75, which is 0.875. It then holds at 0.75 for a while, and past
    // the last entry the last scale stays.
    EXPECT_FLOAT_EQ(ring->ScaleAt(5.0f), 1.0f);
    EXPECT_FLOAT_EQ(ring->ScaleAt(15.0f), 0.875f);
    EXPECT_FLOAT_EQ(ring->ScaleAt(25.0f), 0.75f);
    EXPECT_FLOAT_EQ(ring->ScaleAt(1000.0f), ring->shrinkSchedule.back().scale);
    // Together with the five ticks above, a little less than 2.5 seconds remain until the shrink
    // at 10 s. The label says 3, so it rounds up.
    Step(7.5);
    EXPECT_TRUE(Hud().IsShrinkCountShown()) << "the countdown before the first shrink";
    EXPECT_EQ(Hud().labelWillShrink->text, "3");
}

TEST_F(ArenaMatchTest, TheCameraFollowsThePlayerAndZoomsOutWithEachKill) {
    StartMatch(1);
    const auto game = Game();
    const auto camera = game->mainCamera;
    // After about a second the camera has reached its offset for play, 25 up and 25 back.
    Step(1.05);
    EXPECT_LT(glm::distance(camera->addCamPos, glm::vec3(0.0f, 25.0f, 25.0f)), 1e-3f);
    // Three kills raise the increment by 2 each, so both parts of the offset go from 25 to 31.
    for (int i = 0; i < 3; ++i) Player()->AddPoin();
    StepFrames(1);
    const glm::vec3 target = Player()->GetTransform().GetPosition();
    const glm::vec3 at = camera->cameraGameplay->GetTransform().GetPosition();
    EXPECT_LT(glm::distance(at, target + glm::vec3(0.0f, 31.0f, 31.0f)), 0.5f) << "6 higher and 6 further back";

    game->CleanArena();
    // The zoom must be reset with the arena, or the next match would begin as far out as this one
    // ended.
    EXPECT_EQ(camera->increment, 0);
    EXPECT_EQ(camera->currentCameraPosition, arena::MainCamera_Rondix::CAMERA_POSITION::START);
}

TEST_F(ArenaMatchTest, AnAwardReachingTheNeedRaisesTheLevelOnce) {
    EnterArena();
    const auto game = Game();
    // 90 + 10 meets the need of 100 exactly, so reaching it is enough. The level rises by one, the
    // experience starts again at 0, and xpTemp keeps the 90 from before the award.
    game->SetCurrentXpPoint(90);
    game->AddXpPlayer(10);   // level 1 needs 100
    StepFixed(1);
    StepFrames(1);
    EXPECT_EQ(game->LevelPlayer(), 2);
    EXPECT_EQ(game->CurrentXpPoint(), 0);
    EXPECT_EQ(game->xpTemp, 90);
    EXPECT_TRUE(game->isLevelUp);
    // Gives the home screen's bar time to run. Level 2 needs 120, and the level must not rise
    // again while the bar moves.
    Step(1.0);
    EXPECT_EQ(Screens()->uiHome->labelXpProgess->text, "0/120");
    EXPECT_EQ(game->LevelPlayer(), 2) << "the bar only shows it";
}

TEST_F(ArenaMatchTest, TheSceneryOfALevelIsMadeOnceAndTheWeatherRedone) {
    EnterArena();
    const auto game = Game();
    Step(0.5);
    // Scenery is kept by id once it has been made, and a level change switches objects on and off.
    ASSERT_EQ(game->loadedArena.size(), 1u);
    const auto arena = game->loadedArena["AR001"];
    ASSERT_TRUE(arena);
    EXPECT_EQ(game->currentObstacle, "Obstacle_001");
    ASSERT_EQ(game->loadedWeather.size(), 1u);

    game->SetLevelPlayer(3);   // the same arena and obstacles, weather 2, ambient 3
    game->LoadArena();
    Step(0.5);
    EXPECT_EQ(game->loadedArena.size(), 1u);
    // The same object and not just the same id: it must be reused, not built again.
    EXPECT_EQ(game->loadedArena["AR001"], arena);
    EXPECT_TRUE(arena->ActiveSelf());
    // Both weathers stay loaded and one of them is active, so the old one has to be switched off
    // explicitly.
    EXPECT_EQ(game->loadedWeather.size(), 2u);
    EXPECT_FALSE(game->loadedWeather["VFX_WEATHER_001"]->ActiveSelf());
    EXPECT_TRUE(game->loadedWeather["VFX_WEATHER_002"]->ActiveSelf());
    EXPECT_EQ(game->currentAmbient, GameManager_Rondix::AMBIENT::NIGHT);

    game->SetLevelPlayer(7);   // arena 2, obstacles 2
    game->LoadArena();
    Step(0.5);
    // The first arena is hidden but kept, ready for a return to a level that uses it.
    EXPECT_FALSE(arena->ActiveSelf());
    EXPECT_TRUE(game->loadedArena["AR002"]->ActiveSelf());
    EXPECT_EQ(game->currentObstacle, "Obstacle_002");
    game->SetAmbient(true);
    EXPECT_EQ(game->currentAmbient, GameManager_Rondix::AMBIENT::DAY);
}

} // namespace
