/*
 * Passes trigger entries of a child collider to the parent's ParticleClash, searching again
 * whenever none is held.
 */
#include "battle/MoveColliderSkill.h"

#include "battle/ParticleClash.h"
#include "engine/physics/Collider.h"

void MoveColliderSkill::Start() { ParticleClash::FindOfParent(*this, particleClash); }

void MoveColliderSkill::OnTriggerEnter(engine::Collider& other) {
    if (other.IsDestroyed() || !ParticleClash::FindOfParent(*this, particleClash)) return;
    particleClash->OnHitEnter(other);
}
