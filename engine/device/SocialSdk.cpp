/*
 * Stands in for the SDK by recording each call, holding the hide callback from Init for CoverGame,
 * and posting the completion callback to the engine.
 */
#include "engine/device/SocialSdk.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

void DesktopSocialSdk::Init(Action<> onInitComplete, Action<bool> onHideApp) {
    calls.Add("SocialSdk", "Init");
    // Takes effect before the posted callback runs, so IsInitialized already gives the outcome
    // when onInitComplete asks.
    initialized = initSucceeds;
    onHide = onHideApp;
    // The real SDK answers asynchronously; so does this one, at the next delivery point.
    Engine::Current()->Post([onInitComplete] { onInitComplete(); });
}

void DesktopSocialSdk::CoverGame(bool gameShown) {
    calls.Add("SocialSdk", "CoverGame", {gameShown ? "true" : "false"});
    onHide(gameShown);
}

void DesktopSocialSdk::ActivateApp() {
    calls.Add("SocialSdk", "ActivateApp");
    LogDebug("social network: app activation");
}

void DesktopSocialSdk::LogAppEvent(const std::string& name, std::optional<double> valueToSum,
                                   const ServiceParameters& parameters) {
    // Slot 1 stays present without a sum, so parameter pairs start at index 2: the second
    // parameter's key is args[4] and its value args[5].
    std::vector<std::string> args{name, valueToSum ? ServiceValueText(*valueToSum) : std::string()};
    for (const auto& [key, value] : parameters) {
        args.push_back(key);
        args.push_back(ServiceValueText(value));
    }
    calls.Add("SocialSdk", "LogAppEvent", std::move(args));
    LogDebug("social network: app event " + name);
}

} // namespace engine
