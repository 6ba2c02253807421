/*
 * Starts the rig's shake animation; without an animator nothing happens.
 */
#include "arena/MainCamera_Rondix.h"

#include "engine/ui/Animator.h"

namespace arena {

void MainCamera_Rondix::DoShake() {
    if (animator) animator->Play("Shake");
}

} // namespace arena
