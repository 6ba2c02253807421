/*
 * Sets particle lifetime from the trail level, skipping empty references; level 5 gives 0.5 s.
 */
#include "foundation/Trail.h"

#include "engine/ui/Animator.h"

void Trail::SetData(int level) {
    for (const engine::Ref<engine::ParticleSystem>& system : particle)
        if (system) system->startLifetime = static_cast<float>(level) * 0.1f;
}
