/*
 * Runs one pulse per enabling, scaling the target in y and z while x stays 1. The target is
 * checked again after each wait because it may have been destroyed meanwhile.
 */
#include "battle/ColliderSize.h"

void ColliderSize::OnEnable() {
    if (theCollider) StartRoutine(Pulse());
}

engine::Routine ColliderSize::Pulse() {
    y = 0.0f;
    z = 0.0f;
    scaleCollider = glm::vec3(1.0f, 0.0f, 0.0f);
    if (theCollider->IsDestroyed()) co_return;
    theCollider->localScale = scaleCollider;
    while (true) {
        co_await engine::WaitForSeconds(STEP_SECONDS);
        if (!theCollider || theCollider->IsDestroyed()) co_return;
        y += GROWTH;
        z += GROWTH;
        scaleCollider = glm::vec3(1.0f, y, z);
        theCollider->localScale = scaleCollider;
        if (y >= LARGEST) break;
    }
    // Without this wait the full size of 3 would be overwritten in the same step that set it.
    co_await engine::WaitForSeconds(STEP_SECONDS);
    scaleCollider = glm::vec3(1.0f, 0.0f, 0.0f);
    if (theCollider && !theCollider->IsDestroyed()) theCollider->localScale = scaleCollider;
}
