#pragma once
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

/// Credentials (account tokens, passwords) kept apart from PlayerPrefs: "protected.dat" in the
/// given folder, readable by the user only, each value encrypted with AES-256-GCM under a key made
/// once per install ("install.key", also user-only). Every change is written through at once, with
/// one atomic replace of the file; a call that changes nothing leaves the file untouched.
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

    /// One change of a batch: a value to store under a key, or std::nullopt to remove the key.
    using Change = std::pair<std::string_view, std::optional<std::string_view>>;

    /// Stores the value and writes the file atomically. Returns false, with the store unchanged,
    /// when it cannot be written.
    bool SetString(std::string_view key, std::string_view value);
    /// Applies every change with one write of the file, so that after a crash either all of them
    /// are there or none. Returns false, with the store unchanged, when it cannot be written.
    bool Apply(std::initializer_list<Change> changes);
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
