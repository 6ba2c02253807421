#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/geometry/Ray.h"

namespace engine {

class RenderTexture;

enum class CameraClearFlags : std::uint8_t { SOLID_COLOR = 0, DEPTH = 1, NOTHING = 2 };

/// A perspective view of the scene from its object's transform (looking along +Z, +Y up). It
/// draws to the screen, or into `targetTexture` for a `RawImage` to show. Screen points are in
/// pixels from the top-left corner of what the camera draws to, y downwards.
class Camera : public Component {
public:
    float fieldOfView = 60.0f;       // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    glm::vec4 backgroundColor{49 / 255.0f, 77 / 255.0f, 121 / 255.0f, 1.0f};   // RGBA 0..1
    CameraClearFlags clearFlags = CameraClearFlags::SOLID_COLOR;
    float depth = 0.0f;              // screen cameras draw in rising depth order
    std::shared_ptr<RenderTexture> targetTexture;

    int PixelWidth() const;
    int PixelHeight() const;
    float Aspect() const;
    /// World to camera space: +X right, +Y up, +Z forward.
    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix() const;

    /// x, y in pixels; z is the distance in front of the camera (negative behind it).
    glm::vec3 WorldToScreenPoint(glm::vec3 world) const;
    /// x, y from 0 to 1 across the view (top-left 0, 0); z as above.
    glm::vec3 WorldToViewportPoint(glm::vec3 world) const;
    /// The point `screen.z` in front of the camera under pixel (x, y).
    glm::vec3 ScreenToWorldPoint(glm::vec3 screen) const;
    /// The ray from the camera through pixel (x, y).
    Ray ScreenPointToRay(glm::vec2 screen) const;

    /// The first enabled camera tagged "MainCamera" (in creation order), or null.
    static Ref<Camera> Main();
    /// Enabled cameras in active objects, by depth then creation.
    static std::vector<Ref<Camera>> AllCameras();
};
ENGINE_FIELDS(Camera, fieldOfView, nearClipPlane, farClipPlane, backgroundColor, clearFlags, depth)

} // namespace engine
