#include "engine/io/ProtectedStore.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>

#include "engine/testing/TempFolder.h"

namespace engine {
namespace {

constexpr const char* PASSWORD = "Hunter2-correct-horse";

std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

mode_t ModeOf(const std::filesystem::path& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

class ProtectedStoreTest : public ::testing::Test {
protected:
    std::filesystem::path DataFile() const { return folder / "protected.dat"; }
    std::filesystem::path KeyFile() const { return folder / "install.key"; }

    engine::testing::TempFolder temp;
    std::filesystem::path folder{temp.Path()};
};

TEST_F(ProtectedStoreTest, BothFilesAreUserOnlyWhateverTheUmask) {
    // A loose umask must not widen the files; a strict one must not leave them unwritable.
    for (const mode_t mask : {mode_t{0000}, mode_t{0277}}) {
        SCOPED_TRACE(mask);
        const auto sub = folder / std::to_string(mask);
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
    const std::string key = ReadBytes(KeyFile());
    ProtectedStore store(folder.string());
    EXPECT_EQ(store.GetString("user"), "vexmar_player");
    EXPECT_EQ(store.GetString("password"), PASSWORD);
    EXPECT_EQ(store.GetString("empty"), "");
    EXPECT_FALSE(store.HasKey("gone"));
    EXPECT_EQ(ReadBytes(KeyFile()), key);   // the install key is made once, not per run
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 2)
        << "only the key and the data file";

    store.DeleteAll();
    EXPECT_FALSE(ProtectedStore(folder.string()).HasKey("user"));
}

TEST_F(ProtectedStoreTest, MissingKeyGivesNothing) {
    ProtectedStore store(folder.string());
    EXPECT_EQ(store.GetString("never set"), std::nullopt);
    EXPECT_FALSE(store.HasKey("never set"));
    EXPECT_TRUE(store.DeleteKey("never set"));
}

TEST_F(ProtectedStoreTest, TamperedFileGivesNoValueAndNoCrash) {
    ASSERT_TRUE(ProtectedStore(folder.string()).SetString("password", PASSWORD));
    ASSERT_TRUE(ProtectedStore(folder.string()).SetString("user", "someone"));
    const std::string original = ReadBytes(DataFile());
    const std::string key = ReadBytes(KeyFile());
    const nlohmann::json doc = nlohmann::json::parse(original);

    auto withValue = [&](const char* name, const nlohmann::json& value) {
        nlohmann::json changed = doc;
        changed["values"][name] = value;
        return changed.dump();
    };
    std::string flipped = doc["values"]["password"].get<std::string>();
    flipped[10] = flipped[10] == 'A' ? 'B' : 'A';
    struct Case {
        const char* name;
        std::string data;
        std::string installKey;
    };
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
        WriteBytes(DataFile(), c.data);
        WriteBytes(KeyFile(), c.installKey);
        ::testing::internal::CaptureStderr();
        {
            ProtectedStore store(folder.string());
            EXPECT_EQ(store.GetString("password"), std::nullopt);
            EXPECT_FALSE(store.HasKey("user"));
            // The store works again from empty.
            EXPECT_TRUE(store.SetString("fresh", "value"));
        }
        const std::string log = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find("[error] protected store"), std::string::npos) << log;
        EXPECT_EQ(log.find(PASSWORD), std::string::npos);
        EXPECT_EQ(ProtectedStore(folder.string()).GetString("fresh"), "value");
    }
}

} // namespace
} // namespace engine
