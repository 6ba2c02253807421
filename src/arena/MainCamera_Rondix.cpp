#include "arena/MainCamera_Rondix.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Animator.h"

namespace arena {

namespace {

const glm::vec3 GAMEPLAY_OFFSET(0.0f, 25.0f, 25.0f);
const glm::vec3 START_OFFSET(0.0f, 2.7f, 4.2f);
const glm::vec3 GAMEPLAY_ANGLES(45.0f, 180.0f, 0.0f);
const glm::vec3 START_ANGLES(28.0f, 180.0f, 0.0f);
/// Sways a second while shaking.
constexpr float SHAKE_RATE = 40.0f;

} // namespace

void MainCamera_Rondix::SetCameraPosition(CAMERA_POSITION position) {
    addCamPos = glm::vec3(0.0f);
    if (position == CAMERA_POSITION::GAMEPLAY || position == CAMERA_POSITION::START) {
        const bool gameplay = position == CAMERA_POSITION::GAMEPLAY;
        if (cameraGameplay) cameraGameplay->SetActive(gameplay);
        if (cameraHome) cameraHome->SetActive(!gameplay);
        SetAddCamPos(gameplay ? GAMEPLAY_OFFSET : START_OFFSET, 1.0f);
    }
    currentCameraPosition = position;
}

void MainCamera_Rondix::SetAddCamPos(glm::vec3 destination, float time) {
    t = 0.0f;
    targetAddCamPos = destination;
    timeToReachTarget = time;
}

void MainCamera_Rondix::DoShake() {
    if (animator) animator->Play("Shake");
}

void MainCamera_Rondix::LateUpdate() {
    if (!cameraGameplay) return;
    engine::Transform& view = cameraGameplay->GetTransform();
    glm::vec3 base(0.0f);
    if (currentCameraPosition == CAMERA_POSITION::GAMEPLAY) {
        view.SetEulerAngles(GAMEPLAY_ANGLES);
        if (target) base = target->GetPosition();
    } else if (currentCameraPosition == CAMERA_POSITION::START) {
        view.SetEulerAngles(START_ANGLES);
    }
    // Each frame goes a part of the rest of the way: an ease-out that arrives when t reaches 1.
    t += timeToReachTarget > 0.0f ? engine::Time::DeltaTime() / timeToReachTarget : 1.0f;
    addCamPos = glm::mix(addCamPos, targetAddCamPos, std::min(t, 1.0f));
    glm::vec3 sway(0.0f);
    if (animator && animator->IsInState("Shake") && animator->IsPlaying()) {
        // The animator has no curves: the shake is a sway that dies out over the state.
        const float left = 1.0f - std::clamp(animator->NormalizedTime(), 0.0f, 1.0f);
        const float phase = animator->StateTime() * SHAKE_RATE;
        sway = glm::vec3(std::sin(phase), std::cos(phase * 1.3f), 0.0f) * (SHAKE_METRES * left);
    }
    const float zoom = static_cast<float>(increment);
    view.SetPosition(glm::vec3(base.x, base.y + zoom, base.z + zoom) + addCamPos + sway);
}

} // namespace arena
