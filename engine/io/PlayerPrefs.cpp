#include "engine/io/PlayerPrefs.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <optional>
#include <variant>

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

using Value = std::variant<int, float, std::string>;

// Stored in the `type` column next to each value; never renumber.
enum class StoredType : int { INT = 1, FLOAT = 2, STRING = 3 };

constexpr const char* SCHEMA =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT NOT NULL PRIMARY KEY, type INTEGER NOT NULL, value)";

/// A prepared statement, finalized when it goes out of scope.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) {
        if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) stmt = nullptr;
    }
    ~Statement() { sqlite3_finalize(stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    explicit operator bool() const { return stmt != nullptr; }
    sqlite3_stmt* Get() const { return stmt; }
    bool BindText(int index, std::string_view text) {
        return sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) == SQLITE_OK;
    }
    /// Runs a statement that returns no rows, then resets it for the next bindings.
    bool Run() {
        const int rc = sqlite3_step(stmt);
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        return rc == SQLITE_DONE;
    }

private:
    sqlite3_stmt* stmt = nullptr;
};

bool Exec(sqlite3* db, const char* sql) {
    Statement s(db, sql);
    return s && s.Run();
}

/// SQLITE_OK, or the code that preparing or stepping `sql` failed with.
int ExecCode(sqlite3* db, const char* sql) {
    Statement s(db, sql);
    if (!s) return sqlite3_errcode(db);
    const int rc = sqlite3_step(s.Get());
    return rc == SQLITE_DONE || rc == SQLITE_ROW ? SQLITE_OK : rc;
}

bool IsDamage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

/// Makes the file, if missing, readable by the user only, and takes group and other bits away from
/// one that exists; SQLite gives its journal the file's mode.
void MakePrivate(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return;   // SQLite's own open reports what is wrong
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 077) != 0 && ::fchmod(fd, st.st_mode & 0700) != 0)
        LogWarning("player prefs: cannot make '" + path + "' private to the user: " + std::strerror(errno));
    ::close(fd);
}

/// Moves a damaged database out of the way, keeping it, with the journal beside it: one left by
/// the damaged file would be played into the fresh one.
bool MoveDatabaseAside(const std::string& path, std::string& aside, std::string& error) {
    if (!MoveAside(path, aside, error)) return false;
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        const std::string companion = path + suffix;
        struct stat st {};
        if (::lstat(companion.c_str(), &st) == 0) ::rename(companion.c_str(), (aside + suffix).c_str());
    }
    return true;
}

bool BindValue(Statement& s, const Value& value) {
    sqlite3_stmt* stmt = s.Get();
    if (const int* i = std::get_if<int>(&value)) {
        return sqlite3_bind_int(stmt, 2, static_cast<int>(StoredType::INT)) == SQLITE_OK &&
               sqlite3_bind_int64(stmt, 3, *i) == SQLITE_OK;
    }
    if (const float* f = std::get_if<float>(&value)) {
        return sqlite3_bind_int(stmt, 2, static_cast<int>(StoredType::FLOAT)) == SQLITE_OK &&
               sqlite3_bind_double(stmt, 3, *f) == SQLITE_OK;
    }
    return sqlite3_bind_int(stmt, 2, static_cast<int>(StoredType::STRING)) == SQLITE_OK &&
           s.BindText(3, std::get<std::string>(value));
}

/// Reads the value of a row; nullopt for a type code this version does not know, or a value whose
/// shape does not fit its code (text in an INT row, a float out of range), so that the getters
/// give their default rather than a converted guess.
std::optional<Value> ReadValue(sqlite3_stmt* stmt) {
    const int stored = sqlite3_column_type(stmt, 2);
    switch (static_cast<StoredType>(sqlite3_column_int(stmt, 1))) {
    case StoredType::INT: {
        if (stored != SQLITE_INTEGER) return std::nullopt;
        const sqlite3_int64 v = sqlite3_column_int64(stmt, 2);
        if (v < INT_MIN || v > INT_MAX) return std::nullopt;
        return Value(static_cast<int>(v));
    }
    case StoredType::FLOAT: {
        // SQLite stores NaN as NULL.
        if (stored == SQLITE_NULL) return Value(std::numeric_limits<float>::quiet_NaN());
        if (stored != SQLITE_FLOAT && stored != SQLITE_INTEGER) return std::nullopt;
        const double v = sqlite3_column_double(stmt, 2);
        if (std::isfinite(v) && std::fabs(v) > std::numeric_limits<float>::max()) return std::nullopt;
        return Value(static_cast<float>(v));
    }
    case StoredType::STRING: {
        if (stored != SQLITE_TEXT) return std::nullopt;
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2));
        return Value(std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, 2))));
    }
    }
    return std::nullopt;
}

} // namespace

struct PlayerPrefs::Impl {
    sqlite3* db = nullptr;
    std::map<std::string, Value, std::less<>> values;
    // Changes since the last Save: a value to write, or nullopt for a deletion.
    std::map<std::string, std::optional<Value>, std::less<>> pending;
    bool clearAll = false;

    ~Impl() { sqlite3_close(db); }

    /// SQLITE_OK, or the code of the step that failed.
    int Open(const std::string& path) {
        MakePrivate(path);
        int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (rc != SQLITE_OK) return rc;
        sqlite3_busy_timeout(db, 2000);
        // FULL makes a committed Save survive power loss, not only a process crash.
        for (const char* sql : {"PRAGMA synchronous = FULL", SCHEMA}) {
            if ((rc = ExecCode(db, sql)) != SQLITE_OK) return rc;
        }
        // The file is small: a full read finds damage now rather than at some later Save.
        if ((rc = QuickCheck()) != SQLITE_OK) return rc;
        return Load();
    }

    int QuickCheck() {
        Statement s(db, "PRAGMA quick_check");
        if (!s) return sqlite3_errcode(db);
        const int rc = sqlite3_step(s.Get());
        if (rc != SQLITE_ROW) return rc;
        const auto* first = reinterpret_cast<const char*>(sqlite3_column_text(s.Get(), 0));
        return first && std::string_view(first) == "ok" ? SQLITE_OK : SQLITE_CORRUPT;
    }

    int Load() {
        Statement s(db, "SELECT key, type, value FROM prefs");
        if (!s) return sqlite3_errcode(db);
        int rc = SQLITE_ROW;
        while ((rc = sqlite3_step(s.Get())) == SQLITE_ROW) {
            const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(s.Get(), 0));
            std::string name(key ? key : "", static_cast<std::size_t>(sqlite3_column_bytes(s.Get(), 0)));
            if (std::optional<Value> value = ReadValue(s.Get())) {
                values.insert_or_assign(std::move(name), std::move(*value));
            } else {
                LogWarning("player prefs: skipping key '" + name + "': its stored type is unknown or its value does not fit it");
            }
        }
        return rc == SQLITE_DONE ? SQLITE_OK : rc;
    }

    bool WritePending(std::string& error) {
        if (!Exec(db, "BEGIN IMMEDIATE")) {
            error = sqlite3_errmsg(db);
            return false;
        }
        Statement upsert(db, "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
                             "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value");
        Statement remove(db, "DELETE FROM prefs WHERE key = ?1");
        bool ok = upsert && remove;
        if (ok && clearAll) ok = Exec(db, "DELETE FROM prefs");
        for (auto it = pending.begin(); ok && it != pending.end(); ++it) {
            if (it->second) {
                ok = upsert.BindText(1, it->first) && BindValue(upsert, *it->second) && upsert.Run();
            } else {
                ok = remove.BindText(1, it->first) && remove.Run();
            }
        }
        if (ok && Exec(db, "COMMIT")) return true;
        error = sqlite3_errmsg(db);
        Exec(db, "ROLLBACK");
        return false;
    }

    void Put(std::string_view key, Value value) {
        auto it = values.find(key);
        if (it == values.end()) it = values.emplace(std::string(key), value).first;
        else it->second = value;
        pending.insert_or_assign(it->first, std::optional<Value>(std::move(value)));
    }

    template <class V>
    const V* Find(std::string_view key) const {
        auto it = values.find(key);
        return it == values.end() ? nullptr : std::get_if<V>(&it->second);
    }
};

PlayerPrefs::PlayerPrefs(std::string filePath) : filePath(std::move(filePath)), impl(std::make_unique<Impl>()) {
    int rc = impl->Open(this->filePath);
    if (rc != SQLITE_OK && IsDamage(rc)) {
        // Kept for a look or a rescue; the player goes on with a working store.
        impl = std::make_unique<Impl>();
        std::string aside;
        std::string error;
        if (MoveDatabaseAside(this->filePath, aside, error)) {
            LogError("player prefs: '" + this->filePath + "' is damaged (" + sqlite3_errstr(rc) + "); moved it to '" +
                     aside + "' and started a fresh one");
            rc = impl->Open(this->filePath);
        } else {
            LogError("player prefs: '" + this->filePath + "' is damaged (" + sqlite3_errstr(rc) +
                     ") and cannot be moved aside: " + error);
        }
    }
    if (rc != SQLITE_OK) {
        LogError("player prefs: cannot use '" + this->filePath + "' (" + sqlite3_errstr(rc) +
                 "); settings are kept in memory only and will not be saved");
        impl = std::make_unique<Impl>();
    }
}

PlayerPrefs::~PlayerPrefs() = default;
PlayerPrefs::PlayerPrefs(PlayerPrefs&&) noexcept = default;
PlayerPrefs& PlayerPrefs::operator=(PlayerPrefs&&) noexcept = default;

void PlayerPrefs::SetInt(std::string_view key, int value) { impl->Put(key, value); }
void PlayerPrefs::SetFloat(std::string_view key, float value) { impl->Put(key, value); }
void PlayerPrefs::SetString(std::string_view key, std::string_view value) { impl->Put(key, std::string(value)); }

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) const {
    const int* v = impl->Find<int>(key);
    return v ? *v : defaultValue;
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) const {
    const float* v = impl->Find<float>(key);
    return v ? *v : defaultValue;
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) const {
    const std::string* v = impl->Find<std::string>(key);
    return v ? *v : std::string(defaultValue);
}

bool PlayerPrefs::HasKey(std::string_view key) const { return impl->values.find(key) != impl->values.end(); }

void PlayerPrefs::DeleteKey(std::string_view key) {
    auto it = impl->values.find(key);
    if (it == impl->values.end()) return;
    impl->pending.insert_or_assign(it->first, std::nullopt);
    impl->values.erase(it);
}

void PlayerPrefs::DeleteAll() {
    impl->values.clear();
    impl->pending.clear();
    impl->clearAll = true;
}

bool PlayerPrefs::Save() {
    if (!impl->db) return false;
    if (impl->pending.empty() && !impl->clearAll) return true;
    std::string error;
    if (!impl->WritePending(error)) {
        LogError("player prefs: saving '" + filePath + "' failed (" + error + "); the changes stay pending");
        return false;
    }
    impl->pending.clear();
    impl->clearAll = false;
    return true;
}

bool PlayerPrefs::IsPersistent() const { return impl->db != nullptr; }

} // namespace engine
