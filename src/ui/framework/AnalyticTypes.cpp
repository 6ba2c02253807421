/*
 * Turns analytics enum values into the text that is sent for them. The overloads share one name,
 * and the argument's enum type picks between them. They hold no state and return string literals,
 * so a result stays valid for the whole run and must not be freed.
 */
#include "ui/framework/AnalyticTypes.h"

// The text matches the member name exactly, mixed case included (languageUsed, QUICK_BATTLE_PVE).
// It is the event's name once sent, so changing a string here changes which event gets reported.
const char* AnalyticName(AnalyticType type) {
    switch (type) {
    case AnalyticType::menu_tapped: return "menu_tapped";
    case AnalyticType::help_tapped: return "help_tapped";
    case AnalyticType::player_info_tapped: return "player_info_tapped";
    case AnalyticType::bgm: return "bgm";
    case AnalyticType::sfx: return "sfx";
    case AnalyticType::change_graphic: return "change_graphic";
    case AnalyticType::change_vibration: return "change_vibration";
    case AnalyticType::stage_start: return "stage_start";
    case AnalyticType::stage_win: return "stage_win";
    case AnalyticType::stage_lose: return "stage_lose";
    case AnalyticType::rate_us_click: return "rate_us_click";
    case AnalyticType::rate_us_later: return "rate_us_later";
    case AnalyticType::r_ads_start: return "r_ads_start";
    case AnalyticType::r_ads_end: return "r_ads_end";
    case AnalyticType::tutorial_choose_torqa: return "tutorial_choose_torqa";
    case AnalyticType::tutorial_step: return "tutorial_step";
    case AnalyticType::languageUsed: return "languageUsed";
    case AnalyticType::AccountUsed: return "AccountUsed";
    case AnalyticType::QUICK_BATTLE_PVE: return "QUICK_BATTLE_PVE";
    case AnalyticType::QUICK_BATTLE_PVP: return "QUICK_BATTLE_PVP";
    }
    // Reached only by a number cast into the enum that matches no member, such as 20. Without a
    // default case, compilers can warn when a new member lacks its own case.
    return "";
}

const char* AnalyticName(MenuAnalyticType type) {
    switch (type) {
    case MenuAnalyticType::social: return "social";
    case MenuAnalyticType::workshop: return "workshop";
    case MenuAnalyticType::battle: return "battle";
    case MenuAnalyticType::activity: return "activity";
    case MenuAnalyticType::achievement: return "achievement";
    case MenuAnalyticType::contact_us: return "contact_us";
    case MenuAnalyticType::fb_page: return "fb_page";
    case MenuAnalyticType::google_watch: return "google_watch";
    }
    return "";
}

const char* AnalyticName(RewardedAdsMenu type) {
    switch (type) {
    case RewardedAdsMenu::player_win: return "player_win";
    case RewardedAdsMenu::player_lose: return "player_lose";
    case RewardedAdsMenu::home: return "home";
    case RewardedAdsMenu::shop: return "shop";
    }
    return "";
}
