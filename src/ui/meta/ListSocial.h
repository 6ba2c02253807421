#pragma once
#include <cstdint>
#include <string>

#include "data/N_Social.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
} // namespace engine
class UiSocialMenu;

/// One other player on the social screen: avatar, nickname, last login and the buttons of the
/// row's kind (a friend, a request received, a blacklisted or a found player).
class ListSocial : public engine::Component {
public:
    enum class ListType : std::int32_t { FRIEND = 0, APPLICATION = 1, BLACKLIST = 2, SEARCH = 3 };

    /// The label texts of the last-login line, read from the label table once.
    struct LoginLabels {
        std::string hr, minAgo, yesterday, daysAgo, online, lastLogin;
    };

    N_Social nSocial;
    int userId = 0;
    std::string playerName;
    std::string avatarId;
    ListType listType = ListType::FRIEND;
    engine::Ref<UiSocialMenu> socialMenu;

    engine::OptRef<engine::GameObject> IsFriendList, IsApplicationList, IsBlackList, IsSearchedList, isAlreadySentFriendRequest;
    engine::OptRef<engine::Button> addFriendBtn, acceptFriendBtn, rejectFriendBtn, removeFriendBtn, playerInfoBtn,
        playerInfoInvisibleBtn, chatBtn;
    engine::OptRef<engine::Text> lblPlayerName, lastLoginLbl;
    engine::OptRef<engine::Image> avatar;

    // Filled from the label table the first time a row gets data.
    std::string lbl_hr, lbl_min_ago, lbl_yesterday, lbl_days_ago, lbl_online, lbl_last_login;

    void OnEnable() override;
    void SetData(const N_Social& entry, ListType type, engine::Ref<UiSocialMenu> screen);
    int GetId() const { return userId; }
    const std::string& GetName() const { return playerName; }
    const N_Social& GetNSocial() const { return nSocial; }

    /// The last-login line: online in the online colour, else the time since the last login.
    void SetLoginLabel();
    /// A status push: "recently online" or "recently offline".
    void SetRecentStatus(bool online);

    void ClickAddFriend();
    void ClickAcceptFriend();
    void ClickRejectFriendRequest();
    void ClickRemoveFriend();
    void ClickBlackListPlayer();
    void ClickPlayerInfo();
    void ClickChat();

    /// The time since `lastLoginMs` at `nowMs` (both ms since 1970, UTC), after the prefix:
    /// hours and minutes up to 23 h 59 min, "yesterday" up to 47 h 59 min, then whole days. A
    /// last login ahead of the clock counts as just now.
    static std::string ElapsedText(double nowMs, std::int64_t lastLoginMs, const LoginLabels& labels);

private:
    void AddFriendAnswered(bool success);
    void AcceptAnswered(bool success);
    void RejectAnswered(bool success);
    void FillLabelCache();
    LoginLabels Labels() const;
    static engine::Routine ShowNameNextStep(engine::Ref<ListSocial> self);
    static engine::Routine LoginLabelLater(engine::Ref<ListSocial> self);
    bool wired = false;
    /// The last-login line is due (0.1 s after the row got data); a row switched off meanwhile
    /// starts the wait again when it comes back.
    bool loginPending = false;
};
ENGINE_FIELDS(ListSocial, IsFriendList, IsApplicationList, IsBlackList, IsSearchedList, isAlreadySentFriendRequest, addFriendBtn,
              acceptFriendBtn, rejectFriendBtn, removeFriendBtn, playerInfoBtn, playerInfoInvisibleBtn, chatBtn, lblPlayerName,
              lastLoginLbl, avatar)
ENGINE_METHODS(ListSocial, ClickAddFriend, ClickAcceptFriend, ClickRejectFriendRequest, ClickRemoveFriend, ClickBlackListPlayer,
               ClickPlayerInfo, ClickChat)
