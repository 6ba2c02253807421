#pragma once
// Rewarded videos and the advert decision after a battle.
#include <string>
#include <vector>

#include "data/P_Inspector.h"
#include "engine/core/Fields.h"

/// The reward of a watched rewarded video.
struct N_RewardedAds : P_Inspector {
    std::string iid;
    int q = 0;
    const std::string& ItemID() const { return iid; }
    int Quantity() const { return q; }
    P_INSPECTOR_DECLARE()
};
ENGINE_FIELDS(N_RewardedAds, iid, q)

/// A reward on offer for watching a video.
struct N_PossibleRewardedAds : P_Inspector {
    int id = 0;
    std::string iid;
    int q = 0;
    int RewardedAdsID() const { return id; }
    const std::string& ItemID() const { return iid; }
    int Quantity() const { return q; }
    P_INSPECTOR_DECLARE()
};
ENGINE_FIELDS(N_PossibleRewardedAds, id, iid, q)

struct N_PossibleRewardedAdses : P_Inspector {
    std::vector<N_PossibleRewardedAds> c;
    const std::vector<N_PossibleRewardedAds>& Collections() const { return c; }
    P_INSPECTOR_DECLARE()
};
ENGINE_FIELDS(N_PossibleRewardedAdses, c)

/// Above 0, an interstitial advert may be shown after the battle.
struct N_Ads : P_Inspector {
    int msa = 0;
    int MustShowAds() const { return msa; }
    P_INSPECTOR_DECLARE()
};
ENGINE_FIELDS(N_Ads, msa)
