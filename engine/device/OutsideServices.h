#pragma once
#include <memory>

#include "engine/core/EngineSystem.h"
#include "engine/device/Analytics.h"
#include "engine/device/ServiceCallLog.h"

namespace engine {

class Engine;
class SocialSdk;
class AttributionSdk;
class LocalNotifications;
class NativeWebView;
class VideoPlayer;
class Vibration;
class UrlOpener;
class GameServices;
class DesktopSocialSdk;
class DesktopLocalNotifications;
class DesktopWebView;
class DesktopGameServices;
namespace com::kv::platform {
class PlatformSingleton;
class DesktopPlatformSingleton;
}
namespace com::kv::orvex::sdk {
class Orvex_SDK;
}
namespace kv {
class Main;
}

/// The services outside the app (SDKs, the maker's plug-ins, notifications, web view, video,
/// vibration, the system's URL handler), each behind an interface. The engine starts with the
/// desktop implementations, which do what Linux can and record every call in `Calls()`; a test or
/// a port replaces any of them. Reached with `OutsideServices::Current()`.
class OutsideServices final : public EngineSystem {
public:
    explicit OutsideServices(Engine& engine);
    ~OutsideServices() override;

    /// The running engine's services; null without a running engine.
    static OutsideServices* Current();

    SocialSdk& Social() { return *social; }
    Analytics& GetAnalytics() { return analytics; }
    AttributionSdk& Attribution() { return *attribution; }
    LocalNotifications& Notifications() { return *notifications; }
    NativeWebView& WebView() { return *webView; }
    VideoPlayer& Video() { return *video; }
    Vibration& Vibrator() { return *vibration; }
    UrlOpener& Urls() { return *urls; }
    GameServices& Games() { return *games; }
    com::kv::platform::PlatformSingleton& Platform() { return *platform; }
    com::kv::orvex::sdk::Orvex_SDK& Orvex() { return *orvex; }
    kv::Main& MakerLibrary() { return *makerLibrary; }

    /// What the desktop implementations were asked, in order.
    ServiceCallLog& Calls() { return calls; }
    /// The desktop implementations, for tests that script their answers; null once replaced.
    DesktopSocialSdk* DesktopSocial() { return desktopSocial; }
    DesktopLocalNotifications* DesktopNotifications() { return desktopNotifications; }
    DesktopWebView* DesktopWeb() { return desktopWebView; }
    DesktopGameServices* DesktopGames() { return desktopGames; }
    com::kv::platform::DesktopPlatformSingleton* DesktopPlatform() { return desktopPlatform; }

    void Replace(std::unique_ptr<SocialSdk> value);
    void Replace(std::unique_ptr<AttributionSdk> value);
    void Replace(std::unique_ptr<LocalNotifications> value);
    void Replace(std::unique_ptr<NativeWebView> value);
    void Replace(std::unique_ptr<VideoPlayer> value);
    void Replace(std::unique_ptr<Vibration> value);
    void Replace(std::unique_ptr<UrlOpener> value);
    void Replace(std::unique_ptr<GameServices> value);
    void Replace(std::unique_ptr<com::kv::platform::PlatformSingleton> value);
    void Replace(std::unique_ptr<com::kv::orvex::sdk::Orvex_SDK> value);
    void Replace(std::unique_ptr<kv::Main> value);

    /// Shows the desktop notifications that fell due.
    void Deliver() override;

private:
    ServiceCallLog calls;
    Analytics analytics;
    std::unique_ptr<SocialSdk> social;
    std::unique_ptr<AttributionSdk> attribution;
    std::unique_ptr<LocalNotifications> notifications;
    std::unique_ptr<NativeWebView> webView;
    std::unique_ptr<VideoPlayer> video;
    std::unique_ptr<Vibration> vibration;
    std::unique_ptr<UrlOpener> urls;
    std::unique_ptr<GameServices> games;
    std::unique_ptr<com::kv::platform::PlatformSingleton> platform;
    std::unique_ptr<com::kv::orvex::sdk::Orvex_SDK> orvex;
    std::unique_ptr<kv::Main> makerLibrary;
    DesktopSocialSdk* desktopSocial = nullptr;
    DesktopLocalNotifications* desktopNotifications = nullptr;
    DesktopWebView* desktopWebView = nullptr;
    DesktopGameServices* desktopGames = nullptr;
    com::kv::platform::DesktopPlatformSingleton* desktopPlatform = nullptr;
};

} // namespace engine
