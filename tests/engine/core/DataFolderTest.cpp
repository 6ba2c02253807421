/*
 * Checks that the data folder and its contents are open to their owner alone and that one lock at
 * a time holds the folder. The first two tests call PrepareDataFolder and DataFolderLock directly
 * on temporary paths. The last one lets a running engine write its files, restarts it and then
 * walks the real data folder.
 */
#include "engine/core/DataFolder.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "engine/core/Engine.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/io/ProtectedStore.h"
#include "engine/testing/EngineTest.h"
#include "engine/testing/TempFolder.h"

namespace engine {
namespace {

// lstat reports on a link itself, not on its target. A path that cannot be read gives 0, the same
// as a file with no permissions at all.
mode_t ModeOf(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

TEST(DataFolderTest, TheFolderIsMadeOrTightenedToTheUserAlone) {
    engine::testing::TempFolder temp;
    const std::string fresh = temp.File("a/b/data");
    const std::string open = temp.File("open");
    const std::string readOnly = temp.File("readOnly");
    std::filesystem::create_directories(open);
    ::chmod(open.c_str(), 0777);
    std::filesystem::create_directories(readOnly);
    ::chmod(readOnly.c_str(), 0555);
    const std::string file = temp.Write("file", "not a folder");
    struct Case {
        std::string path;
        bool ok;
        mode_t mode;
    };
    // Tightening takes away the group's and others' bits and adds none for the owner: 0555 & 0700
    // is 0500. The mode of the failing row is not compared.
    const Case cases[] = {
        {fresh, true, 0700},
        {open, true, 0700},
        {readOnly, true, 0500},   // tightened, never widened
        {file, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::string error;
        EXPECT_EQ(PrepareDataFolder(c.path, error), c.ok) << error;
        if (c.ok) {
            EXPECT_EQ(ModeOf(c.path), c.mode);
        } else {
            EXPECT_NE(error.find(c.path), std::string::npos);
        }
    }
    ::chmod(readOnly.c_str(), 0700);
}

TEST(DataFolderTest, OneHolderAtATime) {
    engine::testing::TempFolder temp;
    const std::string folder = temp.File("data");
    auto first = std::make_unique<DataFolderLock>(folder);
    ASSERT_EQ(first->GetStatus(), DataFolderLock::Status::HELD) << first->Error();
    EXPECT_TRUE(first->Error().empty());
    EXPECT_EQ(ModeOf(folder), 0700u);
    {
        // Both locks live in one process, so the lock must also conflict between two holders of
        // the same process.
        const DataFolderLock second(folder);
        EXPECT_EQ(second.GetStatus(), DataFolderLock::Status::BUSY);
        EXPECT_NE(second.Error().find("'" + folder + "' is in use"), std::string::npos) << second.Error();
    }
    first.reset();
    EXPECT_EQ(DataFolderLock(folder).GetStatus(), DataFolderLock::Status::HELD);
    // A path that cannot be a folder is FAILED, not BUSY, so callers can tell it from a folder in
    // use.
    EXPECT_EQ(DataFolderLock(temp.Write("file", "x")).GetStatus(), DataFolderLock::Status::FAILED);
}

class DataFolderModesTest : public engine::testing::EngineTest {};

TEST_F(DataFolderModesTest, AfterAFirstStartTheFolderAndEveryFileInItAreTheUserAlone) {
    GetEngine().GetPrefs().SetInt("savedLanguageInt", 2);
    ASSERT_TRUE(GetEngine().GetPrefs().Save());
    ASSERT_TRUE(GetEngine().GetProtectedStore().SetString("token", "secret"));
    StepFrames(2);
    RestartEngine(engine::testing::Restart::CLEAN);

    EXPECT_EQ(ModeOf(DataDir()), 0700u);
    // Counted so that an empty folder cannot pass the loop unchecked.
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(DataDir())) {
        SCOPED_TRACE(entry.path().string());
        if (entry.is_directory()) {
            EXPECT_EQ(ModeOf(entry.path()) & 077, 0u);
        } else {
            ++files;
            EXPECT_EQ(ModeOf(entry.path()), 0600u);
        }
    }
    EXPECT_GE(files, 3) << "settings, install key and sealed values";
}

} // namespace
} // namespace engine
