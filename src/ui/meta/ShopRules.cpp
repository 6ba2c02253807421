/*
 * Answers the shop screens' fixed questions from the arguments alone: no function here keeps state
 * or touches an engine object. The lookups that can miss say so with an empty optional or a null
 * pointer, so a caller must test the result before using it. The watch route has a fallback
 * instead and gives an answer for every input.
 */
#include "ui/meta/ShopRules.h"

#include <array>

namespace shoprules {

std::optional<TabInfo> TabOf(ShopState state) {
    using C = ContainerShopState;
    using K = ShopCellKind;
    // The second number is the server's list and can differ from the enum: BattleShop is 7 but
    // reads list 8. The array size must equal the number of rows, because a spare row would
    // default to state None and TabOf(None) would then find it.
    static constexpr std::array<TabInfo, 6> TABS{{
        {ShopState::Recommend, 1, C::Recommend, K::Recommend, 0, false, 1},
        {ShopState::Bit, 3, C::Horizontal, K::Horizontal, 2, true, 0},
        {ShopState::Elite, 4, C::Vertical, K::Vertical, 3, false, 1},
        {ShopState::Potion, 5, C::Vertical, K::Vertical, 4, false, 1},
        {ShopState::Augmented, 6, C::Vertical, K::Vertical, 5, false, 1},
        {ShopState::BattleShop, 8, C::Vertical, K::Vertical, 6, false, 1},
    }};
    for (const TabInfo& tab : TABS)
        if (tab.state == state) return tab;
    return std::nullopt;
}

// The comparison is strict, so a quantity equal to the step stays: with step 5, 10 becomes 5 and 5
// remains 5.
int LessQuantity(int valueBuy, int step) { return valueBuy > step ? valueBuy - step : valueBuy; }

// The limit is tested before adding: with step 1, 98 becomes 99 and 99 stays.
int MoreQuantity(int valueBuy, int step) { return valueBuy <= 98 ? valueBuy + step : valueBuy; }

// Integer division drops the fraction of the quarter: 103 gives 103 - 25 = 78, and a price below 4
// is unchanged.
int DiscountedPrice(int price) { return price - price / 4; }

const char* RecommendBackground(int itemTypeId) {
    switch (itemTypeId) {
    case 0: return "pve_adventure";
    case 1:
    case 7: return "potion";
    case 2: return "torqa part";
    case 3: return "pvp_1_vs_1";
    case 4: return "pve";
    case 5:
    case 10: return "pack";
    case 6: return "torqa blue print";
    case 8: return "torqa data";
    case 9:
    case 12: return "aug";
    case 11: return "pvp_shadow";
    case 13:
    case 14: return "shop elite";
    case 15: return "battleshop";
    default: return nullptr;
    }
}

std::optional<SourceFrames> SourceFramesOf(int itemTypeId) {
    // Starts with every frame off, so a case names just the frames it turns on.
    SourceFrames f;
    switch (itemTypeId) {
    case 1: f.arcade = f.battleShop = f.potionShop = true; break;
    case 2: f.arcade = f.eliteShop = true; break;
    case 3: f.arcade = f.gauntlet = true; break;
    case 4: f.eliteShop = f.battleShop = true; break;
    case 5:
    case 7:
    case 14: f.arcade = true; break;
    case 6: f.gauntlet = f.eliteShop = f.battleShop = true; break;
    case 8: f.gauntlet = f.eliteShop = true; break;
    case 9: f.arcade = f.gauntlet = f.eliteShop = f.battleShop = f.augmentedShop = true; break;
    case 10: f.eliteShop = true; break;
    case 11: f.shadowFight = true; break;
    case 12: f.augmentedShop = true; break;
    case 13: f.arcade = f.eliteShop = f.battleShop = true; break;
    case 15: f.battleShop = true; break;
    default: return std::nullopt;
    }
    return f;
}

WatchRoute WatchRouteOf(bool shopActive, bool homeActive) {
    // The shop is tested first and wins when both menus are active.
    if (shopActive) return {WatchBox::ShopButton, RewardedAdsMenu::shop, "WATCH_ADS_FROM_SHOP"};
    if (homeActive) return {WatchBox::HomeBox, RewardedAdsMenu::home, "WATCH_ADS_FROM_HOME"};
    return {WatchBox::ResultBox, RewardedAdsMenu::player_lose, "WATCH_ADS_FROM_LOSE_SCREEN"};
}

} // namespace shoprules
