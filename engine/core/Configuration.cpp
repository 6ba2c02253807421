/*
 * Builds one settings tree from JSON layers and environment variables, and answers typed look-ups
 * by dotted path. Each layer is checked for size, shape and depth, then merged over what is there,
 * so later layers win. Environment values replace leaves that already exist, so they must be
 * applied after the layers that define those leaves. Paths marked secret are collected while
 * merging and are left out of the description of the settings.
 */
#include "engine/core/Configuration.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/LogEscape.h"

namespace engine {

namespace {
constexpr const char* SECRET_KEYS = "secretKeys";
constexpr const char* ENV_PREFIX = "VEXMAR_";

// "a.b" gives "a" and "b"; an empty path gives one empty part, and "a." ends with one. The views
// point into `path`, which must outlive them.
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
        // Arrays and nulls are not collected, so the environment cannot replace them. The stored
        // pointers hold only while no key is added to or removed from the tree.
        if (it->is_object()) CollectLeaves(*it, path, out);
        else if (it->is_string() || it->is_number() || it->is_boolean()) out.emplace_back(path, &*it);
    }
}

// The setting's present type decides how the text is read, so an override cannot change a string
// into a number or the reverse. Strings take the text as it is, even when empty.
std::optional<nlohmann::json> ParseAs(const nlohmann::json& current, const std::string& text) {
    if (current.is_string()) return nlohmann::json(text);
    if (current.is_boolean()) {
        if (text == "true" || text == "1") return nlohmann::json(true);
        if (text == "false" || text == "0") return nlohmann::json(false);
        return std::nullopt;
    }
    // strtoll and strtod skip leading blanks, so these are refused up front.
    if (text.empty() || std::isspace(static_cast<unsigned char>(text.front()))) return std::nullopt;
    char* end = nullptr;
    // The conversions set errno only on failure, so an older error left in it would reject a good
    // value.
    errno = 0;
    if (current.is_number_integer()) {
        const long long v = std::strtoll(text.c_str(), &end, 10);
        // The whole text must be used: "10ms" stops at 'm' and "1.5" at the point, and both are
        // refused for an integer setting.
        if (errno != 0 || *end != '\0') return std::nullopt;
        return nlohmann::json(static_cast<std::int64_t>(v));
    }
    const double v = std::strtod(text.c_str(), &end);
    if (errno != 0 || *end != '\0') return std::nullopt;
    return nlohmann::json(v);
}

// True when containers are nested more than `limit` deep in `value`; walks without recursion and
// stops at the first path past the limit.
bool NestedDeeperThan(const nlohmann::json& value, int limit) {
    // The root counts as depth 1. With a limit of 2, {"a":{"b":1}} passes, while {"a":{"b":{}}}
    // reaches a container at depth 3 and fails.
    std::vector<std::pair<const nlohmann::json*, int>> pending{{&value, 1}};
    while (!pending.empty()) {
        const auto [node, depth] = pending.back();
        pending.pop_back();
        if (!node->is_structured()) continue;
        if (depth > limit) return true;
        for (const auto& child : *node) pending.emplace_back(&child, depth + 1);
    }
    return false;
}

// Removes the values of secret paths from a copy of the settings.
void Redact(nlohmann::json& node, const std::string& prefix, const std::set<std::string, std::less<>>& secrets) {
    for (auto it = node.begin(); it != node.end();) {
        const std::string path = prefix.empty() ? it.key() : prefix + "." + it.key();
        if (secrets.contains(path)) {
            // erase returns the following element, so the step at the end of the loop must be
            // skipped. Marking an object removes everything under it.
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

// `out` is assigned only when every check and the parse succeed. Errors carry the escaped path in
// front.
JsonResult Configuration::ReadFile(const std::string& path, nlohmann::json& out) {
    const std::string named = "configuration file " + EscapeForLog(path, 2 * LOG_QUOTE_MAX_BYTES) + ": ";
    // The kind of file is checked before it is opened: a folder cannot be read, and a pipe or a
    // device would block or never end.
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(path, ec);
    if (!std::filesystem::exists(status)) return {false, named + (ec ? ec.message() : std::string("no such file"))};
    if (std::filesystem::is_directory(status)) return {false, named + "a folder, not a file"};
    if (!std::filesystem::is_regular_file(status)) return {false, named + "not a regular file"};
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) return {false, named + "cannot be read: " + ec.message()};
    // Checked before the buffer is allocated, so a huge file costs no memory.
    if (size > MAX_FILE_BYTES) {
        return {false, named + std::to_string(size) + " bytes, over the limit of " + std::to_string(MAX_FILE_BYTES)};
    }
    std::ifstream in(path, std::ios::binary);
    std::string text(static_cast<std::size_t>(size), '\0');
    // Asks for exactly the size measured above; a file that shrank in between comes up short and
    // counts as unreadable.
    if (!in || !in.read(text.data(), static_cast<std::streamsize>(text.size()))) return {false, named + "cannot be read"};
    JsonResult parsed = ParseLayer(text, out);
    if (!parsed) parsed.error = named + parsed.error;
    return parsed;
}

JsonResult Configuration::ParseLayer(std::string_view text, nlohmann::json& out) {
    nlohmann::json value;
    if (JsonResult parsed = ParseJson(text, value, MAX_FILE_BYTES); !parsed) return parsed;
    if (!value.is_object()) return {false, "not a JSON object"};
    out = std::move(value);
    return {};
}

JsonResult Configuration::CheckFile(const std::string& path) {
    nlohmann::json ignored;
    return ReadFile(path, ignored);
}

bool Configuration::MergeFile(const std::string& path, FileKind kind) {
    if (kind != FileKind::NAMED) {
        std::error_code ec;
        // An absent file is normal for these kinds and gives false without a log line.
        // symlink_status does not follow links, so a dangling link gets past this point and is
        // reported by ReadFile.
        if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec))) return false;
    }
    nlohmann::json layer;
    if (const JsonResult read = ReadFile(path, layer); !read) {
        switch (kind) {
        case FileKind::SHIPPED: LogError(read.error + "; ignored"); break;
        case FileKind::OVERRIDE: LogWarning(read.error + "; skipped, the settings before it apply"); break;
        case FileKind::NAMED: LogError(read.error); break;
        }
        return false;
    }
    return MergeLayer(layer);
}

bool Configuration::MergeLayer(const nlohmann::json& layer) {
    if (!layer.is_object()) return false;
    // Copying and merging recurse into the value: a layer built in code is held to the same
    // depth as parsed text.
    if (NestedDeeperThan(layer, JSON_MAX_DEPTH)) {
        LogError("configuration: a layer nested deeper than " + std::to_string(JSON_MAX_DEPTH) + " is ignored");
        return false;
    }
    // The list of secret paths is cut out of this copy, so it does not become a setting itself.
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
    // Objects merge key by key, null deletes a key, and arrays are replaced whole:
    // {"a":{"b":1,"c":2}} patched with {"a":{"b":null,"c":3}} becomes {"a":{"c":3}}.
    root->merge_patch(copy);
    return true;
}

// "window.maxFps" becomes VEXMAR_WINDOW_MAX_FPS: the dot turns into '_', and the capital after a
// small letter gets one before it. Runs of capitals stay together. Different paths can share a
// name, as "a.b" and "a_b" do, and one variable then sets both.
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
    // The pointers stay good through the loop because it only assigns to leaves and leaves the
    // objects around them unchanged.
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
        // Logs the path and the variable but not the value, which may be secret.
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

// Walks objects only, so array elements cannot be reached by index. The pointer refers into the
// live tree, and a later merge or override can change or remove what it points to.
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

// A missing value gives the fallback silently; one of the wrong type also logs a warning, which
// names the path but not the value. The other typed getters follow the same pattern.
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
    // Whole numbers are accepted too, so a setting written as 3 reads as 3.0.
    if (v->is_number()) return v->get<double>();
    LogWarning("configuration value " + std::string(path) + " is not a number; using the default");
    return fallback;
}

bool Configuration::GetBool(std::string_view path, bool fallback) const {
    const nlohmann::json* v = Find(path);
    if (!v) return fallback;
    // A 1 or "true" in a file is not accepted here, although the environment may use "1" for a
    // setting that is already a boolean.
    if (v->is_boolean()) return v->get<bool>();
    LogWarning("configuration value " + std::string(path) + " is not true or false; using the default");
    return fallback;
}

bool Configuration::IsSecret(std::string_view path) const {
    // A path is secret when it or an object above it is marked.
    for (;;) {
        // For "db.user.password" this tries the full path, then "db.user", then "db".
        if (secrets.contains(path)) return true;
        const std::size_t dot = path.rfind('.');
        if (dot == std::string_view::npos) return false;
        path = path.substr(0, dot);
    }
}

std::string Configuration::Describe() const {
    nlohmann::json copy = *root;
    // Works on a copy, so the live settings keep their secret values. The marked paths are then
    // listed by name, whether or not a value is set for them.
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
