#pragma once
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

class ParticleClash;
namespace engine {
class GameObject;
}

/// On a particle system of a skill effect: hands the tops its particles reach to the hit volume
/// of its parent, with the top's capsule collider.
class CollisionParticle : public engine::Component {
public:
    engine::OptRef<ParticleClash> particleClash;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnParticleCollision(engine::GameObject& other);
};
ENGINE_FIELDS(CollisionParticle, particleClash)
