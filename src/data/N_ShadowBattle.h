#pragma once
// The shadow-battle ladder: players on it, the player's own state and the reward tiers.
#include <string>
#include <vector>

#include "data/N_GCT.h"
#include "data/N_Item.h"
#include "data/P_Inspector.h"
#include "engine/core/Fields.h"

/// One player of the ladder (top ten, hall of fame, the current opponent).
struct N_ShadowBattleInformation : P_Inspector {
    int uid = 0;
    int r = 0;
    int rp = 0;
    std::string geid;
    std::string n;
    int ain = 0;
    N_GCTEquipped gcte;

    int Rating() const { return r; }
    int RankingPosition() const { return rp; }
    const std::string& TorqaEquippedID() const { return geid; }
    const std::string& Nickname() const { return n; }
    int AvatarIconName() const { return ain; }
    P_INSPECTOR_DECLARE()
};
ENGINE_FIELDS(N_ShadowBattleInformation, uid, r, rp, geid, n, ain, gcte)

struct N_ShadowBattleInformations : P_Inspector {
    std::vector<N_ShadowBattleInformation> c;
    const std::vector<N_ShadowBattleInformation>& Collections() const { return c; }
    P_INSPECTOR_DECLARE()
};
ENGINE_FIELDS(N_ShadowBattleInformations, c)

/// The player's shadow-battle state and current opponent.
struct N_ShadowBattleUserData : P_Inspector {
    int fc = 0;
    int rat = 0;
    int rad = 0;
    int refp = 0;
    N_ShadowBattleInformation sbi;

    int FreeCount() const { return fc; }
    int RatingWillGet() const { return rat; }
    int RatingWillDeduct() const { return rad; }
    int RefreshPrice() const { return refp; }
    const N_ShadowBattleInformation& Information() const { return sbi; }
    P_INSPECTOR_DECLARE()
};
ENGINE_FIELDS(N_ShadowBattleUserData, fc, rat, rad, refp, sbi)

/// One reward tier; "re" is an item list, `items` its conversion. "r" is read by nothing.
struct N_ShadowBattleReward : P_Inspector {
    int r = 0;
    std::string re;
    N_Items items;

    const std::string& StrRewards() const { return re; }
    P_INSPECTOR_DECLARE()
};
ENGINE_FIELDS(N_ShadowBattleReward, r, re, items)

/// The tiers; screens pick them by position.
struct N_ShadowBattleRewards : P_Inspector {
    std::vector<N_ShadowBattleReward> c;
    const std::vector<N_ShadowBattleReward>& Collections() const { return c; }
    /// Each tier's `items` := `X_Tractor::NItems` of its "re" (no lookups in the tables).
    void ExtractRewards();
    P_INSPECTOR_DECLARE()
};
ENGINE_FIELDS(N_ShadowBattleRewards, c)
