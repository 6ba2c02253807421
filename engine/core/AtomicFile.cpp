/*
 * Writes a file by filling a temporary one beside it and publishing that under the final name, and
 * also moves bad files aside and sweeps up stray temporaries. A write runs in a fixed order:
 * create, set the mode, write, sync, close, publish, then sync the folder. Failures before
 * publishing unlink the temporary and come back as a result holding the system's error text. The
 * temporary's name pattern is shared by the writer and the sweeper, so both must change together.
 */
#include "engine/core/AtomicFile.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr std::string_view TEMP_MARK = ".tmp-";
constexpr std::size_t TEMP_UNIQUE_CHARS = 6;   // what mkostemp puts in place of "XXXXXX"

std::string ErrnoText(int err) { return std::strerror(err); }

/// Closes a descriptor when it goes out of scope.
class FileHandle {
public:
    explicit FileHandle(int fd) : fd(fd) {}
    ~FileHandle() { Close(); }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    int Get() const { return fd; }
    // The descriptor is forgotten even when close fails, so the destructor cannot close a number
    // that has since been reused. With nothing open it answers true.
    bool Close() {
        const int rc = fd >= 0 ? ::close(fd) : 0;
        fd = -1;
        return rc == 0;
    }

private:
    int fd = -1;
};

// A write may take only part of the data, so the view shrinks by what was accepted and the loop
// goes on. Empty data succeeds without a call.
bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A zero return sets no errno, so one is supplied for the caller's message.
            if (n == 0) errno = EIO;
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// A bare name such as "save.json" has no parent, and "." stands in so that the folder can still be
// opened and synced.
std::string FolderOf(const std::string& path) {
    const std::string folder = std::filesystem::path(path).parent_path().string();
    return folder.empty() ? "." : folder;
}

std::string NameOf(const std::string& path) { return std::filesystem::path(path).filename().string(); }

FileWriteResult Failed(std::string what) { return {false, std::move(what), false}; }

bool IsLeftoverOf(std::string_view entry, std::string_view name) {
    // For "save.json" only entries of 9 + 5 + 6 = 20 characters pass, such as
    // "save.json.tmp-a1B2c3". Settling the length first keeps the substr calls below in range.
    if (entry.size() != name.size() + TEMP_MARK.size() + TEMP_UNIQUE_CHARS) return false;
    if (!entry.starts_with(name) || entry.substr(name.size(), TEMP_MARK.size()) != TEMP_MARK) return false;
    for (const char c : entry.substr(name.size() + TEMP_MARK.size())) {
        const bool alnum = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!alnum) return false;
    }
    return true;
}

} // namespace

FileWriteResult WriteFileAtomically(const std::string& path, std::string_view bytes, const AtomicWriteOptions& options) {
    const std::string name = NameOf(path);
    // A path ending in a slash, such as "saves/", has an empty file name and is refused here.
    if (name.empty() || name == "." || name == "..") return Failed("'" + path + "' does not name a file");
    const std::string folder = FolderOf(path);
    if (options.createFolders) {
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        if (ec) return Failed("cannot create folder '" + folder + "': " + ec.message());
    }

    // The temporary shares the target's folder because rename and link cannot cross file systems.
    // mkostemp overwrites the X's in place, so from then on `temp` holds the real name.
    std::string temp = folder + "/" + name + std::string(TEMP_MARK) + std::string(TEMP_UNIQUE_CHARS, 'X');
    FileHandle file(::mkostemp(temp.data(), O_CLOEXEC));
    if (file.Get() < 0) return Failed("cannot create a file in '" + folder + "': " + ErrnoText(errno));
    const auto fail = [&temp](std::string what) {
        ::unlink(temp.c_str());
        return Failed(std::move(what));
    };

    // The mode is forced before the first byte, and checked: a file system that ignores it must not
    // leave a private file readable by others.
    const mode_t mode = static_cast<mode_t>(options.mode & 07777);
    struct stat st {};
    if (::fchmod(file.Get(), mode) != 0 || ::fstat(file.Get(), &st) != 0)
        return fail("cannot set the mode of '" + temp + "': " + ErrnoText(errno));
    // Only read and write bits for group and others that were not asked for count: with mode 0600
    // and a reported 0644, 0644 & 066 & ~0600 leaves 044, and the write fails.
    if ((st.st_mode & 066 & ~mode) != 0) return fail("the file system does not keep the mode of '" + temp + "'");

    if (!WriteAll(file.Get(), bytes) || ::fsync(file.Get()) != 0) {
        const int err = errno;
        return fail("cannot write '" + temp + "': " + ErrnoText(err));
    }
    // Some file systems report a failed write only at close, so this is checked before publishing.
    if (!file.Close()) return fail("cannot write '" + temp + "': " + ErrnoText(errno));
    if (options.keepExisting) {
        // link() never replaces what stands at the path; the temporary name goes either way.
        const int rc = ::link(temp.c_str(), path.c_str());
        // Saved before unlink can overwrite it; EEXIST is what tells a lost race from other
        // failures.
        const int err = errno;
        ::unlink(temp.c_str());
        if (rc != 0) {
            FileWriteResult result = Failed("cannot publish '" + path + "': " + ErrnoText(err));
            result.existed = err == EEXIST;
            return result;
        }
    } else if (::rename(temp.c_str(), path.c_str()) != 0) {
        const int err = errno;
        return fail("cannot rename '" + temp + "' to '" + path + "': " + ErrnoText(err));
    }
    // The rename itself reaches the disk only with the folder; the file is in place either way.
    FileHandle dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // The new file is already published, so a failed folder sync is only logged and the write
    // still succeeds.
    if (dir.Get() < 0 || ::fsync(dir.Get()) != 0)
        LogWarning("cannot sync folder '" + folder + "' after writing '" + path + "': " + ErrnoText(errno));
    return {};
}

bool MoveAside(const std::string& path, std::string& aside, std::string& error) {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc {};
    ::gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    const std::string base = path + ".damaged-" + stamp;
    for (int n = 1; n < 100; ++n) {
        aside = n == 1 ? base : base + "-" + std::to_string(n);
        struct stat st {};
        // lstat does not follow links, so a dangling link also counts as a taken name. The tries
        // run from the plain stamp to "-99".
        if (::lstat(aside.c_str(), &st) == 0) continue;
        if (::rename(path.c_str(), aside.c_str()) != 0) {
            error = ErrnoText(errno);
            return false;
        }
        // chmod follows links, so only a regular file gets the new mode; a moved link's target
        // keeps its own.
        if (::lstat(aside.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::chmod(aside.c_str(), 0600);
        return true;
    }
    error = "every name for it beside '" + path + "' is taken";
    return false;
}

int RemoveLeftoverTemporaries(const std::string& path) {
    const std::string name = NameOf(path);
    const std::string folder = FolderOf(path);
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return 0;
    int removed = 0;
    while (const dirent* entry = ::readdir(dir)) {
        // Names are resolved against the open folder, and flag 0 makes unlinkat refuse
        // directories. Entries that cannot be removed are skipped and not counted.
        if (IsLeftoverOf(entry->d_name, name) && ::unlinkat(::dirfd(dir), entry->d_name, 0) == 0) ++removed;
    }
    ::closedir(dir);
    return removed;
}

} // namespace engine
