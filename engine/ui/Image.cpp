/*
 * Supplies an image's drawn fill and its sprite's native size, which both SetNativeSize and layout
 * build on.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/graphics/GraphicsAssets.h"
#include "engine/ui/RectTransform.h"

namespace engine {

float Image::ClampedFill() const { return std::clamp(fillAmount, 0.0f, 1.0f); }

std::optional<glm::vec2> Image::SpriteSize() const {
    if (sprite.empty()) return std::nullopt;
    GraphicsAssets* graphics = GraphicsAssets::Current();
    return graphics ? graphics->Sprites().NativeSize(sprite.Str()) : std::nullopt;
}

void Image::SetNativeSize() {
    RectTransform* rt = Rect();
    const auto size = SpriteSize();
    if (!rt || !size) return;
    // Bringing the anchors together first makes sizeDelta the whole size, not an addition to a
    // stretched span.
    rt->anchorMax = rt->anchorMin;
    rt->sizeDelta = *size;
}

bool Image::GetLayoutSizes(int axis, LayoutSizes& out) {
    const auto size = SpriteSize();
    out.min = 0.0f;
    // An unknown size still counts as an answer: the image asks for 0.
    out.preferred = size ? (*size)[axis] : 0.0f;
    out.flexible = 0.0f;
    return true;
}

} // namespace engine
