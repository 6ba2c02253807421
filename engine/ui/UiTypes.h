#pragma once
// Small value types shared by screen controls.
#include <cstdint>

#include "engine/core/FieldTypes.h"

namespace engine {

/// Where content sits in a rectangle: text alignment and layout groups' child alignment.
enum class TextAnchor : std::uint8_t {
    UPPER_LEFT, UPPER_CENTER, UPPER_RIGHT,
    MIDDLE_LEFT, MIDDLE_CENTER, MIDDLE_RIGHT,
    LOWER_LEFT, LOWER_CENTER, LOWER_RIGHT,
};
ENGINE_ENUM(TextAnchor, UPPER_LEFT, UPPER_CENTER, UPPER_RIGHT, MIDDLE_LEFT, MIDDLE_CENTER, MIDDLE_RIGHT, LOWER_LEFT,
            LOWER_CENTER, LOWER_RIGHT)

/// 0, 0.5 or 1 along x (axis 0, left to right) or along y (axis 1, top to bottom).
inline float AnchorFraction(TextAnchor a, int axis) {
    const int v = static_cast<int>(a);
    return axis == 0 ? static_cast<float>(v % 3) * 0.5f : static_cast<float>(v / 3) * 0.5f;
}

/// Insets of a layout group's content.
struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    int Horizontal() const { return left + right; }
    int Vertical() const { return top + bottom; }
};
ENGINE_FIELDS(RectOffset, left, right, top, bottom)

/// Which clock a screen element's timing follows. AUTO: unscaled under a Canvas, scaled elsewhere.
enum class TimeMode : std::uint8_t { AUTO, SCALED, UNSCALED };
ENGINE_ENUM(TimeMode, AUTO, SCALED, UNSCALED)

/// What a layout element asks for on one axis.
struct LayoutSizes {
    float min = 0.0f;
    float preferred = 0.0f;
    float flexible = 0.0f;
};

} // namespace engine
