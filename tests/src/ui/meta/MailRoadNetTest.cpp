// The mailbox, composing, the news and the voucher popup driven headless against the devserver,
// from a logged-in player at home.
#include <cstdlib>
#include <mutex>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "../../control/LoginRoadFixture.h"
#include "data/DataViewManager.h"
#include "data/P_Item.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "ui/framework/UiMessagePopup.h"
#include "ui/framework/UiRewardPopup.h"
#include "engine/ui/Text.h"
#include "platform/WebViewPanel.h"
#include "tools/devserver/VoucherFront.h"
#include "ui/meta/InboxItem.h"
#include "ui/meta/ItemSelectRecipient.h"
#include "ui/meta/NewsList.h"
#include "ui/meta/NewsPopUpList.h"
#include "ui/meta/UiDailyMenu.h"
#include "ui/meta/UiMailbox.h"
#include "ui/meta/UiNews.h"
#include "ui/meta/UiNewsPopup.h"
#include "ui/meta/UiRedeemPopup.h"
#include "ui/meta/UiShopMenu.h"

namespace {

using engine::realtime::ParamObject;
using engine::Ref;

/// The mail the devserver holds, changed by its handlers on the server's thread.
struct MailStore {
    // The handlers take it on the server's thread, and the test takes it before it looks into
    // `reads` or `sends`, since both can grow while frames run.
    std::mutex mutex;
    // Objects in the shape MailJson gives them. The test adds them oldest first while the mailbox
    // is expected to show id 5 on top, so the order here is not the order on screen.
    nlohmann::json mails = nlohmann::json::array();
    // Mail ids in the order their read requests came, repeats kept; comparing the whole vector
    // with {5} therefore also notices a mail marked twice.
    std::vector<int> reads;
    std::vector<ParamObject> sends;
    // How many times one SEND is answered. A 2 plays a server that repeats its answer, which must
    // not charge the player twice.
    int sendAnswers = 1;
};

class MailRoadNetTest : public logintest::LoginRoadFixture {
protected:
    // Registers one handler for each mail request and one for the friend list. The lambdas hold
    // the shared pointer by value, so the store lives as long as the server keeps its handlers,
    // even after the local variable of the test is gone.
    void ServeMail(const std::shared_ptr<MailStore>& store) {
        using devserver::Reply;
        using devserver::Request;
        // Echoes the request code `c` with status 1. "m" is left out when empty, so the answers to
        // read and send carry no such field. Handlers copy this lambda because they run long after
        // ServeMail has returned.
        const auto answer = [](Reply& reply, int c, std::string m = "") {
            ParamObject p;
            p.PutInt("c", c).PutInt("s", 1);
            if (!m.empty()) p.PutUtfString("m", m);
            reply.Answer(p);
        };
        // The inbox travels as JSON text inside the "j" field, wrapped as {"c": [...]}. The dump
        // is made under the lock, so a delete on another request cannot change the array halfway
        // through.
        server.On("ml", 1, [store](const Request&, Reply& reply) {
            std::lock_guard lock(store->mutex);
            reply.Answer(ParamObject().PutInt("c", 1).PutInt("s", 1).PutUtfString("j", nlohmann::json{{"c", store->mails}}.dump()));
        });
        // The id arrives as text in "f"; std::stoi throws when it does not start with a number, so
        // the handler relies on the client sending a plain id.
        server.On("ml", 3, [store, answer](const Request& r, Reply& reply) {
            std::lock_guard lock(store->mutex);
            store->reads.push_back(std::stoi(r.params.GetUtfString("f")));
            answer(reply, 3);
        });
        // A claim is answered with the mail's id but leaves the store as it is: an inbox asked for
        // afterwards would still list the attachment.
        server.On("ml", 4, [answer](const Request& r, Reply& reply) { answer(reply, 4, r.params.GetUtfString("f")); });
        server.On("ml", 5, [store, answer](const Request& r, Reply& reply) {
            const int id = std::stoi(r.params.GetUtfString("f"));
            {
                // The inner block ends the lock before the answer goes out; the removal is
                // complete by then.
                std::lock_guard lock(store->mutex);
                auto& list = store->mails;
                // erase makes the iterator invalid, so the loop has to stop right after it. An id
                // that is not in the list removes nothing and is still answered with success.
                for (auto it = list.begin(); it != list.end(); ++it) {
                    if ((*it)["id"] == id) {
                        list.erase(it);
                        break;
                    }
                }
            }
            answer(reply, 5, std::to_string(id));
        });
        server.On("ml", 2, [store, answer](const Request& r, Reply& reply) {
            int answers = 1;
            {
                std::lock_guard lock(store->mutex);
                store->sends.push_back(r.params);
                // Copied under the lock so that the loop below can answer without holding it.
                answers = store->sendAnswers;
            }
            for (int i = 0; i < answers; ++i) answer(reply, 2);
        });
        // Two friends that differ in "st": 2 for the first and 1 for the second. The recipient
        // list is expected to offer the first one alone, so the second is there to be filtered
        // out.
        server.On("ss", 1, [](const Request&, Reply& reply) {
            const nlohmann::json friends = {{"c",
                                             {{{"nn", "Bob"}, {"id", 9}, {"st", 2}, {"io", 1}, {"ain", "3"}},
                                              {{"nn", "Carl"}, {"id", 10}, {"st", 1}, {"io", 0}, {"ain", "4"}}}}};
            reply.Answer(ParamObject().PutInt("c", 1).PutInt("s", 1).PutUtfString("j", friends.dump()));
        });
    }

    // The creation time "ca" grows by one millisecond for each id, so a higher id is a newer mail
    // and the order by time has no ties. `attachment` is JSON text within the JSON, empty for a
    // mail without items, and `read` 0 means unread.
    static nlohmann::json MailJson(int id, const std::string& from, const std::string& attachment, int read) {
        return {{"id", id}, {"f", from}, {"t", "Demo"}, {"su", "About " + std::to_string(id)}, {"bo", "Hello"},
                {"at", attachment}, {"ca", 1583269500000 + id}, {"r", read}};
    }

    // Works on a copy of the catalogue record, so the quantity does not leak into the shared
    // tables. The id must exist there, as the result is dereferenced unchecked, and an entry
    // already held is not merged with the new one.
    void Hold(const std::string& id, int quantity) {
        auto item = std::make_shared<P_Item>(*DataViewManager::Instance()->GetItemByID(id));
        item->quantity = quantity;
        UserDataManager::Instance()->Inventory().push_back(item);
    }

    // An item missing from the inventory counts as 0, so amounts can be compared before and after
    // without a special case for the first or the last piece.
    int Held(const std::string& id) const {
        const std::shared_ptr<P_Item> item = UserDataManager::Instance()->GetItemById(id);
        return item ? item->quantity : 0;
    }

    /// Frames until `done`, at most `limit` physics steps.
    template <class F>
    bool Until(F done, int limit = 600) {
        return StepUntil(done, limit);
    }

    /// With VEXMAR_REVIEW_DIR set, the screen as it stands, saved there for review.
    void Review(const char* name) {
        // Without the variable or without a render system nothing is saved and nothing fails, so
        // an ordinary headless run passes through here untouched.
        const char* folder = std::getenv("VEXMAR_REVIEW_DIR");
        engine::RenderSystem* render = GetEngine().GetSystem<engine::RenderSystem>();
        if (folder && render) {
            EXPECT_TRUE(render->SaveScreenshot(std::string(folder) + "/" + name + ".png"));
        }
    }

    /// The "lang" of the last news request, "(none)" before one.
    std::string LastNewsLanguage() const {
        // The loop runs through the whole log without stopping, so the latest request wins. The
        // start value differs from an empty text, which would mean a request that named no
        // language.
        std::string asked = "(none)";
        for (const devserver::Request& r : server.Requests())
            if (r.cmd == "nws") asked = r.params.GetUtfString("lang");
        return asked;
    }

    /// Closes the news popup of the login and the daily reward that its closing hands over to.
    void CloseNews() {
        // The news goes first because hiding it is what brings up the daily reward; the half
        // second in between lets that popup appear before it is looked for. Both checks tolerate a
        // popup that never showed.
        if (ui->newsPopup && ui->newsPopup->IsShown()) ui->newsPopup->Hide();
        Step(0.5);
        if (ui->GetRewardPopUp()->IsShown()) ui->GetRewardPopUp()->Hide();
        Step(0.5);
    }
};

// One long run through the mailbox in which each step builds on the last: the potions credited by
// the claim are the ones sent to the friend later, so reordering the parts changes the expected
// amounts.
TEST_F(MailRoadNetTest, PagesReadsOneClaimAndARefusedDeleteThenAMailToAFriendTakenOnce) {
    ReachHomeOnTheDemoScript();
    CloseNews();
    auto store = std::make_shared<MailStore>();
    for (int id = 1; id <= 5; ++id) store->mails.push_back(MailJson(id, "P" + std::to_string(id), "", 1));
    // Index 4 is mail 5, the newest. It becomes the one unread mail and carries two potions and
    // three of IM174, which the claim below is expected to add to the battle token balance.
    store->mails[4] = MailJson(5, "SYSTEM", R"({"c":[{"id":"IM040","q":2},{"id":"IM174","q":3}]})", 0);
    ServeMail(store);
    // Starting amounts are read from the running game, so the checks below compare differences and
    // do not depend on what the demo script grants.
    const int potions = Held("IM040");
    const int tokens = UserDataManager::Instance()->GetBattleToken();
    const Ref<UiMailbox> mailbox = ui->GetMailbox();

    // Five mails: page one holds the newest four, the unread newest is opened and marked read.
    ui->ShowMailbox();
    ASSERT_TRUE(Until([&] { return mailbox->listInbox.size() == 4; }));
    EXPECT_EQ(mailbox->listInbox[0]->GetMailID(), 5);
    // The read request arrives on the server's thread some frames later, so it is polled for, with
    // the lock taken anew on each try.
    ASSERT_TRUE(Until([&] {
        std::lock_guard lock(store->mutex);
        return store->reads == std::vector<int>{5};
    }));
    EXPECT_EQ(mailbox->senderText->text, "SYSTEM");
    ASSERT_EQ(mailbox->currentAttachments.size(), 2u);
    Step(0.5);
    Review("i41-mail-inbox");
    mailbox->ClickNextPage();
    // Five mails at four a page leave one for the second page.
    EXPECT_EQ(mailbox->listInbox.size(), 1u);
    mailbox->ClickPrevPage();

    // A delete while the items show is refused; nothing is sent.
    mailbox->DeleteMail();
    EXPECT_TRUE(ui->GetMessagePopUp()->GetGameObject().ActiveInHierarchy());
    ui->HideMessagePopUp(false);
    // A request sent by mistake gets a few frames to reach the server; counting at once could miss
    // it.
    StepFrames(3);
    EXPECT_EQ(server.CountRequests("ml", 5), 0u);
    EXPECT_TRUE(mailbox->IsShown()) << "a refusal is shown over the mailbox";

    // The claim, pressed twice while its answer is held: one request, the items credited once.
    server.HoldAnswers(true);
    mailbox->ClaimAttachment();
    mailbox->ClaimAttachment();
    // The first request must have arrived before the count means anything; from then on its answer
    // is held back and the claim stays open.
    ASSERT_TRUE(Until([&] { return server.HeldCount() == 1; }));
    EXPECT_EQ(server.CountRequests("ml", 4), 1u);
    // Holding is switched off before the release, so answers to later requests go out directly
    // instead of piling up.
    server.HoldAnswers(false);
    server.ReleaseAnswers();
    ASSERT_TRUE(Until([&] { return Held("IM040") == potions + 2; }));
    // The wait above ends at the first credit. Ten more frames give a second one the chance to
    // show up, and the amount is then checked again.
    StepFrames(10);
    EXPECT_EQ(Held("IM040"), potions + 2);
    EXPECT_EQ(UserDataManager::Instance()->GetBattleToken(), tokens + 3);
    EXPECT_EQ(ui->GetShop()->labelValueBattleToken->text, std::to_string(tokens + 3)) << "the shop's count follows the claim";
    ui->GetRewardPopUp()->Hide();
    Step(0.3);
    EXPECT_TRUE(mailbox->IsShown());

    // Claimed, the mail goes.
    mailbox->DeleteMail();
    // `inboxMails` holds the mails of every page, unlike `listInbox` with the rows of the current
    // one: five less the deleted one make four.
    ASSERT_TRUE(Until([&] { return mailbox->inboxMails.size() == 4; }));

    // A mail with two items to the one approved friend: one SEND, 150 Crystal and the items taken
    // once although the server answers twice.
    Hold("IM041", 4);
    // Set before the SEND goes out, since the handler reads it when the request comes in.
    store->sendAnswers = 2;
    const int crystals = UserDataManager::Instance()->Crystal();
    mailbox->ClickTab(false);
    mailbox->OpenPopupRecipient();
    ASSERT_TRUE(Until([&] { return mailbox->recipientParent->ChildCount() == 1; })) << "only the approved friend";
    StepFrames(2);
    // The tap goes through the UI to the picture in the row, so this also covers the row's own
    // click handling and not just the choice of a recipient.
    ASSERT_TRUE(Ui().Click(mailbox->recipientParent->GetChild(0)->GetGameObject().GetComponent<ItemSelectRecipient>()->imgRecipient->GameObjectRef()));
    EXPECT_EQ(mailbox->sendToNickname, "Bob");
    mailbox->OpenPopupAttach(0);
    mailbox->OpenPopupQuantity(UserDataManager::Instance()->GetItemById("IM040"), 0);
    // The quantity starts at 1: one press makes the two potions expected in the SEND, while the
    // second item is confirmed without a press and goes out as 1.
    mailbox->AddQuantity();
    mailbox->ConfirmQuantity();
    mailbox->OpenPopupAttach(1);
    mailbox->OpenPopupQuantity(UserDataManager::Instance()->GetItemById("IM041"), 1);
    mailbox->ConfirmQuantity();
    // The "&" has to arrive as typed; the check below would fail if the text were escaped or cut
    // on its way.
    mailbox->ifSubject->SetText("Gifts & more");
    mailbox->ifContent->SetText("Two potions for the next season. See you in the arena!");
    StepFrames(2);
    Review("i41-mail-compose");
    mailbox->OpenPopupSendConfirm();
    mailbox->SendMail();
    mailbox->SendMail();   // a second press before the answer
    ASSERT_TRUE(Until([&] { return !mailbox->sendInFlight && !mailbox->IsShown(); }));
    // The server answers twice, and the wait may end with the first answer. These frames let the
    // second one arrive before the costs are checked.
    StepFrames(10);
    {
        std::lock_guard lock(store->mutex);
        // Stops the test when the count is wrong, because the next line reads the first entry.
        ASSERT_EQ(store->sends.size(), 1u);
        const ParamObject& sent = store->sends[0];
        EXPECT_EQ(sent.GetUtfString("t"), "Bob");
        EXPECT_EQ(sent.GetUtfString("su"), "Gifts & more");
        EXPECT_EQ(sent.GetUtfString("bo"), "Two potions for the next season. See you in the arena!");
        // Both sides are parsed, so blanks and the order of keys do not matter; the order of the
        // two items does.
        EXPECT_EQ(nlohmann::json::parse(sent.GetUtfString("j")),
                  nlohmann::json::parse(R"({"c":[{"id":"IM040","q":2},{"id":"IM041","q":1}]})"));
    }
    EXPECT_EQ(UserDataManager::Instance()->Crystal(), crystals - UiMailbox::MAIL_COST);
    // Two came with the claim and two went out with the mail, which leaves the starting amount. Of
    // the four IM041 one was sent, so three remain.
    EXPECT_EQ(Held("IM040"), potions);
    EXPECT_EQ(Held("IM041"), 3);
}

// Follows the news twice, first as the popup that opens by itself after login and then by taps
// through the daily menu, and checks in both cases which address the web view is given.
TEST_F(MailRoadNetTest, NewsOpensAfterLoginAndFromTheDailyTabWithTheServerTimeOnListedHostsOnly) {
    StartGame();
    LoadDemoScript();
    // The first item has a readable publish time and an address on localhost; the second has
    // neither a readable time nor a listed host, so one answer covers both refusals.
    const std::string news = R"({"c":[{"id":"N1","t":"Season; one","c":"https://localhost/news/1","pb":"0"},)"
                             R"({"id":"N2","t":"Elsewhere","c":"https://example.org/news/2","pb":"x1"}]})";
    // Registered before the login starts, because the login sends the news request without further
    // action from the test.
    server.On("nws", [news](const devserver::Request&, devserver::Reply& reply) {
        reply.Answer(ParamObject().PutInt("s", 1).PutUtfString("j", news));
    });
    StartUpToTheLogin();
    ChooseRegion();
    ASSERT_TRUE(StepUntil([this] { return AtHome(); }));
    // Home can show before the login's news request reached the server.
    ASSERT_TRUE(StepUntil([this] { return server.CountRequests("nws") > 0; }));
    EXPECT_EQ(LastNewsLanguage(), game->langUsed);

    // After login the popup opens on the first item and loads its page with "?" and the time.
    const Ref<UiNewsPopup> popup = ui->GetPopUpNews();
    ASSERT_TRUE(StepUntil([&] { return popup->IsShown() && popup->newsList.size() == 2; }));
    Step(0.6);
    // rfind with position 0 compares the start of the text alone. What follows the "?" is a time
    // and differs from run to run.
    EXPECT_EQ(popup->webView->m_url.rfind("https://localhost/news/1?", 0), 0u) << popup->webView->m_url;
    EXPECT_EQ(popup->newsList[0]->title->text, "Season; one");
    EXPECT_EQ(popup->newsList[1]->date->text, "") << "a publish time that does not read shows no date";
    Review("i41-mail-news");

    // The second item's address is off the listed hosts: its page is not loaded.
    const std::string before = popup->webView->m_url;
    popup->LoadNewsFromNewsMenu(popup->newsList[1]->GetPNews());
    Step(0.6);
    // The whole address is compared, time included, so a reload of the first page with a later
    // time would be noticed as well.
    EXPECT_EQ(popup->webView->m_url, before);

    // Closed, then opened again from home's daily menu through its news tab, a tap at a time: the
    // tab asks for the news in the player's language and its first row opens the popup's page.
    popup->Hide();
    Step(0.5);
    ASSERT_FALSE(popup->IsShown());
    if (ui->GetRewardPopUp()->IsShown()) ui->GetRewardPopUp()->Hide();
    Step(0.5);
    ASSERT_TRUE(Ui().ClickButton("DAILY"));
    Step(0.3);
    const Ref<UiDailyMenu> daily = ui->GetDailyMenu();
    ASSERT_TRUE(daily->IsShown());
    // The login has already asked for the news, so the tab's own request is counted from here;
    // exactly one more is expected.
    const std::size_t asks = server.CountRequests("nws");
    game->langUsed = "th";   // a player who switched to Thai since the login
    ASSERT_TRUE(Ui().Click(daily->leftButton[2]->GameObjectRef()));
    EXPECT_EQ(daily->menuState, UiDailyMenu::Menu::News);
    ASSERT_TRUE(StepUntil([&] { return server.CountRequests("nws") == asks + 1; }));
    EXPECT_EQ(LastNewsLanguage(), "th");
    const Ref<UiNews> tab = daily->GetUiNews();
    ASSERT_EQ(tab->newsList.size(), 2u);
    EXPECT_EQ(tab->newsList[0]->title->text, "Season; one");
    StepFrames(5);
    ASSERT_TRUE(Ui().Click(tab->newsList[0]->GameObjectRef()));
    EXPECT_TRUE(popup->IsShown());
    Step(0.6);
    EXPECT_EQ(popup->webView->m_url.rfind("https://localhost/news/1?", 0), 0u) << popup->webView->m_url;
}

TEST_F(MailRoadNetTest, AVoucherIsRedeemedRefusedAndFailedWithTheFormIntact) {
    ReachHomeOnTheDemoScript();
    CloseNews();
    auto store = std::make_shared<MailStore>();
    ServeMail(store);
    devserver::VoucherFront vouchers(web, "/voucher");
    const Ref<UserDataManager> users = UserDataManager::Instance();
    // "&", "=", "+", the blank and the letters outside ASCII all have a meaning or need encoding
    // in a form body. A raw "&" would cut the name after "A", and a raw "+" would come back as a
    // blank.
    users->UpdateNickname("A&B=C+D Żółw");
    users->SetUniqueIdTokenEmail(users->UniqueId(), "account-token-1", "ann@example.com");
    // The service knows the same token as the client, which lets it check the proof in the form
    // although the token itself is never sent.
    vouchers.AddAccount(users->UniqueId(), "account-token-1");
    vouchers.AddCode("ABCDEFGHIJKL");
    const Ref<UiRedeemPopup> popup = ui->GetRedeemPopup();
    // `forms` is the total the service must have received once this call is done, so it rises with
    // each use. A failed ASSERT in here leaves the lambda but not the test, which goes on with its
    // own checks.
    const auto redeem = [&](const std::string& code, std::size_t forms) {
        ui->ShowPopup(UIManager::Popup::RedeemPopup);
        ASSERT_TRUE(StepUntil([&] { return popup->IsShown(); }));
        StepFrames(2);
        popup->voucherInputField->SetText(code);
        // Called by hand after the text is set; it turns "abcdefghijkl" into "ABCD-EFGH-IJKL", the
        // form checked in the "vc" field below.
        popup->VoucherCodeFormatter();
        popup->RedeemVoucher();
        ASSERT_TRUE(StepUntil([&] { return vouchers.Forms().size() == forms; }));
        StepFrames(5);
    };

    // Redeemed: the popup closes, the mailbox opens and asks for the inbox.
    redeem("abcdefghijkl", 1);
    Step(0.5);
    EXPECT_FALSE(popup->IsShown());
    EXPECT_TRUE(ui->GetMailbox()->IsShown());
    EXPECT_GE(server.CountRequests("ml", 1), 1u);
    const devserver::VoucherFront::Form form = vouchers.Forms()[0];
    EXPECT_EQ(form.fields.at("nn"), "A&B=C+D Żółw");
    EXPECT_EQ(form.fields.at("vc"), "ABCD-EFGH-IJKL");
    EXPECT_EQ(form.fields.at("uid"), users->UniqueId());
    EXPECT_EQ(form.fields.at("v"), "71");
    EXPECT_TRUE(form.proofMatched);
    // Looks through every logged web request, not just the voucher form: the account token may
    // appear neither as the "tk" parameter nor anywhere in a body.
    for (const devserver::WebRequest& logged : web.Requests()) {
        EXPECT_EQ(logged.params.count("tk"), 0u);
        EXPECT_EQ(logged.body.find("account-token-1"), std::string::npos);
    }
    ui->GetMailbox()->canClick = true;
    ui->GetMailbox()->ClickClose();
    Step(0.5);

    // Refused: the service's text as it sent it; the popup stays.
    redeem("ABCDEFGHIJKL", 2);
    EXPECT_TRUE(popup->IsShown());
    EXPECT_EQ(popup->errorMessage->text, devserver::VoucherFront::USED);
    Review("i41-mail-voucher");
    EXPECT_FALSE(ui->IsLoadingProccesActive());

    // Failed: an error status shows the transfer's error.
    vouchers.SetErrorStatus(503);
    // The popup is still open with the code in its field, so the press is repeated directly
    // instead of going through `redeem`.
    popup->RedeemVoucher();
    ASSERT_TRUE(StepUntil([&] { return vouchers.Forms().size() == 3; }));
    StepFrames(5);
    EXPECT_TRUE(popup->IsShown());
    EXPECT_FALSE(popup->errorMessage->text.empty());
    // The refusal from the previous part is still on screen before this press, so a text that
    // differs from it shows that the error was really replaced.
    EXPECT_NE(popup->errorMessage->text, devserver::VoucherFront::USED);
}

} // namespace
