// The app from its hub to the main game's home, against the devserver and its HTTPS front on
// loopback: the hub's button, the start-up with the shipped tables, the login road, the
// post-login records and the reload burst, and a second start on the stored account.

#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "LoginRoadFixture.h"
#include "battle/GameplayManager.h"
#include "battle/Torqa.h"
#include "control/GameManager.h"
#include "control/Initializer.h"
#include "control/NotificationManager.h"
#include "data/DataManager.h"
#include "data/P_Skill.h"
#include "data/P_Torqa.h"
#include "data/UserDataManager.h"
#include "data/X_DatabaseManager.h"
#include "engine/core/Scene.h"
#include "engine/core/TextHelper.h"
#include "engine/device/OutsideServices.h"
#include "engine/device/ServiceCallLog.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/testing/UiDriver.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "net/ServerRegion.h"
#include "net/ServerSelect.h"
#include "platform/PlatformScript.h"
#include "tools/devserver/ParamJson.h"
#include "tools/devserver/PlatformFront.h"
#include "tools/devserver/Script.h"
#include "tutorial/TutorialManager.h"
#include "ui/battle/UIShadowBattle.h"
#include "ui/battle/UiWinLosePopUp.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UiHeader.h"
#include "ui/framework/UiHome.h"
#include "ui/framework/UiLoadingProcess.h"
#include "ui/framework/UiMessagePopup.h"
#include "ui/framework/UiTitleScreen.h"
#include "ui/framework/UiUpdatePopup.h"
#include "ui/meta/UiBroadcast.h"
#include "ui/meta/UiNewsPopup.h"
#include "ui/meta/UiNotification.h"

namespace {

// These tests run the started app through its login against a scripted server and a web front,
// then compare two sides: the requests the server logged and the state left in the managers and
// screens. A script has to be loaded before the start-up reaches the login, and the region is
// chosen after that. The work is spread over frames, so a test steps the engine until a condition
// holds, with a limit on the steps, and reads results only then. The later scenario tests take
// this road once and then call the game manager's handlers directly with one result after another,
// so each step starts from the state the one before it left.
class LoginRoadNetTest : public logintest::LoginRoadFixture {};

// The login record has an empty "n", and the tests that load this script wait for isTutorial after
// it. The "r" entry answers a request whose "pl" is 0. An entry with "c" is for one sub-command,
// while the "act" entry without it covers the other sub-commands. The empty serverStatus is the
// answer that lets the login go on to connect.
constexpr const char* GUEST_SCRIPT = R"({
    "serverStatus": "",
    "serverList": {"regions": [{"name": "SEA"}]},
    "login": {"params": {"j": {"$json": {"id": 3, "n": "", "ts": 0, "e": 100}}, "nc": 1}},
    "requests": [
        {"cmd": "st", "responses": [{"params": {"t": {"$long": 1767225600000}}}]},
        {"cmd": "r", "match": {"pl": 0}, "responses": [{"params": {"s": 1, "j": {"$json": {"Torqas": "", "Items": "IM001,10"}}}}]},
        {"cmd": "act", "c": 445, "responses": [{"params": {"c": 445, "s": 1, "idx": 71}}]},
        {"cmd": "nws", "responses": [{"params": {"s": 1, "j": {"$json": {"c": []}}}}]},
        {"cmd": "ml", "c": 1, "responses": [{"params": {"c": 1, "s": 1}}]},
        {"cmd": "su", "responses": [{"params": {"s": 1}}]},
        {"cmd": "gct", "c": 1, "responses": [{"params": {"c": 1, "s": 1}}]},
        {"cmd": "act", "responses": [{"params": {"s": 1}}]},
        {"cmd": "ch", "c": 3, "responses": [{"params": {"c": 3, "j": {"$json": {"c": []}}}}]},
        {"cmd": "shp", "responses": [{"params": {"s": 1, "j": {"$json": {"c": []}}}}]}
    ]
})";

TEST_F(LoginRoadNetTest, AFirstRunGoesInAsAGuestAndReachesTheTutorial) {
    StartGame();
    LoadScript(GUEST_SCRIPT);
    StartUpToTheLogin();
    EXPECT_EQ(GetEngine().GetPrefs().GetInt(Initializer::SAVEDLANGUAGE, 0), 1) << "the English device picked its language";
    ChooseRegion();
    // Both parts are awaited because the next wait dereferences tutorialManager. The flag alone
    // would not prove that the pointer is set.
    ASSERT_TRUE(StepUntil([this] { return game->isTutorial && game->tutorialManager; }));
    ASSERT_TRUE(StepUntil([this] { return game->tutorialManager->GetGameObject().ActiveInHierarchy(); }));
    ASSERT_TRUE(StepUntil([this] { return ui->isInited; })) << "the tutorial enters the start view, which sends the burst";

    const std::vector<engine::realtime::IncomingLogin> logins = server.Logins();
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_TRUE(UserDataManager::IsGuestId(logins[0].userName)) << logins[0].userName;
    // Generating the id again must give the one the server received, so the guest id has to be
    // repeatable on the same device. A random id would fail here, and would also lose the player's
    // account at the next start.
    EXPECT_EQ(logins[0].userName, UserDataManager::GenerateGuestUniqueID());
    EXPECT_EQ(GetEngine().GetPrefs().GetInt(GameManager::SAVED_LOGIN_MODE_KEY, 0), 1);
    EXPECT_EQ(GetEngine().GetPrefs().GetString(GameManager::SAVED_GCID_KEY, ""), engine::testing::PinnedProfile().deviceId);
    EXPECT_EQ(server.CountRequests("r"), 1u);
    EXPECT_EQ(game->reloadBursts, 1);
    // The demo login sends "act 1" as part of its burst. The same burst is counted once here, so
    // the zero shows that this one request was held back and not that the burst failed to go out.
    EXPECT_EQ(server.CountRequests("act", 1), 0u) << "no advert offers before the tutorial is done";
    const std::vector<devserver::WebRequest> web_requests = web.Requests();
    std::size_t statusChecks = 0;
    // The comparison adds 1 for a matching path and 0 for another one, so other web requests in
    // the log do not disturb the count.
    for (const devserver::WebRequest& r : web_requests) statusChecks += r.path == devserver::WebFront::SERVER_STATUS_PATH;
    EXPECT_EQ(statusChecks, 1u);
}

TEST_F(LoginRoadNetTest, APlayerWithANicknameReachesHomeAfterTheBurstAndAStoredAccountComesBack) {
    StartGame();
    LoadDemoScript();
    StartUpToTheLogin();
    ChooseRegion();
    ASSERT_TRUE(StepUntil([this] { return AtHome(); })) << testing::PrintToString(RequestsAfterPostLogin());
    // Ten more frames give a repeated burst or a late request time to reach the log. Checking at
    // the first frame at home could miss a second burst.
    StepFrames(10);
    EXPECT_FALSE(game->isTutorial);
    EXPECT_TRUE(game->postLogined);
    EXPECT_EQ(game->reloadBursts, 1);

    const std::vector<std::string> after = RequestsAfterPostLogin();
    // Each entry is a command, followed by its sub-command if it has one: "ml 1" is command ml
    // with c 1. The order is part of the expectation, so a request added to the burst or moved
    // within it needs a change here too.
    const std::vector<std::string> burst = {"nws",  "st",    "ml 1",  "su 7",  "gct 1", "act 1",
                                            "act 16", "act 10", "act 7", "act 4", "act 11", "act 12"};
    // The search accepts only an unbroken run, so a foreign request between two entries fails it.
    // Requests before or after the run are allowed. It would also accept a second burst later on,
    // which is why "nws" is counted separately.
    auto at = std::search(after.begin(), after.end(), burst.begin(), burst.end());
    EXPECT_NE(at, after.end()) << "the burst in order, in one go, after the post-login request";
    EXPECT_EQ(std::count(after.begin(), after.end(), "nws"), 1) << "one burst a login";
    EXPECT_EQ(server.CountRequests("ch", 3), 1u);
    EXPECT_EQ(server.CountRequests("act", 443), 1u);
    EXPECT_GE(server.CountRequests("su", 1), 1u);
    // The name is copied before the restart to compare the second login with it. The at() call
    // throws when there was no login, where an index would read past the end.
    const std::string guest = server.Logins().at(0).userName;

    // A second start: the stored account, the same guest id, no new guest.
    RestartEngine(engine::testing::Restart::CLEAN);
    StartUpToTheLogin();
    ChooseRegion();
    // The server outlives the engine's restart and its log is not cleared, so the first start's
    // login is still entry 0 and the new one is entry 1.
    ASSERT_TRUE(StepUntil([this] { return server.Logins().size() == 2; }));
    EXPECT_EQ(server.Logins()[1].userName, guest);
    ASSERT_TRUE(StepUntil([this] { return AtHome(); }));
}

TEST_F(LoginRoadNetTest, APlayerAtHomeFightsTheDemoStageAgainstTheServerAndWins) {
    // A failed ASSERT inside a helper leaves only the helper. This wrapper ends the test as well,
    // so the lines below do not run on an app that never reached home.
    ASSERT_NO_FATAL_FAILURE(ReachHomeOnTheDemoScript());
    const engine::Ref<UserDataManager> users = UserDataManager::Instance();
    const int energy = users->GetPuser()->Energy();
    // Clearing the log after the login makes the counts below belong to the battle alone. The
    // energy is read just before, as the value from which the stage's cost of 5 is taken.
    server.ClearLog();

    // As the stage selection enters a stage.
    const engine::Ref<GameplayManager> gameplay = GameplayManager::Instance();
    gameplay->battleType = Enums::BATTLE_TYPE::NORMAL_MODE;
    game->GoToBattle("SE001", 5);
    // The energy is awaited before the battle itself, so the cost must show within 60 steps, while
    // loading the arena is given up to 1200.
    ASSERT_TRUE(StepUntil([&] { return users->GetPuser()->Energy() == energy - 5; }, 60));
    ASSERT_TRUE(StepUntil([&] { return gameplay->IsGameplay(); }, 1200));
    EXPECT_EQ(server.CountRequests("bs", 1), 1u);
    EXPECT_TRUE(StepUntil([&] { return server.CountRequests("bs", 13) == 3; }, 100)) << "the player's three stats";
    // The joystick drives the player's top into the enemy until the server ends the battle.
    ASSERT_TRUE(StepUntil([&] {
        // The condition also does work: it steers again before each check. Both tops keep moving,
        // so one aim at the start would soon point the wrong way and the clashes might not come
        // before the limit.
        AimAtEnemy();
        return !gameplay->IsGameplay();
    }, 3000));
    EXPECT_GE(server.CountRequests("bs", 8), 4u) << "200 health, 50 a clash";
    ASSERT_TRUE(StepUntil([&] { return ui->winLosePopUp && ui->winLosePopUp->GetGameObject().ActiveSelf(); }, 600));
    EXPECT_EQ(ui->winLosePopUp->state, UiWinLosePopUp::State::Win);
    EXPECT_EQ(ui->winLosePopUp->rewards.size(), 1u);
    // This has to be an ASSERT, because the next line goes through the pointer to the last
    // unlocked stage.
    ASSERT_TRUE(users->userData.unlockedStages);
    EXPECT_EQ(users->userData.unlockedStages->back()->StageID(), "SE001");
    EXPECT_TRUE(game->afterBattle);
}

TEST_F(LoginRoadNetTest, APlayerAtHomeFightsAShadowBattleAgainstTheLobbysOpponentAndWins) {
    StartGame();
    LoadDemoScript();
    StartUpToTheLogin();
    ChooseRegion();
    ASSERT_TRUE(StepUntil([this] { return AtHome(); }));
    StepFrames(10);
    const engine::Ref<UserDataManager> users = UserDataManager::Instance();
    const int energy = users->GetPuser()->Energy();
    // The energy and the empty log are taken before the lobby opens. The unchanged energy at the
    // end and the request counts therefore cover the lobby and the battle together.
    server.ClearLog();
    if (ui->newsPopup) ui->newsPopup->Hide();   // the player closes the day's news first

    // As the PvP menu opens the lobby: the player's record and an opponent, the small indicator on.
    const engine::Ref<GameplayManager> gameplay = GameplayManager::Instance();
    gameplay->isQuickPlay = false;
    ui->ActivateLoadingProcess(true, false);
    game->ShadowBattlegetInfoPlayer();
    game->ShadowBattlegetInfoEnemy();
    const engine::Ref<UIShadowBattle> lobby = ui->GetShadowBattleUI();
    ASSERT_TRUE(lobby);
    // The lobby on screen searches for one to four seconds before it shows the opponent.
    ASSERT_TRUE(StepUntil([&] { return lobby->enemyTorqaId == "GD004"; }, 400));
    EXPECT_EQ(users->GetRating(), 1200);
    // The opponent's id can be set before the lobby has changed its view. Waiting for the view
    // state too makes the fight start from where a player could press the button.
    ASSERT_TRUE(StepUntil([&] { return ui->GetCurrentState() == UIManager::ViewState::ShadowBattleMode; }, 120));

    // As the lobby's fight does it.
    gameplay->battleType = Enums::BATTLE_TYPE::SHADOW_BATTLE;
    // A shadow battle has no stage and costs nothing, hence the empty id and the 0. The checks
    // below hold it to that: the request carries no "sid" and the energy stays as it was.
    game->GoToBattle("", 0);
    ASSERT_TRUE(StepUntil([&] { return gameplay->IsGameplay(); }, 1200));
    ASSERT_EQ(server.CountRequests("b1", 6), 1u);
    for (const devserver::Request& r : server.Requests())
        if (r.cmd == "b1" && r.c == 6) {
            EXPECT_FALSE(r.params.ContainsKey("sid"));
        }
    // Stage battles talk under "bs" and shadow battles under "b1", with shared sub-command numbers
    // such as 8 for a clash and 13 for the stats. A request with the right number under the wrong
    // command would go unnoticed without this zero.
    EXPECT_EQ(server.CountRequests("bs", 6), 0u);
    EXPECT_EQ(server.CountRequests("b1", 1), 1u);
    EXPECT_EQ(users->GetPuser()->Energy(), energy) << "no energy for a shadow battle";
    EXPECT_EQ(gameplay->timerGameplay, GameManager::SHADOW_BATTLE_SECONDS - 1) << "a 60-s battle, its first second on the clock";
    ASSERT_FALSE(gameplay->loadedEnemies.empty());
    EXPECT_EQ(gameplay->loadedEnemies.front()->id, "GD004");
    ASSERT_TRUE(StepUntil([&] { return server.CountRequests("b1", 13) >= 3; }, 60));

    // A picture mid-battle: both tops in the arena.
    StepFrames(60);
    KeepScreenshot("shadow-battle.png");

    // The player's first skill, then the joystick drives the top into the opponent until the
    // server ends the battle; the END answer's record and opponent land before the result.
    const engine::Ref<Torqa> player = gameplay->GetTorqaByType(TorqaType::Player);
    // The test stops here if the player has no top or the top has no skill, since the next line
    // takes the first skill without looking.
    ASSERT_TRUE(player && !player->PTorqa()->skills.empty());
    game->OnGameplaySkill(-1, player->PTorqa()->skills.front()->id, Enums::SKILL_COMMAND::CAST_AND_CALCULATE);
    bool checked = false;
    ASSERT_TRUE(StepUntil([&] {
        // This block runs once, at the first step where afterBattle is set. It catches the short
        // time between the server's END answer and the result popup: the rating has gone from 1200
        // to 1225 and the next opponent is in, but no result shows yet. Checked after the loop,
        // that order could no longer be seen.
        if (game->afterBattle && !checked) {
            checked = true;
            EXPECT_EQ(users->GetRating(), 1225);
            EXPECT_EQ(lobby->enemyTorqaId, "GD007");
            EXPECT_FALSE(ui->winLosePopUp && ui->winLosePopUp->GetGameObject().ActiveSelf());
        }
        AimAtEnemy();
        return !gameplay->IsGameplay();
    }, 3000));
    // Without this line the test could pass with the checks inside the loop never run, if the
    // battle ended before afterBattle was seen.
    EXPECT_TRUE(checked);
    EXPECT_GE(server.CountRequests("b1", 5), 1u);
    EXPECT_GE(server.CountRequests("b1", 8), 4u) << "200 health, 50 a clash";
    EXPECT_EQ(server.CountRequests("b1", 998), 0u) << "a cancelled skill goes under \"bs\"";
    ASSERT_TRUE(StepUntil([&] { return ui->winLosePopUp && ui->winLosePopUp->GetGameObject().ActiveSelf(); }, 600));
    EXPECT_EQ(ui->winLosePopUp->state, UiWinLosePopUp::State::Win);
    EXPECT_EQ(users->GetPuser()->Energy(), energy);
    std::vector<std::string> events;
    for (const engine::ServiceCall& c : GetEngine().GetSystem<engine::OutsideServices>()->Calls().CallsTo("Analytics")) {
        std::string line = c.call;
        // Each argument adds a space and its text, even when the text is empty. The arguments
        // stage_win, Stage and an empty one give "LogEvent stage_win Stage ", which is why the
        // expected text below ends in a space.
        for (const std::string& arg : c.args) line += " " + arg;
        events.push_back(line);
    }
    EXPECT_NE(std::find(events.begin(), events.end(), "LogEvent stage_win Stage "), events.end());
    // Here a match at position 0 is enough, so whatever arguments follow the mode's name are left
    // open.
    EXPECT_NE(std::find_if(events.begin(), events.end(),
                           [](const std::string& e) { return e.rfind("ProgressionEvent Complete PVP ShadowBattle", 0) == 0; }),
              events.end());
}

TEST_F(LoginRoadNetTest, AtHomeTheServersMailCountersAndBroadcastsShowAsToastsBadgesAndBanners) {
    ASSERT_NO_FATAL_FAILURE(ReachHomeOnTheDemoScript());
    const std::string user = server.Logins().at(0).userName;
    const auto push = [&](const char* cmd, const char* params) {
        engine::realtime::ParamObject p;
        std::string error;
        // The ASSERT leaves only this lambda. Params that do not parse are therefore reported and
        // not pushed, and the test goes on to the wait that follows.
        ASSERT_TRUE(devserver::ParamsFromJson(nlohmann::ordered_json::parse(params), p, error)) << error;
        server.Push(user, cmd, std::move(p));
    };
    const engine::Ref<UiNotification> bar = ui->header->GetUiNotificationBar();
    ASSERT_TRUE(bar && bar->frame);
    // The whole chain of parents counts, not only the frame's own flag. A toast whose parent is
    // hidden is not shown to the player, and the hidden-header part below depends on that.
    const auto toastShown = [bar] { return bar->frame->ActiveInHierarchy(); };
    const std::string gotMail = DataManager::Instance()->GetLabel("lbl_you_got_mail");

    // New mail while the mailbox is closed: the toast and the badges of the inbox and activity entries.
    push("ml", R"({"c": 6, "s": 1, "f": "Ann"})");
    ASSERT_TRUE(StepUntil([&] { return toastShown() && bar->titleOnRowOneLine->text == gotMail; }, 400));
    ASSERT_TRUE(StepUntil([this] {
        return NotificationManager::HasNotification(ui->home->notificationInboxParent) &&
               NotificationManager::HasNotification(ui->home->notificationActivityParent);
    }, 50));
    // The toast must be gone before the next push. Otherwise the following wait could meet the old
    // toast still on screen.
    ASSERT_TRUE(StepUntil([&] { return !toastShown(); }, 400));

    // Two achievement counters: one toast each, two seconds each, in turn.
    push("act", R"({"c": 4, "s": 1, "j": {"$json": {"c": [{"id": "AC001", "n": "First win", "tid": 1, "q": 1},
                                                           {"id": "AC002", "n": "Ten battles", "tid": 2, "q": 10}]}}})");
    // The counter carries only the achievement's id, while the toast shows its name. The list with
    // both names therefore has to arrive first.
    push("act", R"({"c": 6, "s": 1, "j": {"$json": {"t": 1, "c": 1, "ct": 1, "idA": "AC001"}}})");
    push("act", R"({"c": 6, "s": 1, "j": {"$json": {"t": 2, "c": 10, "ct": 1, "idA": "AC002"}}})");
    const std::string first = "First win", second = "Ten battles";
    ASSERT_TRUE(StepUntil([&] { return toastShown() && bar->subtitleTwoRow->text == first; }, 400))
        << bar->subtitleTwoRow->text;
    // The two steps stand on either side of the two-second limit: after 1.8 s the first toast must
    // still be there, and after 2.2 s in all the second must have replaced it.
    Step(1.8);
    EXPECT_EQ(bar->subtitleTwoRow->text, first);
    Step(0.4);
    EXPECT_EQ(bar->subtitleTwoRow->text, second);
    ASSERT_TRUE(StepUntil([&] { return !toastShown(); }, 400));

    // A mail toast while the header is hidden waits for the header.
    ui->header->Hide();
    push("ml", R"({"c": 6, "s": 1, "f": "Bob"})");
    // The flag shows that the mail has arrived and is waiting. Without this wait, the missing
    // toast below might only mean that the push had not come in yet.
    ASSERT_TRUE(StepUntil([bar] { return bar->isHaveMail; }, 200));
    StepFixed(10);
    EXPECT_FALSE(toastShown());
    ui->header->Show();
    ASSERT_TRUE(StepUntil([&] { return toastShown() && bar->titleOnRowOneLine->text == gotMail; }, 400));

    // Broadcasts: an empty one changes nothing; three slide in the order they came, then the strip hides.
    const engine::Ref<UiBroadcast> banner = ui->uiBroadcast;
    ASSERT_TRUE(banner);
    push("ch", R"({"c": 2, "s": 1, "j": {"$json": {"sid": "SYSTEM", "m": ""}}})");
    StepFixed(20);
    EXPECT_FALSE(banner->isAnimating);
    for (const char* text : {"Season one begins", "Double Bit this weekend", "Maintenance on Monday"})
        push("ch", (R"({"c": 2, "s": 1, "j": {"$json": {"sid": "SYSTEM", "m": ")" + std::string(text) + R"("}}})").c_str());
    for (const char* text : {"Season one begins", "Double Bit this weekend", "Maintenance on Monday"}) {
        SCOPED_TRACE(text);
        // All three messages are pushed before the first is awaited, so they have to queue. Text
        // and animation are checked together because the label alone could still hold a message
        // whose slide is over.
        ASSERT_TRUE(StepUntil([&] { return banner->isAnimating && banner->message->text == text; }, 1500));
        EXPECT_TRUE(banner->container->GetGameObject().ActiveInHierarchy());
    }
    ASSERT_TRUE(StepUntil([&] { return !banner->isAnimating; }, 1500));
    EXPECT_FALSE(banner->container->GetGameObject().ActiveInHierarchy());
    EXPECT_TRUE(banner->models.empty());
}

// The road's branches, one start-up for the whole table: server-status answers, refused logins,
// failed connections and every disconnection reason, each with what the player sees.
class LoginScenariosNetTest : public LoginRoadNetTest {
protected:
    std::string Label(const char* key) { return DataManager::Instance()->GetLabel(key); }
    bool PopupShown() { return ui->messagePopup->IsShown(); }
    std::string PopupTitle() { return ui->messagePopup->lblMessageTitle->text; }
    std::string PopupText() {
        // The popup has two layouts with a text label each, and only the label of the active one
        // holds the current message. Reading a fixed label could return the text of an earlier
        // popup.
        return ui->messagePopup->frameHaveTitle->ActiveSelf() ? ui->messagePopup->lblMessageHaveTitle->text
                                                                : ui->messagePopup->lblMessageDontHaveTitle->text;
    }
    std::string PopupYes() { return ui->messagePopup->lblYes->text; }
    void ClosePopup() {
        ui->messagePopup->ForceHide();
        StepFixed(2);
    }
    // The count runs over the whole log, start-up included. Callers take it before an action and
    // compare the difference.
    std::size_t StatusChecks() {
        std::size_t n = 0;
        for (const devserver::WebRequest& r : web.Requests()) n += r.path == devserver::WebFront::SERVER_STATUS_PATH;
        return n;
    }
    /// The popup shows the title and the button in capitals, the text as it is.
    void ExpectPopup(const std::string& title, const std::string& text, const std::string& yes) {
        // The limit is 200 steps. If no popup comes, only this helper returns, so the calling test
        // goes on and its later checks may fail as a result.
        ASSERT_TRUE(StepUntil([this] { return PopupShown(); }, 200));
        StepFixed(2);   // the popup writes its texts again a physics step later
        EXPECT_EQ(PopupTitle(), engine::text::ToUpper(title));
        EXPECT_EQ(PopupText(), text);
        EXPECT_EQ(PopupYes(), engine::text::ToUpper(yes));
    }
};

TEST_F(LoginScenariosNetTest, ServerStatusAnswers) {
    StartGame();
    LoadScript(GUEST_SCRIPT);
    StartUpToTheLogin();
    ChooseRegion();
    ASSERT_TRUE(StepUntil([this] { return game->isTutorial; }));
    ClosePopup();

    // An empty answer connects: the credentials reach the client and the server choice opens.
    const std::size_t before = StatusChecks();
    game->OnPlatformLoginSuccess({"account-1", "token-1"});
    // The credentials reach the client only after the web answer, so they are awaited. One more
    // status check than before shows that this login asked again and did not reuse the start-up's
    // answer.
    ASSERT_TRUE(StepUntil([] { return X_Client::Instance()->uniqueId == "account-1"; }, 200));
    EXPECT_EQ(StatusChecks(), before + 1);
    EXPECT_EQ(X_Client::Instance()->token, "token-1");

    // A notice is shown in full, as typed, and its one button ends the app.
    web.SetServerStatus("Closed until <b>10:00</b>");
    game->OnPlatformLoginSuccess({"account-2", "token-2"});
    ExpectPopup(Label("lbl_warning"), "Closed until <b>10:00</b>", Label("lbl_quit"));
    EXPECT_FALSE(ui->messagePopup->lblMessageHaveTitle->supportRichText);
    // A notice stops the login before the credentials are handed over, so the client must not hold
    // the new account.
    EXPECT_NE(X_Client::Instance()->uniqueId, "account-2");
    ui->messagePopup->YesButton();
    EXPECT_TRUE(QuitWasRequested());
    ClosePopup();

    // Three failed tries, then the check-connection warning whose retry opens the platform login.
    web.Route("GET", devserver::WebFront::SERVER_STATUS_PATH, [](const devserver::WebRequest&) {
        devserver::WebResponse response;
        response.status = 503;
        return response;
    });
    const std::size_t tries = StatusChecks();
    // The flag is cleared first, so that finding it set after the button proves the retry opened
    // the platform login.
    PlatformScript::Instance()->isShowLogin = false;
    game->OnPlatformLoginSuccess({"account-3", "token-3"});
    ExpectPopup(Label("lbl_warning"), Label("lbl_check_connection"), Label("lbl_retry"));
    EXPECT_EQ(StatusChecks(), tries + 3);
    ui->messagePopup->YesButton();
    EXPECT_TRUE(PlatformScript::Instance()->isShowLogin);
    EXPECT_EQ(UserDataManager::Instance()->UniqueId(), "") << "the retry forgets the credentials";
}

TEST_F(LoginScenariosNetTest, RefusedLoginsAndFailedConnections) {
    StartGame();
    LoadScript(GUEST_SCRIPT);
    StartUpToTheLogin();
    ChooseRegion();
    ASSERT_TRUE(StepUntil([this] { return game->isTutorial; }));
    using LR = NetworkEnum::LOGIN_RESULT;

    // The message is a code, a bar and a detail. Here the detail 72 is the latest version, shown
    // beside the app's own 71. The maintenance message splits the same way and shows only "10:00
    // UTC", while a code that is not known is shown whole.
    game->OnLoginCompleted(LR::FAILED, std::any(std::string("UPDATE_CLIENT|72")));
    ASSERT_TRUE(StepUntil([this] { return ui->updatePopup->GetGameObject().ActiveInHierarchy(); }, 200));
    EXPECT_EQ(ui->updatePopup->currVersionText->text.find("71") != std::string::npos, true) << ui->updatePopup->currVersionText->text;
    EXPECT_EQ(ui->updatePopup->latestVersionText->text.find("72") != std::string::npos, true) << ui->updatePopup->latestVersionText->text;
    ui->updatePopup->GetGameObject().SetActive(false);

    game->OnLoginCompleted(LR::FAILED, std::any(std::string("SERVER_MAINTENANCE|10:00 UTC")));
    ExpectPopup(Label("lbl_warning"), "10:00 UTC", Label("lbl_retry"));
    ClosePopup();
    game->OnLoginCompleted(LR::FAILED, std::any(std::string("ACCOUNT_<i>LOCKED</i>")));
    ExpectPopup(Label("lbl_warning"), "ACCOUNT_<i>LOCKED</i>", Label("lbl_retry"));
    ClosePopup();
    // This reason is itself a label key, so the player reads its translated text, unlike the
    // unknown code above, which appears as it came.
    game->OnLoginCompleted(LR::FAILED, std::any(std::string(X_Client::LOGIN_RECORD_UNREADABLE)));
    ExpectPopup(Label("lbl_warning"), Label(X_Client::LOGIN_RECORD_UNREADABLE), Label("lbl_retry"));
    ClosePopup();

    // INVALID_TOKEN: the way back to the login, stored credentials and login state gone.
    game->OnLoginCompleted(LR::FAILED, std::any(std::string("INVALID_TOKEN")));
    ASSERT_TRUE(StepUntil([this] { return !game->hasCalledPostLogin; }, 200));
    StepFixed(3);
    EXPECT_EQ(UserDataManager::Instance()->UniqueId(), "");
    EXPECT_EQ(GetEngine().GetPrefs().GetInt(GameManager::SAVED_LOGIN_MODE_KEY, 0), 1);
    EXPECT_TRUE(PlatformScript::Instance()->isShowLogin) << "a logged-out player sees the platform login";

    // Six failed connections with the title screen up: five quiet retries, then the login and
    // the count at 1, so four more quiet retries follow.
    using CR = NetworkEnum::CONNECTION_RESULT;
    ui->titleScreen->Show();
    game->retryCount = 0;
    for (int i = 0; i < 5; ++i) game->OnConnectionCompleted(CR::FAILED);
    EXPECT_EQ(game->retryCount, 5);
    game->OnConnectionCompleted(CR::FAILED);
    EXPECT_EQ(game->retryCount, 1);
    EXPECT_FALSE(PopupShown());
    // With the title screen gone the player is asked, and the retry starts the count again.
    ui->titleScreen->Hide();
    // Setting the count to 5 skips the quiet retries, so the very next failure is the one that has
    // to ask the player.
    game->retryCount = 5;
    game->OnConnectionCompleted(CR::FAILED);
    ExpectPopup(Label("lbl_warning"), Label("lbl_check_connection"), Label("lbl_retry"));
    ui->messagePopup->YesButton();
    EXPECT_EQ(game->retryCount, 0);
    ClosePopup();
    game->OnConnectionCompleted(CR::SUCCESS);
    EXPECT_EQ(game->retryCount, 0);
}

TEST_F(LoginScenariosNetTest, EveryDisconnectionReason) {
    StartGame();
    LoadScript(GUEST_SCRIPT);
    StartUpToTheLogin();
    ChooseRegion();
    ASSERT_TRUE(StepUntil([this] { return X_Client::Instance()->isLoggedIn && game->isTutorial; }));
    ui->titleScreen->Hide();
    using DR = NetworkEnum::DISCONNECTED_REASON;
    const engine::Ref<X_Client> client = X_Client::Instance();
    // Each row gives a reason, whether the busy overlay must show, and whether the client
    // reconnects by itself. None of these reasons may open a popup or force the app to quit.
    const struct {
        DR reason;
        bool overlay;
        bool reconnects;
    } quiet[] = {{DR::RTO, true, false}, {DR::IDLE, true, true}, {DR::MANUAL, false, false},
                 {DR::SHUTDOWN, true, false}, {DR::UNKNOWN, true, true}};
    for (const auto& row : quiet) {
        SCOPED_TRACE(static_cast<int>(row.reason));
        ui->ActivateLoadingProcess(false, false);
        // Both the overlay and this flag are reset for each row, so no row passes on what the last
        // one left. For IDLE, which reconnects, the flag must then turn false; for RTO, which does
        // not, it must stay true.
        game->postLogined = true;
        game->OnDisconnected(row.reason, "");
        EXPECT_EQ(ui->IsLoadingProccesActive(), row.overlay);
        EXPECT_EQ(game->postLogined, !row.reconnects) << "a reconnection starts a new login";
        EXPECT_FALSE(client->mustQuit);
        EXPECT_FALSE(PopupShown());
    }
    ui->ActivateLoadingProcess(false, false);

    game->OnDisconnected(DR::KICKED, "Kicked by <b>admin</b>");
    ExpectPopup(Label("lbl_kicked"), "Kicked by <b>admin</b>", Label("lbl_okay"));
    EXPECT_TRUE(client->mustQuit);
    ui->messagePopup->YesButton();
    EXPECT_TRUE(QuitWasRequested());
    ClosePopup();

    // The kick has already set mustQuit. Cleared here, it can only be true again because the ban
    // set it.
    client->mustQuit = false;
    game->OnDisconnected(DR::BANNED, "Banned");
    ExpectPopup(Label("lbl_kicked"), "Banned", Label("lbl_okay"));
    EXPECT_TRUE(client->mustQuit);
    EXPECT_FALSE(ui->IsLoadingProccesActive()) << "a ban is told, not an endless busy overlay";
    ClosePopup();

    client->mustQuit = false;
    StepFrames(60);   // the quiet reconnections above settle
    const std::string guest = UserDataManager::GenerateGuestUniqueID();
    // The guest account must be stored at this point, or finding the id empty after the dual login
    // would prove nothing.
    ASSERT_EQ(UserDataManager::Instance()->UniqueId(), guest);
    // The count is taken once the earlier reconnections are done. Taken sooner, one of their
    // logins could arrive late and look like a connection made after the dual login.
    const std::size_t logins = server.Logins().size();
    game->OnDisconnected(DR::DUAL_LOGIN, "");
    ExpectPopup(Label("lbl_disc"), Label("lbl_dual_login"), Label("lbl_okay"));
    EXPECT_TRUE(client->mustQuit);
    EXPECT_EQ(client->uniqueId, "");
    EXPECT_EQ(client->token, "");
    StepFrames(30);
    EXPECT_EQ(UserDataManager::Instance()->UniqueId(), "") << "the stored account is gone";
    EXPECT_EQ(UserDataManager::GenerateGuestUniqueID(), guest) << "the device keeps its guest id";
    EXPECT_EQ(server.Logins().size(), logins) << "no further connection";
    ui->messagePopup->YesButton();
    EXPECT_TRUE(QuitWasRequested());
}

} // namespace
