/*
 * Shows the public chat and the private chats through one fixed pool of rows. GotChat files a
 * message in the public history or in a friend's own history first, then draws it through
 * RecycleChat if that chat is on view; a change of chat redraws the rows from a history with
 * ReRenderAll. lastRenderedData is the history rendered last and also decides where ClickSend
 * sends. isInPublicChat follows the two toggles, and switching marks toggle changes the code makes
 * itself. Init has to run before rows can appear, because it makes the pool and subscribes to
 * incoming chat.
 */
#include "ui/meta/UiSocialChatPopUp.h"

#include <algorithm>

#include "control/ControlMessages.h"
#include "control/GameManager.h"
#include "data/UserDataManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/device/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "ui/framework/ScreenActions.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UiHeader.h"
#include "ui/meta/ChatFriendsList.h"
#include "ui/meta/FriendListChatItem.h"
#include "ui/meta/ItemListChat.h"
#include "ui/meta/UiNotification.h"

namespace {

void SetShown(const engine::OptRef<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// Values other than Self, unknown ones included, count as Other, so a stray number cannot become
// an undefined ChatType.
ChatType KindToType(int kind) { return kind == static_cast<int>(ChatType::Self) ? ChatType::Self : ChatType::Other; }

} // namespace

void UiSocialChatPopUp::Init() {
    if (inited) return;
    inited = true;
    // A logout lets `Init` run again: each subscription is made once.
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) {
        onSendPrivateChat.Remove(*ui, &UIManager::OnSendPrivateChatHandler);
        onSendPrivateChat.Add(*ui, &UIManager::OnSendPrivateChatHandler);
    }
    if (chatFriendsList) chatFriendsList->onFriendSelected = engine::Action<std::string>(*this, &UiSocialChatPopUp::OnSelectedFriend);
    // The pool is built while it is empty, so a second run of Init reuses the rows. They start
    // inactive, and inactive is how RecycleChat recognises a free row.
    if (itemListChatPrefab && publicChatContainer && chatPool.empty()) {
        const engine::Ref<engine::Transform> parent(publicChatContainer->GetTransform());
        for (int i = 0; i < MAX_CHAT_LIST; ++i) {
            const engine::Ref<ItemListChat> row = engine::Instantiate(*itemListChatPrefab, parent);
            // A failed copy ends the loop with a shorter pool; the code that draws goes by
            // chatPool.size(), not by MAX_CHAT_LIST.
            if (!row) break;
            row->GetGameObject().SetActive(false);
            chatPool.push_back(row);
        }
    }
    if (const engine::Ref<GameManager> game = GameManager::Instance()) {
        game->onChatReceived.Remove(*this, &UiSocialChatPopUp::GotChat);
        game->onChatReceived.Add(*this, &UiSocialChatPopUp::GotChat);
    }
    ActivatePublicChat();
}

// Connects the widgets once. The flag is separate from inited, so a repeated Init does not add
// these listeners again. labelFriend is fetched here because ActivatePrivateChat uses it as the
// title while no friend is chosen.
void UiSocialChatPopUp::Awake() {
    if (wired) return;
    wired = true;
    if (closeBtn) closeBtn->onClick.Add(*this, &UiSocialChatPopUp::ClickCloseBtn);
    labelFriend = ControlLabel("lbl_friendlist");
    if (publicChatToggle) publicChatToggle->onValueChanged.Add(*this, &UiSocialChatPopUp::ClickPublicChat);
    if (privateChatToggle) privateChatToggle->onValueChanged.Add(*this, &UiSocialChatPopUp::ClickPrivateChat);
    if (sendBtn) sendBtn->onClick.Add(*this, &UiSocialChatPopUp::ClickSend);
}

void UiSocialChatPopUp::Update() {
    // Rows added last frame have been laid out now: the view goes to the newest line again.
    if (scrollPending) {
        scrollPending = false;
        if (scroll) scroll->SetValue(0.0f);
    }
    engine::Engine* engine = engine::Engine::Current();
    // Releasing Return takes the same path as the send button, including its sound and the check
    // for empty text.
    if (engine && engine->GetInput().GetKeyUp(engine::KeyCode::RETURN)) ClickSend();
}

// The screen is marked as shown first, since SetBackToHide does nothing while it is hidden.
// Opening starts on the public chat, and the redraw there brings in messages that were stored
// while the popup was closed, which RecycleChat does not draw.
void UiSocialChatPopUp::Show() {
    SetScreenShown(*this, true);
    SetTitle(ControlLabel("lbl_all"));
    ActivatePublicChat();
    SetBackToHide();
}

void UiSocialChatPopUp::Hide() {
    SetScreenShown(*this, false);
    // Without this the device back button would keep calling Hide on a popup that is already
    // closed.
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) ui->SetBackButtonDevice(engine::Action<>(*ui, &UIManager::CheckBackOnHome));
}

void UiSocialChatPopUp::ClickCloseBtn() {
    PlayScreenSound(SFX::back_button);
    Hide();
}

// Redraws the public history and makes it the target for sending. The toggles are set through
// SetToggles, whose switching flag keeps their callbacks from starting this method again.
void UiSocialChatPopUp::ActivatePublicChat() {
    SetToggleImages(true);
    if (chatFriendsList) chatFriendsList->Hide();
    ReRenderAll(*publicChatData);
    SetChatSize(true);
    lastRenderedData = publicChatData;
    SetInputEnabled(true);
    SetTitle(ControlLabel("lbl_all"));
    if (chatWithName) {
        const engine::Ref<engine::RectTransform> title = chatWithName->GetGameObject().GetComponent<engine::RectTransform>();
        if (title) {
            title->SetOffsetMin({0.0f, 0.0f});
            title->SetOffsetMax({0.0f, 0.0f});
        }
    }
    SetToggles(true);
    SetBackToHide();
}

// The user id goes to the friend list alone; the toggles pass 0. A friend chosen earlier is
// restored with history and title. Without one the view is emptied and the input locked, because
// there is nobody to write to yet.
void UiSocialChatPopUp::ActivatePrivateChat(int userId) {
    SetChatSize(false);
    if (chatFriendsList) chatFriendsList->Show(userId);
    if (lastSelectedPrivateChat) {
        lastRenderedData = lastSelectedPrivateChat;
        ReRenderAll(*lastSelectedPrivateChat);
        SetTitle(lastSelectedPrivateChat->friendName);
        SetInputEnabled(true);
    } else {
        ClearView();
        SetInputEnabled(false);
        SetTitle(labelFriend);
    }
    SetToggleImages(false);
    SetToggles(false);
    SetBackToHide();
}

// Turning this toggle off opens the private chat, so either toggle can start the change. While
// switching is set, the change comes from SetToggles: the flag and the image are updated, but no
// sound plays and no chat is opened.
void UiSocialChatPopUp::ClickPublicChat(bool selected) {
    if (selected) SetToggleImages(true);
    isInPublicChat = selected;
    if (!switching) {
        PlayScreenSound(SFX::button);
        if (selected) ActivatePublicChat();
        else ActivatePrivateChat(0);
    }
    SetBackToHide();
}

void UiSocialChatPopUp::ClickPrivateChat(bool selected) {
    isInPublicChat = !selected;
    if (!switching) {
        PlayScreenSound(SFX::button);
        if (selected) ActivatePrivateChat(0);
        else ActivatePublicChat();
    }
    SetBackToHide();
}

void UiSocialChatPopUp::SetChatSize(bool isPublic) {
    if (!chatViewRectTrans) return;
    chatViewRectTrans->anchorMin = {0.0f, 0.0f};
    chatViewRectTrans->anchorMax = {1.0f, 1.0f};
    chatViewRectTrans->SetOffsetMax({0.0f, 0.0f});
    // The public view fills its parent. The private view starts PRIVATE_VIEW_LEFT in from the left
    // edge, which leaves that strip to the friend list.
    chatViewRectTrans->SetOffsetMin({isPublic ? 0.0f : PRIVATE_VIEW_LEFT, 0.0f});
}

// Called by the friend list through the action bound in Init. Both pointers share the stored
// history, so messages added later by GotChat are there at the next redraw, and ClickSend now
// writes to this friend.
void UiSocialChatPopUp::OnSelectedFriend(std::string nickname) {
    const std::shared_ptr<ChatPoolData> data = GetFriendChatData(nickname);
    lastRenderedData = data;
    lastSelectedPrivateChat = data;
    SetTitle(std::move(nickname));
    SetInputEnabled(true);
    ReRenderAll(*data);
}

// Finds the history by exact nickname or creates an empty one, so the result is not null.
// Histories are held by shared pointer and stay valid for lastRenderedData and
// lastSelectedPrivateChat when the vector grows. Creating one while the popup is hidden also marks
// the header's notification bar.
std::shared_ptr<ChatPoolData> UiSocialChatPopUp::GetFriendChatData(const std::string& nickname) {
    const auto found = std::find_if(friendsChats.begin(), friendsChats.end(),
                                    [&](const std::shared_ptr<ChatPoolData>& c) { return c->friendName == nickname; });
    if (found != friendsChats.end()) return *found;
    auto data = std::make_shared<ChatPoolData>();
    data->type = Enums::CHAT_COMMAND::PRIVATE;
    data->friendName = nickname;
    friendsChats.push_back(data);
    if (!IsShown()) {
        const engine::Ref<UIManager> ui = UIManager::Instance();
        const engine::Ref<UiHeader> header = ui ? ui->GetHeaderUI() : engine::Ref<UiHeader>();
        if (header) {
            if (const engine::Ref<UiNotification> bar = header->GetUiNotificationBar()) bar->SetHaveMessage();
        }
    }
    return data;
}

void UiSocialChatPopUp::GotChat(const N_Chat& chat, int kind) {
    const ChatType type = KindToType(kind);
    // An empty receiver marks a public message. It is stored whichever chat is on view and drawn
    // only if that is the public one.
    if (chat.Receiver().empty()) {
        publicChatData->Add(chat, type);
        if (isInPublicChat) RecycleChat(chat, kind);
    } else {
        const engine::Ref<UserDataManager> users = UserDataManager::Instance();
        const bool toMe = users && chat.Receiver() == users->Nickname();
        // A private chat is filed under the other party. If the player is Fox, a message from Owl
        // to Fox and one from Fox to Owl both go to the history of Owl.
        const std::string friendName = toMe ? chat.Sender() : chat.Receiver();
        GetFriendChatData(friendName)->Add(chat, type);
        const engine::Ref<FriendListChatItem> chosen =
            chatFriendsList ? engine::Ref<FriendListChatItem>(chatFriendsList->lastSelectedItem) : engine::Ref<FriendListChatItem>();
        // The line is drawn if the private side is open and its selected friend is this one;
        // otherwise it waits in the history for the next redraw.
        if (!isInPublicChat && chosen && chosen->Nickname() == friendName) RecycleChat(chat, kind);
        if (chatFriendsList) {
            for (const engine::Ref<FriendListChatItem>& row : chatFriendsList->RowsNamed(friendName))
                if (!row->IsSelected()) row->AddUnread();
        }
    }
    ResetScroll();
}

void UiSocialChatPopUp::ClickSend() {
    PlayScreenSound(SFX::menu_button);
    if (messageInput && !messageInput->text.empty() && lastRenderedData) {
        const bool isPrivate = lastRenderedData->type == Enums::CHAT_COMMAND::PRIVATE;
        // An empty receiver stands for the public chat, the same rule GotChat reads. The sent line
        // is not added to a history or a row here; the input is just cleared.
        const std::string receiver = isPrivate ? lastRenderedData->friendName : std::string();
        if (const engine::Ref<GameManager> game = GameManager::Instance()) game->SendChat(messageInput->text, lastRenderedData->type, receiver);
        messageInput->SetText("");
    }
    ResetScroll();
}

// Draws one new message without rebuilding the list. A free row is used first; when there is none,
// the topmost row is taken over. While the popup is hidden nothing is drawn, as Show redraws from
// the history.
void UiSocialChatPopUp::RecycleChat(const N_Chat& chat, int kind) {
    if (!IsShown() || chatPool.empty()) return;
    engine::Ref<ItemListChat> row;
    for (const engine::Ref<ItemListChat>& candidate : chatPool) {
        if (candidate && !candidate->GetGameObject().ActiveSelf()) {
            row = candidate;
            break;
        }
    }
    if (!row) {
        // Every row shows a message: the topmost one (the first in the list's order) moves to
        // the bottom with the new line.
        int topIndex = -1;
        for (const engine::Ref<ItemListChat>& candidate : chatPool) {
            if (!candidate) continue;
            const int index = candidate->GetTransform().GetSiblingIndex();
            // A topIndex of -1 means no row was seen yet, so the first one is taken. With sibling
            // indices 4, 2 and 7 the row at 2 is chosen.
            if (topIndex < 0 || index < topIndex) {
                topIndex = index;
                row = candidate;
            }
        }
        if (!row) return;
        // Switched off first, so Init fills a reused row from the same state as a free one.
        row->GetGameObject().SetActive(false);
    }
    row->Init(chat.Sender(), chat.Message(), chat.AvatarIconName(), KindToType(kind), chat.Timestamp());
}

// Entry i goes to row i, up to the shorter of history and pool. An entry without a name is skipped
// and its row stays hidden from ClearView; a missing date is passed as 0.
void UiSocialChatPopUp::ReRenderAll(const ChatPoolData& data) {
    ClearView();
    for (std::size_t i = 0; i < data.chats.size() && i < chatPool.size(); ++i) {
        const Chat& chat = data.chats[i];
        if (chat.name.empty() || !chatPool[i]) continue;
        chatPool[i]->Init(chat.name, chat.message, chat.avatarId, chat.type, chat.dateChat.value_or(0));
    }
}

void UiSocialChatPopUp::ClearView() {
    for (const engine::Ref<ItemListChat>& row : chatPool)
        if (row) row->GetGameObject().SetActive(false);
}

void UiSocialChatPopUp::SetInputEnabled(bool enabled) {
    if (messageInput) messageInput->interactable = enabled;
}

void UiSocialChatPopUp::SetTitle(std::string title) {
    if (!chatWithName) return;
    // A friend's nickname shows as typed.
    chatWithName->supportRichText = false;
    chatWithName->SetText(std::move(title));
}

void UiSocialChatPopUp::ResetScroll() {
    if (scroll) scroll->SetValue(0.0f);
    scrollPending = true;
}

void UiSocialChatPopUp::SetToggleImages(bool isPublic) {
    SetShown(publicToggleOn, isPublic);
    SetShown(privateToggleOn, !isPublic);
}

void UiSocialChatPopUp::SetToggles(bool isPublic) {
    // The former value is put back at the end rather than false, so a call made while switching is
    // already set does not clear it early.
    const bool was = switching;
    switching = true;
    // The one going on first, so a toggle group never holds both off.
    const engine::OptRef<engine::Toggle>& on = isPublic ? publicChatToggle : privateChatToggle;
    const engine::OptRef<engine::Toggle>& off = isPublic ? privateChatToggle : publicChatToggle;
    if (on) on->SetIsOn(true);
    if (off) off->SetIsOn(false);
    switching = was;
    // Set last, so the result does not depend on what the toggle callbacks wrote on the way.
    isInPublicChat = isPublic;
}

void UiSocialChatPopUp::SetBackToHide() {
    // Init also reaches this through ActivatePublicChat while the popup may be closed; the check
    // keeps it from taking the back button from the screen in front.
    if (!IsShown()) return;
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) ui->SetBackButtonDevice(engine::Action<>(*this, &UiSocialChatPopUp::Hide));
}
