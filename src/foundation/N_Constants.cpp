/*
 * Looks up request codes, event names and a few settings. InitDict builds the two request tables
 * from one list, so CODES and SEDOC mirror each other, and both are shared static state that has
 * to be filled before anyone searches them. CodeName and AnalyticsName use no table and work at
 * any time, turning enum values into their member names.
 */
#include "foundation/N_Constants.h"

#include "engine/core/Configuration.h"
#include "engine/core/Engine.h"

#include <algorithm>
#include <utility>

#include "foundation/Util.h"

bool N_Constants::IsNewTorqa(std::string_view torqaDetailId) {
    // An unset list is a normal state and means that no id is new. With a list, the match is exact
    // and case-sensitive.
    if (!NEW_TORQAS) return false;
    return std::find(NEW_TORQAS->begin(), NEW_TORQAS->end(), torqaDetailId) != NEW_TORQAS->end();
}

std::string N_Constants::YoutubeChannel() {
    const engine::Engine* engine = engine::Engine::Current();
    // Without a running engine the result is an empty string, so a caller has to cope with having
    // no address to open.
    return engine ? engine->GetConfiguration().GetString("app.videoChannelUrl") : std::string();
}

void N_Constants::REQUEST::InitDict() {
    // emplace never overwrites an existing key, so without clearing first, a second call would
    // keep whatever the tables already held.
    CODES.clear();
    SEDOC.clear();
    // "tm" comes last; the order matters to nobody since the names are unique.
    const std::pair<CODE, const char*> entries[] = {
        {CODE::SYNC_TIME, "st"},      {CODE::POST_LOGIN, "r"},     {CODE::CHAT, "ch"},
        {CODE::SYNC_WORKSHOP, "sw"},  {CODE::USER_ACTIVITY, "su"}, {CODE::EQUIPPED, "eqp"},
        {CODE::REFRESH_SHOP, "shp"},  {CODE::REFRESH_NEWS, "nws"}, {CODE::DO_EXCHANGE, "doe"},
        {CODE::BATTLE_STAGE, "bs"},   {CODE::BATTLE_SHADOW, "b1"}, {CODE::SOCIAL, "ss"},
        {CODE::DAILY, "dai"},         {CODE::KICK, "kick"},        {CODE::ACTIVITY, "act"},
        {CODE::MAIL, "ml"},           {CODE::PUSH, "ph"},          {CODE::PVP, "pv"},
        {CODE::VOVOZUV_CODEX_TRAIL, "gct"}, {CODE::TEST_MOVEMENT, "tm"},
    };
    // CODE::NONE has no entry, so a search for it finds nothing. A new code needs a row in the
    // list above to appear in either table.
    for (const auto& [code, name] : entries) CODES.emplace(code, name);
    // Names must stay unique: emplace keeps the first of two equal names, and the second code
    // could then not be found by its name.
    for (const auto& [code, name] : entries) SEDOC.emplace(name, code);
}

std::string N_Constants::REQUEST::CodeName(CODE code) {
    // There is no default case, which lets a compiler warn when a new member is not handled here.
    switch (code) {
    case CODE::NONE: return "NONE";
    case CODE::SYNC_TIME: return "SYNC_TIME";
    case CODE::POST_LOGIN: return "POST_LOGIN";
    case CODE::CHAT: return "CHAT";
    case CODE::SYNC_WORKSHOP: return "SYNC_WORKSHOP";
    case CODE::USER_ACTIVITY: return "USER_ACTIVITY";
    case CODE::EQUIPPED: return "EQUIPPED";
    case CODE::REFRESH_SHOP: return "REFRESH_SHOP";
    case CODE::REFRESH_NEWS: return "REFRESH_NEWS";
    case CODE::DO_EXCHANGE: return "DO_EXCHANGE";
    case CODE::BATTLE_STAGE: return "BATTLE_STAGE";
    case CODE::BATTLE_SHADOW: return "BATTLE_SHADOW";
    case CODE::SOCIAL: return "SOCIAL";
    case CODE::DAILY: return "DAILY";
    case CODE::TEST_MOVEMENT: return "TEST_MOVEMENT";
    case CODE::KICK: return "KICK";
    case CODE::ACTIVITY: return "ACTIVITY";
    case CODE::MAIL: return "MAIL";
    case CODE::PUSH: return "PUSH";
    case CODE::PVP: return "PVP";
    case CODE::VOVOZUV_CODEX_TRAIL: return "VOVOZUV_CODEX_TRAIL";
    }
    // Reached for numbers without a member: the numbering skips 12, so that value gives "12".
    return std::to_string(static_cast<std::int32_t>(code));
}

// The strings are written out by hand, so renaming an enum member does not change the name
// returned here; the two have to be edited together.
std::string N_Constants::AnalyticsName(ANALYTICS event) {
    switch (event) {
    case ANALYTICS::BUY_ITEM: return "BUY_ITEM";
    case ANALYTICS::BUILD_BLUEPRINT: return "BUILD_BLUEPRINT";
    case ANALYTICS::EVO_TORQA: return "EVO_TORQA";
    case ANALYTICS::INITIALIZER_START: return "INITIALIZER_START";
    case ANALYTICS::LOADING_COMPLETED: return "LOADING_COMPLETED";
    case ANALYTICS::ON_CONNECTED: return "ON_CONNECTED";
    case ANALYTICS::OPEN_TORQA_SHOP: return "OPEN_TORQA_SHOP";
    case ANALYTICS::FIRST_LOGIN: return "FIRST_LOGIN";
    case ANALYTICS::ON_TUTORIAL_LOADED: return "ON_TUTORIAL_LOADED";
    case ANALYTICS::ON_TUTORIAL_FIRST_NEXT: return "ON_TUTORIAL_FIRST_NEXT";
    case ANALYTICS::ON_TUTORIAL_FIRST_NEXT_CLICKED: return "ON_TUTORIAL_FIRST_NEXT_CLICKED";
    case ANALYTICS::SHARE_RESULT_WIN: return "SHARE_RESULT_WIN";
    case ANALYTICS::SHARE_RESULT_LOSE: return "SHARE_RESULT_LOSE";
    case ANALYTICS::DO_DOUBLE_REWARDS: return "DO_DOUBLE_REWARDS";
    case ANALYTICS::ON_SUCCESS_DOUBLE_REWARDS: return "ON_SUCCESS_DOUBLE_REWARDS";
    case ANALYTICS::OPEN_REWARDED_ADS_POPUP_SHOP: return "OPEN_REWARDED_ADS_POPUP_SHOP";
    case ANALYTICS::WATCH_ADS_FROM_HOME: return "WATCH_ADS_FROM_HOME";
    case ANALYTICS::WATCH_ADS_FROM_SHOP: return "WATCH_ADS_FROM_SHOP";
    case ANALYTICS::WATCH_ADS_FROM_LOSE_SCREEN: return "WATCH_ADS_FROM_LOSE_SCREEN";
    case ANALYTICS::OPEN_CROSS_PROMOTION_VIDEO: return "OPEN_CROSS_PROMOTION_VIDEO";
    case ANALYTICS::CLICK_CROSS_PROMOTION_VIDEO: return "CLICK_CROSS_PROMOTION_VIDEO";
    case ANALYTICS::CHOOSE_PLAY_VEXMAR: return "CHOOSE_PLAY_VEXMAR";
    case ANALYTICS::CHOOSE_PLAY_RONDIX: return "CHOOSE_PLAY_RONDIX";
    case ANALYTICS::EXIT_GAME_ON_GAME_SELECTION: return "EXIT_GAME_ON_GAME_SELECTION";
    }
    // The numbering skips 1, so a value cast from 1 comes out as "1".
    return std::to_string(static_cast<std::int32_t>(event));
}
