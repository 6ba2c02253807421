/*
 * Answers which sprites exist, how big they are and how they stretch, from a manifest read once in
 * the constructor, PNG files looked up on demand and textures registered at run time. A bad
 * manifest leaves its error text behind and no listed names, yet registration still works. A
 * runtime sprite hides a listed one of the same name for size and border until it is unregistered.
 * The const queries fill mutable caches, so even they change shared state.
 */
#include "engine/graphics/SpriteCatalog.h"

#include <stb/stb_image.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/LogEscape.h"
#include "engine/io/JsonRecord.h"

namespace engine {

namespace {
// Keeps a name inside the sprites folder: separators, "." and ".." are refused, as are empty names
// and those over 200 bytes. The manifest may still list such a name; it just never gets a picture
// path.
bool SafeName(std::string_view name) {
    if (name.empty() || name.size() > 200) return false;
    for (char c : name)
        if (c == '/' || c == '\\' || c == '\0') return false;
    return name != "." && name != "..";
}

/// [w, h] with two numbers.
bool ReadPair(const nlohmann::json& j, glm::vec2& out) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return false;
    out = {j[0].get<float>(), j[1].get<float>()};
    return true;
}

/// [left, bottom, right, top]: four finite numbers of at least 0.
bool ReadBorder(const nlohmann::json& j, glm::vec4& out) {
    if (!j.is_array() || j.size() != 4) return false;
    for (int i = 0; i < 4; ++i) {
        if (!j[i].is_number()) return false;
        const double v = j[i].get<double>();
        // Written as a negation so that NaN, which fails both comparisons, is refused too. Earlier
        // elements of out may already be filled when this returns false, so the caller must drop
        // them.
        if (!(v >= 0.0 && v <= 1e6)) return false;
        out[i] = static_cast<float>(v);
    }
    return true;
}
} // namespace

SpriteCatalog::SpriteCatalog(std::string assetsDir) : spritesDir(assetsDir + "/sprites") {
    const std::string path = spritesDir + "/manifest.json";
    std::ifstream in(path, std::ios::binary);
    if (!in) return;   // no manifest: only runtime sprites exist
    std::stringstream buffer;
    buffer << in.rdbuf();
    nlohmann::json j;
    if (JsonResult r = ParseJson(buffer.str(), j); !r) {
        manifestError = "sprites/manifest.json: " + r.error;
        LogError(manifestError);
        return;
    }
    const nlohmann::json* list = j.is_object() && j.contains("sprites") ? &j["sprites"] : nullptr;
    if (!list || !list->is_array()) {
        manifestError = "sprites/manifest.json: expected an object with a \"sprites\" array";
        LogError(manifestError);
        return;
    }
    for (const auto& entry : *list) {
        if (entry.is_string()) {
            names.insert(entry.get<std::string>());
        } else if (entry.is_object() && entry.contains("name") && entry["name"].is_string()) {
            const std::string name = entry["name"].get<std::string>();
            names.insert(name);
            // A malformed size is skipped silently, while a malformed border is logged; the name
            // stays listed either way.
            glm::vec2 size;
            if (entry.contains("size") && ReadPair(entry["size"], size)) sizes[name] = size;
            if (entry.contains("border")) {
                glm::vec4 border;
                if (ReadBorder(entry["border"], border)) borders[name] = border;
                else LogError("sprites/manifest.json: the border of '" + EscapeForLog(name) + "' is not [left, bottom, right, top] of numbers >= 0; ignored");
            }
        } else {
            LogError("sprites/manifest.json: an entry is neither a name nor {\"name\": ...}; skipped");
        }
    }
    // Reached even when single entries were skipped; only an unreadable or wrongly shaped manifest
    // leaves this false.
    manifestLoaded = true;
}

bool SpriteCatalog::Exists(std::string_view name) const {
    const std::string key(name);
    return names.count(key) > 0 || runtime.count(key) > 0;
}

std::string SpriteCatalog::PicturePath(std::string_view name) const {
    if (!SafeName(name)) return {};
    const std::string path = spritesDir + "/" + std::string(name) + ".png";
    std::error_code ec;
    // The error_code form turns a file system failure into "no picture" instead of an exception.
    return std::filesystem::is_regular_file(path, ec) ? path : std::string();
}

// Tries the runtime texture, then the PNG, then the manifest. The PNG's answer is cached even when
// there is none, so a picture added after the first query goes unnoticed here.
std::optional<glm::vec2> SpriteCatalog::NativeSize(std::string_view name) const {
    const std::string key(name);
    if (auto it = runtime.find(key); it != runtime.end()) return it->second.size;
    if (auto it = pictureSizes.find(key); it != pictureSizes.end()) {
        if (it->second) return it->second;
    } else {
        std::optional<glm::vec2> size;
        const std::string path = PicturePath(name);
        int w = 0, h = 0, channels = 0;
        // Reads the dimensions from the image header without decoding the pixels.
        if (!path.empty() && stbi_info(path.c_str(), &w, &h, &channels)) size = glm::vec2(w, h);
        pictureSizes[key] = size;
        if (size) return size;
    }
    if (auto it = sizes.find(key); it != sizes.end()) return it->second;
    return std::nullopt;
}

glm::vec4 SpriteCatalog::Border(std::string_view name) const {
    if (runtime.count(std::string(name))) return glm::vec4(0.0f);   // a runtime picture has no insets
    auto it = borders.find(std::string(name));
    return it == borders.end() ? glm::vec4(0.0f) : it->second;
}

// The insertion itself is the test: emplace reports true only when the name was not yet in the
// set.
bool SpriteCatalog::FirstPlaceholder(std::string_view name) const { return placeholdersReported.emplace(name).second; }

void SpriteCatalog::RegisterTexture(std::string name, TextureHandle texture, glm::vec2 size) {
    runtime[std::move(name)] = Runtime{texture, size};
}

void SpriteCatalog::Unregister(std::string_view name) { runtime.erase(std::string(name)); }

TextureHandle SpriteCatalog::RuntimeTexture(std::string_view name) const {
    auto it = runtime.find(std::string(name));
    return it == runtime.end() ? TextureHandle{} : it->second.texture;
}

} // namespace engine
