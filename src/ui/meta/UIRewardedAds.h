#pragma once
#include <optional>

#include "data/N_Ads.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "ui/framework/ScreenVisibility.h"

/// The rewarded-advert popup. This part holds the rewards on offer, its opening and closing; the
/// rows join it with the popup's own work.
class UIRewardedAds : public engine::Component {
public:
    std::optional<N_PossibleRewardedAdses> rewards;

    void SetData(const N_PossibleRewardedAdses& possibleRewards) { rewards = possibleRewards; }
    void Show() { SetScreenShown(*this, true); }
    void ForceHide() { SetScreenShown(*this, false); }
    bool IsShown() const { return IsScreenShown(*this); }
};
ENGINE_METHODS(UIRewardedAds, Show, ForceHide)
