#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/FieldTypes.h"

namespace engine {

class RectTransform;

/// The root of a screen tree, drawn over the 3D scene and sized to the screen. With
/// SCALE_WITH_SCREEN_SIZE its units follow the reference resolution: the scale factor blends the
/// width and height ratios (in log space) by `matchWidthOrHeight` (0 width, 1 height). Canvases
/// draw in `sortingOrder`, higher on top; a canvas inside another draws with its parent unless it
/// sets `overrideSorting`. Children draw in sibling order.
class Canvas : public Component {
public:
    enum class ScaleMode { CONSTANT_PIXEL_SIZE, SCALE_WITH_SCREEN_SIZE };

    int sortingOrder = 0;
    bool overrideSorting = false;
    ScaleMode scaleMode = ScaleMode::SCALE_WITH_SCREEN_SIZE;
    glm::vec2 referenceResolution{1280.0f, 720.0f};
    float matchWidthOrHeight = 0.0f;
    float scaleFactor = 1.0f;   // CONSTANT_PIXEL_SIZE

    /// Screen pixels per canvas unit for the current screen size (root canvases).
    float ScaleFactor() const;
    /// True when no enabled canvas sits above this one.
    bool IsRootCanvas() const;
    /// Draws as a layer of its own (a root canvas, or one that overrides sorting).
    bool IsLayer() const { return overrideSorting || IsRootCanvas(); }
    RectTransform* Rect() const;

    void OnEnable() override;
    void OnDisable() override;
};
ENGINE_ENUM(Canvas::ScaleMode, CONSTANT_PIXEL_SIZE, SCALE_WITH_SCREEN_SIZE)
ENGINE_FIELDS(Canvas, sortingOrder, overrideSorting, scaleMode, referenceResolution, matchWidthOrHeight, scaleFactor)

/// Fades and gates a subtree: its alpha multiplies every graphic below, `interactable` false
/// disables the controls below, `blocksRaycasts` false lets the pointer pass through it.
class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};
ENGINE_FIELDS(CanvasGroup, alpha, interactable, blocksRaycasts, ignoreParentGroups)

/// Clips the children of its object to its rectangle (axis-aligned on screen), for scroll views.
class RectMask2D : public Component {};

/// Clips like RectMask2D, using the object's own graphic as the mask, which it may hide.
class Mask : public Component {
public:
    bool showMaskGraphic = true;
};
ENGINE_FIELDS(Mask, showMaskGraphic)

} // namespace engine
