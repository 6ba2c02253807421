#include "engine/core/DataFolder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/Log.h"

namespace engine {

std::string ResolveDataFolder(const std::string& requested) {
    if (!requested.empty()) return requested;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/vexmar";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/vexmar";
    return "vexmar-data";
}

bool PrepareDataFolder(const std::string& folder, std::string& error) {
    const std::filesystem::path path(folder);
    if (path.has_parent_path()) {
        std::error_code ignored;   // mkdir below reports a parent that could not be made
        std::filesystem::create_directories(path.parent_path(), ignored);
    }
    const bool made = ::mkdir(folder.c_str(), 0700) == 0;
    if (!made && errno != EEXIST) {
        error = "cannot create the data folder '" + folder + "': " + std::strerror(errno);
        return false;
    }
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        error = "the data folder '" + folder + "' is not a folder";
        return false;
    }
    // A folder made by an older version, or by hand, may be open to others: settings, the
    // device id and the sealed credentials are the user's alone.
    const mode_t wanted = made ? 0700 : (st.st_mode & 0700);
    if ((st.st_mode & 07777) != wanted && ::chmod(folder.c_str(), wanted) != 0)
        LogWarning("cannot make the data folder '" + folder + "' private to the user: " + std::strerror(errno));
    return true;
}

DataFolderLock::DataFolderLock(const std::string& folder) {
    if (!PrepareDataFolder(folder, error)) return;
    fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error = "cannot open the data folder '" + folder + "': " + std::strerror(errno);
        return;
    }
    // flock belongs to this open folder: a second open, in this process or another, is refused.
    int rc = 0;
    while ((rc = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    if (rc == 0) {
        status = Status::HELD;
        return;
    }
    const int err = errno;
    ::close(fd);
    fd = -1;
    if (err == EWOULDBLOCK) {
        status = Status::BUSY;
        error = "the data folder '" + folder + "' is in use by another running copy of the app";
    } else {
        error = "cannot lock the data folder '" + folder + "': " + std::strerror(err);
    }
}

DataFolderLock::~DataFolderLock() {
    if (fd >= 0) ::close(fd);   // closing lets the lock go
}

} // namespace engine
