/*
 * Plays the platform plug-in from a script: queries return script values at once, while sign-in
 * results, finished rewarded videos and push ids come back through callbacks. Those answers are
 * posted to the running engine, so they arrive after the requesting call has returned. Script and
 * callbacks are read when the request is made, so both must be set beforehand. Banner state and
 * toasts are kept for reading back.
 */
#include "engine/device/PlatformSingleton.h"

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Ticks.h"

namespace engine::com::kv::platform {

namespace {
constexpr const char* SERVICE = "PlatformSingleton";

// The plug-in answers later, as its messages would arrive: at the next delivery point.
void PostAnswer(const Action<>& action) {
    // The action is captured by value, so a later SetCallbacks does not redirect an answer already
    // posted.
    Engine::Current()->Post([action] { action(); });
}
void PostAnswer(const Action<const std::string&>& action, std::string text) {
    Engine::Current()->Post([action, text] { action(text); });
}
} // namespace

// Replaces the whole set: a callback left empty in `value` also clears the earlier one.
void DesktopPlatformSingleton::SetCallbacks(const PlatformCallbacks& value) { callbacks = value; }

void DesktopPlatformSingleton::SetContext() { calls.Add(SERVICE, "SetContext"); }

void DesktopPlatformSingleton::SetInformation(const std::string& appKey, const std::string& deviceId,
                                              const std::string& deviceModel, const std::string& operatingSystem,
                                              const std::string& version, const std::string& autoLogin,
                                              const std::string& languageCode) {
    calls.Add(SERVICE, "SetInformation",
              {appKey, deviceId, deviceModel, operatingSystem, version, autoLogin, languageCode});
    LogDebug("platform plug-in: information set (version " + version + ", auto-login " + autoLogin + ")");
}

std::string DesktopPlatformSingleton::GetF() {
    calls.Add(SERVICE, "GetF");
    return script.footer;
}

bool DesktopPlatformSingleton::IsAllowedAutoGPGS() {
    calls.Add(SERVICE, "IsAllowedAutoGPGS");
    return script.allowAutoGpgs;
}

void DesktopPlatformSingleton::ShowLogin() {
    calls.Add(SERVICE, "ShowLogin");
    // The test is whether the optional holds a value, not what the text is: an empty string still
    // counts as a successful sign-in. Exactly one of the two callbacks is posted.
    if (script.loginSuccess) PostAnswer(callbacks.loginSuccess, *script.loginSuccess);
    else PostAnswer(callbacks.showError, script.loginError);
}

void DesktopPlatformSingleton::SignInGoogle() {
    calls.Add(SERVICE, "SignInGoogle");
    // Success uses the same callback as ShowLogin, so the receiver has to tell them apart by the
    // text. Without a scripted answer nothing is posted, and a caller must not wait for one.
    if (script.gameServicesSignIn) PostAnswer(callbacks.loginSuccess, *script.gameServicesSignIn);
}

void DesktopPlatformSingleton::OpenAchievement() { calls.Add(SERVICE, "OpenAchievement"); }

void DesktopPlatformSingleton::UnlockAchievement(const std::string& id) { calls.Add(SERVICE, "UnlockAchievement", {id}); }

bool DesktopPlatformSingleton::IsRewardedLoaded() {
    calls.Add(SERVICE, "IsRewardedLoaded");
    return script.rewardedLoaded;
}

void DesktopPlatformSingleton::ShowRewardedVideo() {
    calls.Add(SERVICE, "ShowRewardedVideo");
    // Unlike ShowLogin, a request that cannot be met gets no error callback. Showing a video does
    // not reset rewardedLoaded, so the same script allows the next one too.
    if (!script.rewardedLoaded) return;
    LogInfo("adverts: rewarded video shown");
    // With rewardedCompletes false the video is logged as shown but no reward callback follows, as
    // when a player leaves early.
    if (script.rewardedCompletes) PostAnswer(callbacks.rewardedVideo);
}

bool DesktopPlatformSingleton::IsInterstitialLoaded() {
    calls.Add(SERVICE, "IsInterstitialLoaded");
    return script.interstitialLoaded;
}

void DesktopPlatformSingleton::ShowInterstitialAds() {
    calls.Add(SERVICE, "ShowInterstitialAds");
    if (script.interstitialLoaded) LogInfo("adverts: interstitial shown");
}

void DesktopPlatformSingleton::ShowBannerAds(bool show, bool isTop) {
    calls.Add(SERVICE, "ShowBannerAds", {show ? "true" : "false", isTop ? "true" : "false"});
    bannerShown = show;
    bannerTop = isTop;
}

void DesktopPlatformSingleton::SetBannerInvisible() {
    calls.Add(SERVICE, "SetBannerInvisible");
    // bannerTop keeps its last value, so BannerTop() tells the position last asked for even while
    // the banner is hidden.
    bannerShown = false;
}

void DesktopPlatformSingleton::ShowToast(const std::string& text) {
    calls.Add(SERVICE, "ShowToast", {text});
    toasts.push_back(text);
    LogInfo("toast: " + text);
}

std::int64_t DesktopPlatformSingleton::GetUTCTicks() {
    calls.Add(SERVICE, "GetUTCTicks");
    // One millisecond is 10,000 ticks, so a clock 1,000 ms further on gives a result 10,000,000
    // higher.
    return Ticks::FromUnixMillis(clock.UtcMillis());
}

void DesktopPlatformSingleton::DeliverPushPlayerId(const std::string& id) {
    calls.Add(SERVICE, "DeliverPushPlayerId", {id});
    PostAnswer(callbacks.pushPlayerId, id);
}

} // namespace engine::com::kv::platform
