#pragma once
#include <optional>
#include <string>
#include <vector>

#include "data/N_Social.h"
#include "engine/core/Action.h"
#include "engine/core/AssetName.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "ui/meta/PlayerInfoData.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
} // namespace engine
struct P_Social;

/// The profile popup: one player's name, equipped Torqa, battle figures, rating tier and
/// equipped companion, codex and trail. Another player's profile offers adding them as a friend
/// or a message; the player's own leads to the avatar chooser, the rename popup, the owned Torqa
/// list and the companion, codex and trail screens. Opened by the answer to a profile request.
class UiPlayerInfo : public engine::Component {
public:
    /// Seconds after opening (and after the avatar chooser opens) before a close is taken.
    static constexpr double CLICK_GUARD_SECONDS = 0.4;

    PlayerInfoData currPlayerInfoData;
    /// The shown player's friend entry, once a sync or a search named them.
    std::optional<N_Social> nSocialOtherPlayer;
    bool canClick = false;

    engine::OptRef<engine::Image> dimmerBack;
    engine::OptRef<engine::RectTransform> frame;
    engine::OptRef<engine::GameObject> chooseAvatar;
    engine::OptRef<engine::Button> buttonChooseAvatar;
    engine::OptRef<engine::GameObject> addFriendButton, messagesButton, friendRequestedSend, renameButton;
    engine::OptRef<engine::Text> lblPlayerName, lblTorqaName, lblPvpWinRateValue, lblPvpMatchValue, lblPvpRankValue,
        lblPvpRatingValue;
    engine::OptRef<engine::Image> avatar, rankIcon, torqaIcon, backgroundTorqa, vovozuvIcon, codexIcon, trailIcon;
    engine::SpriteName emptyGCT;
    /// The "add" marks of the three equipment slots, shown on the player's own profile.
    std::vector<engine::Ref<engine::GameObject>> addIconGCT;

    bool IsShowing() const { return GetGameObject().ActiveInHierarchy(); }
    /// Opens on a player; the device and top-bar back close it (their actions are kept and put
    /// back by `Hide`).
    void Show(const PlayerInfoData& pd);
    /// Closes, removes the dimmer and restores the back actions; ignored within the click guard.
    void Hide();
    /// Dark backing (true: black at 100 of 255) or a clear one.
    void UseDimmer(bool dark);
    /// After a sync answer: the social screen's requested players again.
    void RefreshRequestedList(const P_Social& answer);
    /// After a sync answer: a friend gets the message button, anyone else a search by name.
    void SyncPlayerInfoOtherPlayer();
    /// A search answer: the request-sent mark, unless the shown player is among the players
    /// found who were not asked yet (then the add-friend button).
    void NotFriend(const std::vector<N_Social>& players);
    /// Puts the avatar into the top bar.
    void SetAvatar(engine::SpriteName sprite);
    void OpenChooseAvatar();
    /// Closes the avatar chooser; the device back closes the popup again.
    void CloseChooseAvatar();
    void AddFriend();
    void SendMessage();
    void GoToTorqaList();
    void GoToVovozuv();
    void GoToCodex();
    void GoToTrail();
    void OpenRenamePopUp();
    void BackToHome();
    /// The equipment slots: empty, or the companion, codex and trail sprites of `gcte`.
    void SetGCT(const N_GCTEquipped* gcte);

    /// A win rate in tenths of a percent as shown: "52.3%", "50%", "0%".
    static std::string WinRateText(int tenths);

private:
    bool IsOwnProfile() const;
    void AddFriendAnswered(bool success);
    void GoToView(int viewState);
    static engine::Routine NamesLater(engine::Ref<UiPlayerInfo> self);
    static engine::Routine AllowClickLater(engine::Ref<UiPlayerInfo> self);
    std::optional<engine::Action<>> savedBack;
    std::optional<engine::Action<>> savedHeaderBack;
};
ENGINE_FIELDS(UiPlayerInfo, dimmerBack, frame, chooseAvatar, buttonChooseAvatar, addFriendButton, messagesButton, friendRequestedSend,
              renameButton, lblPlayerName, lblTorqaName, lblPvpWinRateValue, lblPvpMatchValue, lblPvpRankValue, lblPvpRatingValue,
              avatar, rankIcon, torqaIcon, backgroundTorqa, vovozuvIcon, codexIcon, trailIcon, emptyGCT, addIconGCT)
ENGINE_METHODS(UiPlayerInfo, Hide, AddFriend, SendMessage, OpenChooseAvatar, CloseChooseAvatar, GoToTorqaList, GoToVovozuv,
               GoToCodex, GoToTrail, OpenRenamePopUp, BackToHome)
