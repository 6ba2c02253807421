#pragma once
#include "engine/core/Action.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace arena {

/// The arena's rules for adverts over the platform bridge: a bottom banner, every third
/// interstitial request shown, and rewarded videos with an earned and a cancelled action.
class AdsManager_Rondix : public engine::Component {
public:
    /// Interstitial requests since the last one shown.
    int intCount = 0;

    /// A banner at the bottom of the screen.
    void ShowBanner();
    void HideBanner();
    /// Counts the request; the third, sixth ... asks the platform to show one (which it does
    /// when it has one loaded).
    void ShowInterstitial();
    bool IsRewardedVideoReady() const;
    /// Without a loaded video nothing happens and neither action runs; otherwise `earned` runs
    /// when the video was watched, `cancelled` when it was not (an empty action is skipped).
    void ShowRewardedVideo(engine::Action<> earned, engine::Action<> cancelled);

private:
    void OnRewarded(bool watched);
    engine::Action<> pendingEarned;
    engine::Action<> pendingCancelled;
};

} // namespace arena
