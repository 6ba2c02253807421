#pragma once
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"

namespace engine {
class SphereCollider;
}

/// Motion presets of a skill effect, chosen in its template and started when it is enabled
/// during play: a spin, a boomerang or a single push of a child, a switch-off after a time, and
/// growth of a part or of a sphere collider. Every growth stops when play ends.
class AnimateParticle : public engine::Component {
public:
    static constexpr float START_DELAY = 0.1f;
    static constexpr float STEP_SECONDS = 0.005f;
    static constexpr float SPIN_DEGREES = 359.0f;
    static constexpr float GROWTH = 0.5f;
    static constexpr float LARGEST = 6.0f;
    static constexpr float START_RADIUS = 0.1f;
    static constexpr float RADIUS_STEP_FACTOR = 9.0f;

    bool isRotate = false;
    bool isBoomerang = false;
    bool isMoveCollider = false;
    engine::OptRef<engine::GameObject> child;
    float targetDestination = 0.0f;
    /// Seconds of a spin or move; also the radius growth step factor.
    float speed = 1.0f;
    bool disableAfterAnimate = false;
    float disableTimer = 0.0f;
    bool isEnlarged = false;
    engine::OptRef<engine::Transform> colliderFx;
    bool isEnlargeRadius = false;
    engine::OptRef<engine::SphereCollider> theCollider;
    float targetEnlarged = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    glm::vec3 scaleCollider{1.0f, 0.0f, 0.0f};

    void OnEnable() override;
    engine::Routine Animate();
    engine::Routine DisableLater();
    engine::Routine Enlarge();
    engine::Routine EnlargeRadius();
};
ENGINE_FIELDS(AnimateParticle, isRotate, isBoomerang, isMoveCollider, child, targetDestination, speed,
              disableAfterAnimate, disableTimer, isEnlarged, colliderFx, isEnlargeRadius, theCollider, targetEnlarged)
