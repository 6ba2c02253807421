/*
 * Answers whether a sprite or texture name is listed. Start copies the lists into maps once, so
 * they must be filled before it runs, and names added later are not found. GetCustomTexture skips
 * the maps and reads its list by skin number.
 */
#include "arena/ResourceManager_Rondix.h"

#include <cstdio>

#include "engine/core/Log.h"

namespace arena {

namespace {

void AddAll(const std::vector<std::string>& names, std::map<std::string, std::string, std::less<>>& into,
            const char* what) {
    for (const std::string& name : names) {
        // A repeated name, also one in both tp1 and tp2, keeps its first entry and only logs a
        // warning.
        if (!into.emplace(name, name).second) engine::LogWarning(std::string("arena resources: the ") + what + " " + name + " is listed twice");
    }
}

std::optional<std::string> Find(const std::map<std::string, std::string, std::less<>>& map, std::string_view name) {
    const auto it = map.find(name);
    if (it == map.end()) return std::nullopt;
    return it->second;
}

} // namespace

void ResourceManager_Rondix::Start() {
    AddAll(tp1, loadedSprites, "sprite");
    AddAll(tp2, loadedSprites, "sprite");
    AddAll(customTexture, loadedTextures, "texture");
}

std::optional<std::string> ResourceManager_Rondix::GetSprite(std::string_view name) const { return Find(loadedSprites, name); }

std::optional<std::string> ResourceManager_Rondix::GetTexture(std::string_view name) const {
    return Find(loadedTextures, name);
}

std::optional<std::string> ResourceManager_Rondix::GetCustomTexture(CUSTOM_TEXTURE skin) const {
    const int index = static_cast<int>(skin);
    // DEFAULT has no texture of its own, and numbers outside the list give none either.
    if (skin == CUSTOM_TEXTURE::DEFAULT || index < 0 || index >= static_cast<int>(customTexture.size())) return std::nullopt;
    return customTexture[index];
}

std::string ResourceManager_Rondix::CustomTextureName(int skin) {
    char name[24];
    // Pads to two digits: 7 gives custom_07, 12 gives custom_12.
    std::snprintf(name, sizeof name, "custom_%02d", skin);
    return name;
}

} // namespace arena
