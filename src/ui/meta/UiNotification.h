#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

/// The top bar's toast bar of in-game notifications. This part holds the start and stop of its
/// sequence and the toasts game control queues (each as its kind and, where it names one, the
/// player, achievement or mission); showing them joins it with the toast bar's own work.
class UiNotification : public engine::Component {
public:
    struct Toast {
        std::string kind;
        std::string text;
        bool operator==(const Toast&) const = default;
    };
    bool running = false;
    std::vector<Toast> queued;

    void ShowNotification() { running = true; }
    /// Stops the toast sequence and hides its frame.
    void DisableFrame() {
        running = false;
        GetGameObject().SetActive(false);
    }
    void SetMailSent() { queued.push_back({"mail_sent", ""}); }
    void SetMailDeleted() { queued.push_back({"mail_deleted", ""}); }
    void SetHaveMail() { queued.push_back({"have_mail", ""}); }
    void SetNewFriendRequest(std::string playerName) { queued.push_back({"friend_request", std::move(playerName)}); }
    void SetAchievement(std::string name) { queued.push_back({"achievement", std::move(name)}); }
    void SetDailyMission(std::string name) { queued.push_back({"daily_mission", std::move(name)}); }
};
ENGINE_METHODS(UiNotification, ShowNotification, DisableFrame)
