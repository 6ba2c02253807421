#pragma once
#include <cstdint>

/// Analytics events the screens send under the member's name (`GameManager::SendAnalyticEvent`).
enum class AnalyticType : std::int32_t {
    menu_tapped = 0,
    help_tapped = 1,
    player_info_tapped = 2,
    bgm = 3,
    sfx = 4,
    change_graphic = 5,
    change_vibration = 6,
    stage_start = 7,
    stage_win = 8,
    stage_lose = 9,
    rate_us_click = 10,
    rate_us_later = 11,
    r_ads_start = 12,
    r_ads_end = 13,
    tutorial_choose_torqa = 14,
    tutorial_step = 15,
    languageUsed = 16,
    AccountUsed = 17,
    QUICK_BATTLE_PVE = 18,
    QUICK_BATTLE_PVP = 19,
};

/// The values of the parameter "MenuName" of `menu_tapped`, sent as member names.
enum class MenuAnalyticType : std::int32_t {
    social = 0,
    workshop = 1,
    battle = 2,
    activity = 3,
    achievement = 4,
    contact_us = 5,
    fb_page = 6,
    google_watch = 7,
};

/// Where a rewarded video was started; sent as the member's name with `r_ads_end`.
enum class RewardedAdsMenu : std::int32_t { player_win = 0, player_lose = 1, home = 2, shop = 3 };

const char* AnalyticName(AnalyticType type);
const char* AnalyticName(MenuAnalyticType type);
/// "" for a value outside the enumeration.
const char* AnalyticName(RewardedAdsMenu type);
