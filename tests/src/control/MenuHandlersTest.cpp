// The controller's menu answers against scripted packets, with every screen loaded: what each
// answer hands the screens, which notices it shows, and the callbacks it calls.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "../data/TestTables.h"
#include "../ui/framework/ScreenManagerFixture.h"
#include "battle/GameplayManager.h"
#include "control/GameManager.h"
#include "control/NotificationManager.h"
#include "data/B_Achievement.h"
#include "data/DataViewManager.h"
#include "data/N_Daily.h"
#include "data/N_Ads.h"
#include "data/N_GCT.h"
#include "data/N_Item.h"
#include "data/N_Login.h"
#include "data/N_PostLogin.h"
#include "data/N_Social.h"
#include "data/P_Answers.h"
#include "data/P_Equipped.h"
#include "data/P_Item.h"
#include "data/P_Torqa.h"
#include "data/P_User.h"
#include "data/UserDataManager.h"
#include "engine/core/Time.h"
#include "engine/device/OutsideServices.h"
#include "engine/device/LocalNotifications.h"
#include "engine/device/PlatformSingleton.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/ui/RichText.h"
#include "net/X_Client.h"
#include "engine/realtime/ParamObject.h"
#include "engine/ui/Text.h"
#include "net/ResponseDecoder.h"
#include "tutorial/TutorialManager.h"
#include "ui/battle/UIShadowBattle.h"
#include "ui/battle/UiWinLosePopUp.h"
#include "ui/framework/UiHome.h"
#include "ui/framework/UiLoadingProcess.h"
#include "ui/framework/UiRewardPopup.h"
#include "ui/framework/UiMessagePopup.h"
#include "platform/UIAdsPopUp.h"
#include "ui/meta/UIRenamePopup.h"
#include "ui/meta/AchievementList.h"
#include "ui/meta/UiAchievement.h"
#include "ui/meta/UiLeaderBoard.h"
#include "ui/meta/UiMailbox.h"
#include "control/ControlMessages.h"
#include "ui/meta/UiNotification.h"
#include "ui/meta/UiPlayerInfo.h"
#include "ui/meta/UiShopMenu.h"
#include "ui/torqa/UISelectCodex.h"
#include "ui/torqa/UISelectTrail.h"
#include "ui/torqa/UISelectVovozuv.h"
#include "ui/torqa/UiConvert.h"
#include "engine/ui/RectTransform.h"
#include "ui/torqa/UiWorkshopMenu.h"

namespace {

using CODE = N_Constants::REQUEST::CODE;
using engine::Ref;

class MenuHandlersTest : public screentest::ScreenManagerTest {
protected:
    void SetUp() override {
        ScreenManagerTest::SetUp();
        DatabaseTables tables = testtables::MakeTables();
        testtables::Parse(tables, "B_ItemTypes", R"({"c":[{"id":1,"n":"Consumable"},{"id":3,"n":"Currency"},
            {"id":9,"n":"Pack"},{"id":12,"n":"Misc"}]})");
        testtables::Parse(tables, "B_Items", R"({"c":[{"id":"IM001","n":"Bit","t":3,"rk":1},{"id":"IM087","n":"Crystal","t":3,"rk":1},
            {"id":"IM040","n":"Potion","t":1,"rk":1},{"id":"IM120","n":"Pack","t":9,"rk":1},
            {"id":"IM175","n":"Rename ticket","t":12,"rk":1},{"id":"IM993","n":"Unknown","t":3,"rk":1}]})");
        tables.BuildPreparedArrays();
        testtables::Install(std::move(tables));
        UseLabels(R"({"n":"lbl_okay","co":"OK"},{"n":"lbl_send_mail_failed","co":"Mail not sent"},
            {"n":"lbl_claim_mail_failed","co":"Not claimed"},{"n":"lbl_delete_mail_failed","co":"Not deleted"},
            {"n":"lbl_buy_shop_failed","co":"Not bought"},{"n":"lbl_social_search_failed","co":"Search failed"},
            {"n":"lbl_choose_torqa_failed","co":"Torqa not chosen"},{"n":"lbl_choose_avatar_failed","co":"Avatar not chosen"},
            {"n":"lbl_same_name","co":"Same name"},{"n":"lbl_42c","co":"{0} is taken"},
            {"n":"lbl_equip_process_failed","co":"Not equipped"},{"n":"lbl_open_augslot_failed","co":"Slot not opened"},
            {"n":"lbl_videoads_start_failed","co":"Video did not start"},{"n":"lbl_videoads_end_failed","co":"Video not rewarded"},
            {"n":"lbl_gct_row","co":"Companion error"},{"n":"lbl_bind_success_title","co":"Bound"},
            {"n":"lbl_bind_success_msg","co":"Your progress is safe"},{"n":"lbl_bind_fail_title","co":"Not bound"},
            {"n":"lbl_bind_fail_msg","co":"Try again"})");
        users = UserDataManager::Instance();
        auto record = std::make_shared<P_User>();
        record->id = 7;
        record->b = 10;
        record->c = 50;
        record->e = 50;
        record->n = "Ann";
        users->UpdateUser(record);
        LoadAllScreens();
        ui->HideTitleScreen();   // past the login, where the busy overlay shows
        game = GameManager::Instance();
    }

    static N_Packet Packet(CODE code, int sub, int status = 1) {
        N_Packet packet;
        packet.code = code;
        packet._msg = sub;
        packet.status = status;
        return packet;
    }
    template <class T>
    static N_Packet With(N_Packet packet, T record) {
        packet.obj = std::move(record);
        return packet;
    }

    /// The received items of a use or sale answer.
    static std::shared_ptr<N_Items> Items(std::vector<N_Item> list) {
        auto record = std::make_shared<N_Items>();
        record->c = std::move(list);
        return record;
    }

    /// The failure notice's text after a few frames ("" when none shows); the popup is closed.
    std::string TakeNotice() {
        StepFrames(3);
        if (!ui->messagePopup->IsShown()) return "";
        std::string text = ui->messagePopup->lblMessageDontHaveTitle->text;
        ui->messagePopup->GetGameObject().SetActive(false);
        return text;
    }

    void ShowBusy() {
        ui->loadingProcess->Show();
        ASSERT_TRUE(ui->loadingProcess->IsShown());
    }

    Ref<UserDataManager> users;
    Ref<GameManager> game;
};

// A component that counts the calls of its callbacks.
class Calls : public engine::Component {
public:
    std::vector<bool> results;
    void Result(bool value) { results.push_back(value); }
    engine::Action<bool> AsAction() { return engine::Action<bool>(*this, &Calls::Result); }
};

TEST_F(MenuHandlersTest, TheEnergyCountsDownToEachPointAndTheNoticeComesWhenItIsFull) {
    const Ref<X_Client> client = X_Client::Instance();
    auto* notifications = GetEngine().GetSystem<engine::OutsideServices>()->DesktopNotifications();
    const std::int64_t now = 1767225600;
    client->currentTime = static_cast<double>(now) * 1000.0;
    auto synced = [&](int energy, std::int64_t lastUsed) {
        client->currentTime = static_cast<double>(now) * 1000.0;   // the clock runs on with the steps
        auto record = std::make_shared<P_User>(*users->GetPuser());
        record->e = energy;
        record->lue = lastUsed;
        game->OnPacketReceived(With(Packet(CODE::USER_ACTIVITY, 1), record));
    };
    // 97 energy, last used 100 seconds ago: 80 seconds to the next point, 440 to full energy.
    synced(97, now - 100);
    EXPECT_FLOAT_EQ(game->energyTimeLeft, 620.0f);
    ASSERT_EQ(notifications->Scheduled().size(), 1u);
    const engine::NotificationRequest& notice = notifications->Scheduled()[0].request;
    // The count's own sum (620 s) would be one period late: the notice falls due when full.
    EXPECT_EQ(notice.delayMillis, 440000);
    EXPECT_EQ(notice.id, 1001);
    EXPECT_EQ(notice.largeIcon, "ic_launcher");
    EXPECT_EQ(GetEngine().GetPrefs().GetInt(GameManager::LOCAL_NOTIF_KEY, 0), 1001);
    // The top bar's template may not have its timer label yet.
    if (!ui->header->lblTimer) ui->header->lblTimer = engine::GameObject::Create("Timer")->AddComponent<engine::Text>();
    const Ref<engine::Text> label(ui->header->GetTimerLabel());
    StepFrames(1);
    EXPECT_EQ(label->text, "01:19");
    const int sent = client->packetSeq;
    Step(79.5);
    EXPECT_EQ(users->Energy(), 98) << "the point comes locally";
    EXPECT_EQ(label->text, "00:00");
    EXPECT_GT(client->packetSeq, sent) << "and the server is asked to confirm it";

    // A last-used time in the future shortens the count; the notice still counts a full period.
    synced(99, now + 30);
    EXPECT_FLOAT_EQ(game->energyTimeLeft, 150.0f);
    ASSERT_EQ(notifications->Scheduled().size(), 1u) << "the earlier notice was replaced";
    EXPECT_EQ(notifications->Scheduled()[0].request.delayMillis, 180000);
    // Long after the last use the notice is still ahead, never due in the past.
    synced(97, now - 100000);
    EXPECT_GT(notifications->Scheduled()[0].request.delayMillis, 0);
    EXPECT_LE(notifications->Scheduled()[0].request.delayMillis, 3 * 180000);

    // Full energy: no count, the notice cancelled.
    synced(100, now - 10);
    EXPECT_FALSE(game->energyTicking);
    EXPECT_TRUE(notifications->Scheduled().empty());
    // Back from the background: one sync at once.
    const int beforeResume = client->packetSeq;
    game->OnApplicationPause(false);
    EXPECT_EQ(client->packetSeq, beforeResume + 1);
}

TEST_F(MenuHandlersTest, MailAnswersFeedTheMailboxAndReportEachFailure) {
    GetEngine().GetTypes().Register<Calls>("Calls");
    const Ref<UiMailbox> mailbox = ui->mailbox;
    ASSERT_TRUE(mailbox && ui->header && ui->header->uiNotification);
    const Ref<UiNotification> bar = ui->header->uiNotification;

    // A sent mail: the toast, the mailbox closed, and the cost and items captured at sending taken
    // out once, also when the answer comes twice.
    ui->header->Show();
    mailbox->Show();
    users->Inventory().push_back(std::make_shared<P_Item>(*DataViewManager::Instance()->GetItemByID("IM040")));
    users->Inventory().back()->quantity = 5;
    mailbox->sendInFlight = UiMailbox::SentMail{20, {N_Item("IM040", 2)}};
    mailbox->sendCost = 0;   // a mailbox reopened before the answer
    for (int answer = 0; answer < 2; ++answer) {
        SCOPED_TRACE(answer);
        game->OnPacketReceived(Packet(CODE::MAIL, 2));
        Step(0.3);
        EXPECT_EQ(users->Crystal(), 30);
        EXPECT_FALSE(mailbox->IsShown());
        EXPECT_FALSE(mailbox->sendInFlight);
        EXPECT_EQ(users->GetItemById("IM040")->quantity, 3);
    }
    EXPECT_TRUE(bar->frame->ActiveInHierarchy());
    EXPECT_EQ(bar->titleOnRowOneLine->text, ControlLabel("lbl_mail_sended"));

    // Claimed and deleted mails by the id in the message; a claim credits once, a bad id is ignored.
    N_Mail mail;
    mail.id = 41;
    mail.at = R"({"c":[{"id":"IM040","q":1}]})";
    mail.r = 1;
    mailbox->inboxMails = {mail};
    N_Packet claimed = Packet(CODE::MAIL, 4);
    claimed.msg = "41";
    game->OnPacketReceived(claimed);
    EXPECT_EQ(mailbox->inboxMails[0].r, 2);
    EXPECT_EQ(users->GetItemById("IM040")->quantity, 4);
    game->OnPacketReceived(claimed);
    EXPECT_EQ(users->GetItemById("IM040")->quantity, 4) << "a second answer credits nothing";
    N_Packet deleted = Packet(CODE::MAIL, 5);
    deleted.msg = "41x";
    game->OnPacketReceived(deleted);
    EXPECT_EQ(mailbox->inboxMails.size(), 1u);
    EXPECT_EQ(TakeNotice(), "");

    const struct {
        int sub;
        int status;
        const char* msg;
        const char* notice;
    } failures[] = {
        {2, 0, "", "Mail not sent"},        {4, 0, "", "Not claimed"}, {5, 0, "", "Not deleted"},
        {5, 0, "Mailbox full", "Mailbox full"}, {-1, 1, "", "Mail not sent"}, {3, 0, "", ""},
        {1, 0, "", ""},
    };
    for (const auto& f : failures) {
        SCOPED_TRACE(testing::Message() << "sub " << f.sub << " status " << f.status);
        N_Packet packet = Packet(CODE::MAIL, f.sub, f.status);
        packet.msg = f.msg;
        game->OnPacketReceived(packet);
        EXPECT_EQ(TakeNotice(), f.notice);
    }

    // A new mail while the mailbox is closed: badges on the activity and inbox buttons, the toast.
    ui->home->notificationInboxParent = engine::GameObject::Create("Inbox");
    ui->home->notificationActivityParent = engine::GameObject::Create("Activity");
    game->OnPacketReceived(Packet(CODE::MAIL, 6));
    StepFrames(2);
    StepFixed(1);
    EXPECT_TRUE(NotificationManager::HasNotification(ui->home->notificationInboxParent));
    EXPECT_TRUE(NotificationManager::HasNotification(ui->home->notificationActivityParent));
    EXPECT_TRUE(bar->isHaveMail);
}

TEST_F(MenuHandlersTest, AChatHistoryArrivesOneLineAPhysicsStepAndBroadcastsNeedText) {
    struct Heard {
        std::vector<std::pair<std::string, int>> lines;
    };
    static Heard heard;
    heard = {};
    game->onChatReceived.Add(engine::Action<const N_Chat&, int>::Unowned(
        [](const N_Chat& chat, int kind) { heard.lines.emplace_back(chat.Message(), kind); }));
    auto history = std::make_shared<N_Chats>();
    for (int i = 0; i < 30; ++i) {
        N_Chat line;
        line.SetMessage("line " + std::to_string(i));
        line.SetSender(i == 4 ? "Ann" : "Bob");
        history->c.push_back(line);
    }
    game->OnPacketReceived(With(Packet(CODE::CHAT, 3), history));
    EXPECT_TRUE(game->gotChat);
    EXPECT_EQ(heard.lines.size(), 1u) << "the first line at once";
    StepFixed(10);
    EXPECT_EQ(heard.lines.size(), 11u);
    StepFixed(25);
    ASSERT_EQ(heard.lines.size(), 30u);
    EXPECT_EQ(heard.lines[29].first, "line 29");
    EXPECT_EQ(heard.lines[4].second, 2) << "the player's own line";
    EXPECT_EQ(heard.lines[5].second, 1);

    // A broadcast waits one physics step; without text it changes nothing.
    auto empty = std::make_shared<N_Chat>();
    game->OnPacketReceived(With(Packet(CODE::CHAT, 2), empty));
    StepFixed(2);
    EXPECT_EQ(heard.lines.size(), 30u);
    EXPECT_FALSE(ui->uiBroadcast->isAnimating);
    auto news = std::make_shared<N_Chat>();
    news->SetMessage("Maintenance at noon");
    game->OnPacketReceived(With(Packet(CODE::CHAT, 2), news));
    StepFixed(2);
    EXPECT_TRUE(ui->uiBroadcast->isAnimating);
    EXPECT_EQ(ui->uiBroadcast->message->text, "Maintenance at noon");
    EXPECT_EQ(heard.lines.back().first, "Maintenance at noon");
}

TEST_F(MenuHandlersTest, APurchaseIsAnsweredOnceAndFriendFailuresNameTheirOperation) {
    struct Bought {
        int calls = 0;
        std::string lastTx;
        bool lastNull = false;
    };
    static Bought bought;
    bought = {};
    game->BuyItem("SH001", 1, engine::Action<const P_TxShop*>::Unowned([](const P_TxShop* tx) {
        ++bought.calls;
        bought.lastNull = tx == nullptr;
        if (tx) bought.lastTx = tx->txId;
    }));
    auto tx = std::make_shared<P_TxShop>();
    tx->txId = "SH001";
    game->OnPacketReceived(With(Packet(CODE::DO_EXCHANGE, -1), tx));
    game->OnPacketReceived(With(Packet(CODE::DO_EXCHANGE, -1), tx));   // the player left the shop
    EXPECT_EQ(bought.calls, 1);
    EXPECT_EQ(bought.lastTx, "SH001");
    game->OnPacketReceived(Packet(CODE::DO_EXCHANGE, -1, 0));
    EXPECT_EQ(TakeNotice(), "Not bought");

    // Friends: a failed search says so; a failed sync only tells its caller.
    GetEngine().GetTypes().Register<Calls>("Calls");
    const Ref<Calls> calls = engine::GameObject::Create("Calls")->AddComponent<Calls>();
    // A friend action hears only its own answer: other answers and pushes leave it waiting.
    game->AddFriend(9, "Bob", calls->AsAction());
    game->OnPacketReceived(Packet(CODE::SOCIAL, 5, 0));
    EXPECT_EQ(TakeNotice(), "Search failed");
    game->OnPacketReceived(Packet(CODE::SOCIAL, 10));   // a friend came online
    EXPECT_TRUE(calls->results.empty());
    game->OnPacketReceived(Packet(CODE::SOCIAL, 2, 0));
    EXPECT_EQ(TakeNotice(), "lbl_social_add_failed");
    EXPECT_EQ(calls->results, std::vector<bool>{false});
    game->RemoveFriend(9, "Bob", calls->AsAction());
    game->OnPacketReceived(Packet(CODE::SOCIAL, 1, 0));
    EXPECT_EQ(TakeNotice(), "");
    game->OnPacketReceived(Packet(CODE::SOCIAL, 9, 0));
    EXPECT_EQ(TakeNotice(), "lbl_social_remove_failed");
    EXPECT_EQ(calls->results, (std::vector<bool>{false, false}));
    game->BlackListSocial(9, "Bob", calls->AsAction());
    game->OnPacketReceived(Packet(CODE::SOCIAL, 6, 0));   // a failed blacklist has no label
    EXPECT_EQ(TakeNotice(), "");
    EXPECT_EQ(calls->results, (std::vector<bool>{false, false, false}));

    // An inspected player whose Torqa the tables lack.
    game->isPlayerInfo = true;
    auto inspect = std::make_shared<N_UserInspect>();
    inspect->id = 9;
    inspect->nn = "Bob";
    inspect->ain = 4;
    inspect->g = "GD777";
    inspect->wr = 55;
    inspect->gcte.g = "VZ001";
    game->AcceptFriend(9, "Bob", calls->AsAction());
    game->OnPacketReceived(With(Packet(CODE::SOCIAL, 12), inspect));
    game->OnPacketReceived(With(Packet(CODE::SOCIAL, 3), std::make_shared<P_Social>()));
    ASSERT_TRUE(ui->playerInfo->IsShowing());
    EXPECT_EQ(ui->playerInfo->currPlayerInfoData.torqaIconName, "GD999");
    EXPECT_EQ(ui->playerInfo->currPlayerInfoData.torqaName, "?");
    EXPECT_EQ(ui->playerInfo->currPlayerInfoData.avatarSpriteName, "a4");
    EXPECT_EQ(ui->playerInfo->currPlayerInfoData.winRate, 55);
    EXPECT_EQ(ui->playerInfo->currPlayerInfoData.gcte.g, "") << "no companion record without the Torqa";
    EXPECT_EQ(calls->results.back(), true);
    // In the shadow-battle lobby only the opponent's avatar goes to it.
    Step(UiPlayerInfo::CLICK_GUARD_SECONDS + 0.1);
    ui->playerInfo->Hide();
    ui->shadowBattle->Show();
    game->OnPacketReceived(With(Packet(CODE::SOCIAL, 12), inspect));
    EXPECT_EQ(ui->shadowBattle->GetAvatarEnemyId(), 4);
    EXPECT_FALSE(ui->playerInfo->IsShowing());
}

TEST_F(MenuHandlersTest, CompanionCodexAndTrailAnswersReachTheSelectionScreens) {
    // The start-up's steps read the tables before any answer is applied.
    ui->selectVovozuv->Init();
    ui->selectTrail->Init();
    auto all = std::make_shared<N_GCT>();
    all->gcti.g = {"VZ001", "VZ002"};
    all->gcti.c = {"CX001"};
    all->gcti.t = {"TR001"};
    all->gcte.g = "VZ002";
    all->gcte.c = "CX001";
    all->gcte.t = "TR001";
    game->OnPacketReceived(With(Packet(CODE::VOVOZUV_CODEX_TRAIL, 1), all));
    EXPECT_EQ(ui->selectVovozuv->inventoryVovozuv, (std::vector<std::string>{"VZ001", "VZ002"}));
    EXPECT_EQ(ui->selectCodex->inventoryCodex, std::vector<std::string>{"CX001"});
    EXPECT_EQ(ui->selectTrail->inventoryTrail, std::vector<std::string>{"TR001"});
    EXPECT_EQ(ui->selectVovozuv->GetVovozuvID(), "VZ002");
    EXPECT_EQ(ui->selectCodex->equippedCodexId, "CX001");
    EXPECT_EQ(ui->selectTrail->GetTrailID(), "TR001");

    // A set answer hides the overlay and equips what the server says.
    ShowBusy();
    N_Packet set = Packet(CODE::VOVOZUV_CODEX_TRAIL, 6);
    set.msg = "TR002";
    game->OnPacketReceived(set);
    EXPECT_FALSE(ui->loadingProcess->IsShown());
    EXPECT_EQ(ui->selectTrail->GetTrailID(), "TR002");
    // A failed one hides it too and shows the label of its error row; no message and no row: nothing.
    ShowBusy();
    N_Packet failed = Packet(CODE::VOVOZUV_CODEX_TRAIL, 4, 0);
    failed.em = 14;
    game->OnPacketReceived(failed);
    EXPECT_FALSE(ui->loadingProcess->IsShown());
    EXPECT_EQ(TakeNotice(), "Companion error");
    game->OnPacketReceived(Packet(CODE::VOVOZUV_CODEX_TRAIL, 1, 0));
    EXPECT_EQ(TakeNotice(), "");
    // An upgrade without an id changes nothing; with one the screen takes it.
    game->OnPacketReceived(Packet(CODE::VOVOZUV_CODEX_TRAIL, 7));
    EXPECT_EQ(ui->selectVovozuv->GetVovozuvID(), "VZ002");
    N_Packet upgraded = Packet(CODE::VOVOZUV_CODEX_TRAIL, 7);
    upgraded.msg = "VZ003";
    game->OnPacketReceived(upgraded);
    EXPECT_EQ(ui->selectVovozuv->inventoryVovozuv, (std::vector<std::string>{"VZ001", "VZ003"}));
    EXPECT_EQ(ui->selectVovozuv->vovozuvId, "VZ003") << "the new level is asked to be equipped";
}

TEST_F(MenuHandlersTest, UserActivityFailuresNameTheirStepAndARefusedNameShowsInThePopup) {
    game->OnPacketReceived(Packet(CODE::USER_ACTIVITY, 2, 0));
    EXPECT_EQ(TakeNotice(), "Torqa not chosen");
    game->OnPacketReceived(Packet(CODE::USER_ACTIVITY, 3, 0));
    EXPECT_EQ(TakeNotice(), "Avatar not chosen");
    // A refused rename: the popup's own error text, the typed name shown as typed in green.
    ui->renamePopup->Show();
    game->RenameUserName("<b>Zed</b>");
    game->OnPacketReceived(Packet(CODE::USER_ACTIVITY, 5, 0));
    EXPECT_EQ(TakeNotice(), "");
    EXPECT_EQ(ui->renamePopup->errorMessage->text, "<color=green>" + engine::EscapeRichText("<b>Zed</b>") + "</color> is taken");
    game->RenameUserName("ann");
    EXPECT_EQ(ui->renamePopup->errorMessage->text, "Same name");
}

TEST_F(MenuHandlersTest, ItemsReceivedFollowTheWorkshopsPendingAction) {
    const Ref<UiWorkshopMenu> workshop = ui->workshopMenu;
    // Selling: the answer's Bit is the new total.
    workshop->doUserActivity = UiWorkshopMenu::DoUserActivity::Sell;
    game->OnPacketReceived(With(Packet(CODE::USER_ACTIVITY, 6), Items({N_Item("IM001", 400)})));
    EXPECT_EQ(users->Bit(), 400);
    // Unpacking from the Pack tab with the workshop open: the reward popup and one pack fewer.
    users->Inventory().push_back(std::make_shared<P_Item>(*DataViewManager::Instance()->GetItemByID("IM120")));
    users->Inventory().back()->quantity = 2;
    workshop->doUserActivity = UiWorkshopMenu::DoUserActivity::Unpack;
    workshop->tabInventory = UiWorkshopMenu::TAB_INVENTORY_PACK;
    workshop->SetItemSelectedId("IM120");
    ui->ShowWorkshopMenu(0);
    StepFrames(3);
    ASSERT_EQ(ui->GetMenuActive(), workshop->GameObjectRef());
    game->OnPacketReceived(With(Packet(CODE::USER_ACTIVITY, 5), Items({N_Item("IM040", 2)})));
    StepFrames(3);
    EXPECT_TRUE(Shown(ui->rewardPopup));
    EXPECT_EQ(users->GetItemById("IM120")->quantity, 1);
    // The same answer with the workshop closed shows no popup.
    ui->rewardPopup->GetGameObject().SetActive(false);
    ui->ChangeMenu(ui->home->GameObjectRef());
    ASSERT_NE(ui->GetMenuActive(), workshop->GameObjectRef());
    game->OnPacketReceived(With(Packet(CODE::USER_ACTIVITY, 5), Items({N_Item("IM040", 2)})));
    StepFrames(3);
    EXPECT_FALSE(Shown(ui->rewardPopup));
    ASSERT_TRUE(users->GetItemById("IM120"));
    EXPECT_EQ(users->GetItemById("IM120")->quantity, 1);
    // A build: the convert screen takes the Torqa into the collection and shows the item.
    workshop->doUserActivity = UiWorkshopMenu::DoUserActivity::Build;
    users->LogOut();   // the collection of the tables, every entry locked
    game->OnPacketReceived(With(Packet(CODE::USER_ACTIVITY, 5), Items({N_Item("GD001", 1), N_Item("IM040", 3)})));
    const auto gd001 = std::find_if(users->TorqasState().begin(), users->TorqasState().end(),
                                    [](const TorqaState& s) { return s.torqa && s.torqa->id == "GD001"; });
    ASSERT_NE(gd001, users->TorqasState().end());
    EXPECT_EQ(gd001->state, UnlockTorqaState::Unlocked);
    EXPECT_TRUE(ui->convert->frameGetItem->GetGameObject().ActiveSelf());
    Step(3.0);
    EXPECT_EQ(ui->convert->lblItemValueGet->text, "3");
}

TEST_F(MenuHandlersTest, TheChoosersEnergyAnswerIsTheTopBarsAloneAndABuildSpendsOnce) {
    const Ref<UiWorkshopMenu> workshop = ui->workshopMenu;
    auto own = [this](const char* id, int quantity) {
        users->Inventory().push_back(DataViewManager::Instance()->GetItemByID(id)->WithQuantity(quantity));
    };
    own("IM120", 2);
    own("IM040", 4);
    // The workshop open on all items with the potion selected, an energy pack used from the top bar.
    workshop->doUserActivity = UiWorkshopMenu::DoUserActivity::Unpack;
    workshop->tabInventory = UiWorkshopMenu::TAB_INVENTORY_ALL;
    workshop->SetItemSelectedId("IM040");
    ui->ShowWorkshopMenu(0);
    StepFrames(3);
    ASSERT_EQ(ui->GetMenuActive(), workshop->GameObjectRef());
    ui->header->isEnergyPopUpOpened = true;
    ui->header->energyId = "IM120";
    const int energy = users->Energy();
    game->OnPacketReceived(With(Packet(CODE::USER_ACTIVITY, 5), Items({N_Item("IM002", 30)})));
    StepFrames(3);
    EXPECT_EQ(users->Energy(), energy + 30) << "credited once, by the top bar";
    EXPECT_EQ(users->GetItemById("IM120")->quantity, 1) << "that pack spent";
    EXPECT_EQ(users->GetItemById("IM040")->quantity, 4) << "the workshop's selection untouched";
    EXPECT_EQ(workshop->GetItemSelectedId(), "IM040");
    EXPECT_EQ(workshop->tabInventory, UiWorkshopMenu::TAB_INVENTORY_ALL);
    EXPECT_FALSE(Shown(ui->rewardPopup));
    EXPECT_FALSE(ui->header->isEnergyPopUpOpened);
    // A build answer of two items spends its one blueprint once.
    workshop->doUserActivity = UiWorkshopMenu::DoUserActivity::Build;
    workshop->SetItemSelectedId("IM120");
    game->SetEvolveRequiment(1);
    game->onUsedItem = engine::Action<bool>(*counter, [c = Ref<screentest::Counter>(counter)](bool) { c->Count(); });
    game->OnPacketReceived(With(Packet(CODE::USER_ACTIVITY, 5), Items({N_Item("IM040", 1), N_Item("IM040", 2)})));
    StepFrames(3);
    EXPECT_FALSE(users->GetItemById("IM120")) << "one of one spent, not one an item";
    EXPECT_EQ(users->GetItemById("IM040")->quantity, 7);
    EXPECT_EQ(counter->calls, 1) << "the use is told once, though its answer also carries the items";
}

TEST_F(MenuHandlersTest, RefusedChipAndPotionChangesPutBackWhatTheServerConfirmed) {
    const Ref<UiWorkshopMenu> workshop = ui->workshopMenu;
    // What a slot holds counts as used up when the player has none of it: these are owned.
    for (const char* id : {"IM040", "IM120", "IM175"})
        users->Inventory().push_back(DataViewManager::Instance()->GetItemByID(id)->WithQuantity(1));
    std::vector<P_AugChipEquipped> record(5);
    record[0].obj = N_Item("IM040", 1);
    record[1].obj = N_Item("0", 1);
    record[2].obj = N_Item("0", 1);
    record[3].obj = N_Item("-1", 1);
    record[4].obj = N_Item("-1", 1);
    workshop->SyncAugmented(&record);
    using Slots = std::array<std::string, UiWorkshopMenu::CHIP_SLOTS>;
    const Slots synced = {"IM040", "0", "0", "-1", "-1"};
    ASSERT_EQ(workshop->augmentedEquippedId, synced);
    // An accepted change becomes what the server confirmed.
    workshop->augmentedEquippedId[1] = "IM120";
    workshop->SetAugmented();
    game->OnPacketReceived(Packet(CODE::EQUIPPED, 4));
    const Slots accepted = {"IM040", "IM120", "0", "-1", "-1"};
    // A refused one goes back to it, with the notice.
    workshop->augmentedEquippedId[2] = "IM175";
    workshop->SetAugmented();
    EXPECT_TRUE(workshop->IsEquipAugmentedChip());
    game->OnPacketReceived(Packet(CODE::EQUIPPED, 4, 0));
    EXPECT_EQ(TakeNotice(), "Not equipped");
    EXPECT_EQ(workshop->augmentedEquippedId[2], "0");
    EXPECT_EQ(workshop->augmentedEquippedId[1], accepted[1]);
    // Potions: back to the player's equipped ones.
    users->userData.equippedPotion = {std::make_shared<N_Item>("IM040", 1)};
    workshop->potionEquippedId = {"IM120", "IM175"};
    workshop->SetPotion();
    game->OnPacketReceived(Packet(CODE::EQUIPPED, 3, 0));
    EXPECT_EQ(TakeNotice(), "Not equipped");
    EXPECT_EQ(workshop->potionEquippedId[0], "IM040");
    EXPECT_EQ(workshop->potionEquippedId[1], "");
}

TEST_F(MenuHandlersTest, EquipmentAnswersAndTheSlotOpeningThroughTheDecoder) {
    GetEngine().GetTypes().Register<Calls>("Calls");
    const Ref<Calls> calls = engine::GameObject::Create("Calls")->AddComponent<Calls>();
    // The open-slot answer as the server sends it: its sub-command stays, its slot count apart.
    game->isTutorial = true;
    const int phase = users->TutorialPhase();
    game->OpenSlotAugmented(calls->AsAction());
    engine::realtime::ParamObject params;
    params.PutInt("c", 5);
    params.PutInt("ns", 3);
    const DecodedResponse decoded = ResponseDecoder::Decode("eqp", params);
    ASSERT_EQ(decoded.deliveries.size(), 1u);
    EXPECT_EQ(decoded.deliveries[0]._msg, 5);
    EXPECT_EQ(decoded.deliveries[0].ns, 3);
    game->OnPacketReceived(decoded.deliveries[0]);
    EXPECT_EQ(calls->results, std::vector<bool>{true});
    EXPECT_EQ(users->TutorialPhase(), phase) << "a slot count is no tutorial step";
    // Other answers do not call it; a failed opening tells the player and the caller.
    game->OnPacketReceived(Packet(CODE::EQUIPPED, 4));
    EXPECT_EQ(users->TutorialPhase(), 6);
    EXPECT_EQ(calls->results.size(), 1u);
    game->OpenSlotAugmented(calls->AsAction());
    game->OnPacketReceived(Packet(CODE::EQUIPPED, 5, 0));
    EXPECT_EQ(TakeNotice(), "Slot not opened");
    EXPECT_EQ(calls->results, (std::vector<bool>{true, false}));
    game->OnPacketReceived(Packet(CODE::EQUIPPED, 2, 0));
    EXPECT_EQ(TakeNotice(), "Not equipped");

    // The tutorial's first Torqa, then a Torqa change during the tutorial: step 8.
    const Ref<engine::GameObject> holder = engine::GameObject::Create("Tutorial");
    holder->SetActive(false);
    game->tutorialManager = holder->AddComponent<TutorialManager>();
    game->tutorialManager->secondPhase = engine::GameObject::Create("SecondPhase");
    game->tutorialManager->secondPhase->SetActive(false);
    N_Packet chosen = Packet(CODE::USER_ACTIVITY, 2);
    chosen.msg = "GD001";
    game->OnPacketReceived(chosen);
    ASSERT_TRUE(users->TorqaEquipped());
    EXPECT_EQ(users->TorqaEquipped()->id, "GD001");
    EXPECT_TRUE(game->tutorialManager->secondPhase->ActiveSelf()) << "the tutorial went on to its first battle";
    EXPECT_EQ(game->tutorialManager->tutorialPhase, 2);
    auto change = std::make_shared<P_ChangeTorqaEquipped>();
    change->oldTorqa = "GD001";
    change->newTorqa = "GD001";
    game->ChangeTorqa("GD001", calls->AsAction());
    game->OnPacketReceived(With(Packet(CODE::EQUIPPED, 2), change));
    EXPECT_EQ(users->TutorialPhase(), 8);
    EXPECT_EQ(game->tutorialManager->tutorialPhase, 8);
    EXPECT_EQ(calls->results.back(), true);
}

TEST_F(MenuHandlersTest, TheBattleCheckEndsALostBattleAndRepeatsWhileItRuns) {
    const Ref<GameplayManager> gameplay = GameplayManager::Instance();
    const Ref<X_Client> client = X_Client::Instance();
    gameplay->battleType = Enums::BATTLE_TYPE::NORMAL_MODE;
    gameplay->isGameplay = true;
    auto still = std::make_shared<N_IsInBattle>();
    still->inBattleStage = true;
    const int sent = client->packetSeq;
    game->OnPacketReceived(With(Packet(CODE::ACTIVITY, 13), still));
    Step(1.2);
    EXPECT_GT(client->packetSeq, sent) << "asked again about a second later";
    EXPECT_TRUE(gameplay->IsGameplay());
    const int asked = client->packetSeq;
    // The wrong kind of battle counts as none: the stage battle ends as lost.
    auto gone = std::make_shared<N_IsInBattle>();
    gone->inBattleShadowFight = true;
    game->OnPacketReceived(With(Packet(CODE::ACTIVITY, 13), gone));
    EXPECT_FALSE(gameplay->IsGameplay());
    Step(1.2);
    EXPECT_EQ(client->packetSeq, asked) << "and not asked again";
}

TEST_F(MenuHandlersTest, BindingStoresTheNewAccountAndReconnects) {
    // A guest cannot be bound: refused before anything goes out. An account goes out to bind.
    const Ref<X_Client> client = X_Client::Instance();
    game->BA = true;
    int sent = client->packetSeq;
    game->OnPlatformLoginSuccess({UserDataManager::GenerateGuestUniqueID(), "tok"});
    EXPECT_EQ(client->packetSeq, sent);
    StepFrames(3);
    ASSERT_TRUE(ui->messagePopup->IsShown());
    EXPECT_EQ(ui->messagePopup->lblMessageTitle->text, "NOT BOUND");
    ui->messagePopup->GetGameObject().SetActive(false);
    sent = client->packetSeq;
    game->OnPlatformLoginSuccess({"acct-9", "tok-9"});
    EXPECT_EQ(client->packetSeq, sent + 1);
    EXPECT_EQ(client->LIMIT_SENDING_TIME, GameManager::BIND_SENDING_TIME);
    StepFrames(3);
    engine::realtime::ParamObject params;
    params.PutInt("c", 442);
    params.PutInt("s", 1);
    params.PutUtfString("j", R"({"u":"acct-9","t":"tok-9"})");
    const DecodedResponse decoded = ResponseDecoder::Decode("act", params);
    ASSERT_EQ(decoded.deliveries.size(), 1u);
    game->OnPacketReceived(decoded.deliveries[0]);
    EXPECT_EQ(users->UniqueId(), "acct-9");
    EXPECT_EQ(users->UserToken(), "tok-9");
    StepFrames(3);
    ASSERT_TRUE(ui->messagePopup->IsShown());
    EXPECT_EQ(ui->messagePopup->lblMessageTitle->text, "BOUND");
    EXPECT_EQ(ui->messagePopup->lblMessageHaveTitle->text, "Your progress is safe");
    ui->messagePopup->GetGameObject().SetActive(false);
    // Refused: the server's message, else the failure title and text.
    N_Packet refused = Packet(CODE::ACTIVITY, 442, 0);
    game->OnPacketReceived(refused);
    StepFrames(3);
    EXPECT_EQ(ui->messagePopup->lblMessageTitle->text, "NOT BOUND");
    ui->messagePopup->GetGameObject().SetActive(false);
    refused.msg = "Account in use";
    game->OnPacketReceived(refused);
    EXPECT_EQ(TakeNotice(), "Account in use");
    EXPECT_EQ(users->UniqueId(), "acct-9");
}

TEST_F(MenuHandlersTest, TheRewardedVideoRoadInOrderWithItsFailures) {
    auto* outside = GetEngine().GetSystem<engine::OutsideServices>();
    engine::ServiceCallLog& calls = outside->Calls();
    auto& script = outside->DesktopPlatform()->script;
    ASSERT_TRUE(ui->home->freeCrystal);
    // Without a loaded video only the button sound.
    game->StartRewardedAds(ui->home->freeCrystal, 2, false, "", 0);
    EXPECT_EQ(calls.Last("Analytics", "LogEvent"), nullptr);
    // A home free-Crystal video that is watched to its end.
    script.rewardedLoaded = true;
    script.rewardedCompletes = true;
    ui->home->freeCrystal->SetActive(true);
    calls.Clear();
    game->StartRewardedAds(ui->home->freeCrystal, 2, false, "", 0);
    EXPECT_FALSE(ui->home->freeCrystal->ActiveSelf());
    StepFrames(3);
    std::vector<std::string> events;
    for (const engine::ServiceCall& call : calls.Calls())
        if (call.service == "Analytics" && call.call == "LogEvent") events.push_back(call.args[0] + " " + call.args[2]);
    EXPECT_EQ(events, (std::vector<std::string>{"SuccessWatchAdsFreeCrystalOnHome 2", "r_ads_end home"}));
    EXPECT_TRUE(ui->loadingProcess->IsShown());
    // The END answer: the reward and the next offer.
    auto reward = std::make_shared<N_RewardedAds>();
    reward->iid = "IM087";
    reward->q = 2;
    game->OnPacketReceived(With(Packet(CODE::ACTIVITY, 3), reward));
    StepFrames(3);
    EXPECT_FALSE(ui->loadingProcess->IsShown());
    EXPECT_TRUE(Shown(ui->rewardPopup));
    // Failed starts and ends take the overlay away and say which.
    ShowBusy();
    game->OnPacketReceived(Packet(CODE::ACTIVITY, 2, 0));
    EXPECT_FALSE(ui->loadingProcess->IsShown());
    EXPECT_EQ(TakeNotice(), "Video did not start");
    game->OnPacketReceived(Packet(CODE::ACTIVITY, 3, 0));
    EXPECT_EQ(TakeNotice(), "Video not rewarded");
    // The double reward: only a whole number above 0 is a multiplier.
    for (const char* text : {"0", "x2", ""}) {
        N_Packet answer = Packet(CODE::ACTIVITY, 15);
        answer.msg = text;
        game->OnPacketReceived(answer);
        EXPECT_EQ(ui->winLosePopUp->multiplierRewards, 1) << text;
    }
    N_Packet doubled = Packet(CODE::ACTIVITY, 15);
    doubled.msg = "2";
    game->OnPacketReceived(doubled);
    EXPECT_EQ(ui->winLosePopUp->multiplierRewards, 2);
    // The server's interstitial switch.
    game->OnPacketReceived(With(Packet(CODE::ACTIVITY, 443), true));
    EXPECT_TRUE(game->isFromGoogle);
    auto ads = std::make_shared<N_Ads>();
    ads->msa = 2;
    game->OnPacketReceived(With(Packet(CODE::ACTIVITY, 444), ads));
    EXPECT_EQ(game->mustShowAds, 2);
}

TEST_F(MenuHandlersTest, ACompletedAchievementBadgesHomeAndAClaimOpensItsReward) {
    GetEngine().GetTypes().Register<Calls>("Calls");
    auto* outside = GetEngine().GetSystem<engine::OutsideServices>();
    ui->home->notificationAchievementParent = engine::GameObject::Create("Achievements");
    ui->home->notificationRankParent = engine::GameObject::Create("Rank");
    auto list = std::make_shared<B_Achievements>();
    auto row = std::make_shared<B_Achievement>();
    row->id = "AC001";
    row->n = "First win";
    row->tid = 1;
    row->q = 1;
    list->c.push_back(row);
    game->OnPacketReceived(With(Packet(CODE::ACTIVITY, 4), list));
    const Ref<UiAchievement> screen = ui->achievement;
    ASSERT_TRUE(StepUntil([&] { return screen->achievementList.size() == 1 && screen->achievementList[0]; }, 20));
    EXPECT_EQ(screen->achievementList[0]->GetId(), "AC001");
    // Completed, without a store id: the toast and the badges, and nothing unlocked in the store.
    auto done = std::make_shared<N_Counter>();
    done->t = 1;
    done->c = 3;
    done->ct = 1;
    done->idA = "AC001";
    outside->Calls().Clear();
    game->OnPacketReceived(With(Packet(CODE::ACTIVITY, 6), done));
    StepFrames(2);
    StepFixed(1);
    EXPECT_TRUE(NotificationManager::HasNotification(ui->home->notificationAchievementParent));
    EXPECT_TRUE(NotificationManager::HasNotification(ui->home->notificationRankParent));
    EXPECT_EQ(ui->header->uiNotification->achievementList, std::vector<std::string>{"First win"});
    EXPECT_EQ(outside->Calls().Count("PlatformSingleton", "UnlockAchievement"), 0u);
    // The badge goes when its button is hidden; a second completion puts one back, once.
    ui->home->notificationRankParent->SetActive(false);
    StepFrames(2);
    ui->home->notificationRankParent->SetActive(true);
    EXPECT_FALSE(NotificationManager::HasNotification(ui->home->notificationRankParent));
    game->OnPacketReceived(With(Packet(CODE::ACTIVITY, 6), done));
    game->OnPacketReceived(With(Packet(CODE::ACTIVITY, 6), done));
    StepFrames(4);
    StepFixed(1);
    EXPECT_EQ(ui->home->notificationRankParent->GetTransform().ChildCount(), 1);

    // A claim: its caller hears true and the reward popup opens; without a caller no popup.
    auto items = std::make_shared<N_Items>();
    items->c = {N_Item("IM087", 10)};
    game->OnPacketReceived(With(Packet(CODE::ACTIVITY, 8), items));
    StepFrames(3);
    EXPECT_FALSE(Shown(ui->rewardPopup));
    const Ref<Calls> calls = engine::GameObject::Create("Calls")->AddComponent<Calls>();
    game->ClaimAchievement("AC001", calls->AsAction());
    game->OnPacketReceived(With(Packet(CODE::ACTIVITY, 8), items));
    StepFrames(3);
    EXPECT_EQ(calls->results, std::vector<bool>{true});
    EXPECT_TRUE(Shown(ui->rewardPopup));
    // The answer was that claim's: a stray failure reaches nobody, the next claim's reaches it.
    game->OnPacketReceived(Packet(CODE::ACTIVITY, 9, 0));
    EXPECT_EQ(calls->results, std::vector<bool>{true});
    game->ClaimMission("MS001", calls->AsAction());
    game->OnPacketReceived(Packet(CODE::ACTIVITY, 9, 0));
    EXPECT_EQ(calls->results, (std::vector<bool>{true, false}));
}

TEST_F(MenuHandlersTest, TheLeaderboardCountsDownToItsResetAndABadTimeIsIgnored) {
    N_Packet time = Packet(CODE::SYNC_TIME, -1);
    time.msg = "1767225600000";
    game->OnPacketReceived(time);
    game->OnPacketReceived(With(Packet(CODE::ACTIVITY, 14), std::int64_t{1767225600 + 90}));
    EXPECT_EQ(ui->leaderBoard->secondsToReset, 90);
    Step(2.05);
    EXPECT_EQ(ui->leaderBoard->secondsToReset, 88);
    game->OnPacketReceived(With(Packet(CODE::ACTIVITY, 14), std::int64_t{1767225600000}));   // milliseconds: no time
    EXPECT_EQ(game->endTimeLeaderBoard, 1767225600 + 90);
    EXPECT_TRUE(LogContains(engine::LogLevel::WARNING, "is not a time"));
}

TEST_F(MenuHandlersTest, TheLadderCountdownDoesNotRunFast) {
    constexpr std::int64_t START = 1767225600;
    // Each time sync carries the server time of the moment it arrives.
    const double origin = engine::Time::UnscaledTime();
    const auto sync = [&] {
        N_Packet time = Packet(CODE::SYNC_TIME, -1);
        time.msg = std::to_string(START * 1000 + std::llround((engine::Time::UnscaledTime() - origin) * 1000.0));
        game->OnPacketReceived(time);
    };
    sync();
    game->OnPacketReceived(With(Packet(CODE::ACTIVITY, 14), std::int64_t{START + 600}));
    // The client syncs every 20 s; a second reset-time answer at 30 s replaces the countdown.
    for (int second = 1; second <= 60; ++second) {
        Step(1.0);
        if (second % 20 == 0) sync();
        if (second == 30) game->OnPacketReceived(With(Packet(CODE::ACTIVITY, 14), std::int64_t{START + 600}));
        StepFrames(1);
        ASSERT_EQ(ui->leaderBoard->secondsToReset, 600 - second) << "after " << second << " s";
    }
}

TEST_F(MenuHandlersTest, TheLadderCountdownWaitsForAReadableServerTime) {
    game->OnPacketReceived(With(Packet(CODE::ACTIVITY, 14), std::int64_t{1767225600 + 90}));
    Step(2.5);
    EXPECT_EQ(ui->leaderBoard->secondsToReset, -1) << "nothing before the first time sync";
    N_Packet time = Packet(CODE::SYNC_TIME, -1);
    time.msg = "1767225600000";
    game->OnPacketReceived(time);
    Step(1.0);
    EXPECT_EQ(ui->leaderBoard->secondsToReset, 90) << "the tick half a second after the sync";
    // A server time that does not read: that tick shows nothing, and the countdown goes on.
    game->timeServer = "17672256x";
    ui->leaderBoard->secondsToReset = -1;
    Step(1.0);
    EXPECT_EQ(ui->leaderBoard->secondsToReset, -1);
    game->timeServer = "1767225600000";
    Step(1.0);
    EXPECT_GE(ui->leaderBoard->secondsToReset, 86);
}

TEST_F(MenuHandlersTest, OffersNeedALoadedVideoAndTheServerDecidesOnInterstitials) {
    auto* outside = GetEngine().GetSystem<engine::OutsideServices>();
    auto& script = outside->DesktopPlatform()->script;
    auto offer = std::make_shared<N_RewardedAds>();
    offer->iid = "IM087";
    offer->q = 5;
    game->OnPacketReceived(With(Packet(CODE::ACTIVITY, 1), offer));
    EXPECT_EQ(game->GetRewardItemId(), "") << "no video loaded";
    auto possible = std::make_shared<N_PossibleRewardedAdses>();
    possible->c.resize(2);
    game->OnPacketReceived(With(Packet(CODE::ACTIVITY, 16), possible));
    EXPECT_FALSE(game->isRewardedAdsReady);
    script.rewardedLoaded = true;
    ui->ChangeMenu(ui->home->GameObjectRef());   // the offer goes to the screens once a menu is up
    game->OnPacketReceived(With(Packet(CODE::ACTIVITY, 1), offer));
    EXPECT_EQ(game->GetRewardItemId(), "IM087");
    ASSERT_TRUE(ui->home->singleRewardedAdsReward) << "the offer reached the home screen";
    EXPECT_EQ(ui->home->singleRewardedAdsReward->id, "IM087");
    EXPECT_EQ(ui->home->singleRewardedAdsQuantity, 5);
    game->OnPacketReceived(With(Packet(CODE::ACTIVITY, 16), possible));
    EXPECT_TRUE(game->isRewardedAdsReady);
    game->OnPacketReceived(Packet(CODE::ACTIVITY, 16, 0));
    EXPECT_FALSE(game->isRewardedAdsReady);
    game->EndRewardedAds(false, "", 0);
    EXPECT_EQ(game->GetRewardItemId(), "");

    // The double-reward video ends with END_BATTLE once watched.
    const int sent = X_Client::Instance()->packetSeq;
    game->StartRewardedAdsEndBattle();
    StepFrames(3);
    EXPECT_GE(X_Client::Instance()->packetSeq, sent + 2) << "START, then END_BATTLE";
    // After a battle, a must-show count opens the advert countdown when an interstitial is in.
    script.interstitialLoaded = true;
    game->afterBattle = true;
    auto ads = std::make_shared<N_Ads>();
    ads->msa = 1;
    game->OnPacketReceived(With(Packet(CODE::ACTIVITY, 444), ads));
    EXPECT_TRUE(Shown(ui->adsPopUp));
}

} // namespace
