/*
 * Gives a test its own folder on disk, with a path built from the running test's name and the
 * process id. The constructor empties and recreates that path, and the destructor removes it
 * unless the test has failed by then.
 */
#include "engine/testing/TempFolder.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

namespace engine::testing {
namespace {

// Empty when no test is running. A slash in a parameterised name would otherwise split the folder
// name into nested folders.
std::string RunningTestName() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    if (info == nullptr) return {};
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    for (char& ch : name)
        if (ch == '/') ch = '_';   // parameterised tests
    return name;
}

} // namespace

std::string TempFolder::UniquePath(std::string_view name) {
    return (std::filesystem::temp_directory_path() / "vexmar-tests" /
            (std::string(name) + "." + std::to_string(::getpid())))
        .string();
}

// Test "Net.Retry" with purpose "cache" gives "Net.Retry.cache" plus the process id. Two folders
// alive in one test need different purposes, or the second empties the first.
TempFolder::TempFolder(std::string_view purpose) {
    std::string name = RunningTestName();
    if (!purpose.empty()) name += (name.empty() ? "" : ".") + std::string(purpose);
    path = UniquePath(name.empty() ? "folder" : name);
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
    std::filesystem::create_directories(path, ec);
    if (ec) ADD_FAILURE() << "cannot create the test folder " << path << ": " << ec.message();
}

TempFolder::~TempFolder() {
    if (::testing::Test::HasFailure()) {
        std::printf("test folder kept: %s\n", path.c_str());
        return;
    }
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
}

std::string TempFolder::File(std::string_view relative) const { return path + "/" + std::string(relative); }

std::string TempFolder::Write(std::string_view relative, std::string_view bytes) const {
    const std::string file = File(relative);
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ec);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Flushing pushes buffered bytes out, so a failed open or write shows here rather than being
    // lost when the stream closes.
    if (!out.flush()) ADD_FAILURE() << "cannot write the test file " << file;
    return file;
}

} // namespace engine::testing
