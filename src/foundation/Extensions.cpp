/*
 * Turns an element's size and position into whole-number margins in three layers. The
 * RectTransform overload reads the live object and its canvas into a plain ScreenElement, the next
 * adds the sizes of the display and the screen, and the last does the arithmetic from its
 * arguments alone. An empty result from a lower layer is passed up unchanged, so callers must
 * check it before reading margins.
 */
#include "foundation/Extensions.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/device/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "foundation/DisplayMetricsAndroid.h"

std::optional<Extensions::Margins> Extensions::ToScreenSpace(const ScreenElement& element, int displayWidth,
                                                             int displayHeight, int screenWidth, int screenHeight) {
    if (element.renderMode != 0 && element.renderMode != 1) {
        engine::LogError(RENDER_MODE_MESSAGE);
        return std::nullopt;
    }
    // Both sizes are divisors below, so an empty screen has to leave here.
    if (screenWidth <= 0 || screenHeight <= 0) return std::nullopt;
    // Without real display metrics the display is the screen; dividing by them would be by zero.
    const float W = static_cast<float>(displayWidth > 0 ? displayWidth : screenWidth);
    const float H = static_cast<float>(displayHeight > 0 ? displayHeight : screenHeight);
    const float Sw = static_cast<float>(screenWidth);
    const float Sh = static_cast<float>(screenHeight);
    float s = element.scaleFactor;
    if (W != Sw) s = s * Sh / H;
    // The position uses the canvas's own scale, while the size uses s, which the line above may
    // have changed.
    const float c = element.scaleFactor;
    // With display and screen both 1920x1080, scale 1 and a 200x100 element at (0, 0), left is 0 -
    // 100 + 960 = 860, bottom 0 - 50 + 540 + 5 = 495, right 1055 and top 595.
    const float left = W / Sw * (element.x * c) - s * element.width * 0.5f + Sw * 0.5f;
    const float bottom = H / Sh * (element.y * c) - s * element.height * 0.5f + Sh * 0.5f + 5.0f;
    const float right = left + s * element.width - 5.0f;
    const float top = bottom + s * element.height;
    // The casts drop the fraction toward zero: 12.9 becomes 12 and -12.9 becomes -12.
    return Margins{static_cast<int>(left), static_cast<int>(right), static_cast<int>(top), static_cast<int>(bottom)};
}

std::optional<Extensions::Margins> Extensions::ToScreenSpace(const ScreenElement& element) {
    engine::Engine* engine = engine::Engine::Current();
    if (!engine) return std::nullopt;
    const engine::Screen& screen = engine->GetScreen();
    return ToScreenSpace(element, DisplayMetricsAndroid::WidthPixels(), DisplayMetricsAndroid::HeightPixels(),
                         screen.Width(), screen.Height());
}

engine::Ref<engine::Canvas> Extensions::GetCanvas(const engine::RectTransform& rect) {
    return rect.GetGameObject().GetComponentInParent<engine::Canvas>();
}

glm::vec3 Extensions::GetLocalPositionFromRoot(const engine::RectTransform& rect) {
    glm::vec3 position{0.0f};
    // The loop stops at the transform that has no parent, before adding it. A root at (960, 540)
    // with a child at (100, 0) and a grandchild at (10, 5) gives (110, 5) for the grandchild. Only
    // local positions are summed; rotation and scale of the ancestors play no part.
    for (const engine::Transform* t = &rect; t && t->ParentPtr(); t = t->ParentPtr()) position += t->localPosition;
    return position;
}

std::optional<Extensions::Margins> Extensions::ToScreenSpace(const engine::RectTransform& rect) {
    engine::Ref<engine::Canvas> canvas = GetCanvas(rect);
    if (!canvas) {
        engine::LogError("ToScreenSpace: " + rect.GetGameObject().Path() + " is under no canvas");
        return std::nullopt;
    }
    // A nested canvas draws at the scale of the topmost canvas above it.
    for (const engine::Transform* t = rect.ParentPtr(); t; t = t->ParentPtr())
        if (auto above = t->GetGameObject().GetComponent<engine::Canvas>(); above && above->IsEnabled()) canvas = above;
    const glm::vec2 size = rect.Size();
    const glm::vec3 position = GetLocalPositionFromRoot(rect);
    ScreenElement element;
    // Mode 0 passes the render-mode check of the arithmetic overload.
    element.renderMode = 0;
    element.scaleFactor = canvas->ScaleFactor();
    element.width = size.x;
    element.height = size.y;
    element.x = position.x;
    element.y = position.y;
    return ToScreenSpace(element);
}
