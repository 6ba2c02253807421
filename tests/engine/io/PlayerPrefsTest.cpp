/*
 * Checks the key and value store kept in an SQLite file: what survives reopening, what is lost
 * without Save, and what happens when the file is odd, damaged or cannot be opened. Tests write in
 * an inner scope and then open a second PlayerPrefs on the same path, so the values must come from
 * disk and not from memory. Sets and deletions are visible at once in the object that made them,
 * but reach the file through Save. Some tests go around the class and prepare or inspect the file
 * with SQLite or file calls.
 */
#include "engine/io/PlayerPrefs.h"

#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include "engine/testing/TempFolder.h"

namespace engine {
namespace {

class PlayerPrefsTest : public ::testing::Test {
protected:
    // Must stay the first member: folder and path are initialised from it, in order of
    // declaration, and it is destroyed after them.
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
        // The explicit length keeps the NUL and the b after it; built from a plain literal the
        // value would end at a.
        prefs.SetString("binary", std::string_view("a\0b", 3));
        EXPECT_EQ(prefs.GetInt("max"), INT_MAX);   // visible before Save
        ASSERT_TRUE(prefs.Save());
    }
    PlayerPrefs prefs(path);
    EXPECT_EQ(prefs.GetInt("min"), INT_MIN);
    EXPECT_EQ(prefs.GetInt("max"), INT_MAX);
    EXPECT_EQ(prefs.GetFloat("volume"), 0.35f);
    EXPECT_EQ(prefs.GetFloat("tiny"), 1e-40f);
    // The default of 1.0 makes a lost key visible, since only the stored value can be NaN here.
    EXPECT_TRUE(std::isnan(prefs.GetFloat("nan", 1.0f)));
    EXPECT_EQ(prefs.GetString("name"), "Ünïcode 名前");
    // An empty string is a stored value, so the key exists and the default is not used.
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
        // After the save come a new key, a changed one and a deleted one. All three must be undone
        // for the next object that opens the file.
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
        // Still unsaved when the next set follows, so Save has to apply the clearing before the
        // new value, or afterClear would be wiped as well.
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
    // The same checks run on the object that set the values and on one that read them from the
    // file, because the type has to be kept in both places. No conversion is tried: even the
    // string "12" does not read as an int.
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
    // These keys would do harm if they were pasted into SQL text: quotes would end the literal, %
    // and _ are wildcards for LIKE, and ? marks a parameter. The key with a NUL has to be bound
    // and compared by its full length, or it would fall together with "a".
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
    // The literal is a, two backslashes, b. Only the key with one backslash was stored, so finding
    // this one would mean that escapes were doubled on the way in.
    EXPECT_FALSE(prefs.HasKey("a\\\\b"));
    prefs.DeleteKey("%");   // no pattern matching: only the literal key goes
    ASSERT_TRUE(prefs.Save());
    // Opened anew from the file, so this sees what the deletion left on disk and not what prefs
    // holds in memory.
    EXPECT_EQ(PlayerPrefs(path).GetString("_"), "value of _");
    EXPECT_FALSE(PlayerPrefs(path).HasKey("%"));
}

TEST_F(PlayerPrefsTest, AStoredValueOfTheWrongShapeGivesTheDefault) {
    {
        PlayerPrefs prefs(path);
        prefs.SetInt("kept", 1);
        ASSERT_TRUE(prefs.Save());
    }
    // Rows as another program, or a damaged page, may leave them: type code 1 INT, 2 FLOAT, 3 STRING.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // The statement relies on the column order key, type, value. Each bad row pairs a type code
    // with a value of another storage class, or with a number too large for a float such as 1e300.
    // SQLite reads 1e999 as infinity, which a float can hold, so that row is good.
    ASSERT_EQ(sqlite3_exec(db,
                           "INSERT INTO prefs VALUES ('intText', 1, 'abc'), ('intReal', 1, 3.5), ('intBlob', 1, x'07'), "
                           "('floatHuge', 2, 1e300), ('floatText', 2, '2.5'), ('stringInt', 3, 12), "
                           "('stringBlob', 3, x'41'), ('intNull', 1, NULL), "
                           "('floatWhole', 2, 2), ('floatInfinite', 2, 1e999)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    PlayerPrefs prefs(path);
    EXPECT_TRUE(prefs.IsPersistent());
    for (const char* key : {"intText", "intReal", "intBlob", "intNull"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(prefs.GetInt(key, -7), -7);
        // A row that cannot be read as its type counts as absent altogether, not merely as
        // unreadable.
        EXPECT_FALSE(prefs.HasKey(key));
    }
    EXPECT_EQ(prefs.GetFloat("floatHuge", -7.0f), -7.0f);
    EXPECT_EQ(prefs.GetFloat("floatText", -7.0f), -7.0f);
    EXPECT_EQ(prefs.GetString("stringInt", "d"), "d");
    EXPECT_EQ(prefs.GetString("stringBlob", "d"), "d");
    // Values that fit their type read as stored.
    EXPECT_EQ(prefs.GetFloat("floatWhole"), 2.0f);
    EXPECT_EQ(prefs.GetFloat("floatInfinite"), std::numeric_limits<float>::infinity());
    EXPECT_EQ(prefs.GetInt("kept"), 1);
}

TEST_F(PlayerPrefsTest, ADamagedFileIsKeptAsideAndAFreshOneStarted) {
    const std::string garbage = "this is not an SQLite database, and it must be kept";
    // A real store whose table pages were overwritten: SQLite still opens it.
    std::string mangled;
    {
        const std::string other = temp.File("other.db");
        {
            PlayerPrefs prefs(other);
            for (int i = 0; i < 400; ++i) prefs.SetString("key" + std::to_string(i), std::string(40, 'v'));
            ASSERT_TRUE(prefs.Save());
        }
        std::ifstream in(other, std::ios::binary);
        mangled.assign(std::istreambuf_iterator<char>(in), {});
        // Makes sure there is enough beyond the first 4096 bytes for the overwriting below to hit
        // stored rows.
        ASSERT_GT(mangled.size(), 3u * 4096u);
        // Begins at 4096 so that the file header stays whole and the damage shows only when the
        // content is read. The low six bits vary with the position: 0xA5 at 4096, 0xA4 at 4097.
        for (std::size_t i = 4096; i < mangled.size(); ++i) mangled[i] = static_cast<char>(0xA5 ^ (i & 0x3f));
    }
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {{"not a database", garbage}, {"pages overwritten", mangled}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the folder so that the count of files set aside below belongs to this case
        // alone.
        for (const auto& entry : std::filesystem::directory_iterator(folder)) std::filesystem::remove_all(entry.path());
        // The temporary stream closes at the end of the statement, so the bytes are in the file
        // before PlayerPrefs opens it.
        std::ofstream(path, std::ios::binary) << c.bytes;
        ::testing::internal::CaptureStderr();
        {
            PlayerPrefs prefs(path);
            EXPECT_TRUE(prefs.IsPersistent());
            prefs.SetInt("n", 5);
            EXPECT_TRUE(prefs.Save());
        }
        const std::string log = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(PlayerPrefs(path).GetInt("n"), 5);
        std::vector<std::string> aside;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.path().filename().string().starts_with("prefs.db.damaged-")) aside.push_back(entry.path().string());
        // Exactly one: the reopening just above found a sound file and must not have moved that
        // aside too.
        ASSERT_EQ(aside.size(), 1u);
        std::ifstream in(aside[0], std::ios::binary);
        // The file is moved as it was, byte for byte, so its content can still be looked into
        // later.
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.bytes);
        EXPECT_NE(log.find("[error] player prefs: '" + path + "' is damaged"), std::string::npos) << log;
        EXPECT_NE(log.find("moved it to '" + aside[0] + "'"), std::string::npos) << log;
    }
}

TEST_F(PlayerPrefsTest, AFileThatCannotBeOpenedKeepsValuesInMemoryOnly) {
    std::filesystem::create_directories(folder / "folder.db");
    struct Case {
        const char* name;
        std::string path;
    };
    const Case cases[] = {
        {"folder missing", (folder / "no" / "such" / "prefs.db").string()},
        {"a folder where the file belongs", (folder / "folder.db").string()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerPrefs prefs(c.path);
        EXPECT_FALSE(prefs.IsPersistent());
        prefs.SetInt("n", 5);
        EXPECT_EQ(prefs.GetInt("n"), 5);
        // Save reports the failure, while the value set before it stays readable for as long as
        // the object lives.
        EXPECT_FALSE(prefs.Save());
    }
    // The folder must not be treated as a damaged database and moved or replaced.
    EXPECT_TRUE(std::filesystem::is_directory(folder / "folder.db"));
}

TEST_F(PlayerPrefsTest, TheFileIsTheUserAlone) {
    {
        PlayerPrefs prefs(path);
        prefs.SetInt("n", 1);
        ASSERT_TRUE(prefs.Save());
    }
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // The mask leaves only the permission bits, and 0600 is read and write for the owner and
    // nothing for others.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ::chmod(path.c_str(), 0644);   // left so by an older version
    PlayerPrefs reopened(path);
    // Read again before a Save is made, so opening alone has to narrow 0644 to 0600.
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(reopened.GetInt("n"), 1);
}

} // namespace
} // namespace engine
