/*
 * Keeps one row per friend by position and turns row clicks into a choice of conversation. `Show`
 * asks for a sync, and `OnSynced` later refills, adds or hides rows. Every choice, by tap or by
 * code, runs through the row's `ClickBtn` into `OnSelectedFriendItem`, which moves the highlight
 * and calls `onFriendSelected`. `pendingUserId` carries a request from `Show` to the sync that
 * builds its row.
 */
#include "ui/meta/ChatFriendsList.h"

#include "control/GameManager.h"
#include "data/DataViewManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/ui/RectTransform.h"
#include "ui/meta/FriendListChatItem.h"

void ChatFriendsList::Show(int userId) {
    for (const engine::Ref<FriendListChatItem>& row : friendList)
        if (row) row->SetSelected(false);
    // Set before the sync is requested, so that `OnSynced` finds the id however early the answer
    // comes.
    if (userId > 0) pendingUserId = userId;
    if (const engine::Ref<GameManager> game = GameManager::Instance())
        game->SyncSocial(engine::Action<const std::optional<SocialResult>&>(*this, &ChatFriendsList::OnSynced));
    GetGameObject().SetActive(true);
    if (lastSelectedItem) {
        lastSelectedItem->SetSelected(true);
        lastSelectedItem->ClearUnread();
    }
    if (userId <= 0) return;
    if (const engine::Ref<FriendListChatItem> row = RowOf(userId)) {
        // The row is already there, so the request is dropped; otherwise the sync would click the
        // same row a second time.
        pendingUserId = 0;
        row->ClickBtn();
    }
}

void ChatFriendsList::Hide() { GetGameObject().SetActive(false); }

void ChatFriendsList::OnSynced(const std::optional<SocialResult>&) {
    const engine::Ref<DataViewManager> views = DataViewManager::Instance();
    if (!views) return;
    const std::vector<N_Social>& friends = views->GetFriendList();
    // Taken before the loop adds rows, as it decides below whether the first friend is chosen by
    // default.
    const bool wasEmpty = friendList.empty();
    for (std::size_t i = 0; i < friends.size(); ++i) {
        if (i < friendList.size()) {
            if (!friendList[i]) continue;
            friendList[i]->GetGameObject().SetActive(true);
            // No callback is passed here: the row keeps the one it got when it was created.
            friendList[i]->SetData(friends[i]);
            continue;
        }
        if (!friendListChatItemPrefab || !listContainer) return;
        const engine::Ref<FriendListChatItem> row =
            engine::Instantiate(*friendListChatItemPrefab, engine::Ref<engine::Transform>(listContainer->GetTransform()));
        if (!row) continue;
        row->GetGameObject().SetActive(true);
        row->SetData(friends[i], engine::Action<engine::Ref<FriendListChatItem>>(*this, &ChatFriendsList::OnSelectedFriendItem));
        friendList.push_back(row);
    }
    // Rows beyond a shrunken list would still show friends who are gone.
    for (std::size_t i = friends.size(); i < friendList.size(); ++i)
        if (friendList[i]) friendList[i]->GetGameObject().SetActive(false);
    // The friend asked for when the column was opened, once the rows exist; otherwise a column
    // built for the first time starts on its first friend.
    engine::Ref<FriendListChatItem> chosen = pendingUserId > 0 ? RowOf(pendingUserId) : engine::Ref<FriendListChatItem>();
    pendingUserId = 0;
    // A later sync with no friend asked for chooses nothing, so the open conversation is left
    // alone.
    if (!chosen && wasEmpty && !friendList.empty() && !friends.empty()) chosen = friendList.front();
    if (chosen) chosen->ClickBtn();
}

void ChatFriendsList::RefreshStatusOnline(const std::vector<N_Social>& players) {
    for (const N_Social& player : players)
        for (const engine::Ref<FriendListChatItem>& row : RowsNamed(player.Nickname())) row->SetStatus(player.IsOnline());
}

void ChatFriendsList::OnSelectedFriendItem(engine::Ref<FriendListChatItem> item) {
    if (!item) return;
    // The old row loses its highlight before `lastSelectedItem` is replaced. Clicking the same row
    // again must not clear the highlight `ClickBtn` has just set.
    if (lastSelectedItem && lastSelectedItem != item) lastSelectedItem->SetSelected(false);
    if (onFriendSelected) {
        item->ClearUnread();
        onFriendSelected(item->Nickname());
    }
    lastSelectedItem = item;
}

// Hidden rows still hold the nickname of their former friend, so only active rows may match.
std::vector<engine::Ref<FriendListChatItem>> ChatFriendsList::RowsNamed(const std::string& nickname) const {
    std::vector<engine::Ref<FriendListChatItem>> rows;
    for (const engine::Ref<FriendListChatItem>& row : friendList)
        if (row && row->GetGameObject().ActiveSelf() && row->Nickname() == nickname) rows.push_back(row);
    return rows;
}

engine::Ref<FriendListChatItem> ChatFriendsList::RowOf(int userId) const {
    for (const engine::Ref<FriendListChatItem>& row : friendList)
        if (row && row->GetGameObject().ActiveSelf() && row->id == userId) return row;
    return {};
}
