/*
 * Drives a ProtectedStore on a real temporary folder and checks both what its methods return and
 * what lies on disk: bytes, permission bits and inodes of the key and data files. Values are
 * mostly written through one store object and read back through a second one opened on the same
 * folder, so a value held just in memory would be noticed. Tests of failure capture stderr around
 * the store calls, because the log text is part of what they check. The damage tests write to the
 * two files directly, behind the store's back.
 */
#include "engine/io/ProtectedStore.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>

#include "engine/testing/TempFolder.h"

namespace engine {
namespace {

// Distinctive enough that a hit in the files or the log means a leak and not chance.
constexpr const char* PASSWORD = "Hunter2-correct-horse";

// A file that cannot be opened gives an empty string rather than an error, which a JSON parse of
// the result then rejects.
std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Truncates in place, so an existing file keeps its inode and mode. The stream is a temporary,
// closed at the end of the statement, so the bytes are written before the next line runs.
void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

mode_t ModeOf(const std::filesystem::path& path) {
    // The mask 07777 drops the file type bits. A failed stat gives 0, which cannot equal the
    // expected 0600, so a missing file fails the check. Links are followed.
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

/// Inode and change time: every replace of the file gives it a new inode.
std::pair<ino_t, std::int64_t> IdentityOf(const std::filesystem::path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return {0, 0};
    // The change time goes with the inode because a file system may hand a freed inode number to
    // the next file. Seconds and nanoseconds are joined in 64 bits: 2 s and 5 ns give
    // 2'000'000'005.
    return {st.st_ino, std::int64_t{st.st_ctim.tv_sec} * 1'000'000'000 + st.st_ctim.tv_nsec};
}

class ProtectedStoreTest : public ::testing::Test {
protected:
    std::filesystem::path DataFile() const { return folder / "protected.dat"; }
    std::filesystem::path KeyFile() const { return folder / "install.key"; }

    engine::testing::TempFolder temp;
    // Must stay below temp: members are built in declaration order, and this one reads
    // temp.Path().
    std::filesystem::path folder{temp.Path()};
};

// Mask 0 removes nothing, so a file created with 0666 would stay open to everybody. Mask 0277
// takes away the owner's write bit, so a file created with 0600 would end up as 0400. Both must
// still come out as 0600.
TEST_F(ProtectedStoreTest, BothFilesAreUserOnlyWhateverTheUmask) {
    // A loose umask must not widen the files; a strict one must not leave them unwritable.
    for (const mode_t mask : {mode_t{0000}, mode_t{0277}}) {
        SCOPED_TRACE(mask);
        // The name is the mask in decimal, so 0277 gives "191". The test does not create this
        // folder: the store has to, with the mask in force.
        const auto sub = folder / std::to_string(mask);
        // The umask belongs to the whole process. No ASSERT may stand between here and the
        // restore, since a failing one returns from the test and leaves the mask set; the result
        // is therefore kept in a flag and checked afterwards.
        const mode_t oldMask = ::umask(mask);
        bool stored = false;
        {
            ProtectedStore store(sub.string());
            stored = store.IsAvailable() && store.SetString("password", PASSWORD);
        }
        ::umask(oldMask);
        ASSERT_TRUE(stored);
        EXPECT_EQ(ModeOf(sub / "install.key"), 0600u);
        EXPECT_EQ(ModeOf(sub / "protected.dat"), 0600u);
        EXPECT_EQ(std::filesystem::file_size(sub / "install.key"), 32u);
    }
}

TEST_F(ProtectedStoreTest, FilesWidenedLaterAreRestrictedAgain) {
    ASSERT_TRUE(ProtectedStore(folder.string()).SetString("token", "t"));
    ::chmod(DataFile().c_str(), 0644);
    ::chmod(KeyFile().c_str(), 0644);
    // Nothing is written after the modes were widened, so it must be opening or reading that puts
    // them back to 0600.
    ProtectedStore store(folder.string());
    EXPECT_EQ(store.GetString("token"), "t");
    EXPECT_EQ(ModeOf(KeyFile()), 0600u);
    EXPECT_EQ(ModeOf(DataFile()), 0600u);
}

TEST_F(ProtectedStoreTest, PasswordNeverAppearsInClear) {
    ::testing::internal::CaptureStderr();
    {
        ProtectedStore store(folder.string());
        ASSERT_TRUE(store.SetString("password", PASSWORD));
        ASSERT_TRUE(store.SetString("password2", PASSWORD));
    }
    // Ends the capture begun above, which must happen before another capture can start.
    const std::string log = ::testing::internal::GetCapturedStderr();
    for (const auto& file : {DataFile(), KeyFile()}) {
        SCOPED_TRACE(file.string());
        EXPECT_EQ(ReadBytes(file).find(PASSWORD), std::string::npos);
    }
    // Two seals of the same value differ, so equal secrets cannot be spotted in the file either.
    const auto doc = nlohmann::json::parse(ReadBytes(DataFile()));
    EXPECT_NE(doc["values"]["password"], doc["values"]["password2"]);
    EXPECT_EQ(log.find(PASSWORD), std::string::npos);
}

// The first store overwrites one value, stores an empty one and deletes another, so the second
// store shows that the last write wins and that a deletion reaches the disk too.
TEST_F(ProtectedStoreTest, ValuesSurviveReopening) {
    {
        ProtectedStore store(folder.string());
        ASSERT_TRUE(store.SetString("user", "vexmar_player"));
        ASSERT_TRUE(store.SetString("password", "old"));
        ASSERT_TRUE(store.SetString("password", PASSWORD));
        ASSERT_TRUE(store.SetString("empty", ""));
        ASSERT_TRUE(store.SetString("gone", "soon"));
        ASSERT_TRUE(store.DeleteKey("gone"));
    }
    // Read between the two stores, so the later comparison covers the second opening.
    const std::string key = ReadBytes(KeyFile());
    ProtectedStore store(folder.string());
    EXPECT_EQ(store.GetString("user"), "vexmar_player");
    EXPECT_EQ(store.GetString("password"), PASSWORD);
    // GetString gives an optional, and nullopt does not equal "": a stored empty string stays
    // distinct from a missing key.
    EXPECT_EQ(store.GetString("empty"), "");
    EXPECT_FALSE(store.HasKey("gone"));
    EXPECT_EQ(ReadBytes(KeyFile()), key);   // the install key is made once, not per run
    // Counts the folder's entries. A temporary file left over from a replace would make it three.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 2)
        << "only the key and the data file";

    store.DeleteAll();
    // A new store is asked, so the deletion must have reached the disk.
    EXPECT_FALSE(ProtectedStore(folder.string()).HasKey("user"));
}

TEST_F(ProtectedStoreTest, ABatchIsStoredWholeOrNotAtAll) {
    ProtectedStore store(folder.string());
    ASSERT_TRUE(store.Apply({{"uniqueId", "U1"}, {"token", "T1"}, {"stale", "x"}}));
    const auto expect = [](const ProtectedStore& s, const char* id, const char* token, bool stale) {
        EXPECT_EQ(s.GetString("uniqueId"), id);
        EXPECT_EQ(s.GetString("token"), token);
        EXPECT_EQ(s.HasKey("stale"), stale);
    };
    // The token makes the file too large, so no part of the batch is kept, in memory or on disk.
    ::testing::internal::CaptureStderr();
    // 2 << 20 is 2,097,152 bytes, before sealing and Base64 make it larger still.
    const std::string huge(2 << 20, 't');
    // The id comes before the oversized token, so a batch applied entry by entry would already
    // have left "U2" behind. A nullopt value means delete.
    EXPECT_FALSE(store.Apply({{"uniqueId", "U2"}, {"token", huge}, {"stale", std::nullopt}}));
    // The message lists the keys of the batch in their given order.
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("cannot store 'uniqueId, token, stale'"), std::string::npos);
    expect(store, "U1", "T1", true);
    expect(ProtectedStore(folder.string()), "U1", "T1", true);

    // The same batch with a short token goes through, so the refusal left the store usable.
    ASSERT_TRUE(store.Apply({{"uniqueId", "U2"}, {"token", "T2"}, {"stale", std::nullopt}}));
    expect(store, "U2", "T2", false);
    expect(ProtectedStore(folder.string()), "U2", "T2", false);
}

TEST_F(ProtectedStoreTest, ChangesThatChangeNothingLeaveTheFileUntouched) {
    ProtectedStore store(folder.string());
    ASSERT_TRUE(store.Apply({{"uniqueId", "U1"}, {"token", "T1"}, {"empty", ""}}));
    const auto before = IdentityOf(DataFile());
    // Sealing a value twice gives different text, so an unchanged value can be recognised only by
    // its plain form. The batch also holds an empty value and the deletion of a key that does not
    // exist.
    EXPECT_TRUE(store.Apply({{"uniqueId", "U1"}, {"token", "T1"}, {"empty", ""}, {"never set", std::nullopt}}));
    EXPECT_TRUE(store.SetString("token", "T1"));
    EXPECT_TRUE(store.DeleteKey("never set"));
    EXPECT_EQ(IdentityOf(DataFile()), before);

    // The counter-check: one changed value out of two is enough to replace the file, which shows
    // that the identity comparison does notice a write.
    EXPECT_TRUE(store.Apply({{"uniqueId", "U1"}, {"token", "T2"}}));
    EXPECT_NE(IdentityOf(DataFile()), before);
    EXPECT_EQ(ProtectedStore(folder.string()).GetString("token"), "T2");
}

TEST_F(ProtectedStoreTest, MissingKeyGivesNothing) {
    ProtectedStore store(folder.string());
    EXPECT_EQ(store.GetString("never set"), std::nullopt);
    EXPECT_FALSE(store.HasKey("never set"));
    // Deleting a missing key succeeds, because the wanted state already holds.
    EXPECT_TRUE(store.DeleteKey("never set"));
}

TEST_F(ProtectedStoreTest, TamperedFileGivesNoValueAndNoCrash) {
    ASSERT_TRUE(ProtectedStore(folder.string()).SetString("password", PASSWORD));
    ASSERT_TRUE(ProtectedStore(folder.string()).SetString("user", "someone"));
    const std::string original = ReadBytes(DataFile());
    const std::string key = ReadBytes(KeyFile());
    const nlohmann::json doc = nlohmann::json::parse(original);

    // Works on a copy of the parsed document, so no change carries over into another case.
    auto withValue = [&](const char* name, const nlohmann::json& value) {
        nlohmann::json changed = doc;
        changed["values"][name] = value;
        return changed.dump();
    };
    std::string flipped = doc["values"]["password"].get<std::string>();
    // Swaps in another Base64 letter, so the text still decodes and the seal itself has to notice.
    // Character 10 carries bits 60 to 65, which lie in bytes 7 and 8 of the decoded value.
    flipped[10] = flipped[10] == 'A' ? 'B' : 'A';
    struct Case {
        const char* name;
        std::string data;
        std::string installKey;
    };
    // The swapped value is intact but stands under another name, so the seal must be tied to the
    // key name. The garbage string gives its length because it begins with a zero byte, where a C
    // string would end. One install key has the right length and wrong content, the other the
    // wrong length.
    const Case cases[] = {
        {"one sealed byte changed", withValue("password", flipped), key},
        {"values swapped between keys", withValue("password", doc["values"]["user"]), key},
        {"value not Base64", withValue("password", "!!!"), key},
        {"value not a string", withValue("password", 5), key},
        {"truncated", original.substr(0, original.size() / 2), key},
        {"empty file", "", key},
        {"binary garbage", std::string("\x00\xff\x10garbage", 10), key},
        {"unknown format", R"({"format":2,"values":{}})", key},
        {"other install key", original, std::string(32, 'k')},
        {"install key damaged", original, "short"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both files are rewritten for each case, because the case before it ended by storing a
        // value of its own.
        WriteBytes(DataFile(), c.data);
        WriteBytes(KeyFile(), c.installKey);
        ::testing::internal::CaptureStderr();
        {
            ProtectedStore store(folder.string());
            EXPECT_EQ(store.GetString("password"), std::nullopt);
            // In the first case just the password is damaged, yet the user is gone as well: one
            // bad value discards the whole file.
            EXPECT_FALSE(store.HasKey("user"));
            // The store works again from empty.
            EXPECT_TRUE(store.SetString("fresh", "value"));
        }
        const std::string log = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find("[error] protected store"), std::string::npos) << log;
        EXPECT_EQ(log.find(PASSWORD), std::string::npos);
        // Reading through another store shows that the key and data files now on disk match each
        // other.
        EXPECT_EQ(ProtectedStore(folder.string()).GetString("fresh"), "value");
    }
}

TEST_F(ProtectedStoreTest, AnythingButAFileWhereAStoreFileBelongsIsMovedAsideKept) {
    const std::string outside = temp.Write("elsewhere/install.key", std::string(32, 'k'));
    struct Case {
        const char* name;
        bool key;                       // the key's place is taken; else the data file's
        // A plain function pointer: the lambdas below capture nothing and get both paths as
        // arguments.
        void (*place)(const std::string& path, const std::string& outside);
    };
    // The pipe has no other end, so a store that simply opened it for reading would block and hang
    // the test.
    const Case cases[] = {
        {"key is a link", true, [](const std::string& p, const std::string& o) { std::filesystem::create_symlink(o, p); }},
        {"key is a folder", true, [](const std::string& p, const std::string&) { std::filesystem::create_directory(p); }},
        {"key is a pipe", true, [](const std::string& p, const std::string&) { ::mkfifo(p.c_str(), 0600); }},
        {"data is a folder", false, [](const std::string& p, const std::string&) { std::filesystem::create_directory(p); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the last case left, moved files included, since they are counted exactly
        // below. The link's target lives in "elsewhere" and has to survive.
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.path().filename() != "elsewhere") std::filesystem::remove_all(entry.path());
        ASSERT_TRUE(ProtectedStore(folder.string()).SetString("user", "someone"));
        // Sealed under the first key, and compared later with the data file that was moved aside.
        const std::string sealedBefore = ReadBytes(DataFile());
        const std::filesystem::path taken = c.key ? KeyFile() : DataFile();
        std::filesystem::remove(taken);
        c.place(taken.string(), outside);

        ::testing::internal::CaptureStderr();
        {
            ProtectedStore store(folder.string());
            EXPECT_TRUE(store.IsAvailable());
            EXPECT_TRUE(store.SetString("password", PASSWORD));
        }
        const std::string log = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(ProtectedStore(folder.string()).GetString("password"), PASSWORD);
        EXPECT_EQ(ModeOf(KeyFile()), 0600u);
        EXPECT_EQ(ModeOf(DataFile()), 0600u);

        std::vector<std::string> aside;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.path().filename().string().find(".damaged-") != std::string::npos) aside.push_back(entry.path().filename());
        // Directory order is unspecified. Sorting puts "install.key" before "protected.dat", which
        // the indexes below rely on.
        std::sort(aside.begin(), aside.end());
        // Values sealed under a key that went aside go with it, still readable with that key.
        ASSERT_EQ(aside.size(), c.key ? 2u : 1u);
        EXPECT_TRUE(aside[0].starts_with(c.key ? "install.key.damaged-" : "protected.dat.damaged-"));
        if (c.key) {
            EXPECT_TRUE(aside[1].starts_with("protected.dat.damaged-"));
            EXPECT_EQ(ReadBytes(folder / aside[1]), sealedBefore);
        }
        EXPECT_EQ(ReadBytes(outside), std::string(32, 'k')) << "a link's target is left alone";
        for (const std::string& name : aside) EXPECT_NE(log.find("to '" + (folder / name).string() + "'"), std::string::npos) << log;
        // With a new key, the old data file must go aside without being tried: opening its values
        // with the wrong key would log this text.
        EXPECT_EQ(log.find("does not authenticate"), std::string::npos) << log;
    }
}

} // namespace
} // namespace engine
