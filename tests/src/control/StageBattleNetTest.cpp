// Stage battles fought against the devserver's battle player: the controller's requests, its
// handling of every answer and the result steps, on the app's battle and its HUD.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "BattleNetFixture.h"
#include "battle/SkillManager.h"
#include "control/GameManager.h"
#include "data/N_Login.h"
#include "data/P_Skill.h"
#include "data/P_Stage.h"
#include "data/P_Torqa.h"
#include "data/P_User.h"
#include "data/UserDataManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/device/OutsideServices.h"
#include "engine/device/ServiceCallLog.h"
#include "engine/render/RenderSystem.h"
#include "net/X_Client.h"
#include "net/X_CommandManager.h"
#include "tools/devserver/BattlePlay.h"
#include "ui/battle/UIShadowBattle.h"
#include "ui/battle/UiGameplay.h"
#include "ui/battle/UiPveStageSelection.h"
#include "ui/battle/UiWinLosePopUp.h"
#include "ui/framework/UIManager.h"
#include "ui/torqa/UISelectCodex.h"

namespace {

using engine::Ref;
using BATTLE = Enums::BATTLE_COMMAND;
using BATTLE_TYPE = Enums::BATTLE_TYPE;
using Popup = UiWinLosePopUp::STATE;
using json = nlohmann::ordered_json;

// The energy that GoTo offers for an entry. The account goes from ENERGY to ENERGY - COST once the
// server has accepted, not before.
constexpr int COST = 5;

/// The stages of these tests: an arcade stage, a three-wave gauntlet, one the server refuses
/// and one without enemies.
const char* const BATTLES = R"({
  "playerHp": 400, "chargeRate": 10, "clashDamage": 100, "clashTaken": 20,
  "stages": [
    {"id": "SE001", "duration": 90, "enemies": [{"id": "GD004", "hp": 200}], "rewards": "IM001,100",
     "items": [{"id": "IM001", "q": 100}], "drops": [{"id": "IM001", "q": 30}, {"id": "IM040", "q": 1}]},
    {"id": "SE002", "duration": 90, "enemies": [{"id": "GD004", "hp": 100}, {"id": "GD007", "hp": 100},
     {"id": "GD010", "hp": 100}]},
    {"id": "SE003", "refuse": true, "enemies": [{"id": "GD004"}]},
    {"id": "SE004", "duration": 90, "enemies": []}
  ],
  "skills": {"SH_REFUSED": {"code": 0, "stats": [{"v": 999, "s": 5, "ia": -1, "it": -1}], "msg": "-1"}},
  "potions": {"IM040": {"st": 5, "v": 50}, "IM041": {"st": 7, "v": 10}},
  "logs": ["The enemy is enraged"]
})";

// Fixture for battles sent under "bs". It adds no screens of its own to the UIManager; a test that
// needs the stage selection, the codex screen or the shadow lobby creates it and hands it over.
class StageBattleNetTest : public battletest::BattleNetFixture {
protected:
    void Connect(devserver::DevServerOptions options = {}) { BattleNetFixture::Connect(BATTLES, options); }

    /// Enters `stage` as the stage selection does.
    void GoTo(BATTLE_TYPE type, const std::string& stage) {
        SetFrameLength(FRAME);
        // GoToBattle goes by this type, so it has to be set first; with NONE no request would
        // leave.
        gameplay->battleType = type;
        game->GoToBattle(stage, COST);
    }

    /// Enters the arcade stage and runs until the BEGIN answer put the battle in play.
    void InPlay(const std::string& stage = "SE001", BATTLE_TYPE type = BATTLE_TYPE::NORMAL_MODE) {
        GoTo(type, stage);
        ASSERT_TRUE(RunUntilInPlay());
        // Tests that set the health or push a stat rely on this wait: a stat answer still under
        // way would overwrite their value.
        StepFrames(3);   // the stat answers
    }

    // Takes finished parameters, unlike the shadow fixture's Push, so callers wrap their json in
    // Params.
    void Push(engine::realtime::ParamObject params) { BattleNetFixture::Push("bs", std::move(params)); }
    std::vector<devserver::Request> Sent(std::optional<int> c) const { return BattleNetFixture::Sent("bs", c); }

    bool ResultShown(Popup state) const { return result->GetGameObject().ActiveSelf() && result->state == state; }
};

// Follows one battle from step to step, each check resting on the steps before. Only two seconds
// pass on the server's clock, so a battle time of 2 is expected at the end however many frames
// were run.
TEST_F(StageBattleNetTest, AnArcadeBattleRunsFromEntryToTheWonResult) {
    devserver::DevServerOptions options;
    options.manualClock = true;   // the server's cooldowns and battle time move by hand
    Connect(options);
    GoTo(BATTLE_TYPE::NORMAL_MODE, "SE001");
    EXPECT_EQ(Energy(), ENERGY) << "nothing is taken before the server accepts";
    EXPECT_EQ(Count(Analytics("LogEvent"), "ENTER_BATTLE Stage SE001"), 1u);
    // This frame carries the entry and its acceptance. The energy, the stage id and the start
    // event all hang on the acceptance, which is why the energy is checked on both sides of it.
    StepFrames(1);
    ASSERT_EQ(Sent(6).size(), 1u);
    EXPECT_EQ(Sent(6)[0].params.GetUtfString("sid"), "SE001");
    EXPECT_EQ(Energy(), ENERGY - COST);
    EXPECT_EQ(game->currStageId, "SE001");
    EXPECT_EQ(Count(Analytics("ProgressionEvent"), "Start PVE Arcade"), 1u);

    ASSERT_TRUE(RunUntilInPlay());
    StepFrames(3);
    ASSERT_EQ(Sent(1).size(), 1u);
    const auto stats = Sent(13);
    ASSERT_EQ(stats.size(), 3u);
    // The order counts: the stats are asked as 9, 5 and 6, all for index -1, the player. Type 5 is
    // the health.
    const int asked[] = {9, 5, 6};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(stats[i].params.GetInt("i"), -1);
        EXPECT_EQ(stats[i].params.GetInt("st"), asked[i]);
    }
    EXPECT_EQ(player->Health(), 400.0f);
    EXPECT_EQ(enemy->Health(), 200.0f);
    EXPECT_EQ(player->PTorqa()->chargeRate, 10);
    // The log has five rows with the newest at the bottom, so a single message stands under four
    // empty ones.
    ASSERT_EQ(hud->log, "\n\n\n\nThe enemy is enraged");
    // A picture mid-battle: both tops in the arena under the HUD.
    Step(1.5);
    engine::RenderSystem* render = GetEngine().GetSystem<engine::RenderSystem>();
    ASSERT_TRUE(render);
    const std::string png = DataDir() + "/stage-battle.png";
    // Only the saving is checked; what the picture shows is not compared with anything.
    ASSERT_TRUE(render->SaveScreenshot(png));
    KeepPicture(png, "stage-battle.png");

    // A skill cast through the HUD's first skill control: refused again until its cooldown ends.
    const std::shared_ptr<P_Skill> skill = player->GetSkillByID("SH001");
    ASSERT_TRUE(skill);
    // The press is held over one frame before the release, and the two together must give one
    // cast, not two.
    HoldSkillJoystick(0, 1, true);
    StepFrames(1);
    HoldSkillJoystick(0, 1, false);
    StepFrames(2);
    // The opponent's casts can go out under the same sub-command with another index. Keeping only
    // -1 leaves them out of the count.
    std::vector<devserver::Request> casts;
    for (const devserver::Request& r : Sent(5))
        if (r.params.GetInt("i") == -1) casts.push_back(r);
    ASSERT_EQ(casts.size(), 1u);
    EXPECT_EQ(casts[0].params.GetUtfString("skid"), "SH001");
    EXPECT_EQ(casts[0].params.GetInt("scmd"), 3);
    EXPECT_EQ(casts[0].params.GetInt("i"), -1);
    EXPECT_EQ(casts[0].params.GetUtfString("sid"), "SE001");
    EXPECT_FALSE(skill->isReady);
    // The cooldown runs on the server's clock, which stands still until this call. The half second
    // of frames below is only for the answer to arrive.
    server.AdvanceClock(2);
    ASSERT_TRUE(RunUntil([&] { return skill->isReady; }, 0.5)) << "SKILL_COOLDOWN made it ready again";

    // The battle's report of a wall touch: the server's charge lands on the top.
    gameplay->OnCollideWithWall(-1);
    StepFrames(2);
    ASSERT_FALSE(Sent(7).empty());
    // The top may have touched a wall by itself in the earlier steps, so there can be several
    // reports, and the last one is looked at.
    EXPECT_EQ(Sent(7).back().params.GetInt("i"), -1);
    EXPECT_FALSE(Sent(7).back().params.ContainsKey("sid"));
    EXPECT_NEAR(player->chargePowerServer, 100.0f, 1.0f) << "the wall charge, then a frame of charging";

    // A potion, then the clashes until the enemy falls: two clashes of 100 at least 0.5 s apart.
    game->UsePotion("IM040");
    // The potion may take effect before the clashes or between them. At full health it adds
    // nothing, and 400 - 20 - 20 leaves 360. After the first clash 380 + 50 stops at 400, and the
    // second leaves 380. The check of the health left accepts both.
    StepFrames(2);
    ASSERT_EQ(Sent(11).size(), 1u);
    EXPECT_EQ(Sent(11)[0].params.GetUtfString("ii"), "IM040");
    ASSERT_TRUE(DriveUntil([&] { return ResultShown(Popup::WIN); }, 30.0));
    const auto clashes = Sent(8);
    // An enemy with 200 health falls to two clashes of 100. The second also ends the battle on the
    // server, so the client has no end to ask for.
    ASSERT_EQ(clashes.size(), 2u);
    for (const auto& clash : clashes) EXPECT_EQ(clash.params.GetInt("i"), 1);
    EXPECT_EQ(server.CountRequests("bs", 2), 0u) << "the server ended the battle";
    EXPECT_TRUE(game->afterBattle);
    EXPECT_FALSE(gameplay->IsGameplay());
    EXPECT_EQ(result->items.size(), 1u);
    EXPECT_EQ(result->battleTime, 2);
    // The server's figures: 20 lost a clash, the potion's 50 back when it came after a clash.
    EXPECT_TRUE(result->healthLeft == 360.0f || result->healthLeft == 380.0f) << result->healthLeft;
    const auto& won = UserDataManager::Instance()->userData.unlockedStages;
    // The list is held by a pointer and may have no entries, so both are checked before back() is
    // used.
    ASSERT_TRUE(won && !won->empty());
    EXPECT_EQ(won->back()->StageID(), "SE001");
    EXPECT_EQ(Count(Analytics("LogEvent"), "stage_win Stage SE001"), 1u);
    EXPECT_EQ(Count(Analytics("ProgressionEvent"), "Complete PVE Arcade"), 1u);
}

// The stage lasts 90 s and the clock jumps by 91, so the server ends the battle as a loss. The
// result window and the event both give 91, the server's time, and not that of the few frames run
// here.
TEST_F(StageBattleNetTest, ABattleLostOnTheServersClockShowsTheLoss) {
    devserver::DevServerOptions options;
    options.manualClock = true;
    Connect(options);
    // The advert requests get no reply but are still counted for the two checks at the end.
    server.On("act", [](const devserver::Request&, devserver::Reply&) {});   // the advert offers
    InPlay();
    server.AdvanceClock(91);
    ASSERT_TRUE(RunUntil([&] { return ResultShown(Popup::LOSE); }, 6.0));
    EXPECT_EQ(result->battleTime, 91);
    EXPECT_EQ(Count(Analytics("LogEvent"), "stage_lose Stage SE001"), 1u);
    EXPECT_EQ(Count(Analytics("ProgressionEvent"), "Fail PVE Arcade 91"), 1u);
    // A player past the tutorial is offered the rewarded adverts after a loss.
    EXPECT_EQ(server.CountRequests("act", static_cast<int>(Enums::ACTIVITY_COMMAND::REWARDED_ADS_GET)), 1u);
    EXPECT_EQ(server.CountRequests("act", static_cast<int>(Enums::ACTIVITY_COMMAND::REWARDED_ADS_POSSIBLE_REWARDS)), 1u);
}

// Three enemies of 100 health fall to one clash each. The waves change within the same battle, so
// BEGIN is sent once and not once for each wave.
TEST_F(StageBattleNetTest, AThreeWaveGauntletChangesWavesWithoutBegin) {
    Connect();
    ASSERT_NO_FATAL_FAILURE(InPlay("SE002", BATTLE_TYPE::GAUNTLET_MODE));
    for (int wave = 2; wave <= 3; ++wave) {
        // The index counts from 1. It must change first and play resume after that; waiting for
        // play alone could still see the wave before.
        ASSERT_TRUE(DriveUntil([&] { return gameplay->GetCurrEnemyIndex() == wave; }, 15.0)) << wave;
        ASSERT_TRUE(RunUntilInPlay(3.0)) << wave;
    }
    ASSERT_TRUE(DriveUntil([&] { return ResultShown(Popup::WIN); }, 20.0));
    EXPECT_EQ(Sent(1).size(), 1u);
    // The event's kind does not follow gameplay->battleType, so a gauntlet entered directly, as
    // here, is reported as Arcade.
    EXPECT_EQ(Count(Analytics("ProgressionEvent"), "Complete PVE Gauntlet"), 0u) << "the screen's kind names it";
    EXPECT_EQ(Count(Analytics("ProgressionEvent"), "Complete PVE Arcade"), 1u);
}

// The three calls run with no frame between them, so the battle is already reset when the server's
// END answer comes in. The loss is still reported, but no result window opens and no adverts are
// asked for.
TEST_F(StageBattleNetTest, TheQuitsEndAnswerShowsNoResult) {
    Connect();
    InPlay();
    // As the quit's confirmation does it.
    game->EndBattle();
    game->SyncEnergy();
    gameplay->ResetGame(false, false);
    StepFrames(4);
    EXPECT_EQ(Sent(2).size(), 1u);
    EXPECT_EQ(Sent(2)[0].params.GetUtfString("sid"), "SE001");
    EXPECT_EQ(server.CountRequests("su"), 1u);
    // Gives a delayed result window the time to open, so that its absence means something.
    StepFrames(200);
    EXPECT_FALSE(result->GetGameObject().ActiveSelf());
    EXPECT_TRUE(game->afterBattle);
    EXPECT_EQ(Count(Analytics("LogEvent"), "stage_lose Stage SE001"), 1u);
    EXPECT_EQ(Count(Analytics("ProgressionEvent"), "Fail PVE Arcade"), 1u);
    EXPECT_EQ(server.CountRequests("act"), 0u) << "no advert offer for a battle that was left";
}

// Energy is taken when the server accepts, whatever becomes of the battle. SE003 is refused and
// costs nothing; SE004 is accepted but has no enemies, so its 5 stay spent. The two entries
// together leave ENERGY - COST.
TEST_F(StageBattleNetTest, ARefusedOrEmptyEntryTakesTheRightAmountOfEnergy) {
    Connect();
    const Ref<UIManager> ui = UIManager::Instance();
    GoTo(BATTLE_TYPE::NORMAL_MODE, "SE003");
    StepFrames(3);
    EXPECT_EQ(Energy(), ENERGY) << "a refused entry costs nothing";
    EXPECT_EQ(ui->GetCurrentState(), UIManager::ViewState::PVE);
    // The bare word covers the start events of all kinds of battle.
    EXPECT_EQ(Count(Analytics("ProgressionEvent"), "Start"), 0u);

    // The server accepted an entry without enemies: the energy stays taken, the battle goes home.
    GoTo(BATTLE_TYPE::NORMAL_MODE, "SE004");
    StepFrames(30);
    EXPECT_EQ(Energy(), ENERGY - COST);
    EXPECT_EQ(game->currStageId, "SE004");
    EXPECT_EQ(ui->GetCurrentState(), UIManager::ViewState::Home);
    EXPECT_FALSE(gameplay->IsGameplay());
}

// The answer has code 0 and still carries a stat change, 999 on type 5, the health. The code has
// to be looked at before the stats, or the health would change.
TEST_F(StageBattleNetTest, ARefusedSkillIsReadyAgainAndAppliesNothing) {
    Connect();
    InPlay();
    const std::shared_ptr<P_Skill> skill = player->PTorqa()->skills.front();
    ASSERT_TRUE(skill);
    // Not ready beforehand, so that the answer's effect can be seen. Its "cd" of 50 must not keep
    // the skill waiting either.
    skill->isReady = false;
    const float health = player->Health();
    Push(Params({{"c", 5}, {"j", {{"code", 0}, {"sid", skill->id}, {"ia", -1}, {"msg", "-1"}, {"cd", 50},
                                   {"stats", {{{"v", 999}, {"s", 5}, {"ia", -1}, {"it", -1}}}}}}}));
    EXPECT_TRUE(skill->isReady);
    EXPECT_EQ(player->Health(), health);
    EXPECT_TRUE(battletest::CodexSignsShown(*hud).empty());
}

// "msg" holds an index as text: -1 picks the player's equipped codex, another number the
// opponent's, and a text that is no number shows nothing. The opponent's codex comes from the
// shadow lobby, so the same "1" shows a sign only after a lobby with gctEnemy is set.
TEST_F(StageBattleNetTest, ACodexTriggerUsesThePlayersOrTheOpponentsCodex) {
    Connect();
    InPlay();
    const Ref<UIManager> ui = UIManager::Instance();
    const Ref<UISelectCodex> codexes = engine::GameObject::Create("SelectCodex")->AddComponent<UISelectCodex>();
    codexes->equippedCodexId = "CD001";
    ui->selectCodex = codexes;
    const struct {
        const char* msg;
        std::vector<int> shown;
    } cases[] = {
        {"-1", {-1}},        // the player's equipped codex
        {"1", {}},           // the opponent's: no shadow-battle lobby in a stage battle
        {"x", {}},           // no number
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.msg);
        // A sign left on by the case before would spoil the comparison with an empty list.
        battletest::HideCodexSigns(*hud);
        Push(Params({{"c", 5}, {"j", {{"code", 1}, {"sid", "SH001"}, {"ia", -1}, {"msg", c.msg}, {"cd", 10}}}}));
        EXPECT_EQ(battletest::CodexSignsShown(*hud), c.shown);
    }
    // With the lobby's opponent, another index shows that opponent's codex.
    const Ref<UIShadowBattle> lobby = engine::GameObject::Create("ShadowBattle")->AddComponent<UIShadowBattle>();
    auto opponent = std::make_shared<N_GCTEquipped>();
    opponent->c = "CD002";
    lobby->gctEnemy = opponent;
    ui->shadowBattle = lobby;
    battletest::HideCodexSigns(*hud);
    Push(Params({{"c", 5}, {"j", {{"code", 1}, {"sid", "SH001"}, {"ia", 1}, {"msg", "1"}, {"cd", 10}}}}));
    EXPECT_EQ(battletest::CodexSignsShown(*hud), std::vector<int>{1});
}

// From 300 the first potion heals to 350. IM041 acts on stat 7 and leaves the health alone, and
// IM999 is not in the battle data, so the server refuses it. All three are sent: the client does
// not sort them out beforehand.
TEST_F(StageBattleNetTest, PotionAnswersHealOrShowArmorAndARefusalIsSilent) {
    Connect();
    InPlay();
    player->SetHealth(-1, 300, 0);
    game->UsePotion("IM040");   // HP +50
    StepFrames(3);
    EXPECT_EQ(player->Health(), 350.0f);
    game->UsePotion("IM041");   // ARMOR
    StepFrames(3);
    EXPECT_EQ(player->Health(), 350.0f);
    game->UsePotion("IM999");   // refused
    StepFrames(3);
    EXPECT_EQ(player->Health(), 350.0f);
    EXPECT_EQ(Sent(11).size(), 3u);
    // A refusal does not set the remembered id back to that of the potion before.
    EXPECT_EQ(game->lastItemUsedId, "IM999");
}

// The refused answer has the value 0, which would empty the player's health if the status were
// passed over. An answer without "s" counts as accepted, so the second one sets the health to 120.
TEST_F(StageBattleNetTest, ARefusedGetStatChangesNothing) {
    Connect();
    InPlay();
    Push(Params({{"c", 13}, {"s", 0}, {"st", 5}, {"v", 0}, {"i", -1}}));
    EXPECT_EQ(player->Health(), 400.0f);
    Push(Params({{"c", 13}, {"st", 5}, {"v", 120}, {"i", -1}}));
    EXPECT_EQ(player->Health(), 120.0f);
}

// The server first ends the battle as won, then a second END arrives with "r" 0, a loss. The first
// one decides: one win is reported and no loss, in either kind of event.
TEST_F(StageBattleNetTest, ASecondEndAnswerIsIgnored) {
    Connect();
    InPlay();
    play->End(USER, true);
    Push(Params({{"c", 2}, {"j", {{"sid", "SE001"}, {"r", 0}}}, {"j1", {{"bt", 3}}}}));
    ASSERT_TRUE(RunUntil([&] { return ResultShown(Popup::WIN); }, 6.0));
    EXPECT_EQ(Count(Analytics("ProgressionEvent"), "Complete PVE Arcade"), 1u);
    EXPECT_EQ(Count(Analytics("ProgressionEvent"), "Fail"), 0u);
    EXPECT_EQ(Count(Analytics("LogEvent"), "stage_lose"), 0u);
}

// An END without a result reports the loss at once, with a time of 0, but leaves the battle in
// play. The client then asks the server through "act" 13 whether the battle is still held, and
// repeats this until the answer lets it stop.
TEST_F(StageBattleNetTest, AnEndWithoutResultEndsThroughTheStillInBattleCheck) {
    Connect();
    InPlay();
    Push(Params({{"c", 2}}));
    EXPECT_EQ(Count(Analytics("ProgressionEvent"), "Fail PVE Arcade 0"), 1u);
    // The first question comes after a delay, not together with the END.
    EXPECT_EQ(server.CountRequests("act", 13), 0u);
    ASSERT_TRUE(RunUntil([&] { return server.CountRequests("act", 13) == 1; }, 1.5));
    EXPECT_TRUE(game->afterBattle);
    // While the server still holds the battle the check asks again; once the server has ended it
    // (its own END is a second one and changes nothing), the answer "none" ends the battle as lost.
    EXPECT_TRUE(gameplay->isGameplay);
    play->End(USER, false);
    ASSERT_TRUE(RunUntil([&] { return !gameplay->isGameplay; }, 2.5));
    EXPECT_GE(server.CountRequests("act", 13), 2u);
    // The loss was reported when the empty END came; stopping through the check must not report it
    // again.
    EXPECT_EQ(Count(Analytics("ProgressionEvent"), "Fail PVE Arcade 0"), 1u);
}

// The answer fills the stage that the selection holds, here the one whose drops are asked for:
// isSynced turns true and both drops of SE001 arrive in their order.
TEST_F(StageBattleNetTest, TheDropListGoesToTheStageSelectionWithItsStage) {
    Connect();
    const Ref<UiPveStageSelection> selection = engine::GameObject::Create("Stages")->AddComponent<UiPveStageSelection>();
    UIManager::Instance()->pveStageSelection = selection;
    auto stage = std::make_shared<P_Stage>();
    stage->id = "SE001";
    selection->stage = stage;
    X_Client::CommandManager()->DoBattleStage(BATTLE::GET_DROP_ITEMS, "SE001");
    StepFrames(3);
    ASSERT_TRUE(stage->isSynced);
    ASSERT_EQ(stage->syncedStageDrop.Collections().size(), 2u);
    EXPECT_EQ(stage->syncedStageDrop.Collections()[1].id, "IM040");
}

// Each case forces the battle type and the play flag, makes one call and looks at all that was
// sent. An index of 0 is left out, a clash counts only in play, and LOCATION is not passed on. A
// shadow battle's clash uses "b1", while its cancelled skill still leaves under "bs".
TEST_F(StageBattleNetTest, TheBattlesRequestsCarryTheirKeysAsTheBattleTypeAsks) {
    Connect();
    const struct {
        const char* name;
        BATTLE_TYPE type;
        bool inPlay;
        // Lambdas without captures convert to plain function pointers, so each row can hold its
        // own call.
        void (*act)(GameManager&);
        const char* cmd;              // "" when nothing may be sent
        std::optional<int> index;     // the "i" key, nullopt when it must be missing
    } cases[] = {
        {"a player's cast", BATTLE_TYPE::NORMAL_MODE, true,
         [](GameManager& g) { g.OnGameplaySkill(-1, "SH001", Enums::SKILL_COMMAND::CAST_AND_CALCULATE); }, "bs", -1},
        {"an empty skill id", BATTLE_TYPE::NORMAL_MODE, true,
         [](GameManager& g) { g.OnGameplaySkill(-1, "", Enums::SKILL_COMMAND::CAST_AND_CALCULATE); }, "", std::nullopt},
        {"a wall touch at index 0", BATTLE_TYPE::NORMAL_MODE, true,
         [](GameManager& g) { g.OnGameplayAction(BATTLE::COLLIDING_OBSTACLE, 0); }, "bs", std::nullopt},
        {"a clash outside play", BATTLE_TYPE::NORMAL_MODE, false,
         [](GameManager& g) { g.OnGameplayAction(BATTLE::COLLIDING_TORQA, 1); }, "", std::nullopt},
        {"another command in play", BATTLE_TYPE::NORMAL_MODE, true,
         [](GameManager& g) { g.OnGameplayAction(BATTLE::LOCATION, 1); }, "", std::nullopt},
        {"a shadow battle's clash", BATTLE_TYPE::SHADOW_BATTLE, true,
         [](GameManager& g) { g.OnGameplayAction(BATTLE::COLLIDING_TORQA, 1); }, "b1", 1},
        {"a shadow battle's cancelled skill", BATTLE_TYPE::SHADOW_BATTLE, true,
         [](GameManager& g) { g.CancelSkill(-1, "SH001"); }, "bs", -1},
        {"an entry of no battle type", BATTLE_TYPE::NONE, false,
         [](GameManager& g) { g.GoToBattle("SE001", 5); }, "", std::nullopt},
    };
    // Left without replies, so that no answer to a shadow battle request changes the state for the
    // cases after it.
    server.On("b1", [](const devserver::Request&, devserver::Reply&) {});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.ClearLog();
        // The analytics calls have a log of their own. Without emptying it, the check for no
        // LogEvent could see an earlier case.
        GetEngine().GetSystem<engine::OutsideServices>()->Calls().Clear();
        gameplay->battleType = c.type;
        gameplay->isGameplay = c.inPlay;
        c.act(*game);
        StepFrames(2);
        const std::vector<devserver::Request> sent = server.Requests();
        if (std::string(c.cmd).empty()) {
            EXPECT_TRUE(sent.empty());
            // An entry logs its event without waiting for the server, so this shows that an entry
            // of no type stops before that point.
            EXPECT_TRUE(Analytics("LogEvent").empty());
            continue;
        }
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].cmd, c.cmd);
        // For index 0 the key must be absent and not merely 0, so its presence is checked apart
        // from its value.
        EXPECT_EQ(sent[0].params.ContainsKey("i"), c.index.has_value());
        if (c.index) {
            EXPECT_EQ(sent[0].params.GetInt("i"), *c.index);
        }
    }
    gameplay->isGameplay = false;
}

} // namespace
