/*
 * Checks that an atomic file write leaves either the old contents or the new ones whole, with the
 * asked permissions and no temporary file behind. Each test works in its own temporary folder and
 * compares the bytes, the mode and often the complete folder listing, where a stray temporary
 * would show. The plain cases cover modes, failures, existing files and links; the last two set
 * writers against each other, a reader and a kill signal. They use POSIX calls for modes, links
 * and processes.
 */
#include "engine/core/AtomicFile.h"

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/testing/TempFolder.h"

namespace engine {
namespace {

// Opens the file once and reads to its end, so a rename during the read leaves it on the version
// it opened. A file that cannot be opened gives an empty string, which IsWholeVersion rejects by
// its size.
std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return std::move(bytes).str();
}

std::vector<std::string> FolderEntries(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    // Directory iteration has no set order, so the names are sorted before they are compared with
    // fixed lists.
    std::sort(names.begin(), names.end());
    return names;
}

mode_t ModeOf(const std::string& path) {
    struct stat st {};
    // The mask keeps the permission, set-id and sticky bits and drops the file type. A failed stat
    // gives 0, which matches none of the modes asked for here.
    return ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

/// True when `text` is `size` copies of one of the letters the writers below use.
bool IsWholeVersion(const std::string& text, std::size_t size) {
    if (text.size() != size || (text[0] != 'a' && text[0] != 'b')) return false;
    return text.find_first_not_of(text[0]) == std::string::npos;
}

constexpr std::size_t VERSION_BYTES = 256 * 1024;   // several write calls, so a torn file would show

class AtomicFileTest : public ::testing::Test {
protected:
    // Declared before `target`, whose initializer calls it; members are initialized in the order
    // of declaration.
    engine::testing::TempFolder temp;
    std::string target = temp.File("state.bin");
};

TEST_F(AtomicFileTest, ReplacesTheFileWholeWithTheAskedModeAndLeavesNothingElse) {
    // A loose umask must not widen a private file; a strict one must not narrow a shared one.
    struct Case {
        mode_t umask;
        unsigned mode;
    } cases[] = {{0000, 0600}, {0277, 0600}, {0077, 0644}, {0000, 0644}};
    // Applying the mask to the mode would go wrong here: 0600 under umask 0277 would become 0400,
    // and 0644 under 0077 would become 0600.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.umask) + " " + std::to_string(c.mode));
        // The umask belongs to the whole process, so it is put back before the assertions, which
        // can leave the test early.
        const mode_t old = ::umask(c.umask);
        const FileWriteResult first = WriteFileAtomically(target, "old", {c.mode});
        // The first write creates the file and this one replaces it, so the checks below cover the
        // mode and contents after a replacement.
        const FileWriteResult second = WriteFileAtomically(target, "new contents", {c.mode});
        ::umask(old);
        ASSERT_TRUE(first) << first.error;
        ASSERT_TRUE(second) << second.error;
        EXPECT_EQ(ReadBytes(target), "new contents");
        EXPECT_EQ(ModeOf(target), c.mode);
        EXPECT_EQ(FolderEntries(temp.Path()), std::vector<std::string>{"state.bin"});
    }
    // Empty contents still make a file, of zero length, and are not treated as an error.
    ASSERT_TRUE(WriteFileAtomically(target, ""));
    EXPECT_EQ(std::filesystem::file_size(target), 0u);
}

TEST_F(AtomicFileTest, AFailedWriteLeavesTheOldFileAndNoTemporary) {
    ASSERT_TRUE(WriteFileAtomically(target, "kept"));
    std::filesystem::create_directory(temp.File("a folder"));
    struct Case {
        const char* name;
        std::string path;
    } cases[] = {
        {"folder missing", temp.File("no/such/state.bin")},
        {"a folder stands at the path", temp.File("a folder")},
        {"no file name", temp.Path() + "/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FileWriteResult result = WriteFileAtomically(c.path, "lost");
        EXPECT_FALSE(result);
        EXPECT_FALSE(result.error.empty());
    }
    EXPECT_EQ(ReadBytes(target), "kept");
    EXPECT_EQ(FolderEntries(temp.Path()), (std::vector<std::string>{"a folder", "state.bin"}));

    // The path that failed above succeeds once the second option asks for missing folders to be
    // created.
    const FileWriteResult made = WriteFileAtomically(temp.File("no/such/state.bin"), "made", {0644, true});
    ASSERT_TRUE(made) << made.error;
    EXPECT_EQ(ReadBytes(temp.File("no/such/state.bin")), "made");
}

TEST_F(AtomicFileTest, KeepingAnExistingFileLetsTheFirstWriterWin) {
    // The options are the mode, no creation of folders, and keeping a file that already exists.
    const AtomicWriteOptions once{0600, false, true};
    ASSERT_TRUE(WriteFileAtomically(target, "first", once));
    const FileWriteResult second = WriteFileAtomically(target, "second", once);
    EXPECT_FALSE(second);
    // The refused write returns false like an error; `existed` is what lets a caller tell the two
    // apart.
    EXPECT_TRUE(second.existed);
    EXPECT_EQ(ReadBytes(target), "first");
    EXPECT_EQ(ModeOf(target), 0600u);
    EXPECT_EQ(FolderEntries(temp.Path()), std::vector<std::string>{"state.bin"});
}

TEST_F(AtomicFileTest, ASymbolicLinkAtThePathIsReplacedNotFollowed) {
    const std::string elsewhere = temp.Write("elsewhere.txt", "untouched");
    std::filesystem::create_symlink(elsewhere, target);
    ASSERT_TRUE(WriteFileAtomically(target, "new"));
    // is_symlink looks at the path itself, so this shows that a regular file took the link's
    // place; the link's old target keeps its bytes.
    EXPECT_FALSE(std::filesystem::is_symlink(target));
    EXPECT_EQ(ReadBytes(target), "new");
    EXPECT_EQ(ReadBytes(elsewhere), "untouched");
}

TEST_F(AtomicFileTest, WritersAtOnceNeverMixTheirBytes) {
    // With one shared temporary name, two writers would write into the same file.
    const auto writer = [this](char letter) {
        const std::string text(VERSION_BYTES, letter);
        // All 80 writes must succeed, even when both threads replace the file at once. Which one
        // finishes last is open, so either letter is accepted below.
        for (int i = 0; i < 40; ++i) EXPECT_TRUE(WriteFileAtomically(target, text));
    };
    std::thread a(writer, 'a');
    std::thread b(writer, 'b');
    a.join();
    b.join();
    EXPECT_TRUE(IsWholeVersion(ReadBytes(target), VERSION_BYTES));
    EXPECT_EQ(FolderEntries(temp.Path()), std::vector<std::string>{"state.bin"});
}

TEST_F(AtomicFileTest, AReaderAndAKilledWriterSeeOnlyWholeVersions) {
    // Written before the fork, so the reader finds a whole file from its first read; a missing one
    // would read as empty and count as torn.
    ASSERT_TRUE(WriteFileAtomically(target, std::string(VERSION_BYTES, 'a')));
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Writes versions until it is killed, most likely in the middle of one.
        const std::string versions[] = {std::string(VERSION_BYTES, 'b'), std::string(VERSION_BYTES, 'a')};
        // The loop has no end, so the child does not return into the test framework and run the
        // checks below a second time.
        for (unsigned i = 0;; ++i) WriteFileAtomically(target, versions[i % 2]);
    }
    int whole = 0;
    for (int i = 0; i < 200; ++i) whole += IsWholeVersion(ReadBytes(target), VERSION_BYTES) ? 1 : 0;
    ::kill(child, SIGKILL);
    // Waiting makes sure the child is gone before the file is read for the last time, and collects
    // its exit status so that no zombie remains.
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_EQ(whole, 200) << "a reader saw a part of a file";
    EXPECT_TRUE(IsWholeVersion(ReadBytes(target), VERSION_BYTES)) << "the kill left a part of a file";

    // What the killed write left behind is cleared, and nothing else is touched.
    temp.Write("state.bin.tmp-abc", "not a temporary of ours");
    // Two near misses: the first has the right file name but a three-letter ending, the second a
    // six-letter ending but another file's name. Both must survive.
    temp.Write("other.bin.tmp-abcdef", "another file's");
    // The kill may land between two writes or within one, so there is either no leftover or a
    // single one.
    EXPECT_LE(RemoveLeftoverTemporaries(target), 1);
    EXPECT_EQ(FolderEntries(temp.Path()),
              (std::vector<std::string>{"other.bin.tmp-abcdef", "state.bin", "state.bin.tmp-abc"}));
}

} // namespace
} // namespace engine
