#pragma once
// The reward tables of the arena: achievements, daily quests and the seven-day login calendar.
// A reward text is a reward id, ";" and a quantity; the id "CRYSTAL" pays crystals, any other bits.
#include <string>

#include "data/B_Collection.h"
#include "engine/core/Fields.h"

namespace arena {

struct B_Achievement_Rondix {
    enum class TYPE {
        NONE = 0,
        LOGIN = 1,
        LEVEL = 2,
        KILL = 3,
        COLLECT_TORQA = 4,
        UPGRADE_TORQA = 5,
        USE_MAX_SPIN_POWER = 6,
        COMPLETE_DAILY_MISSION = 7,
    };
    int type = 0;
    std::string id;
    std::string name;
    int value = 0;
    std::string reward;
};
ENGINE_FIELDS(B_Achievement_Rondix, type, id, name, value, reward)

struct B_Achievements_Rondix : B_Collection<B_Achievement_Rondix> {};
ENGINE_FIELDS(B_Achievements_Rondix, c)

/// A quest offered on one day of the month.
struct B_DailyQuest {
    enum class TYPE {
        NONE = 0,
        KILL = 1,
        WIN = 2,
        USE_MAX_SPIN_POWER = 3,
        COLLECT_XP = 4,
        BATTLE_TIME = 5,
        COLLECT_BIT = 6,
    };
    int date = 1;
    int type = 0;
    std::string id;
    std::string name;
    int value = 0;
    std::string reward;
};
ENGINE_FIELDS(B_DailyQuest, date, type, id, name, value, reward)

struct B_DailyQuests : B_Collection<B_DailyQuest> {};
ENGINE_FIELDS(B_DailyQuests, c)

/// One day of the seven-day login calendar.
struct B_DailyLogin {
    int day = 1;
    std::string id;
    std::string name;
    std::string reward;
};
ENGINE_FIELDS(B_DailyLogin, day, id, name, reward)

struct B_DailyLogins : B_Collection<B_DailyLogin> {};
ENGINE_FIELDS(B_DailyLogins, c)

} // namespace arena
