#include "ui/meta/UiSocialChatPopUp.h"

#include "ui/framework/UIManager.h"
#include "ui/meta/ChatFriendsList.h"

void UiSocialChatPopUp::Init() {
    if (inited) return;
    inited = true;
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) onSendPrivateChat.Add(*ui, &UIManager::OnSendPrivateChatHandler);
}

void UiSocialChatPopUp::ActivatePrivateChat(int userId) {
    (void)userId;
    Show();
}
