#pragma once
#include <optional>
#include <string>
#include <vector>

#include "data/N_Social.h"
#include "engine/core/Action.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/AssetName.h"
#include "engine/core/Ref.h"
#include "ui/meta/PlayerInfoData.h"

namespace engine {
class Image;
}

/// The player-info popup. This part holds its non-friend state, which a search answer sets
/// (add-friend and message buttons hidden and the request-sent mark shown, unless the shown
/// player is among the players found who were not asked yet), and its opening and closing; the
/// profile card joins it with the popup's own work.
class UiPlayerInfo : public engine::Component {
public:
    engine::OptRef<engine::GameObject> btnAddFriend;
    engine::OptRef<engine::GameObject> btnMessage;
    engine::OptRef<engine::GameObject> requestSentMark;
    /// The nickname of the player the popup shows.
    std::string playerName;
    /// The shown player as the search found them, when they are among the players found.
    std::optional<N_Social> otherPlayer;
    PlayerInfoData data;
    /// The profile's avatar picture and the avatar chooser panel.
    engine::OptRef<engine::Image> avatar;
    engine::OptRef<engine::GameObject> chooseAvatar;
    /// Dark backing (true) or a transparent one.
    bool useDimmer = true;

    bool IsShowing() const { return GetGameObject().ActiveInHierarchy(); }
    /// Shows the non-friend state for the players found, leaving out those already asked on the
    /// social screen.
    void NotFriend(const std::vector<N_Social>& players);
    /// Opens on a player and keeps the device back and top-bar back actions to restore.
    void Show(const PlayerInfoData& pd);
    /// Closes, removes the dimmer and restores the back actions kept by `Show`.
    void Hide();
    void UseDimmer(bool dark) { useDimmer = dark; }
    /// Puts the avatar into the top bar.
    void SetAvatar(engine::SpriteName sprite);
    /// Closes the avatar chooser; the device back closes the popup again.
    void CloseChooseAvatar();
    /// After a friend sync: the requested list again, and the shown player's state from it.
    void RefreshRequestedList() { ++requestedListRebuilds; }
    void SyncPlayerInfoOtherPlayer() { ++playerResyncs; }
    int requestedListRebuilds = 0;
    int playerResyncs = 0;

private:
    engine::Action<> savedBack;
    engine::Action<> savedHeaderBack;
};
ENGINE_FIELDS(UiPlayerInfo, btnAddFriend, btnMessage, requestSentMark, avatar, chooseAvatar)
ENGINE_METHODS(UiPlayerInfo, Hide)
