#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Credentials (account tokens, passwords) kept apart from PlayerPrefs: "protected.dat" in the
/// given folder, readable by the user only, each value encrypted with AES-256-GCM under a key made
/// once per install ("install.key", also user-only). Every change is written through at once.
class ProtectedStore {
public:
    /// Reads or creates the install key and loads the values. A damaged or altered file is logged
    /// (never its values) and the store starts empty; without a usable key every write fails.
    explicit ProtectedStore(std::string folder);
    ~ProtectedStore();
    ProtectedStore(ProtectedStore&&) noexcept;
    ProtectedStore& operator=(ProtectedStore&&) noexcept;
    ProtectedStore(const ProtectedStore&) = delete;
    ProtectedStore& operator=(const ProtectedStore&) = delete;

    /// Stores the value and writes the file atomically. Returns false, with the store unchanged,
    /// when it cannot be written.
    bool SetString(std::string_view key, std::string_view value);
    std::optional<std::string> GetString(std::string_view key) const;
    bool HasKey(std::string_view key) const;
    /// Removes the key and writes the file; deleting a missing key succeeds. False when the file
    /// cannot be written (the key is kept then).
    bool DeleteKey(std::string_view key);
    /// Forgets every value, also when the emptied file cannot be written (that is logged).
    void DeleteAll();

    /// False when the install key could neither be read nor made.
    bool IsAvailable() const;
    const std::string& Folder() const { return folder; }

private:
    struct Impl;
    std::string folder;
    std::unique_ptr<Impl> impl;
};

} // namespace engine
