#pragma once
#include <array>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

/// An axis-aligned rectangle: position of its lower-left corner and its size.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    glm::vec2 Min() const { return {x, y}; }
    glm::vec2 Max() const { return {x + width, y + height}; }
    glm::vec2 Size() const { return {width, height}; }
    glm::vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(glm::vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
    bool Overlaps(const Rect& o) const {
        return x < o.x + o.width && o.x < x + width && y < o.y + o.height && o.y < y + height;
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

/// The placement of a screen object inside its parent's rectangle: anchors (fractions of the
/// parent), a pivot (fraction of itself), the anchored position (pivot relative to the anchors)
/// and the size delta (size beyond the anchors' span). Screen space is y up. `localPosition`
/// follows these fields each layout pass; code that writes `localPosition` (or the world
/// position) moves the anchored position with it.
class RectTransform : public Transform {
public:
    enum class Axis { HORIZONTAL = 0, VERTICAL = 1 };
    enum class Edge { LEFT, RIGHT, TOP, BOTTOM };

    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 anchoredPosition{0.0f, 0.0f};
    glm::vec2 sizeDelta{100.0f, 100.0f};
    glm::vec2 pivot{0.5f, 0.5f};

    /// A new active screen object (with a RectTransform) under `parent`.
    static Ref<GameObject> CreateObject(std::string name, Ref<Transform> parent = {});

    /// The rectangle in local space (relative to the pivot), from the parent's current size.
    Rect GetRect() const;
    glm::vec2 Size() const { return GetRect().Size(); }
    /// Lower-left corner relative to the anchors' lower-left point; and the same for the upper
    /// right. Setting one keeps the other edge where it is.
    glm::vec2 GetOffsetMin() const;
    glm::vec2 GetOffsetMax() const;
    void SetOffsetMin(glm::vec2 value);
    void SetOffsetMax(glm::vec2 value);
    /// Sets the size on one axis without touching the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    /// Anchors to one edge of the parent, `inset` from it, with the given size.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
    /// Stretches over the whole parent (anchors 0..1, no offsets).
    void Stretch();

    /// Corners in world (screen) space: lower-left, upper-left, upper-right, lower-right.
    std::array<glm::vec3, 4> GetWorldCorners() const;
    /// The axis-aligned screen rectangle around the world corners.
    Rect GetScreenRect() const;
    /// True when a screen point (y up) lies inside the rectangle, rotation and scale included.
    bool ContainsScreenPoint(glm::vec2 screenPoint) const;
    /// Screen point -> point in this rectangle's local space (relative to the pivot).
    glm::vec2 ScreenToLocal(glm::vec2 screenPoint) const;

    /// Brings `localPosition` in line with the anchored position (adopting a `localPosition`
    /// that code changed since the last call). The layout pass calls it for every screen object.
    void SyncLocalPosition();
    /// The parent's rectangle in its local space, or an empty rectangle at the origin.
    Rect ParentRect() const;

private:
    glm::vec2 AnchorReference() const;
    glm::vec3 syncedLocal{std::nanf(""), 0.0f, 0.0f};   // NaN until the first sync
};

ENGINE_ENUM(RectTransform::Axis, HORIZONTAL, VERTICAL)
ENGINE_ENUM(RectTransform::Edge, LEFT, RIGHT, TOP, BOTTOM)
ENGINE_FIELDS_INHERIT(RectTransform, Transform, anchorMin, anchorMax, anchoredPosition, sizeDelta, pivot)

} // namespace engine
