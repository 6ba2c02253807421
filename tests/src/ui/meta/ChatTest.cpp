// The chat popup and the public chat box on the screens of a player at home, fed through game
// control's chat event as the server's lines arrive.
#include <gtest/gtest.h>

#include "../framework/ScreenManagerFixture.h"
#include "control/GameManager.h"
#include "data/DataManager.h"
#include "data/DataViewManager.h"
#include "engine/core/TextHelper.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "ui/framework/UiHeader.h"
#include "ui/framework/UiHome.h"
#include "ui/meta/ChatFriendsList.h"
#include "ui/meta/FriendListChatItem.h"
#include "ui/meta/ItemListChat.h"
#include "ui/meta/PublicChatBox.h"
#include "ui/meta/UiNotification.h"
#include "ui/meta/UiPlayerInfo.h"
#include "ui/meta/UiSocialChatPopUp.h"

namespace {

using engine::Ref;
using screentest::ScreenManagerTest;

// Builds one chat line the way the tests feed it. Without a receiver the line is public; with one
// it is private between the two names. The time is in seconds since 1970, and the default 0 stands
// for a line sent without a time, which the pool keeps as an empty date rather than as 1970.
N_Chat Line(std::string sender, std::string message, std::string receiver = "", std::int64_t ts = 0) {
    N_Chat chat;
    chat.sid = std::move(sender);
    chat.m = std::move(message);
    chat.rid = std::move(receiver);
    chat.ts = ts;
    chat.ain = "3";
    return chat;
}

// Builds a friend record already in the approved state, so a test varies just the name, the user
// id and the online flag. An online value of 1 gives a row in the online colour, 0 one in the
// offline colour.
N_Social Friend(std::string nickname, int id, int online) {
    N_Social social;
    social.nn = std::move(nickname);
    social.id = id;
    social.st = static_cast<int>(Enums::SOCIAL_STATUS::APPROVE);
    social.io = online;
    social.ain = "2";
    return social;
}

// Fills the pool exactly to its limit of 50 first, to show that nothing is dropped too early, then
// adds one more. After that index 0 holds m2 and index 49 holds m51, which is why the loop
// compares index i with i + 2.
TEST(ChatPoolDataTest, TheFiftyFirstMessageDropsTheFirstAndTheRestStayOldestFirst) {
    ChatPoolData data;
    for (int i = 1; i <= 50; ++i) data.Add(Line("P", "m" + std::to_string(i)), ChatType::Other);
    EXPECT_EQ(data.Count(), 50);
    EXPECT_EQ(data.chats.front().message, "m1");
    data.Add(Line("Me", "m51", "", 1767225600), ChatType::Self);
    EXPECT_EQ(data.Count(), 50);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(data.chats[static_cast<std::size_t>(i)].message, "m" + std::to_string(i + 2));
    EXPECT_EQ(data.chats.back().type, ChatType::Self);
    EXPECT_EQ(data.chats.back().dateChat, 1767225600);
    EXPECT_FALSE(data.chats.front().dateChat) << "a line sent without a time keeps none";
}

// Pins the two limits of ShownText. A line without "/color" is cut at 32 UTF-16 units, and one
// that contains it at 59. The mark is added as soon as the limit is reached, so 32 plain units
// lose nothing and still get "...".
TEST(PublicChatBoxRulesTest, LongLinesAreCutInUtf16UnitsNeverInsideACharacter) {
    // Written as bytes so that the source file's encoding cannot change the input. The two
    // characters tell apart the ways of counting: the emoji is 4 bytes but 2 units, the Han
    // character 3 bytes but 1 unit, so a cut by bytes or by whole characters would fail one of the
    // cases.
    const std::string emoji = "\xF0\x9F\x98\x80";   // two UTF-16 units
    const std::string han = "\xE4\xB8\xAD";          // one unit, three bytes
    const auto repeat = [](const std::string& s, int n) {
        std::string out;
        for (int i = 0; i < n; ++i) out += s;
        return out;
    };
    struct Case {
        const char* what;
        std::string line;
        std::string shown;
    };
    // The opening tag is 11 units and the closing one 8, so 21 letters make 11 + 21 + 8 = 40 and,
    // below, 41 letters make 60. At 40 units a plain line would already be cut. The 60-unit line
    // loses just its final ">" to the cut at 59.
    const std::string colored40 = "<color=red>" + repeat("a", 21) + "</color>";   // 40 units with "/color"
    const std::string colored60 = "<color=red>" + repeat("b", 41) + "</color>";
    // In the two cases about a cut inside an emoji, the limit falls between its halves. After 31
    // letters the emoji takes units 32 and 33, so a cut at 32 would keep half of it and 31 units
    // are left instead. In the tagged case 8 + 50 = 58 units come first, the emoji takes 59 and
    // 60, and 58 units are left.
    const Case cases[] = {
        {"31 plain units stay whole", repeat("a", 31), repeat("a", 31)},
        {"32 plain units get the mark", repeat("a", 32), repeat("a", 32) + "..."},
        {"40 plain units are cut at 32", repeat("a", 40), repeat("a", 32) + "..."},
        {"40 Han characters are cut at 32", repeat(han, 40), repeat(han, 32) + "..."},
        {"20 emoji are 40 units, cut at 16 of them", repeat(emoji, 20), repeat(emoji, 16) + "..."},
        {"a cut inside an emoji drops it", repeat("a", 31) + emoji + "z", repeat("a", 31) + "..."},
        {"a 40-unit line with /color shows whole", colored40, colored40},
        {"a colour-tagged line of 60 units is cut at 59", colored60, colored60.substr(0, 59) + "..."},
        {"a colour-tagged cut inside an emoji drops it", "</color>" + repeat("c", 50) + emoji + "zz",
         "</color>" + repeat("c", 50) + "..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PublicChatBox::ShownText(c.line), c.shown);
    }
}

// Puts a signed-in player on the home screen with the chat popup created but not yet open. "Ann"
// is the signed-in player in these tests: her lines are drawn on the player's own side, and a line
// with her as receiver is private to the player.
class ChatScreensTest : public ScreenManagerTest {
protected:
    void OnEngineStarted() override {
        ScreenManagerTest::OnEngineStarted();
        SignIn(100, 10, 5);
        OpenHome();
        chat = ui->GetSocialChatPopUp();
        game = GameManager::Instance();
        ASSERT_TRUE(chat && chat->inited);
        // The popup has its 50 rows before it is first opened. The tests rely on that number: the
        // 51st line finds no free row and has to reuse one.
        ASSERT_EQ(chat->chatPool.size(), 50u);
    }

    // Raises game control's event directly, so no server or connection is needed. The second
    // argument is 2 for Ann's own lines and 1 for those of others. Listeners have run when this
    // returns, so the toast and the home box can be checked without stepping a frame.
    void Receive(const N_Chat& line) { game->onChatReceived.Invoke(line, line.Sender() == "Ann" ? 2 : 1); }

    void OpenChat() {
        ui->ShowPopup(UIManager::Popup::SocialChat);
        ASSERT_TRUE(StepUntil([this] { return chat->IsShown(); }));
        StepFrames(2);
    }

    /// The friend sync's answer, as game control hands it on after the data views took it.
    void AnswerSync(std::vector<N_Social> friends) {
        DataViewManager::Instance()->RefreshSocial(&friends, [](const std::optional<SocialResult>&) {});
        // Somebody must be waiting for the sync by now. The tests here call ActivatePrivateChat
        // before AnswerSync for that reason; the finish handler then builds the rows from the
        // friends stored just above.
        ASSERT_TRUE(game->onSyncSocialFinished);
        game->onSyncSocialFinished(std::nullopt);
        StepFrames(1);
    }

    /// The messages of the active rows, top to bottom.
    std::vector<std::string> ShownMessages() const {
        // Reads the rows in child order, which is their order on screen because a reused row moves
        // to the end of the list. Unused rows stay in the list as inactive children, so they have
        // to be skipped.
        std::vector<std::string> out;
        const engine::Transform& list = chat->publicChatContainer->GetTransform();
        for (int i = 0; i < list.ChildCount(); ++i) {
            const Ref<ItemListChat> row = list.GetChild(i)->GetGameObject().GetComponent<ItemListChat>();
            if (!row || !row->GetGameObject().ActiveSelf()) continue;
            const bool self = row->type == ChatType::Self;
            out.push_back((self ? row->msgSelfLabel : row->msgOtherLabel)->text);
        }
        return out;
    }

    // Looks a row up by user id, not by position. The result is empty for a friend who is no
    // longer in the list, even though the hidden row object still exists.
    Ref<FriendListChatItem> Row(int userId) const { return chat->GetChatFriendList()->RowOf(userId); }

    Ref<UiSocialChatPopUp> chat;
    Ref<GameManager> game;
};

TEST_F(ChatScreensTest, FiftyOneLinesReuseTheTopRowAndReopeningShowsEachLineWithItsOwnTime) {
    // A fixed offset keeps the expected time labels the same on a machine in any time zone.
    Calendar().SetOffsetMinutes(7 * 60);
    OpenChat();
    const std::int64_t base = 1767225600;   // 2026-01-01 00:00 UTC, 07:00 local
    // Odd lines come from Bob and even ones from Ann, one minute apart. So m51 is Bob's at 07:51
    // local time and m50 is Ann's at 07:50, which the checks on the last two rows use.
    for (int i = 1; i <= 51; ++i) Receive(Line(i % 2 ? "Bob" : "Ann", "m" + std::to_string(i), "", base + 60 * i));
    StepFrames(1);
    std::vector<std::string> expected;
    for (int i = 2; i <= 51; ++i) expected.push_back("m" + std::to_string(i));
    EXPECT_EQ(ShownMessages(), expected) << "the 51st line takes the top row to the bottom";

    // Another conversation and back: every stored line again, each with its own time, the
    // player's on their side with the player's own time label.
    chat->ActivatePrivateChat(0);
    // No friend has the id 0, so this conversation has no lines. The empty list proves that the
    // rows were really cleared, and that the next check sees them drawn again from the stored
    // lines.
    EXPECT_TRUE(ShownMessages().empty());
    chat->ActivatePublicChat();
    EXPECT_EQ(ShownMessages(), expected);
    const engine::Transform& list = chat->publicChatContainer->GetTransform();
    const Ref<ItemListChat> last = list.GetChild(list.ChildCount() - 1)->GetGameObject().GetComponent<ItemListChat>();
    EXPECT_EQ(last->type, ChatType::Other);
    EXPECT_EQ(last->dateLabelOther->text, "07:51 am");
    EXPECT_EQ(last->dateLabelPlayer->text, "");
    const Ref<ItemListChat> before = list.GetChild(list.ChildCount() - 2)->GetGameObject().GetComponent<ItemListChat>();
    EXPECT_EQ(before->type, ChatType::Self);
    EXPECT_TRUE(before->selfContainer->ActiveSelf());
    EXPECT_FALSE(before->otherContainer->ActiveSelf());
    EXPECT_EQ(before->dateLabelPlayer->text, "07:50 am");

    // A line the server sent without a time shows none.
    Receive(Line("Bob", "untimed"));
    const Ref<ItemListChat> untimed = list.GetChild(list.ChildCount() - 1)->GetGameObject().GetComponent<ItemListChat>();
    EXPECT_EQ(untimed->msgOtherLabel->text, "untimed");
    EXPECT_EQ(untimed->dateLabelOther->text, "");
}

TEST_F(ChatScreensTest, NamesAndLinesShowAsTypedAndOnlyPlayersOpenAProfile) {
    OpenChat();
    Receive(Line("<color=red>x</color>", "<b>hi</b>"));
    Receive(Line("SYSTEM", "Maintenance"));
    StepFrames(1);
    const engine::Transform& list = chat->publicChatContainer->GetTransform();
    const Ref<ItemListChat> player = list.GetChild(list.ChildCount() - 2)->GetGameObject().GetComponent<ItemListChat>();
    EXPECT_EQ(player->nameOtherLabel->VisibleText(), "<color=red>x</color>");
    EXPECT_EQ(player->msgOtherLabel->VisibleText(), "<b>hi</b>");

    const Ref<ItemListChat> system = list.GetChild(list.ChildCount() - 1)->GetGameObject().GetComponent<ItemListChat>();
    // SYSTEM has to be clicked before the player: the flag stays set once a profile was asked for,
    // so in the other order this check could not tell the two clicks apart.
    system->ClickInspectPlayer();
    EXPECT_FALSE(game->isPlayerInfo) << "SYSTEM never opens a profile";
    player->ClickInspectPlayer();
    EXPECT_TRUE(game->isPlayerInfo);
    ASSERT_TRUE(ui->GetUIPlayerInfo()->dimmerBack);
    EXPECT_NEAR(ui->GetUIPlayerInfo()->dimmerBack->color.a, 100.0f / 255.0f, 1e-4f) << "the chat's profile opens over a dark dimmer";
}

// One continuous story, in which each step needs the state left by the one before: lines while the
// chat is closed, the first sync, unread counts, a change of conversation and at last a shorter
// friend list.
TEST_F(ChatScreensTest, PrivateLinesCountUnreadUntilChosenAndAFirstNameWhileClosedRaisesTheToast) {
    const Ref<UiNotification> toast = ui->GetHeaderUI()->GetUiNotificationBar();
    ASSERT_TRUE(toast);

    // Closed: the first line from a new name tells the header; a second from that name does not.
    Receive(Line("Dan", "psst", "Ann"));
    EXPECT_TRUE(toast->isHaveMessage);
    // Cleared by hand, so that the flag can be true again only if the second line raised it.
    toast->isHaveMessage = false;
    Receive(Line("Dan", "again", "Ann"));
    EXPECT_FALSE(toast->isHaveMessage);

    // Opened on Carl while the column has no rows: the sync's rows choose Carl, not the first.
    OpenChat();
    chat->ActivatePrivateChat(10);
    EXPECT_FALSE(chat->isInPublicChat);
    // Carl is second and offline on purpose. If the column fell back to its first row, or to the
    // first friend online, Bob would be chosen and the checks below would fail.
    AnswerSync({Friend("Bob", 9, 1), Friend("Carl", 10, 0), Friend("Dan", 11, 1)});
    ASSERT_TRUE(Row(10));
    EXPECT_TRUE(Row(10)->IsSelected());
    EXPECT_FALSE(Row(9)->IsSelected());
    EXPECT_EQ(chat->lastRenderedData->friendName, "Carl");
    EXPECT_EQ(chat->chatWithName->text, "Carl");
    EXPECT_TRUE(chat->messageInput->interactable);
    EXPECT_EQ(Row(10)->status->text, DataManager::Instance()->GetLabel("lbl_offline"));
    EXPECT_EQ(Row(10)->status->color, ui->OfflineColor());
    EXPECT_EQ(Row(9)->status->color, ui->OnlineColor());

    // Lines from friends not shown count on their rows; Carl's own line is drawn instead.
    Receive(Line("Bob", "one", "Ann"));
    Receive(Line("Bob", "two", "Ann"));
    Receive(Line("Carl", "hello", "Ann"));
    // The player's own line is filed under its receiver, so it joins Carl's conversation after his
    // "hello" and raises no unread count.
    Receive(Line("Ann", "hi Carl", "Carl"));
    StepFrames(1);
    EXPECT_EQ(Row(9)->unreadMsgCount, 2);
    EXPECT_EQ(Row(9)->unreadMsg->text, "2");
    EXPECT_TRUE(Row(9)->unreadContainer->ActiveSelf());
    EXPECT_EQ(Row(10)->unreadMsgCount, 0);
    EXPECT_EQ(Row(11)->unreadMsgCount, 0) << "Dan's lines from before his row existed do not count";
    EXPECT_EQ(ShownMessages(), (std::vector<std::string>{"hello", "hi Carl"}));

    // Choosing Bob clears his count and draws his conversation.
    ASSERT_TRUE(Ui().Click(Row(9)->GameObjectRef()));
    EXPECT_EQ(Row(9)->unreadMsgCount, 0);
    EXPECT_FALSE(Row(9)->unreadContainer->ActiveSelf());
    EXPECT_FALSE(Row(10)->IsSelected());
    EXPECT_EQ(ShownMessages(), (std::vector<std::string>{"one", "two"}));

    // A friend's online change, then a shrunken list: the rows past it hide.
    chat->GetChatFriendList()->RefreshStatusOnline({Friend("Carl", 10, 1)});
    EXPECT_TRUE(Row(10)->isOnline);
    chat->ActivatePrivateChat(0);
    AnswerSync({Friend("Bob", 9, 1)});
    EXPECT_FALSE(Row(10));
    // Rows are kept for reuse, not destroyed. After a sync with one friend the list still has its
    // third entry, which is just inactive.
    EXPECT_FALSE(chat->GetChatFriendList()->friendList[2]->GetGameObject().ActiveSelf());
}

TEST_F(ChatScreensTest, TheTogglesSwitchTheChatAlsoWhenSetFromCode) {
    OpenChat();
    EXPECT_TRUE(chat->isInPublicChat);
    EXPECT_FALSE(chat->GetChatFriendList()->GetGameObject().ActiveSelf());
    // Writing the field calls no listener at once, unlike the click further down, so the test has
    // to step frames before it looks at the result.
    chat->privateChatToggle->isOn = true;   // a direct write, noticed in the next frame
    StepFrames(2);
    EXPECT_FALSE(chat->isInPublicChat);
    EXPECT_TRUE(chat->GetChatFriendList()->GetGameObject().ActiveSelf());
    EXPECT_FALSE(chat->publicChatToggle->isOn);
    EXPECT_EQ(chat->chatViewRectTrans->GetOffsetMin().x, UiSocialChatPopUp::PRIVATE_VIEW_LEFT);
    EXPECT_EQ(chat->chatWithName->text, chat->labelFriend) << "no friend chosen yet";
    EXPECT_FALSE(chat->messageInput->interactable);

    ASSERT_TRUE(Ui().Click(chat->publicChatToggle->GameObjectRef()));
    EXPECT_TRUE(chat->isInPublicChat);
    EXPECT_FALSE(chat->privateChatToggle->isOn);
    EXPECT_FALSE(chat->GetChatFriendList()->GetGameObject().ActiveSelf());
    EXPECT_EQ(chat->chatViewRectTrans->GetOffsetMin().x, 0.0f);
    EXPECT_TRUE(chat->messageInput->interactable);
}

TEST_F(ChatScreensTest, TheHomeBoxShowsTheFiveNewestLinesInTheColourOfSenderAndReceiver) {
    const Ref<PublicChatBox> box = ui->home->GetGameObject().GetComponentInChildren<PublicChatBox>();
    ASSERT_TRUE(box) << "home holds the public chat box";
    ASSERT_EQ(box->chatsView.size(), 6u);
    struct Case {
        N_Chat line;
        engine::Color color;
    };
    // Six lines for five visible places, so the first one is pushed out. The colour follows both
    // names: public lines share one colour, even the player's own, private lines have one for sent
    // and one for received, and a private line between two others falls back to white.
    const Case cases[] = {
        {Line("Ann", "to all"), box->otherPlayerPublicChatColor},
        {Line("Bob", "to all too"), box->otherPlayerPublicChatColor},
        {Line("Ann", "to Bob", "Bob"), box->playerChatColor},
        {Line("Bob", "to Ann", "Ann"), box->otherPlayerWispherChatColor},
        {Line("Bob", "to Carl", "Carl"), engine::Color::White()},
        {Line("<color=red>x</color>", "<b>hi</b>"), box->otherPlayerPublicChatColor},
    };
    EXPECT_FALSE(box->fullChatContainer->ActiveSelf());
    for (const Case& c : cases) Receive(c.line);
    EXPECT_TRUE(box->fullChatContainer->ActiveSelf());
    // Lines 5 down to 1 hold the five newest; line 0 is never written.
    for (int i = 1; i <= 5; ++i) {
        SCOPED_TRACE(i);
        // The newest line sits in the last place, so after six lines place i shows cases[i], from
        // "to all too" at 1 to the tagged line at 5.
        const Case& c = cases[i];
        EXPECT_EQ(box->chatsView[static_cast<std::size_t>(i)]->text, "[" + c.line.Sender() + "]: " + c.line.Message());
        EXPECT_EQ(box->chatsView[static_cast<std::size_t>(i)]->color, c.color);
    }
    EXPECT_FALSE(box->chatsView[0]->GetGameObject().ActiveSelf());
    EXPECT_EQ(box->chatsView[5]->VisibleText(), "[<color=red>x</color>]: <b>hi</b>");

    // A line without text takes the newest slot empty: nothing is redrawn until it moves up.
    Receive(Line("Bob", ""));
    EXPECT_EQ(box->chatsView[5]->text, "[<color=red>x</color>]: <b>hi</b>");
    // The redraw runs from the newest place downwards and ends at the first empty one. Place 5
    // gets "next", place 4 is now the empty line, so the label there keeps the text it had before,
    // although the stored lines have moved up twice.
    Receive(Line("Bob", "next"));
    EXPECT_EQ(box->chatsView[5]->text, "[Bob]: next");
    EXPECT_EQ(box->chatsView[4]->text, "[Bob]: to Carl") << "the redraw stopped at the empty slot";
}

} // namespace
