/*
 * Answers sign-in and achievement requests from settable fields. Results are fixed during the
 * call, then posted to the current engine, which must exist, for later delivery. Until
 * Authenticate succeeds, counts are 0 and reports fail.
 */
#include "engine/device/GameServices.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

void DesktopGameServices::Authenticate(Action<bool> onDone) {
    calls.Add("GameServices", "Authenticate");
    authenticated = signInSucceeds;
    // The callback captures this copy, not the object, so a later sign-in cannot change the answer
    // already on its way.
    const bool result = authenticated;
    Engine::Current()->Post([onDone, result] { onDone(result); });
}

void DesktopGameServices::LoadAchievements(Action<int> onLoaded) {
    calls.Add("GameServices", "LoadAchievements");
    const int count = authenticated ? achievementCount : 0;
    Engine::Current()->Post([onLoaded, count] { onLoaded(count); });
}

void DesktopGameServices::ReportProgress(const std::string& achievementId, double percent, Action<bool> onDone) {
    calls.Add("GameServices", "ReportProgress", {achievementId, ServiceValueText(percent)});
    const bool result = authenticated && reportSucceeds;
    Engine::Current()->Post([onDone, result] { onDone(result); });
}

void DesktopGameServices::ShowAchievements() {
    calls.Add("GameServices", "ShowAchievements");
    LogInfo("game services: no achievements view on this device");
}

} // namespace engine
