#include "engine/io/ProtectedStore.h"

#include <cerrno>
#include <cstring>
#include <map>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>
#include <openssl/crypto.h>

#include "engine/core/Log.h"
#include "engine/crypto/Aead.h"
#include "engine/crypto/Base64.h"
#include "engine/crypto/SecureRandom.h"

namespace engine {
namespace {

constexpr const char* DATA_FILE = "protected.dat";
constexpr const char* KEY_FILE = "install.key";
constexpr int FORMAT_VERSION = 1;
// Credentials are small; the cap bounds what a replaced file can make us read and keep.
constexpr std::size_t MAX_FILE_BYTES = 1 << 20;
constexpr mode_t USER_ONLY = 0600;

std::string ErrnoText(int err) { return std::strerror(err); }

/// Closes a descriptor when it goes out of scope.
class FileHandle {
public:
    explicit FileHandle(int fd) : fd(fd) {}
    ~FileHandle() { Close(); }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    int Get() const { return fd; }
    bool Close() {
        const int rc = fd >= 0 ? ::close(fd) : 0;
        fd = -1;
        return rc == 0;
    }

private:
    int fd = -1;
};

bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

bool SyncFolder(const std::string& folder) {
    FileHandle dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return dir.Get() >= 0 && ::fsync(dir.Get()) == 0;
}

/// Creates `path` (which must not exist) as a user-only file holding `data`, synced to disk.
/// The mode is forced before the first byte is written, whatever the umask, and checked.
bool CreateUserOnlyFile(const std::string& path, std::string_view data, std::string& error) {
    FileHandle file(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, USER_ONLY));
    struct stat st {};
    bool ok = file.Get() >= 0 && ::fchmod(file.Get(), USER_ONLY) == 0 && ::fstat(file.Get(), &st) == 0;
    if (ok && (st.st_mode & 07777) != USER_ONLY) {
        error = "file mode could not be set to 0600";
        ::unlink(path.c_str());
        return false;
    }
    ok = ok && WriteAll(file.Get(), data) && ::fsync(file.Get()) == 0;
    ok = file.Close() && ok;
    if (!ok) {
        error = ErrnoText(errno);
        ::unlink(path.c_str());
    }
    return ok;
}

/// Replaces `path` by a user-only file holding `data`: written to a temporary name, synced and
/// renamed, so a crash leaves either the old file or the new one.
bool ReplaceFileAtomically(const std::string& folder, const std::string& path, std::string_view data,
                           std::string& error) {
    const std::string temp = path + ".tmp";
    ::unlink(temp.c_str());   // a leftover of a crash; O_EXCL below refuses anything else there
    if (!CreateUserOnlyFile(temp, data, error)) return false;
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        error = ErrnoText(errno);
        ::unlink(temp.c_str());
        return false;
    }
    if (!SyncFolder(folder)) LogWarning("protected store: could not sync folder '" + folder + "'");
    return true;
}

enum class ReadStatus { OK, MISSING, FAILED };

ReadStatus ReadUserFile(const std::string& path, std::string& out, std::string& error) {
    FileHandle file(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (file.Get() < 0) {
        if (errno == ENOENT) return ReadStatus::MISSING;
        error = ErrnoText(errno);
        return ReadStatus::FAILED;
    }
    struct stat st {};
    if (::fstat(file.Get(), &st) != 0 || !S_ISREG(st.st_mode)) {
        error = "not a regular file";
        return ReadStatus::FAILED;
    }
    if (static_cast<std::uintmax_t>(st.st_size) > MAX_FILE_BYTES) {
        error = "file larger than " + std::to_string(MAX_FILE_BYTES) + " bytes";
        return ReadStatus::FAILED;
    }
    if ((st.st_mode & 077) != 0) {
        LogWarning("protected store: '" + path + "' was readable by others; restricting it to the user");
        if (::fchmod(file.Get(), USER_ONLY) != 0) {
            error = "cannot restrict its permissions: " + ErrnoText(errno);
            return ReadStatus::FAILED;
        }
    }
    out.clear();
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(file.Get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = ErrnoText(errno);
            return ReadStatus::FAILED;
        }
        if (n == 0) break;
        out.append(buffer, static_cast<std::size_t>(n));
        if (out.size() > MAX_FILE_BYTES) {
            error = "file grew past the size cap";
            return ReadStatus::FAILED;
        }
    }
    return ReadStatus::OK;
}

} // namespace

struct ProtectedStore::Impl {
    std::string dataPath;
    std::string keyPath;
    AeadKey key{};
    bool hasKey = false;
    // Values stay sealed in memory too; they are opened only when asked for.
    std::map<std::string, std::string, std::less<>> sealed;

    ~Impl() { OPENSSL_cleanse(key.data(), key.size()); }

    bool LoadOrCreateKey(const std::string& folder) {
        std::string bytes;
        std::string error;
        switch (ReadUserFile(keyPath, bytes, error)) {
        case ReadStatus::OK:
            if (bytes.size() == key.size()) {
                std::memcpy(key.data(), bytes.data(), key.size());
                OPENSSL_cleanse(bytes.data(), bytes.size());
                return true;
            }
            LogError("protected store: install key '" + keyPath + "' is damaged; making a new one, stored values are lost");
            return MakeKey(folder, true);
        case ReadStatus::MISSING:
            return MakeKey(folder, false);
        case ReadStatus::FAILED:
            break;
        }
        LogError("protected store: cannot read install key '" + keyPath + "': " + error);
        return false;
    }

    bool MakeKey(const std::string& folder, bool replace) {
        if (!SecureRandomBytes(key.data(), key.size())) return false;
        const std::string_view bytes(reinterpret_cast<const char*>(key.data()), key.size());
        std::string error;
        if (replace) {
            if (ReplaceFileAtomically(folder, keyPath, bytes, error)) return true;
        } else {
            // Publish with link(), which never overwrites: if another process made a key first,
            // that one wins and is read back.
            const std::string temp = keyPath + ".tmp";
            ::unlink(temp.c_str());
            if (CreateUserOnlyFile(temp, bytes, error)) {
                const int rc = ::link(temp.c_str(), keyPath.c_str());
                const int err = errno;
                ::unlink(temp.c_str());
                if (rc == 0) {
                    SyncFolder(folder);
                    return true;
                }
                if (err == EEXIST) return LoadOrCreateKey(folder);
                error = ErrnoText(err);
            }
        }
        LogError("protected store: cannot create install key '" + keyPath + "': " + error);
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
        std::map<std::string, std::string, std::less<>> loaded;
        if (!Parse(text, loaded, error)) {
            LogError("protected store: '" + dataPath + "' is damaged or was changed outside the app (" + error +
                     "); starting empty");
            return;
        }
        sealed = std::move(loaded);
    }

    bool Parse(const std::string& text, std::map<std::string, std::string, std::less<>>& out, std::string& error) const {
        const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
        if (doc.is_discarded() || !doc.is_object()) {
            error = "not a JSON object";
            return false;
        }
        const auto version = doc.find("format");
        const auto values = doc.find("values");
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
            if (!plain) {
                error = "entry '" + name + "' does not authenticate";
                return false;
            }
            OPENSSL_cleanse(plain->data(), plain->size());
            out.emplace(name, std::move(*blob));
        }
        return true;
    }

    bool Write(const std::string& folder, const std::map<std::string, std::string, std::less<>>& entries,
               std::string& error) const {
        nlohmann::json values = nlohmann::json::object();
        for (const auto& [name, blob] : entries) values[name] = Base64Encode(blob);
        std::string text;
        try {
            text = nlohmann::json{{"format", FORMAT_VERSION}, {"values", std::move(values)}}.dump();
        } catch (const nlohmann::json::exception&) {
            error = "a key name is not valid UTF-8";
            return false;
        }
        if (text.size() > MAX_FILE_BYTES) {
            error = "the store would exceed " + std::to_string(MAX_FILE_BYTES) + " bytes";
            return false;
        }
        return ReplaceFileAtomically(folder, dataPath, text, error);
    }

    /// Writes `entries` and makes them current; the store is unchanged when that fails.
    bool Commit(const std::string& folder, std::map<std::string, std::string, std::less<>> entries,
                std::string_view action, std::string_view name) {
        std::string error;
        if (!hasKey) {
            error = "no install key";
        } else if (Write(folder, entries, error)) {
            sealed = std::move(entries);
            return true;
        }
        LogError("protected store: cannot " + std::string(action) + " '" + std::string(name) + "' in '" + dataPath +
                 "': " + error);
        return false;
    }
};

ProtectedStore::ProtectedStore(std::string folder) : folder(std::move(folder)), impl(std::make_unique<Impl>()) {
    impl->dataPath = this->folder + "/" + DATA_FILE;
    impl->keyPath = this->folder + "/" + KEY_FILE;
    if (::mkdir(this->folder.c_str(), 0700) == 0) {
        ::chmod(this->folder.c_str(), 0700);   // a folder we made is ours to use, whatever the umask
    } else if (errno != EEXIST) {
        LogError("protected store: cannot create folder '" + this->folder + "': " + ErrnoText(errno));
    }
    impl->hasKey = impl->LoadOrCreateKey(this->folder);
    if (impl->hasKey) impl->Load();
}

ProtectedStore::~ProtectedStore() = default;
ProtectedStore::ProtectedStore(ProtectedStore&&) noexcept = default;
ProtectedStore& ProtectedStore::operator=(ProtectedStore&&) noexcept = default;

bool ProtectedStore::SetString(std::string_view key, std::string_view value) {
    std::string blob;
    if (!impl->hasKey || !Seal(impl->key, value, blob, key)) {
        LogError("protected store: cannot store '" + std::string(key) + "': no install key or encryption failed");
        return false;
    }
    auto entries = impl->sealed;
    entries.insert_or_assign(std::string(key), std::move(blob));
    return impl->Commit(folder, std::move(entries), "store", key);
}

std::optional<std::string> ProtectedStore::GetString(std::string_view key) const {
    auto it = impl->sealed.find(key);
    if (it == impl->sealed.end()) return std::nullopt;
    std::optional<std::string> plain = Open(impl->key, it->second, key);
    if (!plain) LogError("protected store: value of '" + std::string(key) + "' cannot be decrypted");
    return plain;
}

bool ProtectedStore::HasKey(std::string_view key) const { return impl->sealed.find(key) != impl->sealed.end(); }

bool ProtectedStore::DeleteKey(std::string_view key) {
    auto it = impl->sealed.find(key);
    if (it == impl->sealed.end()) return true;
    auto entries = impl->sealed;
    entries.erase(std::string(key));
    return impl->Commit(folder, std::move(entries), "delete", key);
}

void ProtectedStore::DeleteAll() {
    impl->Commit(folder, {}, "clear", "all values");
    impl->sealed.clear();
}

bool ProtectedStore::IsAvailable() const { return impl->hasKey; }

} // namespace engine
