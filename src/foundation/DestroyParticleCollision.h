#pragma once
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

/// On a skill effect: whether the effect goes away after its hit.
class DestroyParticleCollision : public engine::Component {
public:
    enum class AfterCollide : int { Destroy = 0, StillActive = 1 };
    AfterCollide afterCollide = AfterCollide::Destroy;
    /// Called by the clash effect after a hit.
    void CheckAfterCollide();
};
ENGINE_FIELDS(DestroyParticleCollision, afterCollide)
