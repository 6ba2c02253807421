#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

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
    /// Every notice the bar shows; the first seven in the order the toast sequence runs them.
    enum class Kind : int {
        ACHIEVEMENT, DAILY_MISSION, MAIL, MESSAGE, FRIEND_REQUEST, MEGA_STAGE, GIGA_STAGE,
        MAIL_SENT, MAIL_DELETED, FRIEND_REQUEST_SENT, FRIEND_ACCEPTED, FRIEND_REJECTED, FRIEND_REMOVED, ITEM_SOLD,
    };
    static constexpr int KIND_COUNT = static_cast<int>(Kind::ITEM_SOLD) + 1;
    /// How a toast looks: its icon and icon size, its layout and its texts.
    struct Appearance {
        std::string iconSprite;
        /// Only a sprite that exists is put in (the achievement's); otherwise its fallback too.
        bool iconOnlyWhenPresent = false;
        float iconSize = 30;
        bool twoRows = false;
        /// The item-sold layout: one row with both titles hidden, the `sold` label shown.
        bool soldRow = false;
        std::string title;
        std::string subtitle;
        bool operator==(const Appearance&) const = default;
    };
    /// The look of a notice; `argument` is the entry, nickname, text or amount it shows. Names
    /// are escaped here, so they show as typed.
    static Appearance AppearanceOf(Kind kind, std::string_view argument);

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

    void OnDisable() override;

private:
    // The toasts now running, oldest first, each with its look; the newest one is on screen.
    std::vector<std::pair<Kind, Appearance>> shown;
    // The last toast started of each kind.
    std::array<engine::RoutineHandle, KIND_COUNT> running{};

    bool IsBarActive() const;
    bool IsRunning(Kind kind) const;
    bool ListToastOnScreen() const;
    bool& FlagOf(Kind kind);
    void RaiseFlag(Kind kind);
    void StartSequence();
    void StartOneOff(Kind kind, std::string argument);
    void ShowToast(Kind kind, Appearance look);
    void EndToast(Kind kind);
    void Apply(const Appearance& look);

    engine::Routine StartNotification();
    engine::Routine ListToast(Kind kind);
    engine::Routine FlagToast(Kind kind);
    engine::Routine OneOffToast(Kind kind, std::string argument);
    engine::Routine ItemSoldToast(std::string bit);
};
ENGINE_FIELDS(UiNotification, frame, frameRectTransform, icon, oneRow, twoRow, titleOnRowOneLine, titleOnRowTwoLine,
              titleTwoRow, subtitleTwoRow, sold, timer)
ENGINE_METHODS(UiNotification, ShowNotification, DisableFrame)
