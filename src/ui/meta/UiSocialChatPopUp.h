#pragma once
#include "data/N_Social.h"
#include "engine/core/Action.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "ui/framework/ScreenVisibility.h"

/// The chat popup (public and private chat). This part holds its one-time set-up, which routes
/// its private-chat event to the screen manager, and its opening; the chat rows join it with the
/// popup's own work.
class ChatFriendsList;

class UiSocialChatPopUp : public engine::Component {
public:
    bool inited = false;
    /// The friend list beside the chat; a template may leave it out.
    engine::OptRef<ChatFriendsList> friendsList;
    /// Raised when the player sends a private message.
    engine::Event<const N_Chat&> onSendPrivateChat;

    /// The first call binds the private-chat event to `UIManager::OnSendPrivateChatHandler`; a
    /// second call does nothing.
    void Init();
    void Show() { SetScreenShown(*this, true); }
    /// Opens the private chat with the friend of that user id; screens call it 0.1 s after they
    /// open the popup.
    void ActivatePrivateChat(int userId);
    void Hide() { SetScreenShown(*this, false); }
    bool IsShown() const { return IsScreenShown(*this); }
};
ENGINE_FIELDS(UiSocialChatPopUp, friendsList)
ENGINE_METHODS(UiSocialChatPopUp, Show, Hide)
