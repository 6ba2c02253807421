#pragma once
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
}

/// The battle camera behaviour on the 3D view's main camera. This part holds its three views and
/// its shake on a collision; following the tops joins it with the battle camera's own work.
class MainCamera : public engine::Component {
public:
    static constexpr int VIEW_COUNT = 3;
    static constexpr const char* COLLIDE_STATE = "CameraCollide";

    int cameraPos = 0;
    /// Plays the shake; set in the scene.
    engine::OptRef<engine::Animator> anim;

    /// Moves to the next of the three views.
    void ChangeCameraPos() { cameraPos = (cameraPos + 1) % VIEW_COUNT; }
    /// Plays the animator state "CameraCollide"; nothing without an animator.
    void PlayCollideAnimation();
};
ENGINE_FIELDS(MainCamera, cameraPos, anim)
ENGINE_METHODS(MainCamera, ChangeCameraPos)
