/*
 * Starts the camera's collision state when an animator is set.
 */
#include "battle/MainCamera.h"

#include "engine/ui/Animator.h"

void MainCamera::PlayCollideAnimation() {
    if (anim) anim->Play(COLLIDE_STATE);
}
