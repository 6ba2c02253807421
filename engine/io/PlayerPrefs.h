#pragma once
#include <memory>
#include <string>
#include <string_view>

namespace engine {

/// The game's key-value settings (ints, floats, strings) in one SQLite file in the user data folder.
/// Set/Delete calls change what Get sees at once; nothing reaches the file until Save, which writes
/// every pending change in one durable transaction. Destroying the object without Save drops the
/// unsaved changes, as a crash would; the engine calls Save on a clean shutdown.
class PlayerPrefs {
public:
    /// Opens or creates the file (readable by the user only). A damaged file is moved aside, kept
    /// as "<file>.damaged-<UTC date>-<time>", and a fresh one started, with an error naming both.
    /// When no file can be used the error is logged and the store lives in memory only:
    /// everything works except that Save returns false.
    explicit PlayerPrefs(std::string filePath);
    ~PlayerPrefs();
    PlayerPrefs(PlayerPrefs&&) noexcept;
    PlayerPrefs& operator=(PlayerPrefs&&) noexcept;
    PlayerPrefs(const PlayerPrefs&) = delete;
    PlayerPrefs& operator=(const PlayerPrefs&) = delete;

    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    /// Each getter returns `defaultValue` when the key is missing or holds another type; a stored
    /// value whose shape does not fit its type (text in an int) is left out when the file is read.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    /// Writes all pending changes; durable on disk when it returns true. On failure the file is
    /// unchanged, the changes stay pending and the error is logged.
    bool Save();

    /// False when the file could not be opened and values live in memory only.
    bool IsPersistent() const;
    const std::string& FilePath() const { return filePath; }

private:
    struct Impl;
    std::string filePath;
    std::unique_ptr<Impl> impl;
};

} // namespace engine
