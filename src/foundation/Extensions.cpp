#include "foundation/Extensions.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/device/Screen.h"
#include "foundation/DisplayMetricsAndroid.h"

std::optional<Extensions::Margins> Extensions::ToScreenSpace(const ScreenElement& element, int displayWidth,
                                                             int displayHeight, int screenWidth, int screenHeight) {
    if (element.renderMode != 0 && element.renderMode != 1) {
        engine::LogError(RENDER_MODE_MESSAGE);
        return std::nullopt;
    }
    if (screenWidth <= 0 || screenHeight <= 0) return std::nullopt;
    // Without real display metrics the display is the screen; dividing by them would be by zero.
    const float W = static_cast<float>(displayWidth > 0 ? displayWidth : screenWidth);
    const float H = static_cast<float>(displayHeight > 0 ? displayHeight : screenHeight);
    const float Sw = static_cast<float>(screenWidth);
    const float Sh = static_cast<float>(screenHeight);
    float s = element.scaleFactor;
    if (W != Sw) s = s * Sh / H;
    const float c = element.scaleFactor;
    const float left = W / Sw * (element.x * c) - s * element.width * 0.5f + Sw * 0.5f;
    const float bottom = H / Sh * (element.y * c) - s * element.height * 0.5f + Sh * 0.5f + 5.0f;
    const float right = left + s * element.width - 5.0f;
    const float top = bottom + s * element.height;
    return Margins{static_cast<int>(left), static_cast<int>(right), static_cast<int>(top), static_cast<int>(bottom)};
}

std::optional<Extensions::Margins> Extensions::ToScreenSpace(const ScreenElement& element) {
    engine::Engine* engine = engine::Engine::Current();
    if (!engine) return std::nullopt;
    const engine::Screen& screen = engine->GetScreen();
    return ToScreenSpace(element, DisplayMetricsAndroid::WidthPixels(), DisplayMetricsAndroid::HeightPixels(),
                         screen.Width(), screen.Height());
}
