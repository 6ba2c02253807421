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

/// The arena's camera rig: the match camera follows the player's top from above (GAMEPLAY) or
/// shows the home's view (START), blending its offset in over `timeToReachTarget`; every kill of
/// the player lifts it by 2 and moves it back by 2, and a clash of the player's top shakes it.
class MainCamera_Rondix : public engine::Component {
public:
    enum class CAMERA_POSITION { START = 0, GAMEPLAY = 1 };

    /// How far the match camera sways while the rig plays "Shake".
    static constexpr float SHAKE_METRES = 0.35f;

    engine::OptRef<engine::GameObject> cameraGameplay;
    engine::OptRef<engine::GameObject> cameraHome;
    CAMERA_POSITION currentCameraPosition = CAMERA_POSITION::GAMEPLAY;
    /// Followed in GAMEPLAY.
    engine::OptRef<engine::Transform> target;
    /// The offset now.
    glm::vec3 addCamPos{0.0f};
    /// The camera whose background the ambient colours.
    engine::OptRef<engine::Camera> camera;
    /// Plays "Shake".
    engine::OptRef<engine::Animator> animator;
    /// Kill zoom.
    int increment = 0;
    float z = 0.0f, x = 0.0f, y = 0.0f, tx = 0.0f, ty = 0.0f, tz = 0.0f;
    /// Progress of the offset's blend, 0 to 1.
    float t = 0.0f;
    /// The offset aimed at.
    glm::vec3 targetAddCamPos{0.0f};
    /// Seconds the blend takes.
    float timeToReachTarget = 1.0f;

    void Start() override { ResetCamera(); }
    void LateUpdate() override;

    void SetCameraPosition(CAMERA_POSITION position);
    void ResetCamera() { increment = 0; }
    void SetAddCamPos(glm::vec3 destination, float time);
    void DoShake();
};
ENGINE_ENUM(MainCamera_Rondix::CAMERA_POSITION, START, GAMEPLAY)
ENGINE_FIELDS(MainCamera_Rondix, cameraGameplay, cameraHome, currentCameraPosition, target, camera, animator,
              timeToReachTarget)
ENGINE_METHODS(MainCamera_Rondix, DoShake)

} // namespace arena
