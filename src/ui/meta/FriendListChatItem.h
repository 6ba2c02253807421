#pragma once
#include <string>

#include "engine/core/Action.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
} // namespace engine
struct N_Social;

/// One friend of the chat popup's friend column: avatar, name (as typed), rank, online state and
/// the count of messages not read yet; tapping it chooses that friend's conversation.
class FriendListChatItem : public engine::Component {
public:
    engine::OptRef<engine::Text> playerName, rank, status, unreadMsg;
    engine::OptRef<engine::GameObject> activeIndicator, unreadContainer;
    engine::OptRef<engine::Button> button;
    engine::OptRef<engine::Image> avatar;

    engine::Action<engine::Ref<FriendListChatItem>> onClick;
    int id = 0;
    bool isOnline = false;
    std::string rankLbl;
    int unreadMsgCount = 0;

    void Awake() override;
    /// Shows the friend; `onClicked` becomes the row's click callback when given.
    void SetData(const N_Social& social, engine::Action<engine::Ref<FriendListChatItem>> onClicked = {});
    void SetStatus(bool online);
    void ClickBtn();
    void SetSelected(bool selected);
    bool IsSelected() const;
    /// One more unread message: the badge shows the count.
    void AddUnread();
    void ClearUnread();
    const std::string& Nickname() const { return nickname; }

private:
    std::string nickname;
};
ENGINE_FIELDS(FriendListChatItem, playerName, rank, status, unreadMsg, activeIndicator, unreadContainer, button, avatar)
ENGINE_METHODS(FriendListChatItem, ClickBtn)
