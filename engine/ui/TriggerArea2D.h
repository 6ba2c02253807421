#pragma once
#include <glm/glm.hpp>

#include "engine/core/Action.h"
#include "engine/core/Component.h"
#include "engine/core/FieldTypes.h"
#include "engine/ui/RectTransform.h"

namespace engine {

/// A 2D trigger area between screen objects: a box (the object's rectangle, or `size` around its
/// pivot plus `offset`) or a circle (`radius` > 0), in screen space. When two areas start or stop
/// overlapping, both get onEnter/onExit with the other, and the UIBehaviours on their objects get
/// OnTriggerEnter2D/OnTriggerExit2D. Checked once a frame after layout.
class TriggerArea2D : public Component {
public:
    glm::vec2 size{0.0f, 0.0f};     // zero: the rectangle
    glm::vec2 offset{0.0f, 0.0f};
    float radius = 0.0f;

    Event<Ref<TriggerArea2D>> onEnter;
    Event<Ref<TriggerArea2D>> onExit;

    /// The area's screen-space bounds (for boxes) or circle.
    bool Overlaps(const TriggerArea2D& other) const;
    Rect ScreenBox() const;
    /// A screen-space box the area lies inside: its box, or the square around its circle.
    Rect ScreenBounds() const;
    glm::vec2 ScreenCenter() const;
    float ScreenRadius() const;

    void OnEnable() override;
    void OnDisable() override;
};
ENGINE_FIELDS(TriggerArea2D, size, offset, radius)

} // namespace engine
