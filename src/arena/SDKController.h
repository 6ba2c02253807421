#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

namespace arena {

class AdsManager_Rondix;
class CPVideo_Rondix;

/// The arena's one way to adverts, the cross-promotion video and analytics. This part holds the
/// scene's set-up (the advert front, the video player, the list address and package name) and
/// stopping the video; the list, the videos and the events come with the outside services.
class SDKController : public engine::Component {
public:
    static constexpr const char* OBJECT_NAME = "SDKController";
    static constexpr const char* ADS_PATH = "/crosspromotion/serve_ads_video.php";

    engine::OptRef<AdsManager_Rondix> adsManager;
    engine::OptRef<CPVideo_Rondix> cpVideo;
    /// The cross-promotion video list: the platform's address followed by `ADS_PATH`.
    std::string urlAds;
    /// The app's package name sent with the list request (setting "rondix.packageName").
    std::string packageApp;
    int platform = 1;
    bool isLoaded = false;
    int roll = 0;

    /// The scene's controller, or a new object "SDKController" carrying one (not kept across
    /// scene loads). Null without a running engine.
    static engine::Ref<SDKController> Instance();

    void HideCPVideo();
};

} // namespace arena
