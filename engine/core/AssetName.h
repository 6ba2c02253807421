#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

enum class AssetKind : std::uint8_t { SPRITE, CLIP, TEMPLATE };

/// The name of an asset that a field refers to: a sprite name (from the sprite manifest), an audio
/// clip path or a template path. It reads and writes like a string; its kind tells templates what
/// to check (the template test fails on sprite names missing from the manifest).
template <AssetKind KIND>
class AssetName {
public:
    static constexpr AssetKind ASSET_KIND = KIND;

    AssetName() = default;
    AssetName(std::string value) : name(std::move(value)) {}
    AssetName(const char* value) : name(value ? value : "") {}
    AssetName(std::string_view value) : name(value) {}

    const std::string& Str() const { return name; }
    std::string& MutableStr() { return name; }
    operator const std::string&() const { return name; }
    bool empty() const { return name.empty(); }

    friend bool operator==(const AssetName& a, const AssetName& b) { return a.name == b.name; }
    friend bool operator==(const AssetName& a, std::string_view b) { return a.name == b; }

private:
    std::string name;
};

using SpriteName = AssetName<AssetKind::SPRITE>;
using ClipName = AssetName<AssetKind::CLIP>;
using TemplateName = AssetName<AssetKind::TEMPLATE>;

} // namespace engine
