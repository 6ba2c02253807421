#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Fields.h"
#include "foundation/SceneSingleton.h"

namespace arena {

/// The reminder texts: titles `t` and bodies `b`, used by index.
struct PushNotificationProperty {
    std::vector<std::string> t;
    std::vector<std::string> b;
    const std::vector<std::string>& Title() const { return t; }
    const std::vector<std::string>& Body() const { return b; }
};
ENGINE_FIELDS(PushNotificationProperty, t, b)

/// The data asset of the reminders ("Rondix/Notifications/PushNotificationMessages").
struct PushNotificationMessages {
    PushNotificationProperty pushNotificationProperty;
};
ENGINE_FIELDS(PushNotificationMessages, pushNotificationProperty)

/// Brings the player back to the arena: whenever the app goes to the background it schedules
/// seven daily reminders, and whenever it comes back (the first start counts) it removes them and
/// unlocks the next skin once 550 s have passed since the last unlock.
class LocalNotificationManager_Rondix : public SceneSingleton<LocalNotificationManager_Rondix> {
public:
    static constexpr const char* CHANNEL_ID = "com.kv.orvex.sdk.ANDROID";
    static constexpr const char* CHANNEL_NAME = "Orvex Channel";
    static constexpr const char* CHANNEL_DESCRIPTION = "This channel for Orvex Games";
    static constexpr int REMINDER_COUNT = 7;
    static constexpr std::int64_t UNLOCK_AFTER_SECONDS = 550;

    /// Texts of the reminder scheduled last.
    std::string title;
    std::string body;
    PushNotificationMessages messages;
    /// The last skin unlock read from the stored settings, in UTC ticks.
    std::int64_t lastLogin = 0;
    /// The stored-settings key of the last skin unlock, set by the scene.
    std::string SAVED_LAST_LOGIN;

    /// The first start is handled as a resume.
    void Start() override;
    void OnApplicationPause(bool paused) override;

    /// Cancels every scheduled reminder and removes the shown ones.
    void ClearNotification();
    /// Schedules the seven reminders at +24 h ... +168 h, titles and bodies shuffled apart.
    void SetOneDayNotificaiton();
    /// Entry `i` of the titles (bodies); "" past the end.
    std::string GetitleMessage(int i) const;
    std::string GetBodyMessage(int i) const;
    void CreateTimedNotification(int hour, const std::string& title, const std::string& body);
    /// The skin unlock: the first check stores the time; a later one 550 s or more after the
    /// stored time unlocks a skin and stores the time again. A stored value that is not a number
    /// counts as missing, and one in the future (the clock was set back) starts the count again.
    void CheckIsOneDay();

private:
    void Resume();
};
ENGINE_FIELDS(LocalNotificationManager_Rondix, title, body, SAVED_LAST_LOGIN)

} // namespace arena
