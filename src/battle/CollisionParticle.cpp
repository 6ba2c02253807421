/*
 * Passes the particle system's collision events on to the ParticleClash found through the parent.
 * The handler is added in OnEnable and removed by owner in OnDisable, so a disabled component gets
 * no hits.
 */
#include "battle/CollisionParticle.h"

#include "battle/ParticleClash.h"
#include "engine/core/GameObject.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/ui/Animator.h"

void CollisionParticle::Start() { ParticleClash::FindOfParent(*this, particleClash); }

void CollisionParticle::OnEnable() {
    if (const engine::Ref<engine::ParticleSystem> particles = GetGameObject().GetComponent<engine::ParticleSystem>())
        particles->onParticleCollision.Add(*this, &CollisionParticle::OnParticleCollision);
}

void CollisionParticle::OnDisable() {
    if (const engine::Ref<engine::ParticleSystem> particles = GetGameObject().GetComponent<engine::ParticleSystem>())
        particles->onParticleCollision.RemoveOwner(*this);
}

void CollisionParticle::OnParticleCollision(engine::GameObject& other) {
    // The lookup is called again for each hit, so one that comes before Start can still find its
    // target.
    if (!ParticleClash::FindOfParent(*this, particleClash)) return;
    if (const engine::Ref<engine::CapsuleCollider> capsule = other.GetComponent<engine::CapsuleCollider>())
        particleClash->OnHitEnter(*capsule);
}
