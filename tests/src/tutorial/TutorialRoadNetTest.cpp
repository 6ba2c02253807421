// The first-run tutorial against the devserver: a new guest from the name entry through the
// avatar, the starter Torqa, the first battle, the workshop and the Torqa list to home, driven by
// taps on the tutorial's panels; the resume in each step's phase; the skip.

#include <gtest/gtest.h>

#include <map>
#include <mutex>
#include <sstream>

#include <nlohmann/json.hpp>

#include "../control/LoginRoadFixture.h"
#include "battle/GameplayManager.h"
#include "control/GameManager.h"
#include "data/UserDataManager.h"
#include "engine/core/TextHelper.h"
#include "engine/device/OutsideServices.h"
#include "engine/device/ServiceCallLog.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tools/devserver/ParamJson.h"
#include "tutorial/TutorialManager.h"
#include "ui/battle/UiWinLosePopUp.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UiHelp.h"
#include "ui/framework/UiHome.h"
#include "ui/meta/UiNewsPopup.h"
#include "ui/torqa/ItemListWorkshop.h"
#include "ui/torqa/TorqaListItem.h"
#include "ui/torqa/UiConvert.h"
#include "ui/torqa/UiManageTorqaInfo.h"
#include "ui/torqa/UiManageTorqaList.h"
#include "ui/torqa/UiWorkshopMenu.h"

namespace {

using engine::Ref;
using engine::realtime::ParamObject;
using json = nlohmann::ordered_json;

// Paths in the scene tree; Tap puts TUT before its argument, and the popup buttons are clicked
// through WORKSHOP_POPUP.
constexpr const char* TUT = "UIManager/Canvas/Tutorial/";
constexpr const char* WORKSHOP_POPUP = "UIManager/Canvas/WorkshopPopUp/Frame/";
// The starter rows' tops by row number ("cg").
const char* const STARTERS[] = {"GD007", "GD031", "GD037"};

/// The new player's record as the server keeps it between requests.
struct PlayerRecord {
    std::string n;
    // The tutorial step the server has on record. The handlers raise it as requests come in, and a
    // login hands it back to the client.
    int ts = 0;
    int ain = 0;
    // Quantities by item id. An entry may drop to 0 and stay in the map; PostLoginRecord leaves it
    // out of the text.
    std::map<std::string, int> items{{"IM001", 500}, {"IM003", 1}, {"IM050", 1}, {"IM040", 2}, {"IM064", 1}};
    std::vector<std::string> torqas;
    // The equipped Torqa's id. Choosing a starter sets it along with the list; equipping replaces
    // it alone.
    std::string torqaE;
    std::string itemsE;
    // Replaced as a whole by the "ac" value of an equip request.
    std::string augE = "0;0;-1;-1;-1";
};

// Builds request parameters from JSON, so the handlers can write their answers as literals. A
// value that does not convert fails the test but still returns what was read.
ParamObject Params(const json& j) {
    ParamObject out;
    std::string error;
    EXPECT_TRUE(devserver::ParamsFromJson(j, out, error)) << error;
    return out;
}

// Plays the server's side of the tutorial: the handlers change one PlayerRecord, and later answers
// are built from it, so a second login sees what the earlier requests did.
class TutorialRoadNetTest : public logintest::LoginRoadFixture {
protected:
    /// The base script, then the handlers that keep `player`.
    void StartServerAt(PlayerRecord record) {
        // Stored before the handlers that read it are registered, so the first login already gets
        // this record.
        player = std::move(record);
        StartGame();
        // The demo script's fixed answers (the burst, the first battle), then the player's record.
        std::string error;
        ASSERT_TRUE(devserver::LoadScriptFile(std::string(VEXMAR_TEST_DATA_DIR) + "/../../tools/devserver/scripts/tutorial.json",
                                              server, &web, error)) << error;
        // Goes through Record, which takes the mutex itself. The other handlers hold the lock
        // already and must use RecordLocked, since a std::mutex cannot be locked twice by one
        // thread.
        server.OnLogin([this](const engine::realtime::IncomingLogin&) {
            engine::realtime::LoginAnswer answer;
            answer.params = Params({{"j", {{"$json", Record()}}}, {"nc", 1}});
            return answer;
        });
        // One command with two uses: with "pl" equal to 1 it registers a name, otherwise it is the
        // post-login request and returns what the player owns.
        server.On("r", [this](const devserver::Request& r, devserver::Reply& reply) {
            const std::lock_guard lock(mutex);
            if (r.params.ContainsKey("pl") && r.params.GetInt("pl") == 1) {
                const std::string name = r.params.GetUtfString("n");
                // A refused name leaves the record unchanged, so the player can try again with
                // another one.
                if (name == TAKEN) return reply.Answer(Params({{"s", 0}, {"m", "lbl_name_used"}}));
                player.n = name;
                return reply.Answer(Params({{"nrc", 1}}));   // the client logs in again
            }
            reply.Answer(Params({{"s", 1}, {"j", {{"$json", PostLoginRecord()}}}}));
        });
        server.On("su", 1, [this](const devserver::Request&, devserver::Reply& reply) {
            const std::lock_guard lock(mutex);
            reply.Answer(Params({{"c", 1}, {"s", 1}, {"j", {{"$json", RecordLocked()}}}}));
        });
        // The avatar choice moves the step to 1 at least; max keeps a repeated choice from setting
        // a later step back.
        server.On("su", 3, [this](const devserver::Request& r, devserver::Reply& reply) {
            const std::lock_guard lock(mutex);
            player.ain = r.params.GetInt("ca");
            player.ts = std::max(player.ts, 1);
            reply.Answer(Params({{"c", 3}, {"s", 1}}));
        });
        // The client sends a row number from 1 to 3, and row 2 gives STARTERS[1], "GD031". The
        // Torqa is both owned and equipped at once, and the step becomes 2.
        server.On("su", 2, [this](const devserver::Request& r, devserver::Reply& reply) {
            const std::lock_guard lock(mutex);
            const int row = r.params.GetInt("cg");
            // Checked before the row is used as an index, since row 0 or 4 would read outside
            // STARTERS.
            if (row < 1 || row > 3) return reply.Answer(Params({{"c", 2}, {"s", 0}}));
            player.torqas.push_back(STARTERS[row - 1]);
            player.torqaE = STARTERS[row - 1];
            player.ts = 2;
            reply.Answer(Params({{"c", 2}, {"s", 1}, {"m", STARTERS[row - 1]}}));
        });
        // A fixed answer that does not touch the player, hence no lock.
        server.On("su", 7, [](const devserver::Request&, devserver::Reply& reply) {
            reply.Answer(Params({{"c", 7}, {"s", 1}, {"j", "IM001,100"}}));
        });
        // Two uses of items end here. Converting takes one IM003 and one IM050, whichever of them
        // the request names, and gives IM004 at step 4; building takes IM015 and gives the Torqa
        // GD034 at step 5.
        server.On("su", 5, [this](const devserver::Request& r, devserver::Reply& reply) {
            const std::lock_guard lock(mutex);
            const std::string id = r.params.GetUtfString("ii");
            json got = json::array();
            // Both parts must be in stock before either is taken. Asking the map for an unknown id
            // adds it with 0, which does no harm to the counts.
            if ((id == "IM050" || id == "IM003") && player.items["IM003"] > 0 && player.items["IM050"] > 0) {
                --player.items["IM003"];
                --player.items["IM050"];
                ++player.items["IM004"];
                player.ts = 4;
                got.push_back({{"id", "IM004"}, {"q", 1}});
            } else if (id == "IM015" && player.items["IM015"] > 0) {
                --player.items["IM015"];
                player.torqas.push_back("GD034");
                player.ts = 5;
                got.push_back({{"id", "GD034"}, {"q", 1}});
            } else {
                // Refused without a change to items or step, so a second convert after the first
                // one fails here.
                return reply.Answer(Params({{"c", 5}, {"s", 0}, {"m", "Nothing to use"}}));
            }
            reply.Answer(Params({{"c", 5}, {"s", 1}, {"j", {{"$json", {{"c", got}}}}}}));
        });
        // The skip: the step jumps straight to the end, whatever it was.
        server.On("su", 8, [this](const devserver::Request&, devserver::Reply& reply) {
            const std::lock_guard lock(mutex);
            player.ts = 8;
            reply.Answer(Params({{"c", 8}, {"s", 1}}));
        });
        // Equipping a chip replaces the whole chip text and leads to step 6.
        server.On("eqp", 4, [this](const devserver::Request& r, devserver::Reply& reply) {
            const std::lock_guard lock(mutex);
            player.augE = r.params.GetUtfString("ac");
            player.ts = 6;
            reply.Answer(Params({{"c", 4}, {"s", 1}, {"n", player.augE}}));
        });
        server.On("eqp", 3, [this](const devserver::Request& r, devserver::Reply& reply) {
            const std::lock_guard lock(mutex);
            // The answer carries the old and the new set, so the old one is read before it is
            // overwritten; an empty set is sent as ";".
            const std::string old = player.itemsE.empty() ? ";" : player.itemsE;
            player.itemsE = r.params.GetUtfString("i");
            player.ts = 7;
            reply.Answer(Params({{"c", 3}, {"s", 1}, {"o", old}, {"n", player.itemsE}}));
        });
        // Equipping another Torqa is the last booked step, 8. The old id is kept for the answer
        // before the new one takes its place.
        server.On("eqp", 2, [this](const devserver::Request& r, devserver::Reply& reply) {
            const std::lock_guard lock(mutex);
            const std::string old = player.torqaE;
            player.torqaE = r.params.GetUtfString("g");
            player.ts = 8;
            reply.Answer(Params({{"c", 2}, {"s", 1}, {"o", old}, {"n", player.torqaE}}));
        });
        // The client starts only now, when the handlers are in place, so none of its requests can
        // arrive ahead of them.
        StartUpToTheLogin();
        ChooseRegion();
    }

    // For callers that do not hold the mutex, such as the login handler.
    json Record() {
        const std::lock_guard lock(mutex);
        return RecordLocked();
    }
    // The caller must hold the mutex.
    json RecordLocked() const {
        return {{"id", 3}, {"n", player.n}, {"b", 500}, {"e", 100}, {"ain", player.ain}, {"ts", player.ts}, {"c", 10}, {"nc", 1}};
    }
    // The caller must hold the mutex. Lists are joined by ";" and an item is written as id and
    // quantity, so a new guest's Items start "IM001,500;IM003,1;IM040,2".
    json PostLoginRecord() const {
        std::string items, torqas;
        for (const auto& [id, q] : player.items)
            if (q > 0) items += (items.empty() ? "" : ";") + id + "," + std::to_string(q);
        for (const std::string& id : player.torqas) torqas += (torqas.empty() ? "" : ";") + id;
        return {{"Torqas", torqas}, {"TorqasE", player.torqaE}, {"Items", items}, {"ItemsE", player.itemsE}, {"AugChipsE", player.augE}};
    }

    // Read afresh at each call, because the UI manager's reference becomes empty when the tutorial
    // ends.
    Ref<TutorialManager> Tutor() const { return ui->tutorial; }
    // True only if the panel exists and its parents are active too, so a panel inside a hidden
    // phase counts as off. The overload below does the same for the phases held as transforms.
    static bool On(const engine::OptRef<engine::GameObject>& panel) { return panel && panel->ActiveInHierarchy(); }
    static bool On(const engine::OptRef<engine::Transform>& panel) { return panel && panel->GetGameObject().ActiveInHierarchy(); }

    /// Taps a panel button of the tutorial screen.
    void Tap(const std::string& path) {
        // Two physics steps before the click let a panel that has just appeared settle, and two
        // after it let the click take effect. A missed button ends this method with a failure, not
        // the calling test.
        StepFixed(2);
        ASSERT_TRUE(Ui().Click(std::string(TUT) + path)) << path;
        StepFixed(2);
    }
    /// The last request of that command and sub-command the server received.
    devserver::Request Sent(const std::string& cmd, int c) const {
        devserver::Request last;
        for (const devserver::Request& r : server.Requests())
            if (r.cmd == cmd && r.c == c) last = r;
        EXPECT_EQ(last.cmd, cmd) << "no " << cmd << " " << c;
        return last;
    }
    // Gives a request's answer time to come in, and the panels time to follow it.
    void Answered() {
        StepFrames(4);
        StepFixed(4);
    }
    /// The values of the "tutorial_step" events so far, repeats of one value run together.
    std::vector<int> StepsReported() {
        // Only neighbours are merged: 1, 1, 2 becomes 1, 2, but 1, 2, 1 keeps its second 1, so a
        // step that goes back still shows.
        std::vector<int> out;
        for (const engine::ServiceCall& call : GetEngine().GetSystem<engine::OutsideServices>()->Calls().Calls()) {
            // The size is tested before args is indexed; the JSON text with the value is the third
            // argument.
            if (call.service != "Analytics" || call.call != "LogEvent" || call.args.size() < 3 || call.args[0] != "tutorial_step") continue;
            const int step = json::parse(call.args[2]).value("val", -1);   // {"val":3,"nickname":"Ann"}
            if (out.empty() || out.back() != step) out.push_back(step);
        }
        return out;
    }
    // Waits for the tutorial screen first and then for the UI manager's own start, since taps need
    // both.
    void WaitForTheTutorial() {
        ASSERT_TRUE(StepUntil([this] { return game->isTutorial && Tutor() && Tutor()->GetGameObject().ActiveInHierarchy(); }));
        ASSERT_TRUE(StepUntil([this] { return ui->isInited; }));
        StepFixed(10);
    }

    static constexpr const char* TAKEN = "Taken";
    // Guards player, which the server's handlers and the test body both change.
    std::mutex mutex;
    PlayerRecord player;
};

// Starts from an empty record, so the name is blank and the step 0. The order of the taps matters
// throughout: each one needs the panel the previous one brought up, and the stock the server has
// booked so far.
TEST_F(TutorialRoadNetTest, ANewGuestGoesFromTheNameToHomeThroughEveryStep) {
    // An ASSERT inside a helper only leaves the helper; this wrapper makes the test stop too.
    ASSERT_NO_FATAL_FAILURE(StartServerAt({}));
    ASSERT_NO_FATAL_FAILURE(WaitForTheTutorial());
    const Ref<TutorialManager> tutor = Tutor();
    ASSERT_TRUE(On(tutor->nicknamePanel)) << Ui().VisibleTree();
    EXPECT_FALSE(On(tutor->avatarPanel));
    KeepScreenshot("tutorial-nickname.png");

    // The name: registered, the client logs in again and the record brings the name.
    const Ref<engine::GameObject> field = Ui().Find(std::string(TUT) + "FirstPhase/Nickname/Frame/Field");
    ASSERT_TRUE(field);
    field->GetComponent<engine::InputField>()->SetText("Ann");
    Tap("FirstPhase/Nickname/Frame/Register");
    // The first login is the one at the start; the second follows the "nrc" answer and brings back
    // the record with the new name.
    ASSERT_TRUE(StepUntil([this] { return server.Logins().size() == 2; })) << "the registration's answer reconnects";
    ASSERT_TRUE(StepUntil([&] { return On(tutor->avatarPanel); })) << Ui().VisibleTree();
    EXPECT_FALSE(On(tutor->nicknamePanel));
    EXPECT_EQ(UserDataManager::Instance()->Nickname(), "Ann");

    // The avatar: CHOOSE_AVATAR with "c" and "ca" only, step 1 before the answer.
    server.ClearLog();
    Tap("FirstPhase/Avatars/Frame/Avatar3");
    // Read before Answered, so it shows that the client moves the step itself and does not wait
    // for the server.
    EXPECT_EQ(UserDataManager::Instance()->TutorialPhase(), 1);
    Answered();
    const devserver::Request avatar = Sent("su", 3);
    EXPECT_EQ(avatar.params.GetInt("ca"), 3);
    EXPECT_EQ(avatar.params.Size(), 2u) << "only \"c\" and \"ca\"";
    Tap("FirstPhase/Avatars/Frame/Next");
    EXPECT_EQ(tutor->avatarId, 3);
    ASSERT_TRUE(On(tutor->step46a));
    Tap("FirstPhase/Step46a/Frame/Next");
    ASSERT_TRUE(On(tutor->step48a));
    Step(0.2);   // the rows write their names a moment after they show
    KeepScreenshot("tutorial-starter.png");

    // The starter: previewed in the detail screen, chosen there, confirmed with its row number.
    Tap("FirstPhase/Step48a/Frame/Row2/Preview");
    // The tutorial screen steps aside while the detail screen shows, and comes back after the
    // choice.
    EXPECT_FALSE(tutor->GetGameObject().ActiveSelf());
    ASSERT_TRUE(StepUntil([this] { return ui->manageTorqaInfo->IsShown(); }, 60));
    // Remembered to compare after the return, when the start view is entered a second time.
    const int bursts = game->reloadBursts;
    ASSERT_TRUE(Ui().Click("UIManager/Canvas/ManageTorqaInfo/TutorialButtons/Choose"));
    StepFixed(20);
    EXPECT_TRUE(tutor->GetGameObject().ActiveInHierarchy());
    EXPECT_FALSE(ui->manageTorqaInfo->IsShown());
    EXPECT_EQ(game->reloadBursts, bursts) << "entering the start view again sends no second burst";
    ASSERT_TRUE(On(tutor->step49a));
    ASSERT_TRUE(tutor->pTorqaSelected);
    EXPECT_EQ(tutor->pTorqaSelected->id, "GD031");
    EXPECT_NE(tutor->label49a->text.find(tutor->pTorqaSelected->Name()), std::string::npos) << tutor->label49a->text;
    server.ClearLog();
    Tap("FirstPhase/Step49a/Frame/Confirm");
    ASSERT_TRUE(StepUntil([&] { return On(tutor->secondPhase); }, 100));
    EXPECT_EQ(Sent("su", 2).params.GetInt("cg"), 2) << "the row number, not the top";
    EXPECT_EQ(UserDataManager::Instance()->TorqaEquipped()->id, "GD031");

    // The first battle on "SE999": free, started from the battle panel, won.
    const int energy = UserDataManager::Instance()->GetPuser()->Energy();
    // Six panels lead from the starter's confirmation to the fight; each tap opens the next one.
    for (const char* step : {"Step51a/Frame/Next", "Step52a/Frame/Battle", "Step57/Frame/Pve", "Step59/Frame/Arcade",
                             "Step510a/Frame/Stage", "Step512a/Frame/Fight"}) {
        Tap(std::string("SecondPhase/") + step);
        StepFixed(10);
    }
    const Ref<GameplayManager> gameplay = GameplayManager::Instance();
    ASSERT_TRUE(StepUntil([&] { return On(tutor->tutorialbattle); }, 1500)) << "the battle panel comes a second after loading";
    EXPECT_FALSE(gameplay->IsGameplay()) << "the battle waits for the panel";
    KeepScreenshot("tutorial-battle.png");
    Tap("SecondPhase/TutorialBattle/Frame/Start");
    ASSERT_TRUE(StepUntil([&] { return gameplay->IsGameplay(); }, 1200));
    EXPECT_EQ(UserDataManager::Instance()->GetPuser()->Energy(), energy) << "the tutorial's stage costs nothing";
    // The condition also plays the battle: it aims at the enemy on each poll until the fight ends
    // or 3000 polls have passed.
    ASSERT_TRUE(StepUntil([&] {
        AimAtEnemy();
        return !gameplay->IsGameplay();
    }, 3000));
    ASSERT_TRUE(StepUntil([&] { return ui->winLosePopUp->state == UiWinLosePopUp::STATE::WIN; }, 600));
    Step(3.0);   // the result's sequence runs to its buttons
    EXPECT_EQ(UserDataManager::Instance()->TutorialPhase(), 3);
    {
        // The block ends the lock before the game is stepped again, since the handlers wait for
        // the same mutex. No handler here books a battle, so the test does it: without IM015 the
        // build further on would be refused.
        const std::lock_guard lock(mutex);   // the server books the won stage and its drop
        player.ts = 3;
        ++player.items["IM015"];
    }
    ui->winLosePopUp->ContinueButton();
    ASSERT_TRUE(StepUntil([&] { return On(tutor->step525a); }, 200));
    EXPECT_NE(tutor->label252a->text.find("Ann"), std::string::npos) << tutor->label252a->text;
    StepFixed(20);
    KeepScreenshot("tutorial-victory.png");
    Tap("SecondPhase/Step525a/Frame/Continue");
    ASSERT_TRUE(On(tutor->thirdPhase));

    // Convert: the random blueprint and the Torqa data.
    const Ref<UiWorkshopMenu> workshop = ui->workshopMenu;
    Tap("ThirdPhase/Step61a/Frame/Workshop");
    ASSERT_TRUE(StepUntil([&] { return workshop->IsShown(); }, 200));
    ASSERT_TRUE(On(tutor->step65a));
    Tap("ThirdPhase/Step65a/Frame/Convert");
    Tap("ThirdPhase/Step611/Frame/Choose");
    ASSERT_TRUE(StepUntil([&] { return workshop->haveRandomBlueprintPopUp->ActiveInHierarchy(); }, 60));
    Step(0.3);
    KeepScreenshot("tutorial-convert.png");
    // Picks the blueprint through the menu's own methods and not by a tap; the id has to be set
    // before the selection uses it.
    workshop->SetTemporaryId("IM003");
    workshop->SelectRandomBlueprint();
    workshop->ClosePopUp();
    ASSERT_TRUE(On(tutor->step6111));
    Tap("ThirdPhase/Step6111/Frame/Next");
    Tap("ThirdPhase/Step6112/Frame/Choose");
    ASSERT_TRUE(StepUntil([&] { return workshop->haveTorqaDataPopUp->ActiveInHierarchy(); }, 60));
    ASSERT_TRUE(Ui().Click(std::string(WORKSHOP_POPUP) + "HaveTorqaData/Info/ChooseOn"));
    StepFixed(4);
    ASSERT_TRUE(On(tutor->step612a));
    Tap("ThirdPhase/Step612a/Frame/Next");
    Tap("ThirdPhase/Step613/Frame/Convert");
    // The convert request uses up IM003 and IM050, and the client then stands at step 4, as the
    // record does.
    Answered();
    EXPECT_EQ(UserDataManager::Instance()->TutorialPhase(), 4);
    EXPECT_FALSE(On(tutor->step613));
    // Closing the popup at step 4 is what brings up Step615a.
    workshop->ClosePopUp();
    StepFixed(4);
    ASSERT_TRUE(On(tutor->step615a));

    // Build: the stage's blueprint in the inventory shown inside the panel.
    Tap("ThirdPhase/Step615a/Frame/Build");
    ASSERT_TRUE(On(tutor->step617a));
    // The item's view may not exist yet right after the panel shows, so wait for it before calling
    // a method on it.
    ASSERT_TRUE(StepUntil([&] { return static_cast<bool>(workshop->GetItemFromView("IM015")); }, 200));
    workshop->GetItemFromView("IM015")->ShowDescription();
    StepFixed(2);
    workshop->BuildBlueprint();
    Answered();
    ASSERT_TRUE(StepUntil([&] { return ui->GetCurrentState() == UIManager::ViewState::Convert; }, 200));
    EXPECT_EQ(UserDataManager::Instance()->TutorialPhase(), 5);
    EXPECT_FALSE(On(tutor->step617a));
    // The inventory tab was lent to the tutorial's panel and has to be back under the workshop
    // once the build is done.
    EXPECT_TRUE(workshop->GetInventoryTab()->GetTransform().GetParent() == Ref<engine::Transform>(workshop->GetTransform()));
    StepFixed(30);
    // Leaving the convert screen leads on to the augmentation steps, now at step 5.
    ui->convert->BackButton();
    ASSERT_TRUE(StepUntil([&] { return On(tutor->step620a); }, 200));

    // A chip and a potion in the first slots.
    Tap("ThirdPhase/Step620a/Frame/Next");
    Tap("ThirdPhase/Step20a/Frame/Augment");
    ASSERT_TRUE(On(tutor->step622a));
    Tap("ThirdPhase/Step622a/Frame/Next");
    Tap("ThirdPhase/Step623/Frame/Chip");
    ASSERT_TRUE(StepUntil([&] { return workshop->haveAugmentedPopUp->ActiveInHierarchy(); }, 60));
    // Sends the chip's equip request, which moves the step from 5 to 6.
    ASSERT_TRUE(Ui().Click(std::string(WORKSHOP_POPUP) + "HaveAugmented/Info/Right/EquipOn"));
    Answered();
    EXPECT_EQ(UserDataManager::Instance()->TutorialPhase(), 6);
    ASSERT_TRUE(On(tutor->step624a));
    Tap("ThirdPhase/Step624a/Frame/Next");
    Tap("ThirdPhase/Step626/Frame/Potion");
    ASSERT_TRUE(StepUntil([&] { return workshop->havePotionPopUp->ActiveInHierarchy(); }, 60));
    // The potion goes through another sub-command than the chip and moves the step to 7.
    ASSERT_TRUE(Ui().Click(std::string(WORKSHOP_POPUP) + "HavePotion/Info/Right/EquipOn"));
    Answered();
    EXPECT_EQ(UserDataManager::Instance()->TutorialPhase(), 7);
    ASSERT_TRUE(On(tutor->step629a));
    KeepScreenshot("tutorial-potion-done.png");

    // Help, then home and the Torqa list.
    Tap("ThirdPhase/Step629a/Frame/Help");
    ASSERT_TRUE(StepUntil([&] { return ui->helpPopUp->IsShown(); }, 60));
    ui->helpPopUp->Hide();
    StepFixed(2);
    ASSERT_TRUE(On(tutor->step629a)) << "closing help brings the panel back";
    Tap("ThirdPhase/Step629a/Frame/Home");
    ASSERT_TRUE(StepUntil([&] { return ui->GetCurrentState() == UIManager::ViewState::Home; }, 100));
    Tap("ThirdPhase/Step631a/Frame/Torqa");
    ASSERT_TRUE(StepUntil([&] { return ui->manageTorqaList->IsShown(); }, 200));
    Tap("ThirdPhase/Step633a/Frame/Look");
    ASSERT_TRUE(On(tutor->step634));
    // GD034 is the Torqa built from IM015 above. Its row is looked up until the list has made it,
    // since the tap and the click below need it.
    ASSERT_TRUE(StepUntil([&] { return static_cast<bool>(ui->manageTorqaList->GetTorqaListItem("GD034")); }, 400));
    KeepScreenshot("tutorial-torqa-list.png");
    Tap("ThirdPhase/Step634/GoToRegalThorn");
    EXPECT_FALSE(tutor->goToRegalThornButton->GetGameObject().ActiveSelf());
    const Ref<TorqaListItem> row = ui->manageTorqaList->GetTorqaListItem("GD034");
    row->ClickBtn();
    StepFixed(4);
    ASSERT_TRUE(On(tutor->step635a));
    EXPECT_TRUE(ui->manageTorqaInfo->IsShown());
    // Equips the new Torqa in place of the starter GD031, which books step 8.
    Tap("ThirdPhase/Step635a/Frame/Equip");
    Answered();
    EXPECT_EQ(UserDataManager::Instance()->TutorialPhase(), 8);
    EXPECT_EQ(UserDataManager::Instance()->TorqaEquipped()->id, "GD034");

    // The end: the final panel, then home with the news opened once and the screen gone.
    Tap("ThirdPhase/Step640/Frame/Finish");
    ASSERT_TRUE(On(tutor->step641));
    KeepScreenshot("tutorial-final.png");
    EXPECT_FALSE(game->isTutorial);
    // Counted before the last tap, so the check further down finds exactly one more request.
    const std::size_t postLogins = server.CountRequests("r");
    Tap("ThirdPhase/Step641/Frame/Play");
    ASSERT_TRUE(StepUntil([&] { return !ui->tutorial; }, 20)) << "the tutorial screen goes a physics step later";
    ASSERT_TRUE(StepUntil([this] { return AtHome(); }));
    EXPECT_EQ(server.CountRequests("r"), postLogins + 1) << "the post-login request is sent again";
    EXPECT_TRUE(StepUntil([&] { return ui->newsPopup->IsShown(); }, 300))
        << "the news opens once the tutorial is over; opened " << game->newsAlreadyOpened << ", news asked "
        << server.CountRequests("nws");
    // The events are sent while the game runs, so the whole list can be read at the end. Step 0 is
    // not reported.
    EXPECT_EQ(StepsReported(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8})) << "each step reached once, in order";
}

// The server refuses the first name; the client then registers again by itself, with no second
// tap, under a name made from the template's "Player".
TEST_F(TutorialRoadNetTest, ATakenNameIsAnsweredWithOneSuggestionThatTheServerTakes) {
    ASSERT_NO_FATAL_FAILURE(StartServerAt({}));
    ASSERT_NO_FATAL_FAILURE(WaitForTheTutorial());
    const Ref<TutorialManager> tutor = Tutor();
    Ui().Find(std::string(TUT) + "FirstPhase/Nickname/Frame/Field")->GetComponent<engine::InputField>()->SetText(TAKEN);
    Tap("FirstPhase/Nickname/Frame/Register");
    ASSERT_TRUE(StepUntil([&] { return On(tutor->avatarPanel); })) << Ui().VisibleTree();
    std::vector<std::string> names;
    // Post-login requests use the same command but carry no "n", so the filter leaves the
    // registrations.
    for (const devserver::Request& r : server.Requests())
        if (r.cmd == "r" && r.params.ContainsKey("n")) names.push_back(r.params.GetUtfString("n"));
    ASSERT_EQ(names.size(), 2u) << "the refused name, then one suggestion";
    EXPECT_EQ(names[0], TAKEN);
    // rfind with position 0 tests for a prefix: it returns 0 only if the name starts with
    // "Player". Six letters and three digits make the 9 units below.
    EXPECT_EQ(names[1].rfind("Player", 0), 0u) << names[1];
    EXPECT_EQ(engine::text::Utf16Length(names[1]), 9u) << "three digits after the template's name";
    EXPECT_EQ(UserDataManager::Instance()->Nickname(), names[1]);
}

/// A player who left in the middle comes back at the start of the phase of the server's step
/// (one test a step: the login fixture names its files after the test, which a parameter's "/"
/// would break).
class TutorialResumeNetTest : public TutorialRoadNetTest {
protected:
    // For steps 2 to 7, the ones between the starter's choice and the end.
    void ResumeAt(int step);
};

// The record is that of a player past the first phase: named, with an avatar and with the starter
// GD031 equipped. Only the step differs between the tests.
void TutorialResumeNetTest::ResumeAt(int step) {
    PlayerRecord record;
    record.n = "Ann";
    record.ain = 2;
    record.ts = step;
    record.torqas = {"GD031"};
    record.torqaE = "GD031";
    ASSERT_NO_FATAL_FAILURE(StartServerAt(record));
    ASSERT_NO_FATAL_FAILURE(WaitForTheTutorial());
    const Ref<TutorialManager> tutor = Tutor();
    EXPECT_FALSE(On(tutor->firstPhase));
    // Step 2 resumes in the second phase, and later ones in the third: 3 to 6 at the panel that
    // leads to the workshop, 7 at the one that leads to the Torqa list.
    EXPECT_EQ(On(tutor->secondPhase), step == 2) << "the stage entry";
    EXPECT_EQ(On(tutor->thirdPhase), step >= 3);
    EXPECT_EQ(On(tutor->step61a), step >= 3 && step <= 6) << "the way to the workshop";
    EXPECT_EQ(On(tutor->step631a), step == 7) << "the way to the Torqa list";
    if (step == 2) {
        EXPECT_TRUE(ui->home->IsShown());
    }
    if (step >= 3 && step <= 6) {
        // The workshop picks the panel of the step.
        Tap("ThirdPhase/Step61a/Frame/Workshop");
        // One tap is enough to tell the steps apart: 3 opens the convert panel, 4 the build panel,
        // and 5 and 6 share Step620a.
        EXPECT_EQ(On(tutor->step65a), step == 3);
        EXPECT_EQ(On(tutor->step615c), step == 4);
        EXPECT_EQ(On(tutor->step620a), step == 5 || step == 6);
    }
}

// Test cases are tied to the fixture they name, so deriving from TutorialRoadNetTest does not run
// its tests a second time.
TEST_F(TutorialResumeNetTest, AtStep2TheStageEntry) { ResumeAt(2); }
TEST_F(TutorialResumeNetTest, AtStep3TheWorkshopsConvert) { ResumeAt(3); }
TEST_F(TutorialResumeNetTest, AtStep4TheWorkshopsBuild) { ResumeAt(4); }
TEST_F(TutorialResumeNetTest, AtStep5TheWorkshopsChips) { ResumeAt(5); }
TEST_F(TutorialResumeNetTest, AtStep6TheWorkshopsPotions) { ResumeAt(6); }
TEST_F(TutorialResumeNetTest, AtStep7TheTorqaList) { ResumeAt(7); }

// Begins at step 3, where the workshop's first panel offers the skip. The step has to jump to 8
// without the requests between.
TEST_F(TutorialRoadNetTest, TheSkipReachesTheFinalPanel) {
    PlayerRecord record;
    record.n = "Ann";
    record.ts = 3;
    record.torqas = {"GD031"};
    record.torqaE = "GD031";
    ASSERT_NO_FATAL_FAILURE(StartServerAt(record));
    ASSERT_NO_FATAL_FAILURE(WaitForTheTutorial());
    const Ref<TutorialManager> tutor = Tutor();
    Tap("ThirdPhase/Step61a/Frame/Skip");
    Answered();
    // A skip that sent more than its sub-command would fail here, as would one that was never
    // sent.
    EXPECT_EQ(Sent("su", 8).params.Size(), 1u) << "only \"c\" 8";
    ASSERT_TRUE(On(tutor->step641));
    EXPECT_FALSE(game->isTutorial);
    EXPECT_EQ(UserDataManager::Instance()->TutorialPhase(), 8);
    Tap("ThirdPhase/Step641/Frame/Play");
    // Waits for both together, since reaching home and the removal of the screen need not happen
    // in the same frame.
    ASSERT_TRUE(StepUntil([this] { return AtHome() && !ui->tutorial; }));
}

} // namespace
