/*
 * Passes advert requests to the platform script and does nothing when there is none. Rewarded
 * videos keep their two actions here until OnRewarded reports back and runs one.
 */
#include "arena/AdsManager_Rondix.h"

#include "platform/PlatformScript.h"

namespace arena {

void AdsManager_Rondix::ShowBanner() {
    if (const engine::Ref<PlatformScript> platform = PlatformScript::Instance()) platform->ShowBanner(false);
}

void AdsManager_Rondix::HideBanner() {
    if (const engine::Ref<PlatformScript> platform = PlatformScript::Instance()) platform->HideBanner();
}

void AdsManager_Rondix::ShowInterstitial() {
    // Requests one and two stop here with the count at 1 and 2; the third makes it 3, passes and
    // starts again from 0.
    if (++intCount <= 2) return;
    intCount = 0;
    if (const engine::Ref<PlatformScript> platform = PlatformScript::Instance()) platform->ShowInterstitial();
}

bool AdsManager_Rondix::IsRewardedVideoReady() const {
    const engine::Ref<PlatformScript> platform = PlatformScript::Instance();
    return platform && platform->RewardedVideoLoaded();
}

void AdsManager_Rondix::ShowRewardedVideo(engine::Action<> earned, engine::Action<> cancelled) {
    const engine::Ref<PlatformScript> platform = PlatformScript::Instance();
    if (!platform || !platform->RewardedVideoLoaded()) return;
    pendingEarned = earned;
    pendingCancelled = cancelled;
    platform->ShowRewardedAds(engine::Action<bool>(*this, &AdsManager_Rondix::OnRewarded));
}

void AdsManager_Rondix::OnRewarded(bool watched) {
    // Copied out and cleared before running, so an action that asks for another video does not
    // have its new pair wiped.
    const engine::Action<> run = watched ? pendingEarned : pendingCancelled;
    pendingEarned = {};
    pendingCancelled = {};
    if (run) run();
}

} // namespace arena
