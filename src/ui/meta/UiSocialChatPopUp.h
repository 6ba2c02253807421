#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "data/N_Social.h"
#include "engine/core/Action.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "ui/framework/ScreenVisibility.h"
#include "ui/meta/Chat.h"

namespace engine {
class Button;
class GameObject;
class InputField;
class RectTransform;
class Scrollbar;
class Text;
class Toggle;
} // namespace engine
class ChatFriendsList;
class ItemListChat;

/// The chat popup: the public chat of all players and private chats with friends. It keeps the
/// last 50 messages of every conversation for the app run (also while closed), draws them in a
/// pool of 50 rows, lists the friends beside a private chat with their online states and unread
/// counts, sends through game control and opens a sender's profile. Built once by the screen
/// manager, which calls `Init` after loading it.
class UiSocialChatPopUp : public engine::Component {
public:
    static constexpr int MAX_CHAT_LIST = ChatPoolData::MAX_CHAT_LIST;
    /// The message view's left inset beside the friend column.
    static constexpr float PRIVATE_VIEW_LEFT = 242.86f;

    engine::OptRef<engine::Button> closeBtn, sendBtn;
    engine::OptRef<engine::InputField> messageInput;
    engine::OptRef<engine::Toggle> publicChatToggle, privateChatToggle;
    engine::OptRef<engine::GameObject> publicToggleOn, privateToggleOn;
    engine::OptRef<engine::Text> chatWithName;
    engine::OptRef<engine::RectTransform> chatViewRectTrans, publicChatContainer;
    engine::OptRef<ItemListChat> itemListChatPrefab;
    engine::OptRef<engine::Scrollbar> scroll;
    engine::OptRef<ChatFriendsList> chatFriendsList;

    std::vector<engine::Ref<ItemListChat>> chatPool;
    std::shared_ptr<ChatPoolData> publicChatData = std::make_shared<ChatPoolData>();
    std::vector<std::shared_ptr<ChatPoolData>> friendsChats;
    std::shared_ptr<ChatPoolData> lastRenderedData = publicChatData;
    std::shared_ptr<ChatPoolData> lastSelectedPrivateChat;
    bool isInPublicChat = true;
    std::string labelFriend;
    bool inited = false;
    /// Raised with a private message the player sends (the screen manager relays it to the
    /// public chat box).
    engine::Event<const N_Chat&> onSendPrivateChat;

    /// Once, after the screen manager loaded the popup: rows, the chat event, the public chat.
    void Init();
    void Awake() override;
    void Update() override;
    void Show();
    void Hide();
    bool IsShown() const { return IsScreenShown(*this); }
    void ClickCloseBtn();

    void ActivatePublicChat();
    /// Opens the private chat with the friend of that user id (0: the friend chosen before);
    /// screens call it 0.1 s after they open the popup.
    void ActivatePrivateChat(int userId);
    void ClickPublicChat(bool selected);
    void ClickPrivateChat(bool selected);
    void SetChatSize(bool isPublic);
    engine::Ref<ChatFriendsList> GetChatFriendList() const { return chatFriendsList; }
    void OnSelectedFriend(std::string nickname);
    /// The conversation with that friend, made on first use (the header's toast tells of it
    /// while the popup is closed).
    std::shared_ptr<ChatPoolData> GetFriendChatData(const std::string& nickname);

    /// A chat line from game control: kind 2 the player's own, 1 another player's.
    void GotChat(const N_Chat& chat, int kind);
    void ClickSend();
    void RecycleChat(const N_Chat& chat, int kind);
    void ReRenderAll(const ChatPoolData& data);

private:
    void ClearView();
    void SetInputEnabled(bool enabled);
    void SetTitle(std::string title);
    void ResetScroll();
    void SetToggleImages(bool isPublic);
    void SetToggles(bool isPublic);
    void SetBackToHide();
    /// True while this popup switches its own toggles: their handlers then only follow the state.
    bool switching = false;
    bool wired = false;
    /// The scrollbar goes to the newest line once more after the next layout.
    bool scrollPending = false;
};
ENGINE_FIELDS(UiSocialChatPopUp, closeBtn, sendBtn, messageInput, publicChatToggle, privateChatToggle, publicToggleOn,
              privateToggleOn, chatWithName, chatViewRectTrans, publicChatContainer, itemListChatPrefab, scroll,
              chatFriendsList)
ENGINE_METHODS(UiSocialChatPopUp, Show, Hide, ClickCloseBtn, ClickSend, ActivatePublicChat)
