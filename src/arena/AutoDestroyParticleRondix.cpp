/*
 * Polls an effect's particles from a routine started on each enable, and removes the object when
 * they have finished.
 */
#include "arena/AutoDestroyParticleRondix.h"

#include "engine/core/GameObject.h"
#include "engine/core/Engine.h"
#include "engine/ui/Animator.h"

namespace arena {

void AutoDestroyParticleRondix::OnEnable() { StartRoutine(CheckIfAlive(), "alive"); }

engine::Routine AutoDestroyParticleRondix::CheckIfAlive() {
    const engine::Ref<AutoDestroyParticleRondix> self(this);
    for (;;) {
        co_await engine::WaitForSeconds(0.5);
        const engine::Ref<engine::ParticleSystem> particles = self->GetGameObject().GetComponentInChildren<engine::ParticleSystem>(true);
        // An object without a particle system counts as finished, so it is removed at the first
        // check, after 0.5 s.
        if (particles && particles->IsAlive(true)) continue;
        if (self->OnlyDeactivate) self->GetGameObject().SetActive(false);
        else engine::Destroy(self->GetGameObject());
        co_return;
    }
}

} // namespace arena
