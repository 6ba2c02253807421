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
/// manifest.json: {"sprites": ["a1", {"name": "button_5", "size": [200, 80], "border": [24, 24, 24,
/// 24]}, ...]}; a size gives the sprite's native size when it has no picture; a border gives the
/// nine-slice insets (left, bottom, right, top, in the picture's pixels) that sliced and tiled
/// images keep unstretched.
class SpriteCatalog {
public:
    explicit SpriteCatalog(std::string assetsDir);

    bool Exists(std::string_view name) const;
    /// Path of the sprite's PNG, empty when it has none.
    std::string PicturePath(std::string_view name) const;
    /// Native size: the picture's, the manifest's, or the runtime texture's; nullopt if unknown.
    std::optional<glm::vec2> NativeSize(std::string_view name) const;
    /// The nine-slice insets of a sprite (left, bottom, right, top, pixels); zero when it has none.
    glm::vec4 Border(std::string_view name) const;
    /// True the first time it is asked for `name`: a sprite drawn as a placeholder is reported once.
    bool FirstPlaceholder(std::string_view name) const;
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
    std::unordered_map<std::string, glm::vec4> borders;
    mutable std::unordered_set<std::string> placeholdersReported;
    std::unordered_map<std::string, Runtime> runtime;
    mutable std::unordered_map<std::string, std::optional<glm::vec2>> pictureSizes;
    bool manifestLoaded = false;
    std::string manifestError;
};

} // namespace engine
