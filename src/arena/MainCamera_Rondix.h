#pragma once
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/FieldTypes.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class Camera;
class GameObject;
class Transform;
} // namespace engine

namespace arena {

/// The arena's camera rig: the match camera and the home camera, the shake and the zoom-out of
/// the player's kills. This part holds the rig as the scene sets it up; following the player's
/// top comes with the match.
class MainCamera_Rondix : public engine::Component {
public:
    enum class CAMERA_POSITION { START = 0, GAMEPLAY = 1 };

    engine::OptRef<engine::GameObject> cameraGameplay;
    engine::OptRef<engine::GameObject> cameraHome;
    CAMERA_POSITION currentCameraPosition = CAMERA_POSITION::GAMEPLAY;
    engine::OptRef<engine::Transform> target;
    glm::vec3 addCamPos{0.0f};
    /// The camera whose background the ambient colours.
    engine::OptRef<engine::Camera> camera;
    /// Plays "Shake".
    engine::OptRef<engine::Animator> animator;
    /// Kill zoom.
    int increment = 0;
    float z = 0.0f, x = 0.0f, y = 0.0f, tx = 0.0f, ty = 0.0f, tz = 0.0f;
    float t = 0.0f;
    glm::vec3 targetAddCamPos{0.0f};
    float timeToReachTarget = 1.0f;

    void Start() override { ResetCamera(); }
    void ResetCamera() { increment = 0; }
    void DoShake();
};
ENGINE_ENUM(MainCamera_Rondix::CAMERA_POSITION, START, GAMEPLAY)
ENGINE_FIELDS(MainCamera_Rondix, cameraGameplay, cameraHome, currentCameraPosition, target, camera, animator,
              timeToReachTarget)
ENGINE_METHODS(MainCamera_Rondix, DoShake)

} // namespace arena
