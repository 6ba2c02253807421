#pragma once
#include <string>
#include <string_view>

namespace engine {

/// How `WriteFileAtomically` makes the new file.
struct AtomicWriteOptions {
    /// Permission bits of the new file, set before its first byte is written, whatever the umask.
    unsigned mode = 0644;
    /// Makes missing parent folders first; otherwise a missing folder is a failure.
    bool createFolders = false;
    /// Publishes the file only where none exists yet, so that of writers at once the first wins;
    /// a file already there is kept and the write fails with `existed` set.
    bool keepExisting = false;
};

/// Outcome of a write: ok, or why not (with the system's reason).
struct FileWriteResult {
    bool ok = true;
    std::string error;
    /// With `keepExisting`: a file stood at the path, so nothing was written.
    bool existed = false;
    explicit operator bool() const { return ok; }
};

/// Replaces `path` by a file holding `bytes` so that readers, and the disk after a crash or a power
/// cut, see the old file or the new one whole, never a part or a mix. The bytes go to a temporary
/// file with a unique name in the same folder ("<name>.tmp-XXXXXX"), which is synced, renamed over
/// `path`, and then the folder is synced. Writers of one path at once never share a temporary
/// file; the last rename wins. On failure `path` is as it was and the temporary file is gone. A
/// crash during the write can leave a temporary file, which `RemoveLeftoverTemporaries` clears.
/// A symbolic link at `path` is replaced, not written through.
FileWriteResult WriteFileAtomically(const std::string& path, std::string_view bytes,
                                    const AtomicWriteOptions& options = {});

/// Moves what stands at `path` (a damaged file, or a folder or link where a file belongs) out of
/// the way and keeps it beside, as "<name>.damaged-<UTC date>-<time>" ("-2", "-3", ... when the
/// name is taken), so that a fresh file can take its place. `aside` gets the new path; false, with
/// the system's reason in `error`, when nothing was moved. A moved file is made user-only.
bool MoveAside(const std::string& path, std::string& aside, std::string& error);

/// Removes the temporary files that interrupted writes of `path` left in its folder; answers how
/// many. Call it where no other writer of `path` runs, such as when a store opens its file.
int RemoveLeftoverTemporaries(const std::string& path);

} // namespace engine
