#include "engine/io/PlayerPrefs.h"

#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

#include <gtest/gtest.h>

#include "engine/testing/TempFolder.h"

namespace engine {
namespace {

class PlayerPrefsTest : public ::testing::Test {
protected:
    engine::testing::TempFolder temp;
    std::filesystem::path folder{temp.Path()};
    std::string path{temp.File("prefs.db")};
};

TEST_F(PlayerPrefsTest, ValuesRoundTripAcrossReopeningAfterSave) {
    {
        PlayerPrefs prefs(path);
        ASSERT_TRUE(prefs.IsPersistent());
        prefs.SetInt("min", INT_MIN);
        prefs.SetInt("max", INT_MAX);
        prefs.SetFloat("volume", 0.35f);
        prefs.SetFloat("tiny", 1e-40f);   // a denormal must not be rounded through double
        prefs.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
        prefs.SetString("name", "Ünïcode 名前");
        prefs.SetString("empty", "");
        prefs.SetString("binary", std::string_view("a\0b", 3));
        EXPECT_EQ(prefs.GetInt("max"), INT_MAX);   // visible before Save
        ASSERT_TRUE(prefs.Save());
    }
    PlayerPrefs prefs(path);
    EXPECT_EQ(prefs.GetInt("min"), INT_MIN);
    EXPECT_EQ(prefs.GetInt("max"), INT_MAX);
    EXPECT_EQ(prefs.GetFloat("volume"), 0.35f);
    EXPECT_EQ(prefs.GetFloat("tiny"), 1e-40f);
    EXPECT_TRUE(std::isnan(prefs.GetFloat("nan", 1.0f)));
    EXPECT_EQ(prefs.GetString("name"), "Ünïcode 名前");
    EXPECT_TRUE(prefs.HasKey("empty"));
    EXPECT_EQ(prefs.GetString("empty", "default"), "");
    EXPECT_EQ(prefs.GetString("binary"), std::string("a\0b", 3));
}

TEST_F(PlayerPrefsTest, ACrashLosesOnlyWhatWasNotSaved) {
    {
        PlayerPrefs prefs(path);
        prefs.SetInt("savedLanguageInt", 3);
        prefs.SetString("kept", "yes");
        ASSERT_TRUE(prefs.Save());
        prefs.SetInt("graphicSaved", 2);
        prefs.SetInt("savedLanguageInt", 5);
        prefs.DeleteKey("kept");
    }   // destroyed without Save, as in a crash
    PlayerPrefs prefs(path);
    EXPECT_EQ(prefs.GetInt("savedLanguageInt"), 3);
    EXPECT_EQ(prefs.GetString("kept"), "yes");
    EXPECT_FALSE(prefs.HasKey("graphicSaved"));
}

TEST_F(PlayerPrefsTest, DeletionsPersistAfterSave) {
    {
        PlayerPrefs prefs(path);
        prefs.SetInt("a", 1);
        prefs.SetInt("b", 2);
        prefs.SetInt("c", 3);
        ASSERT_TRUE(prefs.Save());
        prefs.DeleteKey("a");
        EXPECT_FALSE(prefs.HasKey("a"));
        ASSERT_TRUE(prefs.Save());
    }
    {
        PlayerPrefs prefs(path);
        EXPECT_FALSE(prefs.HasKey("a"));
        EXPECT_EQ(prefs.GetInt("b"), 2);
        prefs.DeleteAll();
        prefs.SetInt("afterClear", 4);   // a set after DeleteAll survives the same Save
        EXPECT_FALSE(prefs.HasKey("b"));
        ASSERT_TRUE(prefs.Save());
    }
    PlayerPrefs prefs(path);
    EXPECT_FALSE(prefs.HasKey("b"));
    EXPECT_FALSE(prefs.HasKey("c"));
    EXPECT_EQ(prefs.GetInt("afterClear"), 4);
}

TEST_F(PlayerPrefsTest, AnotherStoredTypeGivesTheDefault) {
    PlayerPrefs prefs(path);
    prefs.SetInt("i", 7);
    prefs.SetFloat("f", 2.5f);
    prefs.SetString("s", "12");
    ASSERT_TRUE(prefs.Save());
    PlayerPrefs reopened(path);
    for (PlayerPrefs* p : {&prefs, &reopened}) {
        SCOPED_TRACE(p == &prefs ? "in memory" : "reopened");
        EXPECT_EQ(p->GetFloat("i", -1.0f), -1.0f);
        EXPECT_EQ(p->GetString("i", "d"), "d");
        EXPECT_EQ(p->GetInt("f", -1), -1);
        EXPECT_EQ(p->GetString("f", "d"), "d");
        EXPECT_EQ(p->GetInt("s", -1), -1);
        EXPECT_EQ(p->GetFloat("s", -1.0f), -1.0f);
        EXPECT_EQ(p->GetInt("missing", 9), 9);
    }
    prefs.SetString("i", "now a string");   // a set replaces the type too
    EXPECT_EQ(prefs.GetInt("i", -1), -1);
    EXPECT_EQ(prefs.GetString("i"), "now a string");
}

TEST_F(PlayerPrefsTest, KeysAndValuesAreStoredLiterally) {
    const std::string keys[] = {
        "it's", "say \"hi\"", "'); DROP TABLE prefs; --", "%", "_", "a\\b", "key?", "?1", std::string("a\0b", 3),
        "a",   // must stay apart from "a\0b"
    };
    {
        PlayerPrefs prefs(path);
        for (const std::string& key : keys) prefs.SetString(key, "value of " + key);
        ASSERT_TRUE(prefs.Save());
    }
    PlayerPrefs prefs(path);
    for (const std::string& key : keys) {
        SCOPED_TRACE(key);
        EXPECT_EQ(prefs.GetString(key), "value of " + key);
    }
    EXPECT_FALSE(prefs.HasKey("a\\\\b"));
    prefs.DeleteKey("%");   // no pattern matching: only the literal key goes
    ASSERT_TRUE(prefs.Save());
    EXPECT_EQ(PlayerPrefs(path).GetString("_"), "value of _");
    EXPECT_FALSE(PlayerPrefs(path).HasKey("%"));
}

TEST_F(PlayerPrefsTest, UnusableFileKeepsValuesInMemoryOnly) {
    const std::string garbage = "this is not an SQLite database, and it must not be overwritten";
    std::ofstream(path, std::ios::binary) << garbage;
    struct Case {
        const char* name;
        std::string path;
    };
    const Case cases[] = {
        {"folder missing", (folder / "no" / "such" / "prefs.db").string()},
        {"not a database", path},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerPrefs prefs(c.path);
        EXPECT_FALSE(prefs.IsPersistent());
        prefs.SetInt("n", 5);
        EXPECT_EQ(prefs.GetInt("n"), 5);
        EXPECT_FALSE(prefs.Save());
    }
    std::ifstream in(path, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), garbage);
}

} // namespace
} // namespace engine
