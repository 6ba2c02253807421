#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/JsonText.h"

namespace engine {

/// The app's settings: JSON layers merged in order (the shipped assets/config.json, the data
/// folder's config.json, --config), then environment variables. Values are read by dotted path
/// ("services.platformBase"). Paths listed in a layer's "secretKeys" array are secret: the
/// configuration never writes their values to the log, and `Describe` leaves them out.
class Configuration {
public:
    /// Environment lookup: the variable's value, or nullopt when it is not set.
    using EnvironmentLookup = std::function<std::optional<std::string>(const std::string& name)>;

    Configuration();
    ~Configuration();
    Configuration(const Configuration&) = delete;
    Configuration& operator=(const Configuration&) = delete;

    /// Largest configuration file read.
    static constexpr std::size_t MAX_FILE_BYTES = std::size_t{1} << 20;

    /// Where a layer file comes from, which decides how its absence or a fault in it is reported.
    enum class FileKind : std::uint8_t {
        SHIPPED,    // assets/config.json: may be absent; a broken one is an error
        OVERRIDE,   // the data folder's config.json: may be absent; a broken one is skipped with a warning
        NAMED,      // named by the user (--config): must exist and be sound, else an error
    };

    /// Merges a JSON object file over what is there (JSON merge patch); a file that cannot be
    /// used changes nothing and is reported as `kind` says. Returns true when it was merged.
    bool MergeFile(const std::string& path, FileKind kind);
    /// Reads a layer file without merging it: a regular file of at most MAX_FILE_BYTES holding
    /// one JSON object nested at most JSON_MAX_DEPTH deep. On failure the error names the file
    /// and the reason ("configuration file /x: a folder, not a file").
    static JsonResult ReadFile(const std::string& path, nlohmann::json& out);
    /// Whether `path` can serve as a layer file, and why not, as ReadFile says.
    static JsonResult CheckFile(const std::string& path);
    /// The text of a layer file read as ReadFile reads it: one JSON object of at most
    /// MAX_FILE_BYTES, nested at most JSON_MAX_DEPTH deep.
    static JsonResult ParseLayer(std::string_view text, nlohmann::json& out);
    /// Merges one layer given as a JSON object; false (nothing changed) for anything else,
    /// including a value nested deeper than JSON_MAX_DEPTH (logged as an error).
    bool MergeLayer(const nlohmann::json& layer);
    /// Overrides existing string, number and boolean values from the environment: the value at
    /// "services.platformBase" is read from VEXMAR_SERVICES_PLATFORM_BASE (camelCase words split
    /// by '_', upper case). A value that does not read as the setting's type is ignored with a
    /// warning naming the variable.
    void ApplyEnvironment(const EnvironmentLookup& lookup);
    /// The same with the process environment.
    void ApplyProcessEnvironment();

    const nlohmann::json& Json() const { return *root; }
    bool Has(std::string_view path) const;
    /// The value at `path`, or `fallback` when it is missing or of another type (a warning names
    /// the path, never the value).
    std::string GetString(std::string_view path, std::string_view fallback = {}) const;
    std::int64_t GetInt(std::string_view path, std::int64_t fallback = 0) const;
    double GetNumber(std::string_view path, double fallback = 0.0) const;
    bool GetBool(std::string_view path, bool fallback = false) const;

    bool IsSecret(std::string_view path) const;
    const std::set<std::string, std::less<>>& SecretPaths() const { return secrets; }
    /// Every setting for the log: the JSON with secret values removed, then the secret paths by
    /// name only.
    std::string Describe() const;

    /// The environment variable that overrides `path`.
    static std::string EnvironmentName(std::string_view path);

private:
    const nlohmann::json* Find(std::string_view path) const;

    std::unique_ptr<nlohmann::json> root;
    std::set<std::string, std::less<>> secrets;
};

} // namespace engine
