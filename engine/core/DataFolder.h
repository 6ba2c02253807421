#pragma once
#include <string>

namespace engine {

/// The folder `requested` names, or the user's default data folder when it is empty
/// ($XDG_DATA_HOME/vexmar, else ~/.local/share/vexmar).
std::string ResolveDataFolder(const std::string& requested);

/// Makes the data folder (and missing parents) readable by the user only (0700), and takes the
/// group and other bits away from one that exists. False, with the system's reason, when the
/// folder cannot be made or is not a folder; a mode that cannot be changed is only warned about.
bool PrepareDataFolder(const std::string& folder, std::string& error);

/// One running app per data folder: an exclusive lock on the folder itself, held while the
/// object lives and let go by the system however the process ends (no file is left behind).
/// Prepares the folder first, as `PrepareDataFolder` does.
class DataFolderLock {
public:
    enum class Status {
        HELD,     // this process has the folder
        BUSY,     // another process holds it
        FAILED,   // no lock could be taken (no folder, or a file system without locks)
    };

    explicit DataFolderLock(const std::string& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    Status GetStatus() const { return status; }
    /// Why the lock is not held, naming the folder; empty when it is.
    const std::string& Error() const { return error; }

private:
    int fd = -1;
    Status status = Status::FAILED;
    std::string error;
};

} // namespace engine
