#pragma once
#include "engine/core/Color.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UiTypes.h"

namespace engine {

class Canvas;
class RectTransform;

/// Base of everything drawn on a screen: a colour (the tint) and whether the pointer can hit it.
/// Images are raycast targets by default, texts are not.
class Graphic : public UIBehaviour {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    /// The object's RectTransform, or null for an object placed with a plain Transform.
    RectTransform* Rect() const;
    /// The nearest Canvas above (or on) this object.
    Ref<Canvas> GetCanvas() const;

    /// Tint applied by a control's state (pressed, disabled) on top of `color`; drawing only.
    void SetTransitionTint(Color tint) { transitionTint = tint; }
    Color TransitionTint() const { return transitionTint; }
    /// Alpha applied on top of `color` (a toggle's check mark fades with it); drawing only.
    void SetCrossFadeAlpha(float alpha) { crossFadeAlpha = alpha; }
    float CrossFadeAlpha() const { return crossFadeAlpha; }

    /// Layout input on one axis (0 x, 1 y); false when the graphic has no opinion.
    virtual bool GetLayoutSizes(int axis, LayoutSizes& out) {
        (void)axis;
        (void)out;
        return false;
    }

private:
    Color transitionTint = Color::White();
    float crossFadeAlpha = 1.0f;

protected:
    /// A base: only its subclasses are components.
    Graphic() = default;
};
ENGINE_FIELDS(Graphic, color, raycastTarget)

} // namespace engine
