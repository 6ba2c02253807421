#pragma once
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
}

/// The battle camera of the 3D view. This part holds its shake on a collision.
class MainCamera : public engine::Component {
public:
    static constexpr const char* COLLIDE_STATE = "CameraCollide";

    /// Plays the shake; set in the scene.
    engine::OptRef<engine::Animator> anim;

    /// Plays the animator state "CameraCollide"; nothing without an animator.
    void PlayCollideAnimation();
};
ENGINE_FIELDS(MainCamera, anim)
