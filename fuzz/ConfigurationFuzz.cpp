// Feeds arbitrary bytes to the configuration reader as the text of a layer file, merges what it
// takes over a shipped-like base, and reads it back the ways the app does. Beyond "no crash": a
// layer the reader refuses changes nothing, and merging a layer twice gives what merging it once
// gave.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Configuration.h"

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

constexpr const char* BASE = R"({"secretKeys": ["platform.aesKey"], "platform": {"aesKey": "SECRET-VALUE-0001"},
    "net": {"timeoutMillis": 30000, "gameServerTls": true, "ratio": 0.5}, "services": {"platformBase": "https://a"}})";

/// Reads every leaf of `node` with the getter of its type, as the app's settings are read.
void ReadLeaves(const engine::Configuration& config, const nlohmann::json& node, const std::string& prefix, int depth) {
    if (!node.is_object() || depth > engine::JSON_MAX_DEPTH) return;
    for (auto it = node.begin(); it != node.end(); ++it) {
        const std::string path = prefix.empty() ? it.key() : prefix + "." + it.key();
        if (it->is_object()) ReadLeaves(config, *it, path, depth + 1);
        else if (it->is_string()) (void)config.GetString(path);
        else if (it->is_boolean()) (void)config.GetBool(path);
        else if (it->is_number_integer()) (void)config.GetInt(path);
        else if (it->is_number()) (void)config.GetNumber(path);
        (void)config.IsSecret(path);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::Configuration config;
    nlohmann::json base;
    Check(engine::Configuration::ParseLayer(BASE, base) && config.MergeLayer(base));
    const nlohmann::json before = config.Json();

    nlohmann::json layer;
    if (!engine::Configuration::ParseLayer(text, layer) || !config.MergeLayer(layer)) {
        Check(config.Json() == before);
        return 0;
    }
    const nlohmann::json once = config.Json();
    Check(config.MergeLayer(layer) && config.Json() == once);
    ReadLeaves(config, config.Json(), "", 1);
    (void)config.Describe();
    return 0;
}
