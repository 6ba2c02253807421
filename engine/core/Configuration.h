#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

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

    /// Merges a JSON object file over what is there (JSON merge patch). A missing file is fine
    /// unless `required`; a broken one is reported and ignored. Returns true when it was merged.
    bool MergeFile(const std::string& path, bool required);
    /// Merges one layer given as a JSON object; false (nothing changed) for anything else.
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
