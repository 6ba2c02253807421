#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class RectTransform;
class Text;
} // namespace engine

/// The social screen's list area: the rows, the search field group and the not-found text.
class SocialListContainer : public engine::Component {
public:
    engine::OptRef<engine::RectTransform> listContainer;
    engine::OptRef<engine::Text> notFoundLabel;
    engine::OptRef<engine::GameObject> searchInput;
    /// The scrolling list and the top edge it has below the tab's title, without and with the
    /// search field above it.
    engine::OptRef<engine::RectTransform> listView;
    float listTopInListMode = 0;
    float listTopInSearchMode = 0;
    /// The label of the not-found text, with the search text as {0}.
    std::string notFoundLabelKey = "lbl_player_not_found";

    /// The friend and application tabs: the list alone.
    void SetListMode();
    /// The search tab: the search field above the list.
    void SetSearchMode();
    /// The not-found text with the search text as {0}.
    void SetSearchNotFound(const std::string& search);
    void SetSearchFound();

private:
    void SetListTop(float top);
};
ENGINE_FIELDS(SocialListContainer, listContainer, notFoundLabel, searchInput, listView, listTopInListMode, listTopInSearchMode,
              notFoundLabelKey)

/// A template part of the social screen whose buttons only give their sounds.
class SocialFriendList : public engine::Component {
public:
    void AcceptFriend();
    void RejectFriend();
    void ChatFriend();
    void RemoveFriend();
    void BlackList();
};
ENGINE_METHODS(SocialFriendList, AcceptFriend, RejectFriend, ChatFriend, RemoveFriend, BlackList)
