#include "battle/MainCamera.h"

#include <string>

#include "control/GameManager.h"
#include "engine/anim/Tween.h"
#include "engine/core/Engine.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/ui/Animator.h"

namespace {

struct View {
    glm::vec3 position;
    glm::vec3 rotation;
};

// Local to the camera's parent in the 3D view, whose arena lies 1000 below it.
constexpr View VIEWS[] = {
    {{0.0f, -980.0f, -15.4f}, {50.0f, 0.0f, 0.0f}},
    {{0.0f, -970.0f, -23.0f}, {50.0f, 0.0f, 0.0f}},
    {{0.0f, -991.0f, -15.0f}, {30.0f, 0.0f, 0.0f}},
};

const View& ViewOf(MainCamera::CameraPosition position) {
    const int i = static_cast<int>(position);
    return VIEWS[i >= 0 && i < 3 ? i : 0];
}

} // namespace

void MainCamera::Start() {
    engine::PlayerPrefs& prefs = engine::Engine::Current()->GetPrefs();
    fovCamera = prefs.GetFloat(FOV_KEY, FIELD_OF_VIEW);
    distance = prefs.GetFloat(DISTANCE_KEY, 10.0f);
    height = prefs.GetFloat(HEIGHT_KEY, 23.0f);
}

void MainCamera::SetFovCamera(float value) {
    (void)value;
    fovCamera = FIELD_OF_VIEW;
    if (cam && !cam->IsDestroyed()) cam->fieldOfView = FIELD_OF_VIEW;
    if (engine::Engine* engine = engine::Engine::Current()) engine->GetPrefs().SetFloat(FOV_KEY, FIELD_OF_VIEW);
}

void MainCamera::SetPlayer(engine::Ref<engine::Transform> top) {
    SetFovCamera(GetFovCamera());
    player = top;
}

glm::vec3 MainCamera::GetStartPosition() const {
    return player ? ViewOf(currentCameraPosition).position : NO_PLAYER;
}

glm::vec3 MainCamera::GetStartRotation() const {
    return player ? ViewOf(currentCameraPosition).rotation : NO_PLAYER;
}

void MainCamera::ChangeCameraPos() {
    currentCameraPosition = static_cast<CameraPosition>((static_cast<int>(currentCameraPosition) + 1) % 3);
    const View& view = ViewOf(currentCameraPosition);
    const engine::Ref<engine::Transform> self(GetTransform());
    engine::Tweens::MoveLocal(self, view.position, VIEW_SECONDS);
    engine::Tweens::RotateLocal(self, view.rotation, VIEW_SECONDS);
    GameManager::SendAnalyticEvent("ChangeCamera", "position", std::string(PositionName(currentCameraPosition)));
}

void MainCamera::PlayCollideAnimation() {
    if (anim) anim->Play(COLLIDE_STATE);
}

const char* MainCamera::PositionName(CameraPosition position) {
    switch (position) {
    case CameraPosition::POS_2: return "POS_2";
    case CameraPosition::POS_3: return "POS_3";
    default: return "POS_1";
    }
}

glm::vec3 MainCamera::ViewPosition(CameraPosition position) { return ViewOf(position).position; }

glm::vec3 MainCamera::ViewRotation(CameraPosition position) { return ViewOf(position).rotation; }
