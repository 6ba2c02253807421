/*
 * Scales the turn by frame time, so the spin does not depend on the frame rate.
 */
#include "battle/TorqaModel.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void TorqaModel::Update() {
    if (!model || model->IsDestroyed() || rotTime == 0.0f) return;
    // With rotTime 2 and a 0.02 s frame: 45 x 2 x 0.02 = 1.8 degrees.
    model->GetTransform().Rotate(glm::vec3(0.0f, -1.0f, 0.0f), engine::Time::DeltaTime() * DEGREES_PER_SECOND * rotTime,
                                 engine::Space::SELF);
}
