/*
 * Stores profile texts in the player prefs, loads them as records and checks the fields, then
 * saves and loads again. Load never fails towards the caller: missing keys get defaults, and a
 * text that cannot be read gives a new profile while the old text moves to a second key. The tests
 * for damaged profiles also restart the engine to see what reached storage.
 */
#include "arena/UserData_Rondix.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/core/Log.h"
#include "engine/io/JsonRecord.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/testing/EngineTest.h"

namespace {

using arena::UserData_Rondix;

class UserDataRondixTest : public engine::testing::EngineTest {
protected:
    engine::PlayerPrefs& Prefs() { return GetEngine().GetPrefs(); }
};

TEST_F(UserDataRondixTest, AFirstStartHasTheDefaults) {
    // The null case must come first, while the key does not exist yet; the empty text then stores
    // one. The cast gives both list elements the same type, without which the loop would not
    // compile.
    for (const char* stored : {static_cast<const char*>(nullptr), ""}) {
        SCOPED_TRACE(stored ? "empty text" : "no text");
        if (stored) Prefs().SetString(UserData_Rondix::KEY, stored);
        const UserData_Rondix data = UserData_Rondix::Load();
        EXPECT_EQ(data.playerName, "Torqa Player");
        EXPECT_EQ(data.levelPlayer, 1);
        EXPECT_EQ(data.bit, 1000);
        EXPECT_EQ(data.crystal, 1000);
        EXPECT_EQ(data.torqaIdEquipped, "GD001");
        EXPECT_EQ(data.torqaCollected, std::vector<std::string>{"GD001"});
        // This list is optional and starts without a value, which differs from an empty list.
        EXPECT_FALSE(data.unlockedAchievements);
        EXPECT_TRUE(data.isSfxOn && data.isBgmOn && data.isVibrateOn);
        EXPECT_FALSE(data.isAlreadyRateUs);
    }
}

TEST_F(UserDataRondixTest, PartialTextsKeepTheDefaultsOfMissingKeys) {
    Prefs().SetString(UserData_Rondix::KEY,
                      R"({"playerName": "Mira", "levelPlayer": 12, "lastDateLogin": 639028224000000123,)"
                      R"( "unlockedDailyLogins": ["DL1", "DL2"], "unlockedAchievements": null, "unknownKey": [1, 2]})");
    const UserData_Rondix data = UserData_Rondix::Load();
    EXPECT_EQ(data.playerName, "Mira");
    EXPECT_EQ(data.levelPlayer, 12);
    // The number is far above 2^53, and doubles of this size lie 128 apart, so a detour through
    // floating point would change the last digits.
    EXPECT_EQ(data.lastDateLogin, 639'028'224'000'000'123) << "64 bits survive exactly";
    EXPECT_EQ(data.unlockedDailyLogins, (std::vector<std::string>{"DL1", "DL2"}));
    EXPECT_FALSE(data.unlockedAchievements);
    EXPECT_TRUE(data.isVibrateOn) << "missing keys keep their default";
    EXPECT_EQ(data.bit, 1000);

    // A save writes every field; loading it again gives the same record.
    data.Save();
    const std::string saved = Prefs().GetString(UserData_Rondix::KEY);
    // Comparing the JSON texts covers all written fields at once.
    EXPECT_EQ(engine::ToJson(UserData_Rondix::Load()), saved);
    EXPECT_NE(saved.find("\"highScore\":0"), std::string::npos);
}

TEST_F(UserDataRondixTest, AnUnreadableProfileIsKeptAsideBeforeAnythingOverwritesIt) {
    struct Case {
        const char* name;
        const char* text;
    };
    const Case cases[] = {
        {"not JSON", "{\"playerName\": \"Mira\", \"levelPlayer\": 7"},
        {"a wrong type", R"({"playerName": "Mira", "levelPlayer": "seven"})"},
        {"not an object", "[1, 2, 3]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removing the copy of the previous case makes sure that the one found below comes from
        // this load.
        Prefs().DeleteKey(UserData_Rondix::UNREADABLE_KEY);
        Prefs().SetString(UserData_Rondix::KEY, c.text);
        Prefs().Save();
        UserData_Rondix data = UserData_Rondix::Load();
        EXPECT_EQ(data.levelPlayer, 1) << "the game goes on with a new profile";
        EXPECT_EQ(Prefs().GetString(UserData_Rondix::UNREADABLE_KEY), c.text);
        EXPECT_TRUE(LogContains(engine::LogLevel::WARNING, "kept under \"_data_unreadable\""));
        // The first write replaces "_data"; the old text survives a crash right after it.
        data.bit = 5;
        data.Save();
        // No separate prefs save comes before the crash, so the kept text and the new profile must
        // both be stored by the time data.Save() returns.
        RestartEngine(engine::testing::Restart::AFTER_CRASH);
        EXPECT_EQ(Prefs().GetString(UserData_Rondix::UNREADABLE_KEY), c.text);
        EXPECT_EQ(UserData_Rondix::Load().bit, 5);
    }
}

} // namespace
