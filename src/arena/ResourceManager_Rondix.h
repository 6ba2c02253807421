#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Fields.h"
#include "foundation/SceneSingleton.h"

namespace arena {

/// The arena's pictures by name: icons (a top's icon is named with its top id, the crystal
/// "IM087") and the skin textures by skin number. Sprites and textures are names; the scene sets
/// the lists.
class ResourceManager_Rondix : public SceneSingleton<ResourceManager_Rondix> {
public:
    enum class CUSTOM_TEXTURE {
        DEFAULT = 0,
        FIRE = 1,
        CHEETAH = 2,
        WATER = 3,
        GOLD = 4,
        SNAKE = 5,
        CRYSTAL = 6,
        DARK = 7,
        BLOOD = 8,
        THUNDER = 9,
        GODS = 10,
        VIBE = 11,
        ORB = 12,
        PROTOTYPE = 13,
        RETRO = 14,
    };
    static constexpr int SKIN_COUNT = 15;

    std::vector<std::string> tp1;
    std::vector<std::string> tp2;
    /// One texture per skin, indexed by `CUSTOM_TEXTURE` ("custom_00" ... "custom_14").
    std::vector<std::string> customTexture;
    std::map<std::string, std::string, std::less<>> loadedSprites;
    std::map<std::string, std::string, std::less<>> loadedTextures;

    /// Fills the maps from `tp1`, then `tp2`, and `customTexture`; a repeated name keeps its first
    /// entry, with a warning.
    void Start() override;
    std::optional<std::string> GetSprite(std::string_view name) const;
    std::optional<std::string> GetTexture(std::string_view name) const;
    /// Nothing for DEFAULT (the top keeps its own texture), else the skin's texture.
    std::optional<std::string> GetCustomTexture(CUSTOM_TEXTURE skin) const;
    /// "custom_" and the skin number in two digits.
    static std::string CustomTextureName(int skin);
};
ENGINE_FIELDS(ResourceManager_Rondix, tp1, tp2, customTexture)

} // namespace arena
