#pragma once
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Text;
}

/// The countdown before an interstitial advert: 3, 2, 1 a second apart, then the advert when one
/// is loaded (and the game server told that it was shown), then the popup hides itself.
class UIAdsPopUp : public engine::Component {
public:
    static constexpr const char* LABEL_KEY = "lbl_lang_ads_launch";

    engine::Ref<engine::Text> labelCountAds;

    /// Opens the popup and starts the countdown.
    void ShowAds();

private:
    engine::Routine CountDown();
    void ShowCount(int n);
};
ENGINE_FIELDS(UIAdsPopUp, labelCountAds)
ENGINE_METHODS(UIAdsPopUp, ShowAds)
