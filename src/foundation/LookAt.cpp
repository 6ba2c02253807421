/*
 * Re-aims at the target's current position on each update; without a target the rotation is left
 * alone.
 */
#include "foundation/LookAt.h"

void LookAt::Update() {
    if (target) GetTransform().LookAt(target->GetPosition());
}
