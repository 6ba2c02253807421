#pragma once
#include <optional>
#include <string>
#include <vector>

#include "data/N_Social.h"
#include "engine/core/Action.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

namespace engine {
class RectTransform;
}
struct SocialResult;
class FriendListChatItem;

/// The friend column of the chat popup: one row a friend of the last friend sync, kept and
/// refreshed by position, with online states and unread counts; choosing a row opens that
/// friend's conversation.
class ChatFriendsList : public engine::Component {
public:
    engine::OptRef<FriendListChatItem> friendListChatItemPrefab;
    engine::OptRef<engine::RectTransform> listContainer;
    std::vector<engine::Ref<FriendListChatItem>> friendList;
    /// Called with the nickname of the friend chosen.
    engine::Action<std::string> onFriendSelected;
    engine::OptRef<FriendListChatItem> lastSelectedItem;

    /// Shows the column and asks for a friend sync; the row of `userId` is chosen now when it
    /// exists, else when the sync's rows are built (the first row when none is asked for and the
    /// column was empty).
    void Show(int userId);
    void Hide();
    /// Friends' online changes: rows named in `players` take their online flag.
    void RefreshStatusOnline(const std::vector<N_Social>& players);
    void OnSelectedFriendItem(engine::Ref<FriendListChatItem> item);
    /// The rows of that nickname, for unread counts.
    std::vector<engine::Ref<FriendListChatItem>> RowsNamed(const std::string& nickname) const;
    /// The row of that user id, or none.
    engine::Ref<FriendListChatItem> RowOf(int userId) const;

private:
    void OnSynced(const std::optional<SocialResult>& result);
    /// The user id asked for whose row did not exist yet (0: none).
    int pendingUserId = 0;
};
ENGINE_FIELDS(ChatFriendsList, friendListChatItemPrefab, listContainer)
