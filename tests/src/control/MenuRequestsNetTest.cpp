// The controller's menu operations against the devserver: each goes out under its command and
// sub-command with exactly the keys it should carry, and the shop refresh waits 30 seconds.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "../net/ClientNetFixture.h"
#include "../net/DecodingRows.h"
#include "../data/TestTables.h"
#include "control/GameManager.h"
#include "data/DataViewManager.h"
#include "data/X_DatabaseManager.h"
#include "ui/framework/UIManager.h"
#include "ui/meta/UITorqaShop.h"
#include "ui/meta/AchievementList.h"
#include "ui/meta/UiAchievement.h"
#include "ui/meta/UiMailbox.h"
#include "ui/torqa/UISelectCodex.h"
#include "ui/torqa/UISelectTrail.h"
#include "ui/torqa/UISelectVovozuv.h"
#include "data/P_User.h"
#include "data/UserDataManager.h"
#include "tools/devserver/Script.h"

namespace {

// Puts a component of the field's own type on a new game object and stores it in that field. T is
// deduced from the field, so a call names just the object and the UIManager member, and the two
// can't disagree on the type.
template <class T>
void screen(const char* name, engine::OptRef<T>& field) {
    field = engine::GameObject::Create(name)->AddComponent<T>();
}

// Joins a started game to a devserver, so a test can call GameManager and then read what arrived
// on the server side. SetUp starts the game, Connect picks the server's answers and logs in, and
// RequestsSince reads the server's log from a remembered position. A test calls Connect first,
// because the server has no script before that.
class MenuRequestsNetTest : public nettest::ClientNetFixture {
protected:
    // The order matters: the base fixture comes up first, and the test tables replace the
    // database's tables before StartGame, so that the game starts on the test data.
    void SetUp() override {
        ClientNetFixture::SetUp();
        game = GameManager::Instance();
        X_Client::DatabaseManager()->tables = testtables::MakeTables();
        StartGame();
    }

    /// The decoding script's answers, or with `plain` a bare success for every menu command.
    void Connect(bool plain) {
        // LoadScript and LoadScriptFile fill this text on failure, and the assertions print it. A
        // failed ASSERT in this helper leaves Connect alone, not the test that called it, so the
        // first failure in the output is the one to read.
        std::string error;
        if (plain) {
            nlohmann::ordered_json script = {{"requests", nlohmann::ordered_json::array()}};
            // The time sync gets an entry of its own because the client sends "st" by itself. Its
            // value is too large for 32 bits, hence the "$long" wrapper in place of a bare number.
            script["requests"].push_back(
                {{"cmd", "st"}, {"responses", {{{"params", {{"t", {{"$long", 1767225600000}}}}}}}}});
            // These entries name no "c", so one entry per command stands for its various
            // sub-commands. The answer holds just s = 1 and no data, which is enough for tests
            // that look at what was sent.
            for (const char* cmd : {"doe", "ch", "ss", "su", "eqp", "act", "gct", "shp"})
                script["requests"].push_back({{"cmd", cmd}, {"responses", {{{"params", {{"s", 1}}}}}}});
            // A claim waits for its own answer before the next one is sent.
            for (const int claim : {8, 9})
                script["requests"].push_back({{"cmd", "act"}, {"c", claim}, {"responses", {{{"params", {{"c", claim}, {"s", 1}}}}}}});
            ASSERT_TRUE(devserver::LoadScript(script, server, nullptr, error)) << error;
        } else {
            // The scripted answers carry real data, so tests that check what a handler does with
            // an answer pass false for `plain`.
            ASSERT_TRUE(devserver::LoadScriptFile(decodingrows::ScriptPath(), server, nullptr, error)) << error;
        }
        ConnectAndLoginClient("player-1", "token-1");
        // Joins the client to the game: packets received from here on are handed to
        // GameManager::OnPacketReceived, which is how the scripted answers reach the code under
        // test.
        Client()->onPacketReceived.Add(*game, &GameManager::OnPacketReceived);
        // The logged-in player's record. The values come back in the expectations: id 7 as "uid"
        // in the friend requests, "Ann" as the sender of a chat line and 3 as its "ain", so a
        // change here must be made there too.
        auto record = std::make_shared<P_User>();
        record->id = 7;
        record->n = "Ann";
        record->ain = 3;
        UserDataManager::Instance()->UpdateUser(record);
    }

    /// The requests the server saw after `from`, without the client's own time syncs.
    std::vector<devserver::Request> RequestsSince(std::size_t from) const {
        // `from` is an index into the server's whole log, taken as its size before the call under
        // test. With from = 5 and a log of seven requests, where number 5 is "st" and number 6 is
        // "su", the result is the single "su" request.
        std::vector<devserver::Request> out;
        const std::vector<devserver::Request> all = server.Requests();
        // Time syncs go out on the client's own schedule and could land between a call and its
        // request. Left in, they would be taken for the request a test waits for, or break a check
        // that nothing was sent.
        for (std::size_t i = from; i < all.size(); ++i)
            if (all[i].cmd != "st") out.push_back(all[i]);
        return out;
    }

    // Fetched in SetUp before the game starts, and used by the tests for their calls.
    engine::Ref<GameManager> game;
};

// Runs a table of calls one after another. For each row it notes the length of the server's log,
// makes the call, waits for the first new request and compares command, sub-command and key set.
// Values are checked afterwards for a few requests, from the complete log.
TEST_F(MenuRequestsNetTest, EachMenuOperationSendsItsCommandWithItsKeys) {
    Connect(true);
    using G = GameManager&;
    // An empty callback for operations that require one; this test looks at the requests and not
    // at the results.
    const engine::Action<bool> none;
    // One menu operation and the request it must lead to.
    struct Row {
        const char* name;
        std::function<void(G)> call;
        const char* cmd;
        // A negative value means the sub-command isn't compared, as in the BuyItem row. "c" is
        // also taken out of the key comparison, so such a row says nothing about it.
        int c;
        std::vector<std::string> keys;   // besides "c"; every other key must be absent
    };
    // The lists are handed over by pointer and captured by reference, so they are declared outside
    // the rows and live as long as the table does.
    const std::vector<std::string> potions{"IM040", "IM041"};
    const std::vector<std::string> chips{"IM064"};
    const std::vector<std::string> empty;
    // Row order matters where two rows share a command and sub-command: DoUseItem and
    // RenameUserName both send "su" 5, and the value checks below read the later one. A null list
    // for UpdateEquippedItem still sends "i", unlike an empty list, which the next test covers.
    const std::vector<Row> rows = {
        {"BuyItem", [&](G g) { g.BuyItem("SH001", 2, {}); }, "doe", -1, {"tx", "q"}},
        {"SendChat", [&](G g) { g.SendChat("hi", Enums::CHAT_COMMAND::PRIVATE, "Bob"); }, "ch", 1, {"j"}},
        {"SyncSocial", [&](G g) { g.SyncSocial({}); }, "ss", 1, {}},
        {"AddFriend", [&](G g) { g.AddFriend(9, "Bob", none); }, "ss", 2, {"uid", "tid", "tn"}},
        {"AcceptFriend", [&](G g) { g.AcceptFriend(9, "Bob", none); }, "ss", 3, {"uid", "tid", "tn"}},
        {"RejectFriendRequest", [&](G g) { g.RejectFriendRequest(9, "Bob", none); }, "ss", 4, {"uid", "tid", "tn"}},
        {"SearchPlayer", [&](G g) { g.SearchPlayer("Bo"); }, "ss", 5, {"uid", "tn"}},
        {"BlackListSocial", [&](G g) { g.BlackListSocial(9, "Bob", none); }, "ss", 6, {"uid", "tid", "tn"}},
        {"ApplicationListSocial", [&](G g) { g.ApplicationListSocial(9, "Bob"); }, "ss", 7, {"tid", "tn"}},
        {"GetSocial", [&](G g) { g.GetSocial(9, "Bob"); }, "ss", 8, {"uid", "tid", "tn"}},
        {"RemoveFriend", [&](G g) { g.RemoveFriend(9, "Bob", none); }, "ss", 9, {"uid", "tid", "tn"}},
        {"SyncDailyReward", [&](G g) { g.SyncDailyReward(); }, "su", 7, {}},
        {"ChangeTorqa", [&](G g) { g.ChangeTorqa("GD002", none); }, "eqp", 2, {"g"}},
        {"UpdateEquippedItem", [&](G g) { g.UpdateEquippedItem(&potions); }, "eqp", 3, {"i"}},
        {"UpdateEquippedItem none", [&](G g) { g.UpdateEquippedItem(nullptr); }, "eqp", 3, {"i"}},
        {"SetAugmented", [&](G g) { g.SetAugmented(&chips); }, "eqp", 4, {"ac"}},
        {"OpenSlotAugmented", [&](G g) { g.OpenSlotAugmented(none); }, "eqp", 5, {}},
        {"DoUseItem", [&](G g) { g.DoUseItem("IM040", none, 3); }, "su", 5, {"ii"}},
        {"DoSellItem", [&](G g) { g.DoSellItem("IM040", 2); }, "su", 6, {"ii", "q"}},
        {"RenameUserName", [&](G g) { g.RenameUserName("Anna"); }, "su", 5, {"ii", "q", "nn"}},
        {"GetAchievement", [&](G g) { g.GetAchievement(); }, "act", 4, {"rid"}},
        {"UpdateCounter", [&](G g) { g.UpdateCounter(); }, "act", 5, {"rid"}},
        {"GetCounter", [&](G g) { g.GetCounter(); }, "act", 7, {"rid"}},
        {"ClaimAchievement", [&](G g) { g.ClaimAchievement("AC1", none); }, "act", 8, {"id", "rid"}},
        {"ClaimMission", [&](G g) { g.ClaimMission("MS1", none); }, "act", 9, {"id", "rid"}},
        {"GetCounterClaim", [&](G g) { g.GetCounterClaim(); }, "act", 10, {"rid"}},
        {"GetMission", [&](G g) { g.GetMission(); }, "act", 11, {"rid"}},
        {"GetStage", [&](G g) { g.GetStage(); }, "act", 12, {"rid"}},
        {"GCTsyncAll", [&](G g) { g.GCTsyncAll(); }, "gct", 1, {}},
        {"GCTsyncInventory", [&](G g) { g.GCTsyncInventory(); }, "gct", 2, {}},
        {"GCTsyncEquipment", [&](G g) { g.GCTsyncEquipment(); }, "gct", 3, {}},
        {"GCTsetVovozuv unequip", [&](G g) { g.GCTsetVovozuv("null"); }, "gct", 4, {"g"}},
        {"GCTsetCodex unequip", [&](G g) { g.GCTsetCodex(9999); }, "gct", 5, {"i"}},
        {"GCTsetTrail unequip", [&](G g) { g.GCTsetTrail("null"); }, "gct", 6, {"t"}},
        {"GCTupgradeVovozuv", [&](G g) { g.GCTupgradeVovozuv("VZ002"); }, "gct", 7, {"g"}},
        {"GCTupgradetTrail", [&](G g) { g.GCTupgradetTrail("TR002"); }, "gct", 8, {"t"}},
        {"EndRewardedAdsEndBattle", [&](G g) { g.EndRewardedAdsEndBattle(); }, "act", 15, {"rid"}},
        {"EndRewardedAds", [&](G g) { g.EndRewardedAds(true, "IM131", 4); }, "act", 3, {"e", "rid"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Taken before the call, so that the request can't slip into the log ahead of the mark and
        // be missed.
        const std::size_t before = server.Requests().size();
        row.call(*game);
        // The request has to travel to the server, so frames are stepped until it shows up. ASSERT
        // stops the whole table here, because front() on an empty list would be undefined.
        ASSERT_TRUE(FramesUntil([&] { return !RequestsSince(before).empty(); }));
        const devserver::Request request = RequestsSince(before).front();
        EXPECT_EQ(request.cmd, row.cmd);
        if (row.c >= 0) {
            EXPECT_EQ(request.c, row.c);
        }
        // Both sides are sorted before comparing, since the order of keys in a packet doesn't
        // matter. Comparing whole lists catches an extra key as well as a missing one: "ii", "q"
        // against an expected "ii" fails.
        std::vector<std::string> keys = request.params.GetKeys();
        std::erase(keys, "c");
        // Copied because the row is const and sorting works in place.
        std::vector<std::string> expected = row.keys;
        std::sort(keys.begin(), keys.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(keys, expected) << request.params.ToJson();
        StepFrames(3);   // its answer, so the next row starts clean
    }
    // What some of them carry.
    const std::vector<devserver::Request> all = server.Requests();
    // Searches from the newest request back, so the last one sent wins: for "su" 5 that is the
    // rename and not the earlier item use. With no match it gives an empty parameter object.
    auto last = [&all](const std::string& cmd, int c) {
        for (auto it = all.rbegin(); it != all.rend(); ++it)
            if (it->cmd == cmd && it->c == c) return it->params;
        return engine::realtime::ParamObject();
    };
    // Renaming is sent as the use of an item: the ticket goes in "ii" and the wanted name rides
    // along in "nn".
    EXPECT_EQ(last("su", 5).GetUtfString("ii"), GameManager::RENAME_TICKET);
    EXPECT_EQ(last("su", 5).GetUtfString("nn"), "Anna");
    // Unequipping isn't a separate request or a left-out key. The markers 9999 and "null" are sent
    // as ordinary values.
    EXPECT_EQ(last("gct", 5).GetInt("i"), 9999);
    EXPECT_EQ(last("gct", 6).GetUtfString("t"), "null");
    // The call passed 9 for the other player, so 7 can come just from the user record set in
    // Connect.
    EXPECT_EQ(last("ss", 2).GetInt("uid"), 7) << "the own user id";
    // The chat line is JSON text inside one string parameter, so it is parsed a second time here.
    const nlohmann::json chat = nlohmann::json::parse(last("ch", 1).GetUtfString("j"));
    EXPECT_EQ(chat.value("sid", ""), "Ann");
    EXPECT_EQ(chat.value("rid", ""), "Bob");
    // "ain" must be a JSON string although the record holds a number: value() with a string
    // default throws when the stored value has another type.
    EXPECT_EQ(chat.value("ain", ""), "3");
}

TEST_F(MenuRequestsNetTest, SendingNothingWhereNothingIsToBeSent) {
    Connect(true);
    // An empty list is not the same as no list. The table test shows that a null pointer sends
    // "eqp" 3, while a pointer to this empty vector must send nothing.
    const std::vector<std::string> empty;
    const std::size_t before = server.Requests().size();
    game->UpdateEquippedItem(&empty);
    game->SendPublicBroadcast("hello all");
    // A name that is the nickname in another case is the same name: the popup says so instead.
    game->RenameUserName("aNN");
    // A few frames give an unwanted request time to reach the server; checking straight after the
    // calls would pass even if one were on its way.
    StepFrames(5);
    EXPECT_TRUE(RequestsSince(before).empty());
}

// Follows three refreshes at 0, 10 and 31 seconds: the first asks the server, the second is
// answered without a request, the third asks again. It uses the full script because the first
// answer must carry a shop list.
TEST_F(MenuRequestsNetTest, TheShopRefreshAnswersAtOnceWithinThirtySeconds) {
    Connect(false);
    // Each callback adds one entry, so the size counts the answers and the entry tells whether a
    // list arrived.
    std::vector<bool> got;
    std::vector<bool>* answers = &got;
    const auto done = engine::Action<bool>::Unowned([answers](bool arrived) { answers->push_back(arrived); });
    auto shopRequests = [this] { return server.CountRequests("shp"); };
    game->RefreshShop(done);
    ASSERT_TRUE(FramesUntil([&] { return got.size() == 1; }));
    EXPECT_EQ(shopRequests(), 1u);
    EXPECT_TRUE(got[0]) << "the answer carried a shop list";
    Step(10);
    game->RefreshShop(done);
    // No frame is stepped between the call and this check, so the callback must have run inside
    // RefreshShop itself.
    EXPECT_EQ(got.size(), 2u) << "answered at once";
    // Gives a second request, if one had been sent, time to be counted.
    StepFrames(3);
    EXPECT_EQ(shopRequests(), 1u);
    Step(21);   // 31 seconds after the first
    // The wait runs from the request and not from the last call: 10 + 21 = 31 seconds have passed
    // since the first refresh but just 21 since the second, so a wait restarted by the second call
    // would still hold this one back.
    game->RefreshShop(done);
    ASSERT_TRUE(FramesUntil([&] { return shopRequests() == 2u; }));
}

// The devserver's scripted answer to each menu request reaches its handler and what it feeds.
TEST_F(MenuRequestsNetTest, EachMenuAnswerReachesItsHandlerAndTheScreenItFeeds) {
    // The data-filled script is needed here, since a row counts as arrived when its values can be
    // read from a screen or a data manager.
    Connect(false);
    const engine::Ref<UIManager> ui = UIManager::Instance();
    // The answers are read back from these screens, so they must exist before the first request
    // goes out. They are bare components on new objects.
    screen("SelectVovozuv", ui->selectVovozuv);
    screen("SelectCodex", ui->selectCodex);
    screen("SelectTrail", ui->selectTrail);
    screen("Mailbox", ui->mailbox);
    screen("TorqaShop", ui->torqaShop);
    screen("Achievement", ui->achievement);
    ui->selectVovozuv->Init();
    ui->selectTrail->Init();
    struct Heard {
        std::vector<bool> results;
        int socialSyncs = 0;
    };
    // Static because the callbacks below capture nothing and write to it directly. It is cleared
    // on the next line, so that a repeated run in the same process doesn't start with old results.
    static Heard heard;
    heard = {};
    // Shared by the shop, slot, torqa and claim rows, which append to one list in the order they
    // run.
    const auto result = engine::Action<bool>::Unowned([](bool ok) { heard.results.push_back(ok); });
    const engine::Ref<X_CommandManager> commands = X_Client::CommandManager();
    const engine::Ref<UserDataManager> users = UserDataManager::Instance();
    struct Row {
        const char* name;
        std::function<void()> send;
        // Polled while frames are stepped, so it must be cheap to repeat and change nothing.
        std::function<bool()> arrived;
    };
    // The order of rows is part of the test. The shop row adds the first result, so the slot row
    // expects size 2 and reads index 1, and so on up to the claim at index 3; a new row using
    // `result` shifts those after it. Likewise the first row leaves VZ001 selected, so VZ002
    // proves that the later equipment answer arrived.
    const std::vector<Row> rows = {
        {"gct sync all", [&] { game->GCTsyncAll(); },
         [&] { return ui->selectVovozuv->GetVovozuvID() == "VZ001" && ui->selectCodex->equippedCodexId == "CX001"; }},
        {"gct inventory", [&] { game->GCTsyncInventory(); },
         [&] { return ui->selectTrail->inventoryTrail == std::vector<std::string>{"TR001"}; }},
        {"gct equipped", [&] { game->GCTsyncEquipment(); }, [&] { return ui->selectVovozuv->GetVovozuvID() == "VZ002"; }},
        {"friends", [&] { game->SyncSocial(engine::Action<const std::optional<SocialResult>&>::Unowned(
                              [](const std::optional<SocialResult>& r) { heard.socialSyncs += r ? 1 : 0; })); },
         [&] { return heard.socialSyncs == 1; }},
        {"shop", [&] { game->RefreshShop(result); }, [&] { return ui->torqaShop->pShops.has_value() && !heard.results.empty(); }},
        {"mail", [&] { ui->mailbox->Show(); }, [&] { return ui->mailbox->inboxMails.size() == 1; }},
        {"achievements", [&] { game->GetAchievement(); }, [&] { return !ui->achievement->achievementList.empty(); }},
        {"daily rewards", [&] { game->SyncDailyReward(); }, [&] { return game->isDailyRewardWait; }},
        {"daily logins", [&] { commands->Daily(Enums::DAILY_COMMAND::GET_DAILY_LOGIN_LIST); },
         [&] { return DataViewManager::Instance()->GetDailyLogin().has_value(); }},
        {"player sync", [&] { game->SyncEnergy(); }, [&] { return users->Bit() == 1200; }},
        {"slot", [&] { game->OpenSlotAugmented(result); }, [&] { return heard.results.size() == 2 && heard.results[1]; }},
        {"torqa", [&] { game->ChangeTorqa("GD002", result); }, [&] { return heard.results.size() == 3 && heard.results[2]; }},
        {"claim", [&] { game->ClaimAchievement("AC001", result); }, [&] { return heard.results.size() == 4 && heard.results[3]; }},
        {"chat history", [&] { commands->Chat(nullptr, Enums::CHAT_COMMAND::HISTORY_PUBLIC_CHAT); }, [&] { return game->gotChat; }},
        {"binding", [&] { commands->DoActivity(Enums::ACTIVITY_COMMAND::BIND_ACCOUNT, false, "", nullptr, 0); },
         [&] { return users->UniqueId() == "bound-account-7"; }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        row.send();
        // EXPECT lets the later rows run after a failure. A missing shared result makes the
        // following rows that count results fail too, so the first failing row is the one to look
        // at.
        EXPECT_TRUE(FramesUntil(row.arrived, 60));
    }
}

} // namespace
