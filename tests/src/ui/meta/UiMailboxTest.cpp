/*
 * Checks the mailbox from the inbox to the compose tab, on a small set of item tables installed
 * for the purpose. Mails are fed in with RefreshInbox and drawn over physics steps, and the tests
 * then call the mailbox's own actions and its answer handlers directly, so the order of press and
 * answer is in their hands. Paging, attachment parsing and the item picker are static rules tested
 * on plain values. Claims share state across several tests: the mail's read mark, the claims in
 * flight and the player's inventory have to change together.
 */
#include <gtest/gtest.h>

#include "../framework/ScreenManagerFixture.h"
#include "data/B_TypeTables.h"
#include "data/DataViewManager.h"
#include "data/P_Item.h"
#include "engine/core/TextHelper.h"
#include "engine/ui/Button.h"
#include "control/ControlMessages.h"
#include "control/GameManager.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/framework/UiMessagePopup.h"
#include "ui/meta/InboxItem.h"
#include "ui/meta/UiMailbox.h"

namespace {

using screentest::ScreenManagerTest;
using engine::Ref;

// In these tests a read mark of 0 is a new mail, 1 an opened one and 2 one whose attachments were
// claimed. The default of 1 gives a mail that still offers what it carries.
N_Mail Mail(int id, std::string from, std::string attachment = "", int read = 1) {
    N_Mail mail;
    mail.id = id;
    mail.f = std::move(from);
    mail.su = "Subject " + std::to_string(id);
    mail.bo = "Body " + std::to_string(id);
    mail.at = std::move(attachment);
    mail.r = read;
    return mail;
}

class UiMailboxTest : public ScreenManagerTest {
protected:
    // The item tables are installed before OpenHome, so the home screen and the mailbox start with
    // them. BuildPreparedArrays follows both Parse calls and precedes Install, which takes the
    // tables by move.
    void OnEngineStarted() override {
        ScreenManagerTest::OnEngineStarted();
        DatabaseTables tables = testtables::MakeTables();
        testtables::Parse(tables, "B_ItemTypes", R"({"c":[{"id":1,"n":"Consumable"},{"id":8,"n":"TorqaData"}]})");
        // IM040 and IM041 are of type 1, which can be mailed. IM050 is of type 8, which the picker
        // leaves out.
        testtables::Parse(tables, "B_Items", R"({"c":[{"id":"IM040","n":"Potion","t":1,"rk":1},
            {"id":"IM041","n":"Big potion","t":1,"rk":1},{"id":"IM050","n":"Torqa data","t":8,"rk":1},
            {"id":"IM993","n":"Unknown","t":1,"rk":1}]})");
        tables.BuildPreparedArrays();
        testtables::Install(std::move(tables));
        OpenHome();
        mailbox = ui->mailbox;
        ASSERT_TRUE(mailbox);
        mailbox->Show();
        StepFixed(2);
    }

    /// The inbox answer with these mails, drawn to its end (one mail a physics step).
    void Inbox(std::vector<N_Mail> mails) {
        N_Mails record;
        record.c = std::move(mails);
        // Counted from the record because mails has been moved from. The two extra steps let the
        // drawing finish, and give an empty inbox time to settle too.
        const std::size_t count = record.c.size();
        mailbox->RefreshInbox(record);
        StepFixed(static_cast<int>(count) + 2);
    }

    std::vector<std::string> RowSenders() const {
        std::vector<std::string> out;
        for (const Ref<InboxItem>& row : mailbox->listInbox) out.push_back(row->GetSenderName());
        return out;
    }

    // Puts a copy of the table's item into the inventory, so setting the quantity leaves the
    // shared table entry alone. The id must be in the installed tables, since the lookup is
    // dereferenced unchecked. Each call adds another entry, so use an id once per test.
    void Hold(const std::string& id, int quantity) {
        auto item = std::make_shared<P_Item>(*DataViewManager::Instance()->GetItemByID(id));
        item->quantity = quantity;
        UserDataManager::Instance()->Inventory().push_back(item);
    }

    Ref<UiMailbox> mailbox;
};

// Mails are stored oldest first, so page p starts at index total - 1 - 4 * (p - 1) and runs down
// at most four. With 5 mails, page 1 is 4 to 1 and page 2 starts at 5 - 1 - 4 = 0, giving one
// mail. Page 0 and pages past the end are empty. The page count rounds up: 5 mails need 2 pages,
// and 8 still fit in 2.
TEST(UiMailboxRulesTest, PagesOfFourAreReadFromTheNewestMailBackwards) {
    struct Case {
        int total;
        int page;
        std::vector<int> indices;
    };
    const Case cases[] = {
        {0, 1, {}},           {5, 1, {4, 3, 2, 1}}, {5, 2, {0}},   {5, 3, {}},
        {8, 1, {7, 6, 5, 4}}, {8, 2, {3, 2, 1, 0}}, {8, 3, {}},    {4, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.total << " mails, page " << c.page);
        EXPECT_EQ(UiMailbox::PageIndices(c.total, c.page), c.indices);
    }
    EXPECT_EQ(UiMailbox::TotalPages(0), 0);
    EXPECT_EQ(UiMailbox::TotalPages(5), 2);
    EXPECT_EQ(UiMailbox::TotalPages(8), 2);
}

// The result has three outcomes: no value when nothing may be offered, an empty list for "{}", and
// the items otherwise. A mark of 0 or 1 still offers them, 2 does not.
TEST_F(UiMailboxTest, AttachmentsAreOfferedOnlyForAnUnclaimedBracedItemRecord) {
    struct Case {
        const char* text;
        int read;
        std::optional<std::size_t> items;
    };
    const Case cases[] = {
        {"{}", 1, 0u},
        {R"({"c":[{"id":"IM040","q":2}]})", 0, 1u},
        {R"({"c":[{"id":"IM040","q":2}]})", 2, std::nullopt},   // claimed
        {R"([{"id":"IM040","q":2}])", 1, std::nullopt},         // no braces
        {"{x}", 1, std::nullopt},                               // braces, but not a record
        {"", 0, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<std::vector<N_Item>> items = UiMailbox::ParseAttachments(Mail(1, "A", c.text, c.read));
        // Compared first and with ASSERT, so the sizes below are read only when both sides hold a
        // value.
        ASSERT_EQ(items.has_value(), c.items.has_value());
        if (items) {
            EXPECT_EQ(items->size(), *c.items);
        }
    }
    // Only "{x}" is logged. It passes the brace check and then fails to read, while the claimed,
    // unbraced and empty texts are turned away without a message.
    EXPECT_EQ(LogCount("its attachments do not read"), 1);

    // "{}" opens with neither claim button nor attachment rows, and the mail can go.
    Inbox({Mail(7, "A", "{}")});
    EXPECT_FALSE(mailbox->btnClaim->GetGameObject().ActiveSelf());
    EXPECT_TRUE(mailbox->currentAttachments.empty());
    EXPECT_TRUE(mailbox->btnDelete->GetGameObject().ActiveSelf());
}

// P5 is the last element and so the newest, which puts it on the first row. Drawing a page opens
// that row's mail, so its new mark is already gone while the row below keeps its own.
TEST_F(UiMailboxTest, FiveMailsMakeTwoPagesAndEachDrawnPageOpensItsFirstRow) {
    std::vector<N_Mail> mails;
    for (int i = 1; i <= 5; ++i) mails.push_back(Mail(i, "P" + std::to_string(i), "", 0));
    // Index 4 is mail 5, the one that opens by itself, so its empty subject can be checked both on
    // the row and in the opened mail.
    mails[4].su = "";
    Inbox(mails);
    EXPECT_EQ(RowSenders(), (std::vector<std::string>{"P5", "P4", "P3", "P2"}));
    EXPECT_TRUE(mailbox->btnNextPage->GetGameObject().ActiveSelf());
    EXPECT_FALSE(mailbox->btnPrevPage->GetGameObject().ActiveSelf());
    // The newest mail opened at once: its empty subject shows as empty on the row only.
    EXPECT_EQ(mailbox->currentOpened->GetMailID(), 5);
    EXPECT_EQ(mailbox->listInbox[0]->subjectText->text, "");
    EXPECT_EQ(mailbox->subjectText->text, InboxItem::NO_SUBJECT);
    EXPECT_FALSE(mailbox->listInbox[0]->iconNew->ActiveSelf()) << "opening marks it read";
    EXPECT_TRUE(mailbox->listInbox[1]->iconNew->ActiveSelf());
    StepFixed(1);
    EXPECT_EQ(mailbox->totalPageText->text, "1 " + ControlLabel("lbl_of") + " 2");

    mailbox->ClickNextPage();
    StepFixed(1);
    EXPECT_EQ(RowSenders(), (std::vector<std::string>{"P1"}));
    EXPECT_FALSE(mailbox->btnNextPage->GetGameObject().ActiveSelf());
    EXPECT_TRUE(mailbox->btnPrevPage->GetGameObject().ActiveSelf());
    EXPECT_EQ(mailbox->totalPageText->text, "2 " + ControlLabel("lbl_of") + " 2");

    // Deleting the only mail of the last page draws the page before it.
    mailbox->DeleteFromInbox(1);
    StepFixed(1);
    // Four mails are left and they fill one page, so page 2 no longer exists and the current page
    // has to step back. The argument is the mail's id: P1 went, not the mail at index 1.
    EXPECT_EQ(mailbox->currentPage, 1);
    EXPECT_EQ(RowSenders(), (std::vector<std::string>{"P5", "P4", "P3", "P2"}));

    // An empty inbox shows the no-mail label in place of the list.
    Inbox({});
    EXPECT_TRUE(mailbox->labelHaveNoMail->ActiveSelf());
    EXPECT_FALSE(mailbox->menuInbox->ActiveSelf());
}

// One potion is held and the mail brings two, so the quantity tells a single credit (3) from a
// double one (5).
TEST_F(UiMailboxTest, AClaimCreditsOnceAndAMailShowingItsItemsCannotBeDeleted) {
    Hold("IM040", 1);
    Inbox({Mail(9, "SYSTEM", R"({"c":[{"id":"IM040","q":2}]})", 1)});
    ASSERT_EQ(mailbox->currentAttachments.size(), 1u);
    EXPECT_TRUE(mailbox->btnClaim->GetGameObject().ActiveSelf());

    // Refused while the attachments are unclaimed: the player gets a message and the mail stays,
    // as the claim below still finds it.
    mailbox->DeleteMail();
    const Ref<UiMessagePopup> message = ui->GetMessagePopUp();
    ASSERT_TRUE(message && message->GetGameObject().ActiveInHierarchy());
    EXPECT_EQ(message->lblMessageDontHaveTitle->text, ControlLabel("lbl_delete_with_attach"));
    ui->HideMessagePopUp(false);

    // A second press before the answer sends nothing more; the button waits for the answer.
    mailbox->ClaimAttachment();
    mailbox->ClaimAttachment();
    // The id is listed once although the button was pressed twice. The entry also keeps the claim
    // button hidden until an answer or a lost connection removes it.
    EXPECT_EQ(mailbox->claimsInFlight, std::vector<int>{9});
    EXPECT_FALSE(mailbox->btnClaim->GetGameObject().ActiveSelf());
    mailbox->ShowClaimedPopup(9);
    mailbox->ShowClaimedPopup(9);   // the same answer twice
    // 1 held + 2 claimed. The repeated answer finds the mail already claimed and must add nothing.
    EXPECT_EQ(UserDataManager::Instance()->GetItemById("IM040")->quantity, 3);
    EXPECT_EQ(mailbox->inboxMails[0].Read(), 2);
    EXPECT_TRUE(mailbox->currentAttachments.empty());
    EXPECT_FALSE(mailbox->currentOpened->GetAttachments());
    EXPECT_TRUE(mailbox->claimsInFlight.empty());
}

// The in-flight marks block further presses until an answer comes. After a reconnect the old
// answers will not arrive, so marks left in place would lock the claim button and the send for
// good.
TEST_F(UiMailboxTest, ALostConnectionReleasesTheClaimAndTheSendItsAnswersWillNotReach) {
    Inbox({Mail(9, "SYSTEM", R"({"c":[{"id":"IM040","q":2}]})", 1)});
    mailbox->ClaimAttachment();
    // Set by hand to put a send in the waiting state without filling in a mail.
    mailbox->sendInFlight = UiMailbox::SentMail{UiMailbox::MAIL_COST, {}};
    ASSERT_FALSE(mailbox->btnClaim->GetGameObject().ActiveSelf());

    GameManager::Instance()->RetryConnection();
    EXPECT_TRUE(mailbox->claimsInFlight.empty());
    EXPECT_FALSE(mailbox->sendInFlight);
    EXPECT_TRUE(mailbox->btnClaim->GetGameObject().ActiveSelf()) << "the claim can be pressed again";
    mailbox->ClaimAttachment();
    EXPECT_EQ(mailbox->claimsInFlight, std::vector<int>{9});
}

// An item must pass three tests: a kind that can be sent, at least one held, and not already in a
// slot. Kinds 2, 6, 8 and 10 to 15 are kept out, while 16 stands for all kinds above 15, which are
// let in.
TEST(UiMailboxRulesTest, ThePickerOffersSendableKindsNotChosenAndHeld) {
    const auto item = [](int kind, const char* id, int quantity) {
        P_Item out;
        auto type = std::make_shared<B_ItemType>();
        type->id = kind;
        out.type = type;
        out.id = id;
        out.quantity = quantity;
        return out;
    };
    const std::array<std::string, 2> none = {"", ""};
    for (int kind = 0; kind <= 16; ++kind) {
        SCOPED_TRACE(kind);
        const bool sendable = kind == 0 || kind == 1 || kind == 3 || kind == 4 || kind == 5 || kind == 7 || kind == 9 || kind > 15;
        EXPECT_EQ(UiMailbox::IsOfferedInPicker(item(kind, "IM040", 1), none), sendable);
    }
    EXPECT_FALSE(UiMailbox::IsOfferedInPicker(item(1, "IM040", 0), none)) << "none held";
    // The second slot holds the same id, so the three potions held do not matter: an item can fill
    // one slot at a time.
    EXPECT_FALSE(UiMailbox::IsOfferedInPicker(item(1, "IM040", 3), {"", "IM040"})) << "in the other slot";
}

// With one potion held, the quantity is bounded by 1 on both sides: adding stops at the number
// held and subtracting stops at 1. Confirming fills slot 0, which brings the mail's cost and turns
// the send button on.
TEST_F(UiMailboxTest, AnItemHeldOnceAttachesOnceAndTheCostFollowsTheSlots) {
    Hold("IM040", 1);
    Hold("IM041", 4);
    Hold("IM050", 3);   // Torqa data is never offered
    mailbox->ClickTab(false);
    mailbox->OpenPopupAttach(0);
    // IM040 and IM041. The third item held is of the kind the picker leaves out.
    EXPECT_EQ(mailbox->attachParent->ChildCount(), 2);
    mailbox->OpenPopupQuantity(UserDataManager::Instance()->GetItemById("IM040"), 0);
    mailbox->AddQuantity();
    EXPECT_EQ(mailbox->quantitySell, 1);
    mailbox->SubtractQuantity();
    EXPECT_EQ(mailbox->quantitySell, 1);
    mailbox->ConfirmQuantity();
    ASSERT_TRUE(mailbox->itemsToSend[0]);
    EXPECT_EQ(mailbox->itemsToSend[0]->Quantity(), 1);
    EXPECT_EQ(mailbox->sendCost, UiMailbox::MAIL_COST);
    EXPECT_TRUE(mailbox->buttonSentOn->ActiveSelf());

    // The attached item is not offered again, in either slot.
    mailbox->OpenPopupAttach(1);
    StepFrames(2);
    EXPECT_EQ(mailbox->attachParent->ChildCount(), 1);
    mailbox->RemoveAttachment(0);
    // No slot is filled any more, so the cost returns to 0 and the send button turns off again.
    EXPECT_EQ(mailbox->sendCost, 0);
    EXPECT_TRUE(mailbox->buttonSentOff->ActiveSelf());
}

// Lengths are limited in UTF-16 units, 30 for the subject and 500 for the body, while the text is
// stored as UTF-8. The face takes two units: after 29 letters it would reach 31 and is dropped
// whole, leaving 29, and after 28 it fits exactly at 30.
TEST_F(UiMailboxTest, SubjectAndBodyAreCutWithoutSplittingACharacter) {
    const std::string face = "\xF0\x9F\x98\x80";   // two UTF-16 units
    struct Case {
        bool subject;
        std::string typed;
        std::size_t units;
    };
    const Case cases[] = {
        {true, std::string(30, 'a') + "b", 30},
        {true, std::string(29, 'a') + face, 29},
        {true, std::string(28, 'a') + face, 30},
        {false, std::string(499, 'a') + face, 499},
        {false, std::string(501, 'a'), 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.units);
        const Ref<engine::InputField> field = c.subject ? mailbox->ifSubject : mailbox->ifContent;
        field->SetText(c.typed);
        EXPECT_EQ(engine::text::Utf16Length(field->text), c.units);
        // The length alone would not show a cut through the face's four bytes, so the text that is
        // left must also be valid UTF-8.
        EXPECT_TRUE(engine::text::IsValidUtf8(field->text));
    }
}

} // namespace
