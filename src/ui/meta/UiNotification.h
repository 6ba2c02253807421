#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class RectTransform;
class Text;
} // namespace engine
struct N_Social;

/// The header's toast bar: short notices shown one at a time for `timer` seconds. List notices
/// (achievement, daily mission, friend request) queue an entry a call, flag notices (mail,
/// message, Mega and Giga stages) set a flag, one-off notices (mail sent or deleted, friend
/// request sent, accepted or rejected, friend removed, item sold) show at once. Game control, the
/// social and chat screens, the workshop and the build result call it; the header starts the
/// pending toasts each time it is shown and stops them when it is hidden.
class UiNotification : public engine::Component {
public:
    engine::OptRef<engine::GameObject> frame;
    engine::OptRef<engine::RectTransform> frameRectTransform;
    engine::OptRef<engine::Image> icon;
    engine::OptRef<engine::GameObject> oneRow;
    engine::OptRef<engine::GameObject> twoRow;
    engine::OptRef<engine::Text> titleOnRowOneLine;
    engine::OptRef<engine::Text> titleOnRowTwoLine;
    engine::OptRef<engine::Text> titleTwoRow;
    engine::OptRef<engine::Text> subtitleTwoRow;
    engine::OptRef<engine::Text> sold;
    /// Seconds a toast stays.
    float timer = 2;
    /// A list toast is on screen; no other list toast may start.
    bool notreadyNewNotif = false;
    /// Always the length of `achievementList`.
    int isHaveAchievement = 0;
    /// Pending achievement names, oldest first; absent until the first name.
    std::optional<std::vector<std::string>> achievementList;
    bool isHaveMail = false;
    bool isHaveMessage = false;
    /// Always the length of `dailyMissionList`.
    int isHaveDailyMission = 0;
    std::optional<std::vector<std::string>> dailyMissionList;
    /// Pending friend-request nicknames, oldest first; a nickname may be listed twice.
    std::vector<std::string> friendRequestList;
    /// Friend requests left after the last friend-request toast.
    int isHaveFriendRequest = 0;
    bool isHaveUnlockMegaRankStage = false;
    bool isHaveUnlockGigaRankStage = false;

    /// An empty name, or one already pending, changes nothing.
    void SetAchievement(std::string achievementName);
    /// An empty name, or one already pending, changes nothing.
    void SetDailyMission(std::string missionName);
    /// Lists the sender's nickname (an empty one is ignored) and starts the toasts.
    void SetNewFriendRequest(const N_Social& nSocial);
    void SetHaveMail();
    void SetHaveMessage();
    void SetUnlockMegaRank();
    void SetUnlockGigaRank();
    /// One-off toasts: shown at once while the bar is active, dropped while it is not.
    void SetMailSent();
    void SetMailDeleted();
    void SetFriendRequestSent(std::string nickname);
    void SetFriendAccepted(std::string nickname);
    void SetFriendRejected(std::string nickname);
    /// `name` is the whole text to show, already formatted (and any player name in it escaped).
    void SetFriendRemoved(std::string name);
    /// `bit` is the amount of Bit earned, as text.
    void SetItemSold(std::string bit);
    /// Ends the running toasts and starts the pending ones anew.
    void ShowNotification();
    /// Ends the toasts and hides the frame; what is pending stays for the next `ShowNotification`.
    void DisableFrame();
};
ENGINE_FIELDS(UiNotification, frame, frameRectTransform, icon, oneRow, twoRow, titleOnRowOneLine, titleOnRowTwoLine,
              titleTwoRow, subtitleTwoRow, sold, timer)
ENGINE_METHODS(UiNotification, ShowNotification, DisableFrame)
