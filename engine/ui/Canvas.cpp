/*
 * Works out how a canvas scales and whether it is a root, and keeps it registered with the current
 * UiSystem only between OnEnable and OnDisable.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/device/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

float Canvas::ScaleFactor() const {
    if (scaleMode == ScaleMode::CONSTANT_PIXEL_SIZE) return scaleFactor > 0.0f ? scaleFactor : 1.0f;
    const Screen& screen = Engine::Current()->GetScreen();
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) return 1.0f;
    const float logW = std::log2(static_cast<float>(screen.Width()) / referenceResolution.x);
    const float logH = std::log2(static_cast<float>(screen.Height()) / referenceResolution.y);
    // Blending logarithms makes doubling and halving cancel out evenly. With reference 1280x720,
    // screen 2560x720 and a match of 0.5, logW is 1 and logH is 0, giving 2^0.5, about 1.41.
    const float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    return std::exp2(logW + (logH - logW) * m);
}

bool Canvas::IsRootCanvas() const {
    // The walk starts at the parent, so the canvas never counts itself, and disabled canvases are
    // passed over.
    for (const Transform* t = GetTransform().ParentPtr(); t; t = t->ParentPtr()) {
        if (auto c = t->GetGameObject().GetComponent<Canvas>(); c && c->IsEnabled()) return false;
    }
    return true;
}

RectTransform* Canvas::Rect() const { return ComponentCast<RectTransform>(&GetTransform()); }

void Canvas::OnEnable() {
    if (UiSystem* ui = UiSystem::Current()) ui->RegisterCanvas(*this);
}

void Canvas::OnDisable() {
    if (UiSystem* ui = UiSystem::Current()) ui->UnregisterCanvas(*this);
}

} // namespace engine
