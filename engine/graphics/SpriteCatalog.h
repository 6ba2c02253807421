#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include <glm/glm.hpp>

#include "engine/graphics/Texture.h"

namespace engine {

/// The sprites that exist: the names in assets/sprites/manifest.json and those registered at run
/// time from textures. A listed sprite with a PNG under assets/sprites/ draws that picture; one
/// without draws as a placeholder showing its name.
///
/// manifest.json: {"sprites": ["a1", {"name": "button_5", "size": [200, 80]}, ...]}; a size gives
/// the sprite's native size when it has no picture.
class SpriteCatalog {
public:
    explicit SpriteCatalog(std::string assetsDir);

    bool Exists(std::string_view name) const;
    /// Path of the sprite's PNG, empty when it has none.
    std::string PicturePath(std::string_view name) const;
    /// Native size: the picture's, the manifest's, or the runtime texture's; nullopt if unknown.
    std::optional<glm::vec2> NativeSize(std::string_view name) const;
    /// Makes a texture usable as a sprite under `name` (replacing an earlier one of that name).
    void RegisterTexture(std::string name, TextureHandle texture, glm::vec2 size);
    void Unregister(std::string_view name);
    /// The runtime texture of a sprite, null when it is not one.
    TextureHandle RuntimeTexture(std::string_view name) const;
    bool ManifestLoaded() const { return manifestLoaded; }
    const std::string& ManifestError() const { return manifestError; }

private:
    struct Runtime {
        TextureHandle texture;
        glm::vec2 size{0.0f};
    };
    std::string spritesDir;
    std::unordered_set<std::string> names;
    std::unordered_map<std::string, glm::vec2> sizes;
    std::unordered_map<std::string, Runtime> runtime;
    mutable std::unordered_map<std::string, std::optional<glm::vec2>> pictureSizes;
    bool manifestLoaded = false;
    std::string manifestError;
};

} // namespace engine
