#pragma once
#include <glm/vec2.hpp>

#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "foundation/SceneSingleton.h"

/// The drag-to-turn Torqa of the 3D preview: dragging over the object turns `torqa` about the
/// world's up and right axes; releasing puts it back straight.
class RotateTorqa : public SceneSingleton<RotateTorqa> {
public:
    /// Pixels of pointer movement that make one unit of the pointer's axis.
    static constexpr float PIXELS_PER_UNIT = 10.0f;

    engine::OptRef<engine::Transform> torqa;
    float rotateSpeed = 20.0f;

    /// Listens to the pointer drags on its object (adding the drag source when missing).
    void Awake() override;
    /// `pixels`: pointer movement this frame, y downwards as the input reports it.
    void OnDrag(glm::vec2 pixels);
    void OnPointerUp(glm::vec2 where);
};
ENGINE_FIELDS(RotateTorqa, torqa, rotateSpeed)
