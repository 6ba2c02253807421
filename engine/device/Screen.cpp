/*
 * Keeps size, orientation and dpi consistent, and steps the version only when a stored size or dpi
 * really changes, so repeating a value costs its watchers nothing.
 */
#include "engine/device/Screen.h"

#include <string>
#include <utility>

#include "engine/core/Log.h"

namespace engine {

bool Screen::SetResolution(int width, int height) {
    if (width <= 0 || height <= 0) {
        LogWarning("Screen.SetResolution: refused " + std::to_string(width) + "x" + std::to_string(height) +
                   "; both sides must be positive");
        return false;
    }
    if (width == this->width && height == this->height) return true;
    this->width = width;
    this->height = height;
    ++version;
    return true;
}

void Screen::SetOrientation(ScreenOrientation value) {
    orientation = value;
    bool swap = false;
    switch (value) {
    case ScreenOrientation::PORTRAIT:
    // Strict tests leave a square screen alone; from 1280x720, PORTRAIT gives 720x1280 and one
    // version step, though two sides changed.
    case ScreenOrientation::PORTRAIT_UPSIDE_DOWN: swap = width > height; break;
    case ScreenOrientation::LANDSCAPE_LEFT:
    case ScreenOrientation::LANDSCAPE_RIGHT: swap = width < height; break;
    case ScreenOrientation::AUTO_ROTATION: break;
    }
    if (swap) {
        std::swap(width, height);
        ++version;
    }
}

bool Screen::SetDpi(float value) {
    // Negated so that NaN, which fails every comparison, is refused too; `value <= 0.0f` would
    // accept it.
    if (!(value > 0.0f)) {
        LogWarning("Screen.SetDpi: refused " + std::to_string(value) + "; dpi must be positive");
        return false;
    }
    if (value == dpi) return true;
    dpi = value;
    ++version;
    return true;
}

} // namespace engine
