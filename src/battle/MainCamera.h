#pragma once
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/FieldTypes.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {
class Animator;
class Camera;
}

/// The battle camera of the 3D view. Its field of view is always 36; it knows the three views
/// that the HUD's camera button cycles through (positions and rotations local to the camera's
/// parent), gives the battle's camera intro its end point and shakes when tops collide. The view
/// chosen stays from one battle to the next.
class MainCamera : public engine::Component {
public:
    enum class CameraPosition : int { POS_1 = 0, POS_2 = 1, POS_3 = 2 };

    static constexpr const char* COLLIDE_STATE = "CameraCollide";
    static constexpr float FIELD_OF_VIEW = 36.0f;
    static constexpr float VIEW_SECONDS = 0.3f;
    static constexpr const char* FOV_KEY = "savedfov53b";
    static constexpr const char* DISTANCE_KEY = "savedd53b";
    static constexpr const char* HEIGHT_KEY = "savedh53b";
    /// Where `GetStartPosition` and `GetStartRotation` point without a player.
    static constexpr glm::vec3 NO_PLAYER{0.0f, 12.0f, -114.0f};

    /// The player's top, set by each camera intro.
    engine::OptRef<engine::Transform> player;
    float fovCamera = FIELD_OF_VIEW;
    /// Read at start; not used further.
    float distance = 10.0f;
    float height = 12.0f;
    /// Set in the scene: the camera whose field of view is kept, and the shake's animator.
    engine::OptRef<engine::Camera> cam;
    engine::OptRef<engine::Animator> anim;
    CameraPosition currentCameraPosition = CameraPosition::POS_1;

    /// Reads the stored field of view, distance and height; the camera's own field of view is
    /// set only by `SetFovCamera` and by the battle's intro.
    void Start() override;
    /// The field of view becomes 36, whatever is asked, and 36 is stored.
    void SetFovCamera(float value);
    float GetFovCamera() const { return FIELD_OF_VIEW; }
    void RePosition() { SetFovCamera(GetFovCamera()); }
    void SetPlayer(engine::Ref<engine::Transform> top);
    /// The current view's local position and Euler rotation (degrees).
    glm::vec3 GetStartPosition() const;
    glm::vec3 GetStartRotation() const;
    /// The next view (POS_1, POS_2, POS_3, then POS_1 again), reached in 0.3 s, reported as the
    /// analytics event "ChangeCamera" with the view's name under "position".
    void ChangeCameraPos();
    /// Plays the animator state "CameraCollide"; nothing without an animator.
    void PlayCollideAnimation();

    static const char* PositionName(CameraPosition position);
    static glm::vec3 ViewPosition(CameraPosition position);
    static glm::vec3 ViewRotation(CameraPosition position);
};
ENGINE_ENUM(MainCamera::CameraPosition, POS_1, POS_2, POS_3)
ENGINE_FIELDS(MainCamera, cam, anim, currentCameraPosition)
ENGINE_METHODS(MainCamera, ChangeCameraPos)
