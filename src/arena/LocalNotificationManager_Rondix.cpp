/*
 * Schedules reminder notifications when the app pauses and clears them when it resumes, at which
 * point it also checks whether a new skin is due. Start and the return from a pause share Resume,
 * so both behave alike. Clearing comes before scheduling, so repeated pauses replace the seven
 * reminders instead of piling them up. CheckIsOneDay keeps its time in the stored settings, so the
 * wait also counts the hours spent outside the app.
 */
#include "arena/LocalNotificationManager_Rondix.h"

#include <charconv>

#include "arena/GameManager_Rondix.h"
#include "arena/Orvex_Rondix.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Ticks.h"
#include "engine/device/LocalNotifications.h"
#include "engine/device/OutsideServices.h"
#include "engine/io/PlayerPrefs.h"

namespace arena {

namespace {

// Null without an engine or without the service; the callers then leave notifications alone.
engine::LocalNotifications* Notifications() {
    engine::Engine* engine = engine::Engine::Current();
    auto* services = engine ? engine->GetSystem<engine::OutsideServices>() : nullptr;
    return services ? &services->Notifications() : nullptr;
}

std::string Entry(const std::vector<std::string>& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size()) ? list[i] : std::string();
}

// The whole text has to be a number: 123 parses, while 12a stops early and fails the end check,
// and empty text fails with an error code.
bool ParseTicks(const std::string& text, std::int64_t& out) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

} // namespace

void LocalNotificationManager_Rondix::Start() { Resume(); }

void LocalNotificationManager_Rondix::OnApplicationPause(bool paused) {
    if (paused) {
        ClearNotification();
        Orvex_Rondix::Log("setOneDay Notification");
        SetOneDayNotificaiton();
    } else {
        Resume();
    }
}

void LocalNotificationManager_Rondix::Resume() {
    ClearNotification();
    Orvex_Rondix::Log("cancel All Notifications");
    CheckIsOneDay();
}

void LocalNotificationManager_Rondix::ClearNotification() {
    if (engine::LocalNotifications* notifications = Notifications()) {
        notifications->CancelAll();
        notifications->ClearShown();
    }
}

std::string LocalNotificationManager_Rondix::GetitleMessage(int i) const { return Entry(messages.pushNotificationProperty.t, i); }

std::string LocalNotificationManager_Rondix::GetBodyMessage(int i) const { return Entry(messages.pushNotificationProperty.b, i); }

void LocalNotificationManager_Rondix::SetOneDayNotificaiton() {
    ClearNotification();
    std::vector<std::string> titles, bodies;
    // Adds REMINDER_COUNT entries even when texts are missing, so titles[k] and bodies[k] exist
    // below for k from 0 to 6.
    for (int i = 0; i < REMINDER_COUNT; ++i) {
        titles.push_back(GetitleMessage(i));
        bodies.push_back(GetBodyMessage(i));
    }
    engine::Random& random = engine::Engine::Current()->GetRandom();
    random.Shuffle(titles);
    random.Shuffle(bodies);
    for (int k = 0; k < REMINDER_COUNT; ++k) CreateTimedNotification(24 * (k + 1), titles[k], bodies[k]);
}

void LocalNotificationManager_Rondix::CreateTimedNotification(int hour, const std::string& newTitle,
                                                              const std::string& newBody) {
    title = newTitle;
    body = newBody;
    engine::LocalNotifications* notifications = Notifications();
    if (!notifications) return;
    // Android 8 and later show a notification only on an existing channel, so this comes before
    // Schedule.
    notifications->RegisterChannel({CHANNEL_ID, CHANNEL_NAME, CHANNEL_DESCRIPTION, 4});
    engine::NotificationRequest request;
    // Widened before the multiplication: 168 h is 604,800,000 ms and would fit a 32-bit int, but
    // from 597 h on it would overflow.
    request.delayMillis = std::int64_t(hour) * 3'600'000;
    request.title = title;
    request.text = body;
    request.channel = CHANNEL_ID;
    notifications->Schedule(request);
}

void LocalNotificationManager_Rondix::CheckIsOneDay() {
    engine::Engine* engine = engine::Engine::Current();
    if (!engine || SAVED_LAST_LOGIN.empty()) return;
    engine::PlayerPrefs& prefs = engine->GetPrefs();
    const std::int64_t now = engine::Ticks::UtcNow();
    const auto storeNow = [&] {
        prefs.SetString(SAVED_LAST_LOGIN, std::to_string(now));
        prefs.Save();
    };
    std::int64_t stored = 0;
    if (!ParseTicks(prefs.GetString(SAVED_LAST_LOGIN), stored)) {
        storeNow();
        return;
    }
    lastLogin = stored;
    // Whole seconds: 549.9 s counts as 549 and unlocks nothing.
    const std::int64_t elapsedSeconds = (now - stored) / engine::Ticks::PER_SECOND;
    // A visit that comes too early leaves the stored time alone, so the wait goes on: after
    // returns at 300 s and 600 s, the second one unlocks.
    if (elapsedSeconds >= UNLOCK_AFTER_SECONDS) {
        if (const engine::Ref<GameManager_Rondix> game = GameManager_Rondix::Instance()) game->UnlockNewSkin();
        storeNow();
    } else if (now < stored) {
        storeNow();
    }
    Orvex_Rondix::Log("Last Login: " + std::to_string(elapsedSeconds));
}

} // namespace arena
