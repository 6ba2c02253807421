// Shadow battles fought against the devserver's battle player: the lobby's and the ladder's
// answers, the entry against the lobby's opponent, the battle's answers under "b1" and the
// result steps, on the app's battle and its HUD.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "BattleNetFixture.h"
#include "battle/GameplayManager.h"
#include "battle/Torqa.h"
#include "control/ControlMessages.h"
#include "control/GameManager.h"
#include "engine/io/Resources.h"
#include "engine/template/Template.h"
#include "data/P_Skill.h"
#include "data/P_Torqa.h"
#include "data/P_User.h"
#include "data/UserDataManager.h"
#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"
#include "net/X_Client.h"
#include "net/X_CommandManager.h"
#include "engine/ui/Text.h"
#include "ui/battle/UIShadowBattle.h"
#include "ui/battle/UiGameplay.h"
#include "ui/battle/UiWinLosePopUp.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UiHeader.h"
#include "ui/framework/UiLoading.h"
#include "ui/framework/UiLoadingProcess.h"
#include "ui/framework/UiMessagePopup.h"
#include "ui/framework/UiTitleScreen.h"
#include "ui/meta/UIHallOfFame.h"
#include "ui/torqa/UISelectCodex.h"
#include "ui/meta/UiLeaderBoard.h"

namespace {

using engine::Ref;
using BATTLE_TYPE = Enums::BATTLE_TYPE;
using Popup = UiWinLosePopUp::STATE;
using View = UIManager::ViewState;
using json = nlohmann::ordered_json;

/// One shadow opponent after another; one free refresh, then 100 Bits each.
const char* const BATTLES = R"({
  "playerHp": 400, "chargeRate": 10, "clashDamage": 100, "clashTaken": 20,
  "skills": {"SH_REFUSED": {"code": 0, "stats": [{"v": 999, "s": 5, "ia": -1, "it": -1}]}},
  "potions": {"IM040": {"st": 5, "v": 50}},
  "shadow": {
    "duration": 60, "rating": 1200, "rank": 42, "nickname": "Ann", "ratingWin": 25, "ratingLose": 10,
    "freeCount": 1, "refreshPrice": 100, "items": [{"id": "IM001", "q": 50}],
    "opponents": [
      {"uid": 2, "n": "Rival", "r": 1250, "rp": 40, "geid": "GD004", "ain": 3, "gcte": {"g": "", "c": "CD002", "t": ""}, "hp": 200},
      {"uid": 3, "n": "Next", "r": 1180, "rp": 44, "geid": "GD007", "ain": 5, "gcte": {"g": "", "c": "", "t": ""}, "hp": 200}
    ],
    "top": [{"uid": 2, "n": "Rival", "r": 1250, "rp": 1}], "hallOfFame": [{"uid": 9, "n": "Zed", "r": 4100, "rp": 1}],
    "rewards": [{"r": 1, "re": "IM001,1000"}]
  }
})";

// Fixture for battles sent under "b1". Each test calls Connect itself, so it can choose its own
// server options, and the screen fields below stay empty until then. Connect, Push and Sent hide
// the base versions and fix the battle data and the command, so the tests name only sub-commands.
class ShadowBattleNetTest : public battletest::BattleNetFixture {
protected:
    /// The lobby, the header bar, the loading screen and the small loading indicator stand in
    /// for the screens, then the connection.
    void Connect(devserver::DevServerOptions options = {}) {
        // The screens go onto the UIManager before the connection opens, so an answer that looks
        // one up there finds it.
        ui = UIManager::Instance();
        lobby = Screen<UIShadowBattle>("ShadowBattle", false);
        ui->shadowBattle = lobby;
        header = Screen<UiHeader>("Header", true);
        ui->header = header;
        loading = Screen<UiLoading>("Loading", false);
        ui->loading = loading;
        indicator = Screen<UiLoadingProcess>("LoadingProcess", false);
        ui->loadingProcess = indicator;
        ui->titleScreen = Screen<UiTitleScreen>("TitleScreen", false);
        ui->messagePopup = Screen<UiMessagePopup>("MessagePopUp", false);
        board = engine::GameObject::Create("LeaderBoard")->AddComponent<UiLeaderBoard>();
        board->uIHallOfFame = engine::GameObject::Create("HallOfFame")->AddComponent<UIHallOfFame>();
        ui->leaderBoard = board;
        BattleNetFixture::Connect(BATTLES, options);
        // The balance that Bits() reads: the refresh test still finds 1000 after its unpaid
        // refreshes and 900 after the one that costs 100.
        UserDataManager::Instance()->GetPuser()->b = 1000;
    }

    /// A shipped screen template, shown or hidden.
    template <class T>
    static Ref<T> Screen(const std::string& name, bool shown) {
        const Ref<engine::GameObject> made = engine::Instantiate(engine::Resources::Load("Vexmar/Prefabs/UI/" + name));
        if (!made) return {};
        made->SetActive(shown);
        return made->GetComponent<T>();
    }

    /// Asks for the player's record and an opponent as the PvP menu does, and waits for both.
    void FetchOpponent() {
        game->ShadowBattlegetInfoPlayer();
        game->ShadowBattlegetInfoEnemy();
        // The lobby's search starts with the opponent's answer. Without these frames SearchEnded
        // would find no search running and return at once.
        StepFrames(3);
        SearchEnded();
    }

    /// Frames until the search that the lobby runs on screen ended (one to four seconds); at once
    /// when it runs none.
    bool SearchEnded() {
        // A hidden lobby counts as ended, as does a hidden search frame. The limit of 6 s leaves
        // room over the longest search of four; the result is false when it runs out.
        return RunUntil([this] { return !lobby->IsShown() || !lobby->searchFrame->ActiveSelf(); }, 6.0);
    }

    /// The lobby's fight: quick play or not, an empty stage id and cost 0.
    void Fight(bool quickPlay = false) {
        SetFrameLength(FRAME);
        // The type has to be set before GoToBattle, which goes by it: the entry leaves under "b1",
        // under "bs" or, with no type, not at all.
        gameplay->battleType = BATTLE_TYPE::SHADOW_BATTLE;
        gameplay->isQuickPlay = quickPlay;
        game->GoToBattle("", 0);
    }

    // A failed ASSERT leaves only this helper, not the test that called it. Callers wrap the call
    // in ASSERT_NO_FATAL_FAILURE so that they stop too, instead of checking a battle that never
    // began.
    void InPlay() {
        FetchOpponent();
        Fight();
        ASSERT_TRUE(RunUntilInPlay());
        StepFrames(3);   // the stat answers
    }

    void Push(json j) { BattleNetFixture::Push("b1", Params(j)); }
    // With std::nullopt every sub-command counts, which is how a test can show that a command was
    // not used at all.
    std::vector<devserver::Request> Sent(std::optional<int> c) const { return BattleNetFixture::Sent("b1", c); }
    bool ResultShown(Popup state) const { return result->GetGameObject().ActiveSelf() && result->state == state; }
    int Bits() const { return UserDataManager::Instance()->GetPuser()->Bit(); }
    /// The message popup's text ("" when none shows).
    std::string Notice() const {
        return ui->messagePopup->IsShown() ? ui->messagePopup->lblMessageDontHaveTitle->text : "";
    }

    Ref<UIManager> ui;
    Ref<UIShadowBattle> lobby;
    Ref<UiHeader> header;
    Ref<UiLoading> loading;
    Ref<UiLoadingProcess> indicator;
    Ref<UiLeaderBoard> board;
};

// The full path of a win: record and opponent, entry, BEGIN, stats, clashes, END, result. The
// opponent has 200 health and a clash takes 100, so two clashes decide it. The win adds 25 to the
// rating of 1200, and the server moves on to its second opponent, GD007.
TEST_F(ShadowBattleNetTest, AWonShadowBattleStoresTheNewRatingAndTheNextOpponentBeforeItsResult) {
    Connect();
    header->GetGameObject().SetActive(false);   // in the lobby's own view the bar is hidden
    FetchOpponent();
    EXPECT_EQ(UserDataManager::Instance()->GetRating(), 1200);
    ASSERT_EQ(lobby->enemyIds, std::vector<std::string>{"GD004"});
    Fight();
    EXPECT_EQ(Count(Analytics("LogEvent"), "ENTER_BATTLE Stage "), 1u);
    StepFrames(1);
    ASSERT_EQ(Sent(6).size(), 1u);
    // An empty stage id leaves the key out altogether; it is not sent as an empty text.
    EXPECT_FALSE(Sent(6)[0].params.ContainsKey("sid"));
    EXPECT_EQ(Energy(), ENERGY) << "a shadow battle takes no energy";
    EXPECT_EQ(game->currStageId, "");
    EXPECT_EQ(gameplay->timerGameplay, GameManager::SHADOW_BATTLE_SECONDS - 1) << "the first second is on the clock";
    EXPECT_FALSE(lobby->GetGameObject().ActiveSelf()) << "the lobby is hidden";
    EXPECT_EQ(Count(Analytics("ProgressionEvent"), "Start PVP ShadowBattle"), 1u);
    ASSERT_TRUE(RunUntilInPlay());
    ASSERT_FALSE(gameplay->loadedEnemies.empty());
    EXPECT_EQ(gameplay->loadedEnemies.front()->id, "GD004") << "the lobby's opponent";
    EXPECT_EQ(enemy->Health(), 200.0f);
    StepFrames(3);
    EXPECT_EQ(Sent(1).size(), 1u);
    EXPECT_EQ(Sent(13).size(), 3u);
    EXPECT_EQ(BattleNetFixture::Sent("bs", std::nullopt).size(), 0u);

    // The END answer's player and opponent packets land before the result steps run.
    bool checked = false;
    ASSERT_TRUE(DriveUntil([&] {
        if (game->afterBattle && !checked) {
            // The flag limits these checks to the first poll after afterBattle turns true; a later
            // poll would see the result window open and fail. The check of the flag after the loop
            // proves that this moment was seen at all.
            checked = true;
            EXPECT_FALSE(result->GetGameObject().ActiveSelf());
            EXPECT_EQ(UserDataManager::Instance()->GetRating(), 1225);
            EXPECT_EQ(lobby->enemyTorqaId, "GD007");
        }
        return ResultShown(Popup::WIN);
    }, 30.0));
    EXPECT_TRUE(checked);
    EXPECT_EQ(result->items.size(), 1u);
    EXPECT_EQ(Count(Analytics("LogEvent"), "stage_win Stage "), 1u);
    EXPECT_EQ(Count(Analytics("ProgressionEvent"), "Complete PVP ShadowBattle"), 1u);
    EXPECT_EQ(Sent(6).size(), 1u) << "the END answer's opponent sends no entry";
    EXPECT_EQ(Energy(), ENERGY);
}

// The server's clock moves only through AdvanceClock. One step of 61 s goes past the battle's 60 s
// and ends it as a loss: the rating falls by 10 from 1200 to 1190, and the reported battle time is
// exactly 61.
TEST_F(ShadowBattleNetTest, ALostShadowBattleReportsTheLossAndOffersTheAdverts) {
    devserver::DevServerOptions options;
    options.manualClock = true;
    Connect(options);
    // An empty handler sends no reply, but the request is still counted, which is all that the
    // last check needs.
    server.On("act", [](const devserver::Request&, devserver::Reply&) {});   // the advert offers
    ASSERT_NO_FATAL_FAILURE(InPlay());
    server.AdvanceClock(61);
    ASSERT_TRUE(RunUntil([&] { return ResultShown(Popup::LOSE); }, 6.0));
    EXPECT_EQ(UserDataManager::Instance()->GetRating(), 1190);
    EXPECT_EQ(Count(Analytics("LogEvent"), "stage_lose Stage "), 1u);
    EXPECT_EQ(Count(Analytics("ProgressionEvent"), "Fail PVP ShadowBattle 61"), 1u);
    EXPECT_EQ(server.CountRequests("act", static_cast<int>(Enums::ACTIVITY_COMMAND::REWARDED_ADS_GET)), 1u);
}

// The path is entry, refusal, request for a new opponent, lobby, and it must end there. An
// opponent's answer can itself start an entry, so with a server that refuses each one the two
// steps would go round without end.
TEST_F(ShadowBattleNetTest, ARefusedEntryFetchesANewOpponentWithoutAMessage) {
    Connect();
    // A status "s" of 0 marks the refusal. Only sub-command 6 is replaced; requests for opponents
    // are still answered from the battle data.
    server.On("b1", 6, [](const devserver::Request&, devserver::Reply& reply) {
        reply.Answer(engine::realtime::ParamObject().PutInt("c", 6).PutInt("s", 0));
    });
    // A refused entry: a new opponent, the PvP view, the loading screen gone, no message.
    FetchOpponent();
    // Drops the request for the first opponent from the log, so the 104 counted below is the one
    // that the refusal caused.
    server.ClearLog();
    Fight();
    StepFrames(4);
    EXPECT_EQ(Sent(104).size(), 1u);
    EXPECT_EQ(ui->GetCurrentState(), View::ShadowBattleMode) << "PvP, then the new opponent's lobby";
    EXPECT_FALSE(loading->isStillLoading);
    // The loading flag is already down, but the screen itself takes longer to go, hence this
    // longer step before it is checked.
    Step(1.2);
    EXPECT_FALSE(loading->IsShown()) << "the loading screen goes";
    EXPECT_EQ(Notice(), "");
    EXPECT_EQ(Sent(6).size(), 1u) << "the new opponent's answer does not enter again";
    EXPECT_EQ(Sent(104).size(), 1u);
}

// The two battle commands treat refusals differently. In a stage battle a refused cast makes the
// skill ready again and shows no codex; here it does neither, and a refused potion brings up a
// message.
TEST_F(ShadowBattleNetTest, InBattleAnswersApplyAsAShadowBattleHasThem) {
    Connect();
    ASSERT_NO_FATAL_FAILURE(InPlay());
    const std::shared_ptr<P_Skill> skill = player->PTorqa()->skills.front();
    ASSERT_TRUE(skill);
    // Set to false first, so that the check after the answer fails if the refusal makes the skill
    // ready.
    skill->isReady = false;
    // A refused cast is applied like any other: the skill stays cooling down and its codex shows.
    const Ref<UISelectCodex> codexes = engine::GameObject::Create("SelectCodex")->AddComponent<UISelectCodex>();
    // A "msg" of -1 picks the player's own codex, so one has to be equipped for its sign to show
    // under index -1.
    codexes->equippedCodexId = "CD001";
    ui->selectCodex = codexes;
    Push({{"c", 5}, {"j", {{"code", 0}, {"sid", skill->id}, {"ia", -1}, {"cd", 50}, {"msg", "-1"}}}});
    EXPECT_FALSE(skill->isReady);
    EXPECT_EQ(battletest::CodexSignsShown(*hud), std::vector<int>{-1});

    // A null notice stands for the game's own label, which takes the place of a text that the
    // server did not give.
    const struct {
        const char* name;
        json answer;
        const char* notice;
    } potions[] = {
        {"a refusal with the server's text", {{"c", 11}, {"s", 0}, {"m", "No potions in this fight"}, {"ii", "IM040"}},
         "No potions in this fight"},
        {"a refusal without a text", {{"c", 11}, {"s", 0}, {"ii", "IM040"}}, nullptr},
    };
    for (const auto& c : potions) {
        SCOPED_TRACE(c.name);
        Push(c.answer);
        StepFrames(2);
        EXPECT_EQ(Notice(), c.notice ? c.notice : ControlLabel("lbl_use_item_battle_failed"));
        // Hidden again so that the next case cannot pass on the text left by the one before.
        ui->messagePopup->GetGameObject().SetActive(false);
    }
    // An accepted potion heals as in a stage battle; ignored answers change nothing.
    player->SetHealth(-1, 300, 0);
    // Starting from 300 of 400 leaves room for the whole 50 that IM040 gives, so 350 shows a heal
    // that was neither cut short nor applied twice.
    game->UsePotion("IM040");
    StepFrames(3);
    EXPECT_EQ(player->Health(), 350.0f);
    for (const json& ignored : {json{{"c", 9}, {"i", 1}}, json{{"c", 14}, {"ii", "IM040"}},
                                json{{"c", 998}, {"skid", "SH001"}, {"i", -1}}, json{{"c", 999}, {"m", "log"}}})
        Push(ignored);
    EXPECT_EQ(player->Health(), 350.0f);
    EXPECT_FALSE(battletest::LogHasText(*hud)) << "a shadow battle shows no log";
    EXPECT_TRUE(gameplay->IsGameplay());
}

// The reply carries nothing but its sub-command. The opponent is already known from the lobby, so
// a BEGIN without data must not hold up the start.
TEST_F(ShadowBattleNetTest, ABeginWithoutEnemyDataStartsPlay) {
    Connect();
    server.On("b1", 1, [](const devserver::Request&, devserver::Reply& reply) {
        reply.Answer(engine::realtime::ParamObject().PutInt("c", 1));
    });
    FetchOpponent();
    Fight();
    EXPECT_TRUE(RunUntilInPlay());
}

// The answer to 104 serves three situations: the lobby only shows the opponent, the full loading
// screen goes on to the fight, and quick play neither enters nor opens the lobby. The third case
// has both loading screens on, so it also proves that quick play wins over them.
TEST_F(ShadowBattleNetTest, TheOpponentAnswerEntersOnlyFromTheFullLoadingScreenOutsideQuickPlay) {
    Connect();
    const struct {
        const char* name;
        bool quickPlay;
        bool loadingShown;
        bool indicatorShown;
        bool entered;
        bool lobbyView;
    } cases[] = {
        {"the lobby opened", false, false, true, false, true},
        {"the full loading screen", false, true, false, true, true},
        {"quick play", true, true, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Going Home and clearing the log in each case keeps the view or an entry of the case
        // before from satisfying the checks.
        ui->SetState(View::Home, true);
        StepFrames(2);
        header->GetGameObject().SetActive(true);
        if (c.loadingShown) {
            loading->Show();
        } else {
            loading->isStillLoading = false;
            loading->GetGameObject().SetActive(false);
        }
        ui->ActivateLoadingProcess(c.indicatorShown, true);
        gameplay->battleType = BATTLE_TYPE::SHADOW_BATTLE;
        gameplay->isQuickPlay = c.quickPlay;
        server.ClearLog();
        game->ShadowBattlegetInfoEnemy();
        StepFrames(3);
        EXPECT_EQ(Sent(6).size(), c.entered ? 1u : 0u);
        EXPECT_EQ(ui->GetCurrentState() == View::ShadowBattleMode, c.lobbyView);
        if (c.lobbyView) {
            EXPECT_FALSE(ui->IsLoadingProccesActive()) << "the small indicator is switched off";
        }
        EXPECT_TRUE(SearchEnded());
        // Asking for an opponent does not use one up: all three cases get the first in the data.
        EXPECT_EQ(lobby->enemyTorqaId, "GD004") << "the lobby is filled in every case";
    }
}

// The requests go out at about 0, 1, 2 and 3 s and are all refused. The last refusal ends the
// retries, shows the message and takes the indicator away, which is why the indicator is switched
// on first.
TEST_F(ShadowBattleNetTest, ARefusedGetEnemyIsAskedThreeTimesThenReported) {
    Connect();
    server.On("b1", 104, [](const devserver::Request&, devserver::Reply& reply) {
        reply.Answer(engine::realtime::ParamObject().PutInt("c", 104).PutInt("s", 0));
    });
    ui->ActivateLoadingProcess(true, true);
    ASSERT_TRUE(ui->IsLoadingProccesActive());
    game->ShadowBattlegetInfoEnemy();
    StepFrames(3);
    EXPECT_EQ(Sent(104).size(), 1u) << "no request again at once";
    for (std::size_t tries = 2; tries <= 4; ++tries) {
        // A second is the wait between tries; the two frames then carry the request and its
        // refusal.
        Step(1.0);
        StepFrames(2);
        EXPECT_EQ(Sent(104).size(), tries);
    }
    EXPECT_EQ(Notice(), ControlLabel("lbl_error_occured"));
    EXPECT_FALSE(ui->IsLoadingProccesActive());
    // Long enough for three more tries, so an unchanged count shows that the retries have stopped.
    Step(3.0);
    EXPECT_EQ(Sent(104).size(), 4u) << "four refusals: the first request and three tries";
}

// The server takes its two opponents in turn. The first refresh moves it to GD007, which the lobby
// does not show; the second comes round to GD004 and the third gives GD007 again. The free count
// goes 0, -1, -2, -3: after the first answer the game counts down by itself. The price charged is
// the one shown before the answer, so the refresh that first brings the price of 100 still costs
// nothing.
TEST_F(ShadowBattleNetTest, RefreshesCountFreeOnesAndPayThePriceShownBefore) {
    Connect();
    header->GetGameObject().SetActive(false);
    FetchOpponent();   // one free refresh left: no price shown
    EXPECT_EQ(lobby->GetCost(), 0);
    // The header hidden: the first answer still takes the server's count, nothing else changes.
    game->ShadowBattleRefreshEnemy();
    StepFrames(3);
    EXPECT_TRUE(game->isShadowFightOpened);
    EXPECT_EQ(game->ShadowFightFreeCount, 0) << "the server's count after its refresh";
    EXPECT_EQ(lobby->enemyTorqaId, "GD004") << "the lobby is not refreshed";
    header->GetGameObject().SetActive(true);
    // Each row is the state after its refresh. The rows build on each other and cannot change
    // places.
    const struct {
        int bits;
        int count;
        const char* opponent;
        int cost;
    } refreshes[] = {
        {1000, -1, "GD004", 100},   // the price shown before this answer was 0
        {900, -2, "GD007", 100},    // a paid refresh: the price shown before
    };
    for (const auto& r : refreshes) {
        SCOPED_TRACE(r.count);
        game->ShadowBattleRefreshEnemy();
        StepFrames(3);
        EXPECT_TRUE(SearchEnded());
        EXPECT_EQ(game->ShadowFightFreeCount, r.count);
        EXPECT_EQ(Bits(), r.bits);
        EXPECT_EQ(lobby->enemyTorqaId, r.opponent);
        EXPECT_EQ(lobby->GetCost(), r.cost);
    }
    // A refresh at no price takes no Bits however far below 0 the count is.
    Push({{"c", 105}, {"j", {{"fc", 0}, {"refp", 0}, {"sbi", {{"geid", "GD004"}}}}}});
    EXPECT_EQ(Bits(), 900);
    // The pushed count of 0 is not taken over; one is counted off -2 instead.
    EXPECT_EQ(game->ShadowFightFreeCount, -3);
}

// The player's rating and rank end up in two places, the leaderboard and the lobby. Season rewards
// are asked for twice, since the answer is dropped while the header bar is hidden.
TEST_F(ShadowBattleNetTest, TheLadderAnswersReachTheLeaderboard) {
    Connect();
    header->GetGameObject().SetActive(false);
    game->ShadowBattleGetInfoReward();
    StepFrames(3);
    EXPECT_EQ(board->GetRewards(), nullptr) << "season rewards only while the header bar shows";
    header->GetGameObject().SetActive(true);
    game->ShadowBattleGetInfoReward();
    game->ShadowBattleGetTopTen();
    game->ShadowBattleGetHallOfFame();
    game->ShadowBattlegetInfoPlayer();
    StepFrames(3);
    ASSERT_NE(board->GetRewards(), nullptr);
    ASSERT_EQ(board->GetRewards()->size(), 1u);
    // The text "IM001,1000" is an id and its amount, so it becomes one item and not two.
    EXPECT_EQ(board->GetRewards()->front().items.c.size(), 1u);
    EXPECT_EQ(ui->GetCurrentState(), View::LeaderBoard);
    ASSERT_EQ(board->listPlayer.size(), 1u);
    EXPECT_EQ(board->listPlayer[0].Nickname(), "Rival");
    ASSERT_EQ(board->GetHallOfFame()->topTen.size(), 1u);
    EXPECT_EQ(board->GetHallOfFame()->topTen[0].Nickname(), "Zed");
    EXPECT_EQ(board->rankPlayerRating, 1200);
    ASSERT_TRUE(lobby->playerInfo);
    EXPECT_EQ(lobby->playerInfo->RankingPosition(), 42);
}

// The log is checked as a whole and not only for "b1", so a stray request under another command
// would fail the test too.
TEST_F(ShadowBattleNetTest, EachLobbyRequestSendsOnlyItsSubCommand) {
    Connect();
    const struct {
        void (GameManager::*send)();
        int c;
    } requests[] = {
        {&GameManager::ShadowBattleGetInfoReward, 101}, {&GameManager::ShadowBattlegetInfoPlayer, 102},
        {&GameManager::ShadowBattleGetTopTen, 103},     {&GameManager::ShadowBattlegetInfoEnemy, 104},
        {&GameManager::ShadowBattleRefreshEnemy, 105},  {&GameManager::ShadowBattleGetHallOfFame, 106},
    };
    for (const auto& r : requests) {
        SCOPED_TRACE(r.c);
        server.ClearLog();
        ((*game).*r.send)();
        StepFrames(2);
        // Only the top ten starts further requests, and they may need several frames. Up to 120
        // are run until five requests are logged, the first and the four that follow it; the other
        // rows skip the loop.
        for (int frame = 0; r.c == 103 && frame < 120 && server.Requests().size() < 5; ++frame) StepFrames(1);
        const std::vector<devserver::Request> sent = server.Requests();
        ASSERT_FALSE(sent.empty());
        EXPECT_EQ(sent[0].cmd, "b1");
        EXPECT_EQ(sent[0].c, r.c);
        EXPECT_EQ(sent[0].params.Size(), 1u) << "only \"c\"";
        // The top-ten answer opens the leaderboard, which asks for its hall of fame, season
        // rewards, reset time and the player's own record; the others send nothing more.
        std::vector<std::string> after;
        // A request without a sub-command is written as -1, so it cannot pass for an expected one.
        // The comparison also fixes the order of the requests.
        for (std::size_t i = 1; i < sent.size(); ++i) after.push_back(sent[i].cmd + " " + std::to_string(sent[i].c.value_or(-1)));
        const std::vector<std::string> expected =
            r.c == 103 ? std::vector<std::string>{"b1 106", "b1 101", "act 14", "b1 102"} : std::vector<std::string>{};
        EXPECT_EQ(after, expected);
    }
}

} // namespace
