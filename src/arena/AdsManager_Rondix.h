#pragma once
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace arena {

/// The arena's rules for adverts over the platform bridge. This part holds the bottom banner;
/// interstitials and rewarded videos come with the outside services.
class AdsManager_Rondix : public engine::Component {
public:
    /// Interstitial requests since the last one shown.
    int intCount = 0;

    /// A banner at the bottom of the screen.
    void ShowBanner();
    void HideBanner();
};

} // namespace arena
