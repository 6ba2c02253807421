#pragma once
#include <optional>
#include <string>

#include "engine/core/Action.h"
#include "engine/device/ServiceCallLog.h"

namespace engine {

/// The social-network SDK: app activation and app events for the network's statistics.
class SocialSdk {
public:
    virtual ~SocialSdk() = default;
    /// Starts the SDK. `onInitComplete` is called at a later delivery point once it tried
    /// (`IsInitialized` tells whether it worked); `onHideApp(gameShown)` whenever the SDK's own
    /// screens cover the game (false) or give it back (true).
    virtual void Init(Action<> onInitComplete, Action<bool> onHideApp) = 0;
    virtual bool IsInitialized() const = 0;
    /// Reports that the app came to the front.
    virtual void ActivateApp() = 0;
    virtual void LogAppEvent(const std::string& name, std::optional<double> valueToSum,
                             const ServiceParameters& parameters) = 0;
};

/// The desktop has no social network: the SDK starts, records every call and logs the events'
/// names. Tests script whether it starts and make it cover the game.
class DesktopSocialSdk final : public SocialSdk {
public:
    explicit DesktopSocialSdk(ServiceCallLog& calls) : calls(calls) {}

    bool initSucceeds = true;
    /// The SDK covers (false) or gives back (true) the game, as its own screens would.
    void CoverGame(bool gameShown);

    void Init(Action<> onInitComplete, Action<bool> onHideApp) override;
    bool IsInitialized() const override { return initialized; }
    void ActivateApp() override;
    void LogAppEvent(const std::string& name, std::optional<double> valueToSum,
                     const ServiceParameters& parameters) override;

private:
    ServiceCallLog& calls;
    bool initialized = false;
    Action<bool> onHide;
};

} // namespace engine
