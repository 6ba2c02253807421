// The chat driven headless against the devserver's chat relay: a player at home and a second
// session of another player, whose nickname carries markup.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "../../control/LoginRoadFixture.h"
#include "data/DataViewManager.h"
#include "engine/core/DateTimeFormat.h"
#include "engine/core/TextHelper.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tools/devserver/ChatRelay.h"
#include "ui/framework/UiHome.h"
#include "ui/meta/ChatFriendsList.h"
#include "ui/meta/FriendListChatItem.h"
#include "ui/meta/ItemListChat.h"
#include "ui/meta/PublicChatBox.h"
#include "ui/meta/UiSocialChatPopUp.h"

namespace {

using engine::Ref;
using engine::realtime::EventType;
using engine::realtime::ParamObject;

constexpr const char* MARKED = "<color=red>x</color>";

class ChatRoadNetTest : public logintest::LoginRoadFixture {
protected:
    /// The demo player at home with the relay in place, the friends Bob (9) and the marked
    /// player (10), and the marked player's own session logged in as "u-x".
    void ReachHomeWithAFriendOnline() {
        newsAfterLogin = false;
        StartGame();
        LoadDemoScript();
        relay = std::make_unique<devserver::ChatRelay>(server);
        relay->SetClock([] { return std::int64_t{1767225600}; });
        server.On("ss", 1, [](const devserver::Request&, devserver::Reply& reply) {
            const nlohmann::json friends = {{"c",
                                             {{{"nn", "Bob"}, {"id", 9}, {"st", 2}, {"io", 1}, {"ain", "3"}},
                                              {{"nn", MARKED}, {"id", 10}, {"st", 2}, {"io", 1}, {"ain", "4"}}}}};
            reply.Answer(ParamObject().PutInt("c", 1).PutInt("s", 1).PutUtfString("j", friends.dump()));
        });
        ReachHomeOnTheLoadedScript();
        ASSERT_FALSE(server.Logins().empty());
        relay->SetNickname(server.Logins().front().userName, "Demo");
        relay->SetNickname("u-x", MARKED);
        other = &NewClient();
        ConnectAndLogin(*other, "u-x");
        chat = ui->GetSocialChatPopUp();
        ASSERT_TRUE(chat);
    }

    /// The other session sends a line as a client would, with a sender of its own choosing.
    void OtherSends(int command, const std::string& receiver, const std::string& message) {
        engine::realtime::ExtensionRequest request;
        request.cmd = "ch";
        request.params.PutInt("c", command);
        request.params.PutUtfString("j", nlohmann::json{{"sid", "Bob"}, {"rid", receiver}, {"m", message}, {"ain", "4"}}.dump());
        ASSERT_TRUE(other->client->Send(request));
    }

    /// The lines the other session was sent, as JSON records.
    std::vector<nlohmann::json> OtherReceived() const {
        std::vector<nlohmann::json> out;
        for (const auto& e : other->Of(EventType::EXTENSION_RESPONSE))
            if (e.cmd == "ch" && e.params.GetInt("c") != 3) out.push_back(nlohmann::json::parse(e.params.GetUtfString("j")));
        return out;
    }

    /// Frames until `done`, the other session's events processed too.
    template <class F>
    bool Until(F done, int limit = 600) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }

    Ref<ItemListChat> LastRow() const {
        const engine::Transform& list = chat->publicChatContainer->GetTransform();
        for (int i = list.ChildCount() - 1; i >= 0; --i) {
            const Ref<ItemListChat> row = list.GetChild(i)->GetGameObject().GetComponent<ItemListChat>();
            if (row && row->GetGameObject().ActiveSelf()) return row;
        }
        return {};
    }

    std::unique_ptr<devserver::ChatRelay> relay;
    devserver::testing::ClientProbe* other = nullptr;
    Ref<UiSocialChatPopUp> chat;
};

TEST_F(ChatRoadNetTest, APublicLineFromASecondSessionShowsTheSenderTheServerSetAsTyped) {
    ReachHomeWithAFriendOnline();
    ui->ShowPopup(UIManager::Popup::SocialChat);
    ASSERT_TRUE(Until([&] { return chat->IsShown(); }));

    OtherSends(0, "", "hello all");
    ASSERT_TRUE(Until([&] { return LastRow() && LastRow()->msgOtherLabel->text == "hello all"; }));
    const Ref<ItemListChat> row = LastRow();
    EXPECT_EQ(row->type, ChatType::Other);
    EXPECT_EQ(row->nameOtherLabel->VisibleText(), MARKED) << "the server's sender, not the one the client wrote";
    EXPECT_EQ(row->dateLabelOther->text, engine::text::ToLower(engine::text::FormatLocalDateTime(1767225600000, "hh:mm tt", "en")));
    const Ref<PublicChatBox> box = ui->home->GetGameObject().GetComponentInChildren<PublicChatBox>(true);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->chatsView[5]->VisibleText(), std::string("[") + MARKED + "]: hello all");

    // The player's own line goes to the other session with the player's nickname.
    chat->messageInput->SetText("hi there");
    ASSERT_TRUE(Ui().Click(chat->sendBtn->GameObjectRef()));
    ASSERT_TRUE(Until([&] { return OtherReceived().size() == 2; }));
    EXPECT_EQ(OtherReceived()[1]["sid"], "Demo");
    EXPECT_EQ(OtherReceived()[1]["m"], "hi there");
    ASSERT_TRUE(Until([&] { return LastRow()->type == ChatType::Self; })) << "the own line comes back from the server";
    EXPECT_EQ(LastRow()->msgSelfLabel->text, "hi there");
    EXPECT_EQ(chat->messageInput->text, "");
    KeepScreenshot("i42-chat-public.png");
    chat->Hide();
    StepFrames(3);
    KeepScreenshot("i42-chat-home-box.png");
}

TEST_F(ChatRoadNetTest, APrivateChatOpenedFromARowReachesThatFriendOnTheFirstOpening) {
    ReachHomeWithAFriendOnline();
    // As the social screen's message action does: the popup, then the friend 0.1 s later.
    ui->ShowPopup(UIManager::Popup::SocialChat);
    Step(0.1);
    ASSERT_TRUE(chat->IsShown());
    chat->ActivatePrivateChat(10);
    ASSERT_TRUE(Until([&] { return chat->GetChatFriendList()->friendList.size() == 2; }));
    StepFrames(2);
    EXPECT_EQ(chat->chatWithName->VisibleText(), MARKED);

    chat->messageInput->SetText("just for you");
    chat->ClickSend();
    ASSERT_TRUE(Until([&] { return !OtherReceived().empty(); }));
    EXPECT_EQ(OtherReceived()[0]["rid"], MARKED);
    EXPECT_EQ(OtherReceived()[0]["sid"], "Demo");
    ASSERT_TRUE(Until([&] { return LastRow() && LastRow()->msgSelfLabel->text == "just for you"; }));

    // The friend answers: drawn in the open conversation, no unread count there; Bob's row
    // counts a line of his own.
    OtherSends(1, "Demo", "got it");
    ASSERT_TRUE(Until([&] { return LastRow()->type == ChatType::Other; }));
    EXPECT_EQ(LastRow()->msgOtherLabel->text, "got it");
    const Ref<FriendListChatItem> marked = chat->GetChatFriendList()->RowOf(10);
    ASSERT_TRUE(marked);
    EXPECT_EQ(marked->unreadMsgCount, 0);
    EXPECT_EQ(marked->playerName->VisibleText(), MARKED);
    StepFrames(3);
    KeepScreenshot("i42-chat-private.png");
}

} // namespace
