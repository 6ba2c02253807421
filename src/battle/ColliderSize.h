#pragma once
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"

/// Pulses a skill effect's collider once when enabled: it grows in two axes in six quick steps
/// to three times its size and then collapses.
class ColliderSize : public engine::Component {
public:
    static constexpr float STEP_SECONDS = 0.005f;
    static constexpr float GROWTH = 0.5f;
    static constexpr float LARGEST = 3.0f;

    engine::OptRef<engine::Transform> theCollider;
    float y = 0.0f;
    float z = 0.0f;
    glm::vec3 scaleCollider{1.0f, 0.0f, 0.0f};

    void OnEnable() override;
    engine::Routine Pulse();
};
ENGINE_FIELDS(ColliderSize, theCollider)
