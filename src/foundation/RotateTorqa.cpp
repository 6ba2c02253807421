/*
 * Turns pointer drags into rotation of a separate target transform. Awake subscribes both handlers
 * to one drag source; each drag then adds to the target's current rotation.
 */
#include "foundation/RotateTorqa.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/PointerDrag3D.h"

void RotateTorqa::Awake() {
    engine::Ref<engine::PointerDrag3D> drag = GetGameObject().GetComponent<engine::PointerDrag3D>();
    if (!drag) drag = GetGameObject().AddComponent<engine::PointerDrag3D>();
    drag->onDrag.Add(*this, &RotateTorqa::OnDrag);
    drag->onPointerUp.Add(*this, &RotateTorqa::OnPointerUp);
}

void RotateTorqa::OnDrag(glm::vec2 pixels) {
    if (!torqa) return;
    // Pointer units grow rightwards and upwards; screen pixels grow downwards.
    const float x = pixels.x / PIXELS_PER_UNIT;
    const float y = -pixels.y / PIXELS_PER_UNIT;
    // At the default speed, 10 pixels to the right give x = 1 and a yaw of -20 degrees.
    const glm::quat yaw = glm::angleAxis(glm::radians(-x * rotateSpeed), glm::vec3(0.0f, 1.0f, 0.0f));
    const glm::quat pitch = glm::angleAxis(glm::radians(-y * rotateSpeed), glm::vec3(1.0f, 0.0f, 0.0f));
    // The new turns multiply from the left, so they act about fixed axes, not the target's already
    // turned ones.
    torqa->SetRotation(pitch * yaw * torqa->GetRotation());
}

void RotateTorqa::OnPointerUp(glm::vec2) {
    if (torqa) torqa->localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
}
