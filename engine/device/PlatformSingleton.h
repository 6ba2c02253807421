#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Action.h"
#include "engine/device/ServiceCallLog.h"

namespace engine {
class CalendarClock;
}

namespace engine::com::kv::platform {

/// The plug-in's answers, which it sends as named messages to the platform object.
struct PlatformCallbacks {
    Action<const std::string&> loginSuccess;   // "uniqueId|token", then "|true" after a game-services sign-in
    Action<const std::string&> showError;
    Action<> rewardedVideo;                    // a rewarded video was watched to the end
    Action<const std::string&> pushPlayerId;   // the push service's id for this install
};

/// The maker's platform plug-in: sign-in, adverts with their loaded state, push id, toasts and
/// the login footer.
class PlatformSingleton {
public:
    virtual ~PlatformSingleton() = default;
    virtual void SetCallbacks(const PlatformCallbacks& callbacks) = 0;
    virtual void SetContext() = 0;
    /// `autoLogin` is "t" or "f"; `languageCode` is "" when the caller has none.
    virtual void SetInformation(const std::string& appKey, const std::string& deviceId, const std::string& deviceModel,
                                const std::string& operatingSystem, const std::string& version,
                                const std::string& autoLogin, const std::string& languageCode) = 0;
    /// The login footer text.
    virtual std::string GetF() = 0;
    virtual bool IsAllowedAutoGPGS() = 0;
    virtual void ShowLogin() = 0;
    virtual void SignInGoogle() = 0;
    virtual void OpenAchievement() = 0;
    virtual void UnlockAchievement(const std::string& id) = 0;
    virtual bool IsRewardedLoaded() = 0;
    virtual void ShowRewardedVideo() = 0;
    virtual bool IsInterstitialLoaded() = 0;
    virtual void ShowInterstitialAds() = 0;
    virtual void ShowBannerAds(bool show, bool isTop) = 0;
    virtual void SetBannerInvisible() = 0;
    virtual void ShowToast(const std::string& text) = 0;
    /// The current UTC time in 100-nanosecond ticks since 0001-01-01.
    virtual std::int64_t GetUTCTicks() = 0;
};

/// The plug-in on the desktop: no adverts or sign-in screens exist, so its answers come from
/// `script`, at the next delivery point as the plug-in's would; toasts are written to the log.
/// Every call is recorded; the application key and the device id never reach the log.
class DesktopPlatformSingleton final : public PlatformSingleton {
public:
    struct Script {
        std::string footer;
        bool allowAutoGpgs = false;
        bool rewardedLoaded = false;
        bool rewardedCompletes = true;     // a shown rewarded video is watched to the end
        bool interstitialLoaded = false;
        /// The answer to ShowLogin: "uniqueId|token" as loginSuccess, or nothing for showError.
        std::optional<std::string> loginSuccess;
        std::string loginError = "sign-in through the platform plug-in is not available on this device";
        /// The answer to SignInGoogle: sent as loginSuccess ("uniqueId|token|true"); nothing: no answer.
        std::optional<std::string> gameServicesSignIn;
    };

    DesktopPlatformSingleton(ServiceCallLog& calls, CalendarClock& clock) : calls(calls), clock(clock) {}

    Script script;
    bool BannerShown() const { return bannerShown; }
    bool BannerTop() const { return bannerTop; }
    const std::vector<std::string>& Toasts() const { return toasts; }
    /// The push service hands over this install's id (tests).
    void DeliverPushPlayerId(const std::string& id);

    void SetCallbacks(const PlatformCallbacks& callbacks) override;
    void SetContext() override;
    void SetInformation(const std::string& appKey, const std::string& deviceId, const std::string& deviceModel,
                        const std::string& operatingSystem, const std::string& version, const std::string& autoLogin,
                        const std::string& languageCode) override;
    std::string GetF() override;
    bool IsAllowedAutoGPGS() override;
    void ShowLogin() override;
    void SignInGoogle() override;
    void OpenAchievement() override;
    void UnlockAchievement(const std::string& id) override;
    bool IsRewardedLoaded() override;
    void ShowRewardedVideo() override;
    bool IsInterstitialLoaded() override;
    void ShowInterstitialAds() override;
    void ShowBannerAds(bool show, bool isTop) override;
    void SetBannerInvisible() override;
    void ShowToast(const std::string& text) override;
    std::int64_t GetUTCTicks() override;

private:
    ServiceCallLog& calls;
    CalendarClock& clock;
    PlatformCallbacks callbacks;
    bool bannerShown = false;
    bool bannerTop = false;
    std::vector<std::string> toasts;
};

} // namespace engine::com::kv::platform
