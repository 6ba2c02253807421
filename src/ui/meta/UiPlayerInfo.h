#pragma once
#include <optional>
#include <string>
#include <vector>

#include "data/N_Social.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

/// The player-info popup. This part holds its non-friend state, which a search answer sets:
/// add-friend and message buttons hidden and the request-sent mark shown, unless the shown
/// player is among the players found who were not asked yet.
class UiPlayerInfo : public engine::Component {
public:
    engine::OptRef<engine::GameObject> btnAddFriend;
    engine::OptRef<engine::GameObject> btnMessage;
    engine::OptRef<engine::GameObject> requestSentMark;
    /// The nickname of the player the popup shows.
    std::string playerName;
    /// The shown player as the search found them, when they are among the players found.
    std::optional<N_Social> otherPlayer;

    bool IsShowing() const { return GetGameObject().ActiveInHierarchy(); }
    /// Shows the non-friend state for the players found, leaving out those already asked on the
    /// social screen.
    void NotFriend(const std::vector<N_Social>& players);
};
ENGINE_FIELDS(UiPlayerInfo, btnAddFriend, btnMessage, requestSentMark)
