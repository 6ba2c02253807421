#pragma once
#include <memory>
#include <string>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "foundation/Enums.h"

class ParticleSkill;
namespace engine {
class Collider;
class Template;
}

/// The hit volume of a skill effect: a trigger that reports contacts with tops to the server at
/// most every `timeToResponse` seconds, makes the clash and opponent effects on the first hit and
/// may end the skill on contact. Configured by `ParticleSkill`; the forwarders `MoveColliderSkill`
/// and `CollisionParticle` route the contacts of children and particles to it.
class ParticleClash : public engine::Component {
public:
    static constexpr float TIME_TO_RESPONSE = 0.5f;

    std::string skillId;
    engine::OptRef<ParticleSkill> particleSkill;
    engine::OptRef<engine::GameObject> vfxClash;
    engine::OptRef<engine::GameObject> vfxOpponent;
    int indexActor = 0;
    int indexTarget = 0;
    std::string skillHeaderId;
    std::string vfxId;
    /// Seconds until this object is destroyed; also the life of the clash and opponent effects.
    float duration = 0.0f;
    Enums::ENDED_BY endedBy = Enums::ENDED_BY::NONE;
    float timeToResponse = TIME_TO_RESPONSE;
    /// Seconds since the last accepted contact; exactly 0 before the first.
    float hitOn = 0.0f;
    bool startCount = false;

    /// Keeps the hit data of the effect object and, when active, starts the lifetime chain.
    void SetData(std::string skillId, engine::Ref<ParticleSkill> particleSkill, float duration,
                 Enums::ENDED_BY endedBy, std::string skillHeaderId, int indexActor, int indexTarget,
                 std::string vfxId);
    /// A contact begins (also forwarded by the child and particle forwarders).
    void OnHitEnter(engine::Collider& other);
    /// A contact lasts another physics step.
    void OnHitStay(engine::Collider& other);
    /// An accepted contact.
    void TriggerEnter(engine::Collider& other);
    /// Cancels the skill on the server and destroys this object for the collision endings.
    void CheckEndedBy(Enums::ENDED_BY by);
    /// Waits `seconds`, then destroys `fx` when it still exists and is active.
    static engine::Routine DestroySkill(float seconds, engine::Ref<engine::GameObject> fx);

    /// The forwarders' lookup: keeps `held` when it still lives, else takes the hit volume of
    /// `part`'s parent object. The skill effect object adds the hit volume right after the copy
    /// is made, after its parts woke, so they look again until they have one.
    static bool FindOfParent(const engine::Component& part, engine::OptRef<ParticleClash>& held);

    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override { OnHitEnter(other); }
    void OnTriggerStay(engine::Collider& other) override { OnHitStay(other); }

private:
    void Throttle(engine::Collider& other);
    /// Copies `tpl` at the contact with a removal after `duration`; the removal is hosted by the
    /// battle so that it outlives this hit volume.
    engine::Ref<engine::GameObject> MakeHitEffect(std::shared_ptr<const engine::Template> tpl, glm::vec3 at);
};
ENGINE_FIELDS(ParticleClash, skillId, vfxClash, vfxOpponent, indexActor, indexTarget, skillHeaderId, vfxId, duration,
              timeToResponse, hitOn, startCount)
