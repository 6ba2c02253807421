#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/device/ServiceCallLog.h"
#include "platform/B_Apps.h"

namespace engine {
class HttpRequest;
}

namespace arena {

class AdsManager_Rondix;
class CPVideo_Rondix;

/// The arena's cross-promotion list and one app of it: the main game's records, which read the
/// service's answer and the stored "cpvideo" form the same way.
using B_Apps_Rondix = B_Apps;
using B_App_Rondix = B_App;

/// The arena's one way to adverts, the cross-promotion video and analytics.
class SDKController : public engine::Component {
public:
    static constexpr const char* OBJECT_NAME = "SDKController";
    static constexpr const char* ADS_PATH = "/crosspromotion/serve_ads_video.php";

    engine::OptRef<AdsManager_Rondix> adsManager;
    engine::OptRef<CPVideo_Rondix> cpVideo;
    /// The cross-promotion video list: the platform's address followed by `ADS_PATH`.
    std::string urlAds;
    /// The app's package name sent with the list request (setting "app.packageName").
    std::string packageApp;
    /// The list; empty until one was stored or fetched.
    B_Apps_Rondix cpApps;
    bool hasList = false;
    B_App_Rondix currentCpApp;
    int platform = 1;
    /// The list was fetched from the service since the arena started.
    bool isLoaded = false;
    /// Videos started since the arena started.
    int roll = 0;

    /// The scene's controller, or a new object "SDKController" carrying one (not kept across
    /// scene loads). Null without a running engine.
    static engine::Ref<SDKController> Instance();

    /// Reads the stored list, then asks the service for this run's.
    void Start() override;
    /// A video of the maker's other apps: a new app every other call, each shown twice. Without
    /// a list it only asks for one.
    void ShowCPVideo();
    void HideCPVideo();
    /// Game-services sign-in, then the report of "Achievement01" as done. Nothing calls it.
    void LoginSocial();
    /// The arena's analytics: the event "rondix_" + `eventName` with its one parameter, as a
    /// social-network app event (the value as given) and as an analytics event (the value as text).
    static void SendFacebookAnalytic(const std::string& eventName, const std::string& parameterName,
                                     const engine::ServiceValue& parameterValue);

    /// The service's answer; an error or an answer that is no list changes nothing.
    void OnList(const engine::HttpRequest& request);

private:
    void LoadList();
    void OnSignedIn(bool signedIn);
    void OnAchievements(int count);
    void OnReported(bool reported);
};

} // namespace arena
