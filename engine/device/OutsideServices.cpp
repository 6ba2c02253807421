/*
 * Builds one desktop implementation per outside service and hands them out through interface
 * references. They share one call log, so the order of calls across services can be read from it.
 * For some services a second, raw pointer to the desktop type is kept beside the owning one; it is
 * valid only while that object is still installed, so Replace clears it. Deliver uses such a
 * pointer to drive the desktop notifications.
 */
#include "engine/device/OutsideServices.h"

#include "engine/core/Engine.h"
#include "engine/device/AttributionSdk.h"
#include "engine/device/GameServices.h"
#include "engine/device/LocalNotifications.h"
#include "engine/device/NativeWebView.h"
#include "engine/device/Orvex_SDK.h"
#include "engine/device/PlatformSingleton.h"
#include "engine/device/SocialSdk.h"
#include "engine/device/UrlOpener.h"
#include "engine/device/Vibration.h"
#include "engine/device/VideoPlayer.h"
#include "engine/device/kv/Main.h"

namespace engine {

namespace {
// Stores the raw desktop pointer, then passes ownership on as the interface type. Interface
// appears only in the return type, so callers have to name it.
template <class Desktop, class Interface>
std::unique_ptr<Interface> Own(Desktop*& keep, std::unique_ptr<Desktop> made) {
    keep = made.get();
    return made;
}
} // namespace

// The services keep references to `calls`, which is declared before them and so is destroyed after
// them. The calendar clock is also held by reference and must outlive the services that use it.
OutsideServices::OutsideServices(Engine& engine) {
    analytics.AddSink(std::make_unique<RecordingAnalyticsSink>("Analytics", calls));
    social = Own<DesktopSocialSdk, SocialSdk>(desktopSocial, std::make_unique<DesktopSocialSdk>(calls));
    attribution = std::make_unique<DesktopAttributionSdk>(calls);
    notifications = Own<DesktopLocalNotifications, LocalNotifications>(
        desktopNotifications, std::make_unique<DesktopLocalNotifications>(calls, engine.GetCalendarClock()));
    webView = Own<DesktopWebView, NativeWebView>(desktopWebView, std::make_unique<DesktopWebView>(calls));
    video = std::make_unique<DesktopVideoPlayer>(calls);
    vibration = std::make_unique<DesktopVibration>(calls);
    // Only a run with a window hands URLs to the desktop; headless runs and tests never launch.
    urls = std::make_unique<DesktopUrlOpener>(calls, !engine.IsHeadless());
    games = Own<DesktopGameServices, GameServices>(desktopGames, std::make_unique<DesktopGameServices>(calls));
    platform = Own<com::kv::platform::DesktopPlatformSingleton, com::kv::platform::PlatformSingleton>(
        desktopPlatform, std::make_unique<com::kv::platform::DesktopPlatformSingleton>(calls, engine.GetCalendarClock()));
    orvex = std::make_unique<com::kv::orvex::sdk::DesktopOrvex_SDK>(calls, engine.DataDir());
    makerLibrary = std::make_unique<kv::DesktopMain>(calls);
}

// Defined here because the header only forward-declares the service types, and unique_ptr needs
// the complete type to delete its object.
OutsideServices::~OutsideServices() = default;

OutsideServices* OutsideServices::Current() {
    Engine* engine = Engine::Current();
    return engine ? engine->GetSystem<OutsideServices>() : nullptr;
}

// A null value is ignored, so the accessors can dereference their pointer without a check.
// Otherwise the old service is destroyed by the assignment, and references obtained earlier from
// the accessor end with it. The raw desktop pointer is cleared because it would point at the
// destroyed object.
void OutsideServices::Replace(std::unique_ptr<SocialSdk> value) {
    if (!value) return;
    social = std::move(value);
    desktopSocial = nullptr;
}
// No raw desktop pointer is kept for this service, so there is nothing to clear.
void OutsideServices::Replace(std::unique_ptr<AttributionSdk> value) {
    if (value) attribution = std::move(value);
}
void OutsideServices::Replace(std::unique_ptr<LocalNotifications> value) {
    if (!value) return;
    notifications = std::move(value);
    // This also stops the per-frame update in Deliver, even if the new service is itself a
    // DesktopLocalNotifications.
    desktopNotifications = nullptr;
}
void OutsideServices::Replace(std::unique_ptr<NativeWebView> value) {
    if (!value) return;
    webView = std::move(value);
    desktopWebView = nullptr;
}
void OutsideServices::Replace(std::unique_ptr<VideoPlayer> value) {
    if (value) video = std::move(value);
}
void OutsideServices::Replace(std::unique_ptr<Vibration> value) {
    if (value) vibration = std::move(value);
}
void OutsideServices::Replace(std::unique_ptr<UrlOpener> value) {
    if (value) urls = std::move(value);
}
void OutsideServices::Replace(std::unique_ptr<GameServices> value) {
    if (!value) return;
    games = std::move(value);
    desktopGames = nullptr;
}
void OutsideServices::Replace(std::unique_ptr<com::kv::platform::PlatformSingleton> value) {
    if (!value) return;
    platform = std::move(value);
    desktopPlatform = nullptr;
}
void OutsideServices::Replace(std::unique_ptr<com::kv::orvex::sdk::Orvex_SDK> value) {
    if (value) orvex = std::move(value);
}
void OutsideServices::Replace(std::unique_ptr<kv::Main> value) {
    if (value) makerLibrary = std::move(value);
}

void OutsideServices::Deliver() {
    // A replacement gets no update from here and has to show its notifications by its own means.
    if (desktopNotifications) desktopNotifications->Update();
}

} // namespace engine
