/*
 * Converts the reward text of each ladder tier to items and defines the JSON printers of the
 * shadow-battle records.
 */
#include "data/N_ShadowBattle.h"

#include "data/X_Tractor.h"
#include "engine/io/JsonRecord.h"

void N_ShadowBattleRewards::ExtractRewards() {
    // The reference must stay non-const and not become a copy, or the converted items would be
    // lost.
    for (N_ShadowBattleReward& tier : c) {
        N_Items items;
        items.c = X_Tractor::NItems(tier.re);
        tier.items = std::move(items);
    }
}

P_INSPECTOR_DEFINE(N_ShadowBattleInformation)
P_INSPECTOR_DEFINE(N_ShadowBattleInformations)
P_INSPECTOR_DEFINE(N_ShadowBattleUserData)
P_INSPECTOR_DEFINE(N_ShadowBattleReward)
P_INSPECTOR_DEFINE(N_ShadowBattleRewards)
