#include "ui/framework/LoadingObject.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void LoadingObject::Update() {
    // Scaling by the frame time keeps the speed independent of frame rate: a frame of 0.05 s turns
    // 18 degrees.
    GetTransform().Rotate(glm::vec3(0.0f, 0.0f, 1.0f), DEGREES_PER_SECOND * engine::Time::DeltaTime());
}
