#pragma once
#include <array>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Fields.h"
#include "foundation/SceneSingleton.h"

/// The catalogue of interface pictures by name, with the fallbacks for item icons, packs and
/// avatars. Sprites are names; the catalogue holds the entries of "sprites/manifest.json" that
/// name their sheet ("tp1" to "tp25").
class ResourceManager : public SceneSingleton<ResourceManager> {
public:
    static constexpr const char* MANIFEST_PATH = "sprites/manifest.json";
    static constexpr const char* PLACEHOLDER = "IM993";
    static constexpr const char* DEFAULT_AVATAR = "a1";
    static constexpr int SHEET_COUNT = 25;

    /// The picture sheets tp1 to tp25 by name (index 0 is tp1); read from the manifest when the
    /// scene object sets none.
    std::array<std::vector<std::string>, SHEET_COUNT> sheets;
    std::set<std::string, std::less<>> loadedSprites;

    /// Fills `loadedSprites` from sheets tp1 to tp4 and tp7 to tp25.
    void Awake() override;
    /// The sprite standing for `spriteName`, or its fallback; absent where the rules give none.
    std::optional<std::string> GetSprite(std::string_view spriteName) const;
    /// `GetSprite`, with "a1" in place of the placeholder.
    std::optional<std::string> GetAvatar(std::string_view avatarIconName) const;

    /// The sheets of a manifest text; false, with `out` unchanged, for text of another shape.
    static bool ParseManifest(std::string_view text, std::array<std::vector<std::string>, SHEET_COUNT>& out);

private:
    std::optional<std::string> Loaded(std::string_view name) const;
};
