/*
 * Checks where device facts come from: a pinned profile wins field by field, and the rest is read
 * from environment variables, the machine, or a device.id file in the data folder. DeviceInfoTest
 * gives each file test its own temporary folder, and FakeEnv stands in for the process
 * environment, so language and locale results do not depend on the machine. The parsers are static
 * functions and are fed plain strings. Where real machine values are read, only their range or
 * form is checked.
 */
#include "engine/device/DeviceInfo.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>

#include "engine/testing/TempFolder.h"

namespace {

using engine::DeviceInfo;
using engine::DeviceProfile;
namespace fs = std::filesystem;

class DeviceInfoTest : public ::testing::Test {
protected:
    // Returns the file as it stands, newline included; a missing file reads as empty text.
    std::string IdFileText() const {
        std::ifstream in(folder / "device.id");
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Writes every byte of the string, NULs included, which the corrupt-id cases need. The
    // temporary stream closes at the end of the statement, so the text is in the file before a
    // DeviceInfo is built.
    void WriteIdFile(const std::string& text) const { std::ofstream(folder / "device.id", std::ios::binary) << text; }

    // Must stay above folder, which is initialized from temp.Path(); members are built in
    // declaration order.
    engine::testing::TempFolder temp;
    fs::path folder{temp.Path()};
};

// Captures the map by value, so the lookup outlives its argument. A missing name gives nullopt and
// a name mapped to "" gives an empty string, which lets tests tell unset from empty.
DeviceInfo::EnvLookup FakeEnv(std::map<std::string, std::string> values) {
    return [values](const std::string& name) -> std::optional<std::string> {
        const auto it = values.find(name);
        if (it == values.end()) return std::nullopt;
        return it->second;
    };
}

TEST_F(DeviceInfoTest, PinnedProfileWins) {
    DeviceProfile profile;
    profile.memoryMB = 2048;
    profile.model = "Pixel 3";
    profile.operatingSystem = "Android OS 9 / API-28";
    profile.language = "ja";
    profile.deviceId = "pinned-id";
    DeviceInfo device(folder.string(), profile, FakeEnv({{"LANG", "ko_KR.UTF-8"}}));
    EXPECT_EQ(device.SystemMemoryMB(), 2048);
    EXPECT_EQ(device.DeviceModel(), "Pixel 3");
    EXPECT_EQ(device.OperatingSystem(), "Android OS 9 / API-28");
    EXPECT_EQ(device.SystemLanguage(), "ja");
    EXPECT_EQ(device.DeviceUniqueIdentifier(), "pinned-id");
    EXPECT_FALSE(fs::exists(folder / "device.id")) << "a pinned id is not written";
}

TEST_F(DeviceInfoTest, UnpinnedAnswersComeFromTheMachine) {
    // Only the language is pinned, so memory, model and system still have to come from the
    // machine.
    DeviceProfile onlyLanguage;
    onlyLanguage.language = "th";
    DeviceInfo device(folder.string(), onlyLanguage, FakeEnv({{"LANG", "ko_KR.UTF-8"}}));
    EXPECT_EQ(device.SystemLanguage(), "th");
    EXPECT_GT(device.SystemMemoryMB(), 0);
    EXPECT_FALSE(device.DeviceModel().empty());
    EXPECT_TRUE(device.OperatingSystem().starts_with("Linux ")) << device.OperatingSystem();

    DeviceInfo unpinned(folder.string(), std::nullopt, FakeEnv({{"LANG", "ko_KR.UTF-8"}}));
    EXPECT_EQ(unpinned.SystemLanguage(), "ko");
}

TEST_F(DeviceInfoTest, IdIsMadeOnceAndSurvivesRestarts) {
    std::string first;
    {
        // Lives in its own scope so it is gone before the restart below, which then has to find
        // the id in the file.
        DeviceInfo device(folder.string(), std::nullopt);
        first = device.DeviceUniqueIdentifier();
        EXPECT_TRUE(DeviceInfo::IsValidDeviceId(first)) << first;
        EXPECT_EQ(device.DeviceUniqueIdentifier(), first);
    }
    EXPECT_EQ(IdFileText(), first + "\n");
    DeviceInfo restarted(folder.string(), std::nullopt);
    EXPECT_EQ(restarted.DeviceUniqueIdentifier(), first);

    // This folder does not exist yet, so asking for the id has to create it.
    const fs::path other = folder / "other install";
    DeviceInfo otherInstall(other.string(), std::nullopt);
    EXPECT_NE(otherInstall.DeviceUniqueIdentifier(), first) << "a fresh folder gets its own id";
    // A temporary file left over from writing the id would be counted here.
    EXPECT_EQ(std::distance(fs::directory_iterator(other), fs::directory_iterator()), 1) << "only the id file";
}

TEST_F(DeviceInfoTest, CorruptIdFileIsReplaced) {
    // A valid id is exactly 32 lowercase hex digits. The last row has the right length but
    // contains non-hex bytes; its length is passed explicitly because construction would otherwise
    // stop at the NUL.
    const std::string cases[] = {
        "",
        "not an id",
        "0123456789abcdef0123456789abcde",   // one digit short
        "0123456789abcdef0123456789abcdef0", // one digit long
        "0123456789ABCDEF0123456789ABCDEF",  // ids are lowercase
        std::string("0123456789abcdef\0\x01\xFF" "3456789abcde", 32),
    };
    for (const std::string& corrupt : cases) {
        SCOPED_TRACE("file holds \"" + corrupt + "\"");
        WriteIdFile(corrupt);
        DeviceInfo device(folder.string(), std::nullopt);
        const std::string id = device.DeviceUniqueIdentifier();
        EXPECT_TRUE(DeviceInfo::IsValidDeviceId(id)) << id;
        EXPECT_EQ(IdFileText(), id + "\n");
        // A further instance must read the same id back, which shows that the replacement was
        // stored and not just made up for one object.
        EXPECT_EQ(DeviceInfo(folder.string(), std::nullopt).DeviceUniqueIdentifier(), id);
    }
}

TEST_F(DeviceInfoTest, IdFileWithSurroundingWhiteSpaceIsKept) {
    const std::string id = "00112233445566778899aabbccddeeff";
    // The spaces and the CRLF would break the 32-digit rule if they were not trimmed first.
    WriteIdFile("  " + id + "\r\n");
    DeviceInfo device(folder.string(), std::nullopt);
    EXPECT_EQ(device.DeviceUniqueIdentifier(), id);
}

TEST_F(DeviceInfoTest, UnwritableFolderStillGivesAStableIdForTheRun) {
    // A regular file stands where a parent folder is needed, so "data" cannot be created whatever
    // the user's permissions.
    std::ofstream(folder / "plain file") << "x";
    DeviceInfo device((folder / "plain file" / "data").string(), std::nullopt);
    const std::string id = device.DeviceUniqueIdentifier();
    EXPECT_TRUE(DeviceInfo::IsValidDeviceId(id));
    // With nothing on disk, the object itself has to remember the id.
    EXPECT_EQ(device.DeviceUniqueIdentifier(), id);
}

TEST(DeviceLanguageTest, LocaleNamesMapToLanguageCodes) {
    struct Case {
        const char* locale;
        const char* language;
    };
    // Encoding and @modifier are dropped and case is ignored. The old codes in and tl become id
    // and fil. Chinese is split by script: CN, SG or no region give zh-Hans, while TW, HK or an
    // explicit Hant give zh-Hant. Portuguese keeps its region for BR but not for PT. Names without
    // a usable language fall back to en.
    const Case cases[] = {
        {"en_US.UTF-8", "en"}, {"id_ID.UTF-8", "id"},  {"in_ID", "id"},          {"ja_JP.UTF-8", "ja"},
        {"ko_KR.eucKR", "ko"}, {"th_TH", "th"},        {"zh_CN.UTF-8", "zh-Hans"}, {"zh_SG", "zh-Hans"},
        {"zh", "zh-Hans"},     {"zh_TW.UTF-8", "zh-Hant"}, {"zh_HK", "zh-Hant"},  {"zh-Hant-TW", "zh-Hant"},
        {"fil_PH", "fil"},     {"tl_PH.UTF-8", "fil"}, {"vi_VN", "vi"},          {"pt_BR.UTF-8", "pt-BR"},
        {"pt_PT", "pt"},       {"hi_IN", "hi"},        {"de_DE@euro", "de"},     {"EN_gb", "en"},
        {"C", "en"},           {"C.UTF-8", "en"},      {"POSIX", "en"},          {"", "en"},
        {"1234", "en"},        {"a", "en"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        EXPECT_EQ(DeviceInfo::LanguageFromLocale(c.locale), c.language);
    }
}

TEST(DeviceLanguageTest, FirstSetVariableWins) {
    struct Case {
        const char* what;
        std::map<std::string, std::string> env;
        const char* language;
    };
    // The order is LC_ALL, LC_MESSAGES, LANG, and an empty value is passed over like a missing
    // one.
    const Case cases[] = {
        {"nothing set", {}, "en"},
        {"LANG only", {{"LANG", "pt_BR.UTF-8"}}, "pt-BR"},
        {"LC_MESSAGES over LANG", {{"LC_MESSAGES", "ja_JP.UTF-8"}, {"LANG", "en_US.UTF-8"}}, "ja"},
        {"LC_ALL over everything", {{"LC_ALL", "th_TH"}, {"LC_MESSAGES", "ko_KR"}, {"LANG", "vi_VN"}}, "th"},
        {"empty LC_ALL is unset", {{"LC_ALL", ""}, {"LANG", "vi_VN"}}, "vi"},
        {"C locale", {{"LANG", "C"}}, "en"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DeviceInfo device("", std::nullopt, FakeEnv(c.env));
        EXPECT_EQ(device.SystemLanguage(), c.language);
    }
}

TEST(DeviceLocaleTest, RegionalFormatsComeFromTheTimeVariablesAsTags) {
    struct Case {
        const char* what;
        std::map<std::string, std::string> env;
        const char* locale;
    };
    // Here the order is LC_ALL, LC_TIME, LANG, and LC_MESSAGES is ignored. The tag gets a hyphen,
    // a lowercase language and an uppercase region, so EN_gb becomes en-GB. C and POSIX give an
    // empty tag, unlike the language lookup, which answers en. The numeric region 419 is dropped,
    // leaving es.
    const Case cases[] = {
        {"nothing set", {}, ""},
        {"LANG only", {{"LANG", "en_GB.UTF-8"}}, "en-GB"},
        {"LC_TIME over LANG", {{"LC_TIME", "de_DE@euro"}, {"LANG", "en_US.UTF-8"}}, "de-DE"},
        {"LC_ALL over everything", {{"LC_ALL", "th_TH"}, {"LC_TIME", "ko_KR"}, {"LANG", "vi_VN"}}, "th-TH"},
        {"messages do not set formats", {{"LC_MESSAGES", "ja_JP.UTF-8"}, {"LANG", "pt_BR.UTF-8"}}, "pt-BR"},
        {"language alone", {{"LANG", "ja"}}, "ja"},
        {"lower-case region", {{"LANG", "EN_gb"}}, "en-GB"},
        {"C locale", {{"LANG", "C.UTF-8"}}, ""},
        {"POSIX", {{"LC_ALL", "POSIX"}}, ""},
        {"numeric region", {{"LANG", "es_419.UTF-8"}}, "es"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DeviceInfo device("", std::nullopt, FakeEnv(c.env));
        EXPECT_EQ(device.SystemLocale(), c.locale);
    }
    DeviceProfile pinned;
    pinned.locale = "fil-PH";
    EXPECT_EQ(DeviceInfo("", pinned, FakeEnv({{"LANG", "en_US.UTF-8"}})).SystemLocale(), "fil-PH");
}

TEST(DeviceMemoryTest, ParsesMemTotal) {
    struct Case {
        const char* what;
        const char* text;
        std::optional<int> megabytes;
    };
    // Kilobytes are divided by 1024 and rounded down: 16318480 is 15936 * 1024 with 16 left over.
    // The oversized row would be about 97 billion megabytes, so it must give nullopt and not a
    // wrapped int.
    const Case cases[] = {
        {"usual file", "MemTotal:       16318480 kB\nMemFree:         1234 kB\n", 15936},
        {"not the first line", "MemFree: 1 kB\nMemTotal: 2097152 kB\n", 2048},
        {"no trailing newline", "MemTotal: 1048576 kB", 1024},
        {"missing", "MemFree: 1 kB\n", std::nullopt},
        {"not a number", "MemTotal: lots kB\n", std::nullopt},
        {"unknown unit", "MemTotal: 1024 MB\n", std::nullopt},
        {"beyond an int", "MemTotal: 99999999999999 kB\n", std::nullopt},
        {"empty", "", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(DeviceInfo::ParseMemTotalMB(c.text), c.megabytes);
    }
}

} // namespace

TEST(DeviceBatteryTest, CapacityFilesReadAsAFractionAndNothingElse) {
    // Whole percentages from 0 to 100 become fractions, with white space around them allowed.
    // Values out of range are refused, not clamped, and so is text with a sign, a decimal point or
    // a unit.
    const struct {
        const char* text;
        std::optional<float> level;
    } rows[] = {{"100\n", 1.0f}, {"0", 0.0f}, {" 57 \n", 0.57f}, {"101", std::nullopt}, {"-1", std::nullopt},
                {"", std::nullopt}, {"50%", std::nullopt}, {"4.5", std::nullopt}, {"abc", std::nullopt}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.text);
        // The comparison is exact: 57 divided by 100 in float rounds to the same value as 0.57f,
        // which multiplying by 0.01f need not do.
        EXPECT_EQ(DeviceInfo::ParseBatteryCapacity(r.text), r.level);
    }
}

// A laptop's two batteries, a mouse's, a mains adapter and an absent slot, as Linux lists them.
TEST_F(DeviceInfoTest, TheBatteryLevelIsTheMeanOfTheDevicesOwnBatteries) {
    // Adds one power supply folder with a file per entry. The checks below run between calls, so
    // each depends on the supplies added so far.
    const auto supply = [this](const std::string& name, std::map<std::string, std::string> files) {
        fs::create_directories(folder / "power" / name);
        for (const auto& [file, text] : files) std::ofstream(folder / "power" / name / file) << text << "\n";
    };
    const std::string power = (folder / "power").string();
    EXPECT_EQ(DeviceInfo::ReadBatteryLevel(power), DeviceInfo::BATTERY_UNKNOWN) << "no folder";
    supply("AC", {{"type", "Mains"}, {"online", "1"}});
    // The scope "Device" marks a battery that belongs to a peripheral, so its 5 percent must not
    // count.
    supply("hidpp_battery_0", {{"type", "Battery"}, {"scope", "Device"}, {"capacity", "5"}});
    // An empty slot reports capacity 0; if counted, it would later pull the mean of 80 and 40 down
    // from 60 to 40 percent.
    supply("BAT2", {{"type", "Battery"}, {"present", "0"}, {"capacity", "0"}});
    EXPECT_EQ(DeviceInfo::ReadBatteryLevel(power), DeviceInfo::BATTERY_UNKNOWN) << "a desktop with a wireless mouse";
    supply("BAT0", {{"type", "Battery"}, {"present", "1"}, {"capacity", "80"}});
    // Has no "present" file and still has to count.
    supply("BAT1", {{"type", "Battery"}, {"capacity", "40"}});
    // (0.8 + 0.4) / 2 = 0.6, with a tolerance for float rounding.
    EXPECT_NEAR(DeviceInfo::ReadBatteryLevel(power), 0.6f, 1e-6f);

    DeviceProfile pinned;
    pinned.batteryLevel = 0.25f;
    DeviceInfo device(folder.string(), pinned);
    EXPECT_EQ(device.BatteryLevel(), 0.25f);
    // Passing nullopt removes the pin, so the next reading comes from the real machine, which may
    // or may not have a battery; both outcomes are accepted.
    device.PinBatteryLevel(std::nullopt);
    const float machine = device.BatteryLevel();
    EXPECT_TRUE(machine == DeviceInfo::BATTERY_UNKNOWN || (machine >= 0 && machine <= 1));
}
