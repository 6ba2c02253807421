#include "engine/core/Configuration.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace engine {

namespace {
constexpr const char* SECRET_KEYS = "secretKeys";
constexpr const char* ENV_PREFIX = "VEXMAR_";

std::vector<std::string_view> SplitPath(std::string_view path) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('.', start), path.size());
        parts.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

// Every string, number and boolean leaf under `node`, with its dotted path.
void CollectLeaves(nlohmann::json& node, const std::string& prefix,
                   std::vector<std::pair<std::string, nlohmann::json*>>& out) {
    for (auto it = node.begin(); it != node.end(); ++it) {
        const std::string path = prefix.empty() ? it.key() : prefix + "." + it.key();
        if (it->is_object()) CollectLeaves(*it, path, out);
        else if (it->is_string() || it->is_number() || it->is_boolean()) out.emplace_back(path, &*it);
    }
}

std::optional<nlohmann::json> ParseAs(const nlohmann::json& current, const std::string& text) {
    if (current.is_string()) return nlohmann::json(text);
    if (current.is_boolean()) {
        if (text == "true" || text == "1") return nlohmann::json(true);
        if (text == "false" || text == "0") return nlohmann::json(false);
        return std::nullopt;
    }
    if (text.empty() || std::isspace(static_cast<unsigned char>(text.front()))) return std::nullopt;
    char* end = nullptr;
    errno = 0;
    if (current.is_number_integer()) {
        const long long v = std::strtoll(text.c_str(), &end, 10);
        if (errno != 0 || *end != '\0') return std::nullopt;
        return nlohmann::json(static_cast<std::int64_t>(v));
    }
    const double v = std::strtod(text.c_str(), &end);
    if (errno != 0 || *end != '\0') return std::nullopt;
    return nlohmann::json(v);
}

// Removes the values of secret paths from a copy of the settings.
void Redact(nlohmann::json& node, const std::string& prefix, const std::set<std::string, std::less<>>& secrets) {
    for (auto it = node.begin(); it != node.end();) {
        const std::string path = prefix.empty() ? it.key() : prefix + "." + it.key();
        if (secrets.contains(path)) {
            it = node.erase(it);
            continue;
        }
        if (it->is_object()) Redact(*it, path, secrets);
        ++it;
    }
}
} // namespace

Configuration::Configuration() : root(std::make_unique<nlohmann::json>(nlohmann::json::object())) {}
Configuration::~Configuration() = default;

bool Configuration::MergeFile(const std::string& path, bool required) {
    std::ifstream in(path);
    if (!in) {
        if (required) LogError("configuration file " + path + " cannot be read");
        return false;
    }
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        LogError("configuration file " + path + " is not a JSON object; ignored");
        return false;
    }
    return MergeLayer(j);
}

bool Configuration::MergeLayer(const nlohmann::json& layer) {
    if (!layer.is_object()) return false;
    nlohmann::json copy = layer;
    // Secret marks add up over the layers: a later file can mark more, never unmark.
    if (auto it = copy.find(SECRET_KEYS); it != copy.end()) {
        if (it->is_array()) {
            for (const auto& key : *it)
                if (key.is_string()) secrets.insert(key.get<std::string>());
        } else {
            LogWarning(std::string("configuration: \"") + SECRET_KEYS + "\" is not a list of paths; ignored");
        }
        copy.erase(it);
    }
    root->merge_patch(copy);
    return true;
}

std::string Configuration::EnvironmentName(std::string_view path) {
    std::string name = ENV_PREFIX;
    char previous = '.';
    for (char ch : path) {
        const auto uc = static_cast<unsigned char>(ch);
        if (std::isupper(uc) && (std::islower(static_cast<unsigned char>(previous)) ||
                                 std::isdigit(static_cast<unsigned char>(previous))))
            name.push_back('_');
        name.push_back(std::isalnum(uc) ? static_cast<char>(std::toupper(uc)) : '_');
        previous = ch;
    }
    return name;
}

void Configuration::ApplyEnvironment(const EnvironmentLookup& lookup) {
    std::vector<std::pair<std::string, nlohmann::json*>> leaves;
    CollectLeaves(*root, "", leaves);
    for (auto& [path, value] : leaves) {
        const std::string name = EnvironmentName(path);
        const std::optional<std::string> text = lookup(name);
        if (!text) continue;
        std::optional<nlohmann::json> parsed = ParseAs(*value, *text);
        if (!parsed) {
            LogWarning("environment variable " + name + " does not hold a valid value for " + path + "; ignored");
            continue;
        }
        *value = std::move(*parsed);
        LogInfo("configuration: " + path + " set from the environment (" + name + ")");
    }
}

void Configuration::ApplyProcessEnvironment() {
    ApplyEnvironment([](const std::string& name) -> std::optional<std::string> {
        const char* v = std::getenv(name.c_str());
        if (!v) return std::nullopt;
        return std::string(v);
    });
}

const nlohmann::json* Configuration::Find(std::string_view path) const {
    const nlohmann::json* node = root.get();
    for (std::string_view part : SplitPath(path)) {
        if (!node->is_object()) return nullptr;
        auto it = node->find(part);
        if (it == node->end()) return nullptr;
        node = &*it;
    }
    return node;
}

bool Configuration::Has(std::string_view path) const { return Find(path) != nullptr; }

std::string Configuration::GetString(std::string_view path, std::string_view fallback) const {
    const nlohmann::json* v = Find(path);
    if (!v) return std::string(fallback);
    if (!v->is_string()) {
        LogWarning("configuration value " + std::string(path) + " is not a string; using the default");
        return std::string(fallback);
    }
    return v->get<std::string>();
}

std::int64_t Configuration::GetInt(std::string_view path, std::int64_t fallback) const {
    const nlohmann::json* v = Find(path);
    if (!v) return fallback;
    if (v->is_number_integer()) return v->get<std::int64_t>();
    if (v->is_number_unsigned() && v->get<std::uint64_t>() <= std::uint64_t(INT64_MAX)) return v->get<std::int64_t>();
    LogWarning("configuration value " + std::string(path) + " is not a whole number; using the default");
    return fallback;
}

double Configuration::GetNumber(std::string_view path, double fallback) const {
    const nlohmann::json* v = Find(path);
    if (!v) return fallback;
    if (v->is_number()) return v->get<double>();
    LogWarning("configuration value " + std::string(path) + " is not a number; using the default");
    return fallback;
}

bool Configuration::GetBool(std::string_view path, bool fallback) const {
    const nlohmann::json* v = Find(path);
    if (!v) return fallback;
    if (v->is_boolean()) return v->get<bool>();
    LogWarning("configuration value " + std::string(path) + " is not true or false; using the default");
    return fallback;
}

bool Configuration::IsSecret(std::string_view path) const {
    // A path is secret when it or an object above it is marked.
    for (;;) {
        if (secrets.contains(path)) return true;
        const std::size_t dot = path.rfind('.');
        if (dot == std::string_view::npos) return false;
        path = path.substr(0, dot);
    }
}

std::string Configuration::Describe() const {
    nlohmann::json copy = *root;
    Redact(copy, "", secrets);
    std::string text = copy.dump();
    if (!secrets.empty()) {
        text += " (secret, values not logged:";
        for (const std::string& s : secrets) text += " " + s;
        text += ")";
    }
    return text;
}

} // namespace engine
