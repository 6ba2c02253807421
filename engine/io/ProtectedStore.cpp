/*
 * Keeps named strings encrypted in one JSON file, sealed under a random key that lives in a second
 * file of the same folder. The constructor clears the way, loads or makes the key and only then
 * reads the data, because checking the entries needs the key. Both files are read through
 * ReadUserFile and written through WriteFileAtomically. Changes go through Apply, which edits a
 * copy of the sealed map, and Commit, which swaps that copy in after the file has been written, so
 * a failed write leaves map and file in step.
 */
#include "engine/io/ProtectedStore.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>
#include <openssl/crypto.h>

#include "engine/core/AtomicFile.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/crypto/Aead.h"
#include "engine/crypto/Base64.h"
#include "engine/crypto/SecureRandom.h"

namespace engine {
namespace {

constexpr const char* DATA_FILE = "protected.dat";
constexpr const char* KEY_FILE = "install.key";
// Parse refuses a file with any other number, so raising this makes existing files unreadable
// unless Parse learns to accept both.
constexpr int FORMAT_VERSION = 1;
// Credentials are small; the cap bounds what a replaced file can make us read and keep.
constexpr std::size_t MAX_FILE_BYTES = 1 << 20;
constexpr mode_t USER_ONLY = 0600;

std::string ErrnoText(int err) { return std::strerror(err); }

// MISSING is kept apart from FAILED because LoadOrCreateKey makes a key only when none exists; a
// key that is there but unreadable must not be replaced, or the values sealed under it would be
// lost.
enum class ReadStatus { OK, MISSING, FAILED };

/// Reads the open user file `fd` (at `path`) into `out`, bounded by the size cap.
ReadStatus ReadOpenUserFile(int fd, const std::string& path, std::string& out, std::string& error) {
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = "not a regular file";
        return ReadStatus::FAILED;
    }
    // The limit is inclusive: 1048576 bytes pass, 1048577 do not.
    if (static_cast<std::uintmax_t>(st.st_size) > MAX_FILE_BYTES) {
        error = "file larger than " + std::to_string(MAX_FILE_BYTES) + " bytes";
        return ReadStatus::FAILED;
    }
    // The mask picks the group and other bits: 0644 & 077 is 044, so the file is cut to 0600,
    // while 0600 gives 0 and is left alone. Working on the descriptor changes the file that was
    // opened, even if the path has since been pointed elsewhere.
    if ((st.st_mode & 077) != 0) {
        LogWarning("protected store: '" + path + "' was readable by others; restricting it to the user");
        if (::fchmod(fd, USER_ONLY) != 0) {
            error = "cannot restrict its permissions: " + ErrnoText(errno);
            return ReadStatus::FAILED;
        }
    }
    out.clear();
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        // A signal that arrives before any data is read is no failure; the read is simply
        // repeated.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = ErrnoText(errno);
            return ReadStatus::FAILED;
        }
        if (n == 0) break;
        out.append(buffer, static_cast<std::size_t>(n));
        // The size from fstat is only a snapshot, so the cap is checked again as data arrives. At
        // most one buffer beyond the cap is held before the read gives up.
        if (out.size() > MAX_FILE_BYTES) {
            error = "file grew past the size cap";
            return ReadStatus::FAILED;
        }
    }
    return ReadStatus::OK;
}

ReadStatus ReadUserFile(const std::string& path, std::string& out, std::string& error) {
    // Non-blocking: a pipe put where a file belongs must not stall the start.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // Other errors count as FAILED, including the one O_NOFOLLOW gives when the path is a
        // symbolic link.
        if (errno == ENOENT) return ReadStatus::MISSING;
        error = ErrnoText(errno);
        return ReadStatus::FAILED;
    }
    const ReadStatus status = ReadOpenUserFile(fd, path, out, error);
    ::close(fd);
    return status;
}

} // namespace

struct ProtectedStore::Impl {
    std::string dataPath;
    std::string keyPath;
    AeadKey key{};
    // Set once by the constructor. While it is false the key must not be used: Apply seals
    // nothing, Commit writes nothing and the map stays empty.
    bool hasKey = false;
    // Values stay sealed in memory too; they are opened only when asked for.
    std::map<std::string, std::string, std::less<>> sealed;

    // A plain memset just before the memory is freed could be optimized away; OPENSSL_cleanse is
    // not.
    ~Impl() { OPENSSL_cleanse(key.data(), key.size()); }

    /// Moves a folder, link or other non-file standing where the key or the data file belongs out
    /// of the way (kept), since every later write would fail on it. False when it cannot be moved.
    bool ClearWay() {
        const bool keyInWay = StandsInTheWay(keyPath);
        const bool dataInWay = StandsInTheWay(dataPath);
        if (!keyInWay && !dataInWay) return true;
        std::vector<const std::string*> toMove;
        if (keyInWay) toMove.push_back(&keyPath);
        // Values sealed under a key that goes aside open with that key only: they go with it.
        struct stat st {};
        // With a folder in place of the key and a regular data file, both are moved; with no data
        // file, lstat fails and only the key path is. When just the data path is blocked, the key
        // stays and goes on being used.
        if (dataInWay || (keyInWay && ::lstat(dataPath.c_str(), &st) == 0)) toMove.push_back(&dataPath);
        std::string moved;
        for (const std::string* path : toMove) {
            std::string aside;
            std::string error;
            if (!MoveAside(*path, aside, error)) {
                LogError("protected store: '" + *path + "' is not a regular file and cannot be moved aside: " + error);
                return false;
            }
            moved += "; moved '" + *path + "' to '" + aside + "'";
        }
        LogError(std::string("protected store: the ") + (keyInWay ? "install key" : "data file") +
                 " is not a regular file" + moved + (keyInWay ? "; a new key is made, the stored values are set aside" : ""));
        return true;
    }

    static bool StandsInTheWay(const std::string& path) {
        struct stat st {};
        // lstat looks at the link itself, so a link to a regular file also counts as in the way,
        // matching the O_NOFOLLOW open. A missing path does not.
        return ::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode);
    }

    bool LoadOrCreateKey() {
        std::string bytes;
        std::string error;
        switch (ReadUserFile(keyPath, bytes, error)) {
        case ReadStatus::OK:
            // Only the exact length is accepted. A shorter or longer file cannot be this key, and
            // the check also keeps the memcpy inside both buffers.
            if (bytes.size() == key.size()) {
                std::memcpy(key.data(), bytes.data(), key.size());
                // The string is a second copy of the key and would otherwise leave it behind in
                // freed memory.
                OPENSSL_cleanse(bytes.data(), bytes.size());
                return true;
            }
            LogError("protected store: install key '" + keyPath + "' is damaged; making a new one, stored values are lost");
            return MakeKey(true);
        case ReadStatus::MISSING:
            return MakeKey(false);
        case ReadStatus::FAILED:
            break;
        }
        LogError("protected store: cannot read install key '" + keyPath + "': " + error);
        return false;
    }

    bool MakeKey(bool replace) {
        if (!SecureRandomBytes(key.data(), key.size())) return false;
        const std::string_view bytes(reinterpret_cast<const char*>(key.data()), key.size());
        // A first key is published only where none exists: if another process made one first,
        // that one wins and is read back. A damaged key is replaced.
        const FileWriteResult written = WriteFileAtomically(keyPath, bytes, {USER_ONLY, false, !replace});
        if (written) return true;
        // The bytes generated above are overwritten by the key read back, so both processes end up
        // sealing under the same one.
        if (written.existed) return LoadOrCreateKey();
        LogError("protected store: cannot create install key '" + keyPath + "': " + written.error);
        OPENSSL_cleanse(key.data(), key.size());
        return false;
    }

    /// Reads the data file into a fresh map and keeps it only if every entry authenticates.
    void Load() {
        std::string text;
        std::string error;
        switch (ReadUserFile(dataPath, text, error)) {
        case ReadStatus::MISSING: return;
        case ReadStatus::FAILED:
            LogError("protected store: cannot read '" + dataPath + "': " + error + "; starting empty");
            return;
        case ReadStatus::OK: break;
        }
        // Filled separately so that a bad entry halfway through cannot leave the store with part
        // of the file.
        std::map<std::string, std::string, std::less<>> loaded;
        if (!Parse(text, loaded, error)) {
            LogError("protected store: '" + dataPath + "' is damaged or was changed outside the app (" + error +
                     "); starting empty");
            return;
        }
        sealed = std::move(loaded);
    }

    bool Parse(const std::string& text, std::map<std::string, std::string, std::less<>>& out, std::string& error) const {
        nlohmann::json doc;
        if (!ParseJson(text, doc) || !doc.is_object()) {
            error = "not a JSON object";
            return false;
        }
        const auto version = doc.find("format");
        const auto values = doc.find("values");
        // The order matters: each iterator is compared with end() before it is dereferenced.
        if (version == doc.end() || *version != FORMAT_VERSION || values == doc.end() || !values->is_object()) {
            error = "unknown format";
            return false;
        }
        for (const auto& [name, encoded] : values->items()) {
            std::optional<std::string> blob = encoded.is_string() ? Base64Decode(encoded.get_ref<const std::string&>())
                                                                 : std::nullopt;
            // Opening proves the entry is intact and belongs under this name (the name is the
            // associated data); the plaintext is dropped at once.
            std::optional<std::string> plain = blob ? Open(key, *blob, name) : std::nullopt;
            // A value that is not a string or not valid Base64 also ends here, since it leaves no
            // blob to open. One such entry rejects the whole file.
            if (!plain) {
                error = "entry '" + name + "' does not authenticate";
                return false;
            }
            OPENSSL_cleanse(plain->data(), plain->size());
            out.emplace(name, std::move(*blob));
        }
        return true;
    }

    bool Write(const std::map<std::string, std::string, std::less<>>& entries, std::string& error) const {
        nlohmann::json values = nlohmann::json::object();
        for (const auto& [name, blob] : entries) values[name] = Base64Encode(blob);
        std::string text;
        try {
            // dump() throws on invalid UTF-8. The values are Base64 and thus ASCII, so only a name
            // can cause it.
            text = nlohmann::json{{"format", FORMAT_VERSION}, {"values", std::move(values)}}.dump();
        } catch (const nlohmann::json::exception&) {
            error = "a key name is not valid UTF-8";
            return false;
        }
        // The same cap as on reading, so a file written here can be read back at the next start.
        // Base64 turns 3 bytes into 4 characters, so the sealed values must total less than 786432
        // bytes, with names and JSON syntax taking their share too.
        if (text.size() > MAX_FILE_BYTES) {
            error = "the store would exceed " + std::to_string(MAX_FILE_BYTES) + " bytes";
            return false;
        }
        const FileWriteResult written = WriteFileAtomically(dataPath, text, {USER_ONLY});
        error = written.error;
        return written.ok;
    }

    /// Writes `entries` and makes them current; the store is unchanged when that fails.
    bool Commit(std::map<std::string, std::string, std::less<>> entries, std::string_view action,
                std::string_view name) {
        std::string error;
        if (!hasKey) {
            error = "no install key";
        } else if (Write(entries, error)) {
            sealed = std::move(entries);
            return true;
        }
        LogError("protected store: cannot " + std::string(action) + " '" + std::string(name) + "' in '" + dataPath +
                 "': " + error);
        return false;
    }
};

ProtectedStore::ProtectedStore(std::string folder) : folder(std::move(folder)), impl(std::make_unique<Impl>()) {
    // The parameter of the same name has been moved from, so the member has to be named through
    // this->.
    impl->dataPath = this->folder + "/" + DATA_FILE;
    impl->keyPath = this->folder + "/" + KEY_FILE;
    if (::mkdir(this->folder.c_str(), 0700) == 0) {
        ::chmod(this->folder.c_str(), 0700);   // a folder we made is ours to use, whatever the umask
    } else if (errno != EEXIST) {
        LogError("protected store: cannot create folder '" + this->folder + "': " + ErrnoText(errno));
    }
    // Temporary files of writes a crash cut short hold sealed values that were never published.
    RemoveLeftoverTemporaries(impl->dataPath);
    RemoveLeftoverTemporaries(impl->keyPath);
    // ClearWay must run first, since LoadOrCreateKey would fail on a link or folder at the key
    // path. If the way cannot be cleared, no key is loaded or made.
    impl->hasKey = impl->ClearWay() && impl->LoadOrCreateKey();
    if (impl->hasKey) impl->Load();
}

ProtectedStore::~ProtectedStore() = default;
// Moving hands over the Impl pointer, so the key bytes are not copied. The source is left without
// an Impl and may then only be destroyed or assigned to.
ProtectedStore::ProtectedStore(ProtectedStore&&) noexcept = default;
ProtectedStore& ProtectedStore::operator=(ProtectedStore&&) noexcept = default;

bool ProtectedStore::SetString(std::string_view key, std::string_view value) { return Apply({{key, value}}); }

// Applies the changes as one unit with a single file write: a failure at any of them returns false
// and drops the edited copy, earlier changes included. They run in order, so a later change to a
// name sees the result of an earlier one.
bool ProtectedStore::Apply(std::initializer_list<Change> changes) {
    auto entries = impl->sealed;
    bool changed = false;
    std::string names;
    for (const auto& [key, value] : changes) {
        names += (names.empty() ? "" : ", ") + std::string(key);
        auto it = entries.find(key);
        // No value means deletion; an empty string is a value and is stored. Deleting a name that
        // is absent counts as done.
        if (!value) {
            if (it == entries.end()) continue;
            entries.erase(it);
            changed = true;
            continue;
        }
        // Storing the value already held costs no write. The comparison needs the plaintext, which
        // is wiped straight after it; an entry that does not open counts as different and is
        // sealed anew.
        if (it != entries.end()) {
            std::optional<std::string> plain = Open(impl->key, it->second, key);
            const bool same = plain && *plain == *value;
            if (plain) OPENSSL_cleanse(plain->data(), plain->size());
            if (same) continue;
        }
        std::string blob;
        // The name is bound in as associated data, so a blob opens only under the name it was
        // sealed with; renaming an entry means sealing it again.
        if (!impl->hasKey || !Seal(impl->key, *value, blob, key)) {
            LogError("protected store: cannot store '" + std::string(key) + "': no install key or encryption failed");
            return false;
        }
        entries.insert_or_assign(std::string(key), std::move(blob));
        changed = true;
    }
    // Nothing to write is success, even without an install key.
    if (!changed) return true;
    // Chooses only the verb for Commit's error message; a batch mixing both kinds is reported as
    // "store".
    const bool removesOnly = std::all_of(changes.begin(), changes.end(), [](const Change& c) { return !c.second; });
    return impl->Commit(std::move(entries), removesOnly ? "delete" : "store", names);
}

// A missing name and a failed decryption both give nullopt; only the second is logged. The
// plaintext returned is the caller's own copy, which this class does not wipe.
std::optional<std::string> ProtectedStore::GetString(std::string_view key) const {
    auto it = impl->sealed.find(key);
    if (it == impl->sealed.end()) return std::nullopt;
    std::optional<std::string> plain = Open(impl->key, it->second, key);
    if (!plain) LogError("protected store: value of '" + std::string(key) + "' cannot be decrypted");
    return plain;
}

bool ProtectedStore::HasKey(std::string_view key) const { return impl->sealed.find(key) != impl->sealed.end(); }

bool ProtectedStore::DeleteKey(std::string_view key) { return Apply({{key, std::nullopt}}); }

void ProtectedStore::DeleteAll() {
    // Only the data file is rewritten; the install key stays and seals later values too.
    impl->Commit({}, "clear", "all values");
    impl->sealed.clear();
}

// Tells only that a key is loaded: it is also true when the data file was rejected and the store
// started empty.
bool ProtectedStore::IsAvailable() const { return impl->hasKey; }

} // namespace engine
