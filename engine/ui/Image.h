#pragma once
#include <memory>
#include <optional>

#include "engine/core/AssetName.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/graphics/Texture.h"
#include "engine/ui/Graphic.h"

namespace engine {

/// A sprite drawn in the object's rectangle, tinted by `color`. FILLED images show `fillAmount` of
/// the sprite (health bars, cool-down rings). SLICED images keep the sprite's nine-slice border (from
/// the manifest) at its size and stretch the edges and the centre; TILED ones repeat the sprite (or
/// its edges and centre) at its size. Border and tile sizes are the sprite's pixels divided by
/// `pixelsPerUnitMultiplier`. A sprite without a picture draws as a placeholder with its name.
class Image : public Graphic {
public:
    enum class Type { SIMPLE, SLICED, TILED, FILLED };
    enum class FillMethod { HORIZONTAL, VERTICAL, RADIAL_90, RADIAL_180, RADIAL_360 };
    /// Fill origins: HORIZONTAL 0 left, 1 right; VERTICAL 0 bottom, 1 top; RADIAL_360 0 bottom,
    /// 1 right, 2 top, 3 left; RADIAL_90 and RADIAL_180 the corner or edge in the same order.

    SpriteName sprite;
    Type type = Type::SIMPLE;
    FillMethod fillMethod = FillMethod::RADIAL_360;
    int fillOrigin = 0;
    float fillAmount = 1.0f;
    bool fillClockwise = true;
    bool preserveAspect = false;
    /// SLICED and TILED: whether the centre is drawn (off for frames around other content).
    bool fillCenter = true;
    float pixelsPerUnitMultiplier = 1.0f;

    /// fillAmount clamped to 0..1 (what is drawn).
    float ClampedFill() const;
    /// The sprite's native size, when known.
    std::optional<glm::vec2> SpriteSize() const;
    /// Sizes the rectangle to the sprite's native size.
    void SetNativeSize();
    bool GetLayoutSizes(int axis, LayoutSizes& out) override;
};
ENGINE_ENUM(Image::Type, SIMPLE, SLICED, TILED, FILLED)
ENGINE_ENUM(Image::FillMethod, HORIZONTAL, VERTICAL, RADIAL_90, RADIAL_180, RADIAL_360)
ENGINE_FIELDS_INHERIT(Image, Graphic, sprite, type, fillMethod, fillOrigin, fillAmount, fillClockwise, preserveAspect,
                      fillCenter, pixelsPerUnitMultiplier)

/// A texture drawn in the object's rectangle: a camera's `RenderTexture` (`renderTexture`, the
/// camera's `targetTexture`), a picture made at run time (`texture`), or a sprite's picture
/// (`textureSprite`), in that order of preference. `uvRect` (x, y, width, height in 0..1) picks the
/// part shown.
class RawImage : public Graphic {
public:
    std::shared_ptr<RenderTexture> renderTexture;
    TextureHandle texture;
    glm::vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f};
    SpriteName textureSprite;
};
ENGINE_FIELDS_INHERIT(RawImage, Graphic, renderTexture, texture, uvRect, textureSprite)

} // namespace engine
