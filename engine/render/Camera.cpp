/*
 * Converts points between world space, viewport fractions and pixels for a perspective camera, and
 * finds the cameras in the scene. World points go through the view and projection matrices; the
 * way back is computed from the field of view and aspect, and picking rays build on it. Both
 * directions take their size from the target texture or the screen and limit the field of view
 * alike, so they stay inverse to each other.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Transform.h"
#include "engine/device/Screen.h"
#include "engine/graphics/RenderTexture.h"

namespace engine {

int Camera::PixelWidth() const {
    if (targetTexture) return targetTexture->Width();
    // Without an engine, or with a screen of size 0, the answer is 1, which keeps `Aspect` from
    // dividing by zero.
    Engine* engine = Engine::Current();
    return engine ? std::max(1, engine->GetScreen().Width()) : 1;
}

int Camera::PixelHeight() const {
    if (targetTexture) return targetTexture->Height();
    Engine* engine = Engine::Current();
    return engine ? std::max(1, engine->GetScreen().Height()) : 1;
}

float Camera::Aspect() const { return float(PixelWidth()) / float(PixelHeight()); }

glm::mat4 Camera::ViewMatrix() const {
    const Transform& t = GetTransform();
    // The right-hand factor applies first: move the camera to the origin, then undo its rotation.
    // The object's scale plays no part.
    return glm::mat4_cast(glm::inverse(t.GetRotation())) * glm::translate(glm::mat4(1.0f), -t.GetPosition());
}

glm::mat4 Camera::ProjectionMatrix() const {
    const float fov = glm::radians(std::clamp(fieldOfView, 1e-3f, 179.0f));
    const float nearPlane = std::max(1e-4f, nearClipPlane);
    // The far plane is kept slightly beyond the near one, since equal planes would divide by zero
    // in the projection.
    return glm::perspectiveLH_NO(fov, Aspect(), nearPlane, std::max(nearPlane * 1.001f, farClipPlane));
}

glm::vec3 Camera::WorldToViewportPoint(glm::vec3 world) const {
    const glm::vec4 v = ViewMatrix() * glm::vec4(world, 1.0f);
    const glm::vec4 clip = ProjectionMatrix() * v;
    // A point in the camera's own plane has no projection; the centre of the view is returned in
    // place of a division by almost zero.
    if (std::abs(clip.w) < 1e-12f) return {0.5f, 0.5f, v.z};
    const glm::vec3 ndc = glm::vec3(clip) / clip.w;
    // Clip space has y upwards and the viewport downwards, hence the flip: (0.5, 0.5) becomes
    // (0.75, 0.25).
    return {ndc.x * 0.5f + 0.5f, 0.5f - ndc.y * 0.5f, v.z};
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const {
    const glm::vec3 p = WorldToViewportPoint(world);
    return {p.x * float(PixelWidth()), p.y * float(PixelHeight()), p.z};
}

glm::vec3 Camera::ScreenToWorldPoint(glm::vec3 screen) const {
    const float halfHeight = std::tan(glm::radians(std::clamp(fieldOfView, 1e-3f, 179.0f)) * 0.5f);
    const float nx = screen.x / float(PixelWidth()) * 2.0f - 1.0f;
    const float ny = 1.0f - screen.y / float(PixelHeight()) * 2.0f;
    // Half the view's height grows with distance: at 60 degrees and z = 10 it is about 5.77, so a
    // pixel on the top edge gets local y 5.77.
    const glm::vec3 local(nx * screen.z * halfHeight * Aspect(), ny * screen.z * halfHeight, screen.z);
    const Transform& t = GetTransform();
    return t.GetPosition() + t.GetRotation() * local;
}

Ray Camera::ScreenPointToRay(glm::vec2 screen) const {
    const glm::vec3 start = ScreenToWorldPoint({screen, std::max(1e-4f, nearClipPlane)});
    // Two points under the same pixel, one unit of depth apart, give the direction; the ray starts
    // on the near plane, not at the camera.
    const glm::vec3 further = ScreenToWorldPoint({screen, std::max(1e-4f, nearClipPlane) + 1.0f});
    return Ray{start, glm::normalize(further - start)};
}

Ref<Camera> Camera::Main() {
    for (const Ref<Camera>& c : FindObjectsOfType<Camera>()) {
        if (c->CompareTag("MainCamera")) return c;
    }
    return {};
}

std::vector<Ref<Camera>> Camera::AllCameras() {
    std::vector<Ref<Camera>> cameras = FindObjectsOfType<Camera>();
    std::stable_sort(cameras.begin(), cameras.end(), [](const Ref<Camera>& a, const Ref<Camera>& b) { return a->depth < b->depth; });
    return cameras;
}

} // namespace engine
