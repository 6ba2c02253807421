#include "engine/io/PlayerPrefs.h"

#include <climits>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <variant>

#include <sqlite3.h>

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

/// Reads the value of a row; nullopt for a type code or integer this version does not know.
std::optional<Value> ReadValue(sqlite3_stmt* stmt) {
    switch (static_cast<StoredType>(sqlite3_column_int(stmt, 1))) {
    case StoredType::INT: {
        const sqlite3_int64 v = sqlite3_column_int64(stmt, 2);
        if (v < INT_MIN || v > INT_MAX) return std::nullopt;
        return Value(static_cast<int>(v));
    }
    case StoredType::FLOAT:
        // SQLite stores NaN as NULL.
        if (sqlite3_column_type(stmt, 2) == SQLITE_NULL) return Value(std::numeric_limits<float>::quiet_NaN());
        return Value(static_cast<float>(sqlite3_column_double(stmt, 2)));
    case StoredType::STRING: {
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

    bool Open(const std::string& path) {
        if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
            return false;
        }
        sqlite3_busy_timeout(db, 2000);
        // FULL makes a committed Save survive power loss, not only a process crash.
        return Exec(db, "PRAGMA synchronous = FULL") && Exec(db, SCHEMA) && Load();
    }

    bool Load() {
        Statement s(db, "SELECT key, type, value FROM prefs");
        if (!s) return false;
        int rc = SQLITE_ROW;
        while ((rc = sqlite3_step(s.Get())) == SQLITE_ROW) {
            const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(s.Get(), 0));
            std::string name(key ? key : "", static_cast<std::size_t>(sqlite3_column_bytes(s.Get(), 0)));
            if (std::optional<Value> value = ReadValue(s.Get())) {
                values.insert_or_assign(std::move(name), std::move(*value));
            } else {
                LogWarning("player prefs: skipping key '" + name + "' with an unknown stored type");
            }
        }
        return rc == SQLITE_DONE;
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
    if (!impl->Open(this->filePath)) {
        const char* reason = impl->db ? sqlite3_errmsg(impl->db) : "out of memory";
        LogError("player prefs: cannot use '" + this->filePath + "' (" + reason +
                 "); settings are kept in memory only and will not be saved");
        sqlite3_close(impl->db);
        impl->db = nullptr;
        impl->values.clear();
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
