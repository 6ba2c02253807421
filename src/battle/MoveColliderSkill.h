#pragma once
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

class ParticleClash;
namespace engine {
class Collider;
}

/// On a moving child of a skill effect that carries its own trigger collider: hands its contacts
/// to the hit volume of its parent.
class MoveColliderSkill : public engine::Component {
public:
    engine::OptRef<ParticleClash> particleClash;

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
};
ENGINE_FIELDS(MoveColliderSkill, particleClash)
