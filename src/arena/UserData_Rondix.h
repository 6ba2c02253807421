#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Fields.h"

namespace arena {

/// The arena player's whole progress, kept on the device as JSON text in the stored setting
/// "_data" (the keys are the field names). `GameManager_Rondix` holds the one loaded record and
/// writes it back after every change.
struct UserData_Rondix {
    static constexpr const char* KEY = "_data";
    /// Where a stored text that does not read as a profile is kept before defaults replace it.
    static constexpr const char* UNREADABLE_KEY = "_data_unreadable";

    std::string playerName = "Torqa Player";
    int levelPlayer = 1;
    int currentXpPoint = 0;
    int bit = 1000;
    int crystal = 1000;
    std::string torqaIdEquipped = "GD001";
    std::vector<std::string> torqaCollected{"GD001"};
    // Claims; none and empty mean the same.
    std::optional<std::vector<std::string>> unlockedAchievements;
    std::optional<std::vector<std::string>> unlockedDailyQuests;
    std::optional<std::vector<std::string>> unlockedDailyLogins;
    int loginCount = 0;
    int lastLogin = 0;   // kept in the format, not used
    int killCount = 0;
    int highScore = 0;   // kept in the format, not used
    int upgradeTorqaCount = 0;
    int useMaxSpinPowerCount = 0;
    int completeDailyMissionCount = 0;
    int dailyKill = 0;
    int dailyWin = 0;
    int dailyUseMaxSpinPower = 0;
    int dailyCollectXp = 0;
    int dailyBattleTime = 0;   // matches started today
    int dailyCollectBit = 0;
    int lastDayLogin = 0;
    /// Local midnight of the day the last daily-login reward was claimed, in ticks.
    std::int64_t lastDateLogin = 0;
    bool isSfxOn = true;
    bool isBgmOn = true;
    bool isVibrateOn = true;
    bool isAlreadyRateUs = false;

    /// The stored profile: defaults when "_data" is missing or empty, else its text read over the
    /// defaults (keys it lacks keep them). A text that does not read is copied to
    /// `UNREADABLE_KEY` and saved first, so the next write cannot lose it; defaults are returned.
    static UserData_Rondix Load();
    /// Reads a stored text over `into`; false with `error` set, and `into` unchanged, when it
    /// does not read as a profile.
    static bool Read(std::string_view text, UserData_Rondix& into, std::string& error);
    /// Writes the record to "_data" and makes the stored settings durable at once.
    void Save() const;
};
ENGINE_FIELDS(UserData_Rondix, playerName, levelPlayer, currentXpPoint, bit, crystal, torqaIdEquipped, torqaCollected,
              unlockedAchievements, unlockedDailyQuests, unlockedDailyLogins, loginCount, lastLogin, killCount,
              highScore, upgradeTorqaCount, useMaxSpinPowerCount, completeDailyMissionCount, dailyKill, dailyWin,
              dailyUseMaxSpinPower, dailyCollectXp, dailyBattleTime, dailyCollectBit, lastDayLogin, lastDateLogin,
              isSfxOn, isBgmOn, isVibrateOn, isAlreadyRateUs)

} // namespace arena
