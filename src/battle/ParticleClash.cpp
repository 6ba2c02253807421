/*
 * Turns raw trigger contacts into skill hits. Own and forwarded contacts meet in Throttle, which
 * drops those of the acting top and those that come too soon, and TriggerEnter then reports the
 * hit, makes the effects and may end the skill. SetData has to come first, since the filter, the
 * report and the lifetime all read its values. Update runs the clock that Throttle compares.
 */
#include "battle/ParticleClash.h"

#include "battle/GameplayManager.h"
#include "battle/ParticleSkill.h"
#include "battle/SpawnManager.h"
#include "battle/Torqa.h"
#include "control/GameManager.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "foundation/DestroyParticleCollision.h"
#include "services/AudioManager.h"
#include "services/FollowObject.h"

using engine::Ref;

namespace {

// The collider may sit on the top itself or on a part below it, so the parents are searched
// second.
Ref<Torqa> TopOf(const engine::Collider& collider) {
    const engine::GameObject& object = collider.GetGameObject();
    if (const Ref<Torqa> top = object.GetComponent<Torqa>()) return top;
    return object.GetComponentInParent<Torqa>();
}

} // namespace

void ParticleClash::SetData(std::string skillId, Ref<ParticleSkill> particleSkill, float duration,
                            Enums::ENDED_BY endedBy, std::string skillHeaderId, int indexActor, int indexTarget,
                            std::string vfxId) {
    this->skillId = std::move(skillId);
    this->particleSkill = particleSkill;
    this->duration = duration;
    this->endedBy = endedBy;
    this->skillHeaderId = std::move(skillHeaderId);
    this->indexActor = indexActor;
    this->indexTarget = indexTarget;
    this->vfxId = std::move(vfxId);
    // The timer is a routine of this component, so it is started only on an active object.
    if (GetGameObject().ActiveInHierarchy()) StartRoutine(DestroySkill(duration, Ref<engine::GameObject>(GetGameObject())));
}

// A successful search is stored in the caller's own field. Only the direct parent is asked, and a
// failed search leaves the field empty.
bool ParticleClash::FindOfParent(const engine::Component& part, engine::OptRef<ParticleClash>& held) {
    if (held && !held->IsDestroyed()) return true;
    const Ref<engine::Transform> parent = part.GetTransform().GetParent();
    held = parent ? parent->GetGameObject().GetComponent<ParticleClash>() : Ref<ParticleClash>();
    return held && !held->IsDestroyed();
}

void ParticleClash::Update() {
    if (startCount) hitOn += engine::Time::DeltaTime();
}

void ParticleClash::OnHitEnter(engine::Collider& other) { Throttle(other); }

void ParticleClash::OnHitStay(engine::Collider& other) { Throttle(other); }

void ParticleClash::Throttle(engine::Collider& other) {
    if (IsDestroyed()) return;
    // Tested before the clock is touched, so contact with the acting top does not use up the
    // response window.
    if (const Ref<Torqa> top = TopOf(other); top && top->TorqaIndexInServer() == indexActor) return;
    // With a window of 0.5 s, a contact 0.3 s after the last accepted one is dropped and one at
    // 0.6 s passes.
    if (hitOn != 0.0f && hitOn < timeToResponse) return;
    // Not 0, so that the next contact is not taken for a first one.
    hitOn = -0.0001f;
    startCount = true;
    TriggerEnter(other);
}

void ParticleClash::TriggerEnter(engine::Collider& other) {
    const Ref<GameplayManager> gameplay = GameplayManager::Instance();
    // Throttle has already restarted the clock, so a contact outside play still uses up a window.
    if (!gameplay || !gameplay->IsGameplay()) return;
    if (const Ref<Torqa> top = TopOf(other)) {
        if (gameplay->onGameplaySkill)
            gameplay->onGameplaySkill(indexActor, skillHeaderId, Enums::SKILL_COMMAND::CAST_AND_CALCULATE);
        const Ref<ParticleSkill> owner = particleSkill && !particleSkill->IsDestroyed() ? Ref<ParticleSkill>(particleSkill)
                                                                                       : Ref<ParticleSkill>();
        const glm::vec3 at = other.GetTransform().GetPosition();
        if (owner && owner->onClash && !vfxClash) vfxClash = MakeHitEffect(owner->onClash, at);
        if (owner && owner->onOpponent && !vfxOpponent) {
            vfxOpponent = MakeHitEffect(owner->onOpponent, at);
            if (const Ref<engine::GameObject> fx = vfxOpponent) {
                Ref<FollowObject> follow = fx->GetComponent<FollowObject>();
                if (!follow) follow = fx->AddComponent<FollowObject>();
                follow->SetParent(Ref<engine::Transform>(top->GetTransform()));
            }
        }
        // Comes before CheckEndedBy, which may destroy this object.
        if (const Ref<DestroyParticleCollision> after = GetGameObject().GetComponent<DestroyParticleCollision>())
            after->CheckAfterCollide();
        CheckEndedBy(endedBy);
    }
    // Reached for contacts without a top as well, so hitting anything else in play also sounds.
    const Ref<AudioManager> audio = AudioManager::Instance();
    if (audio && audio->GetSkillSFXClip(vfxId)) audio->PlaySkillSFX(vfxId);
}

Ref<engine::GameObject> ParticleClash::MakeHitEffect(std::shared_ptr<const engine::Template> tpl, glm::vec3 at) {
    const Ref<engine::GameObject> fx =
        SpawnManager::InstantiateLegacy(std::move(tpl), at, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), false);
    if (!fx) return fx;
    // Hosted by the battle, not by this hit volume: a hit that ends the skill destroys the hit
    // volume at once, and its routines with it.
    const Ref<GameplayManager> gameplay = GameplayManager::Instance();
    if (gameplay && gameplay->GetGameObject().ActiveInHierarchy())
        engine::StartRoutine(*gameplay, DestroySkill(duration, fx));
    else
        StartRoutine(DestroySkill(duration, fx));
    return fx;
}

void ParticleClash::CheckEndedBy(Enums::ENDED_BY by) {
    // Other endings leave the object to the timer started in SetData.
    if (by != Enums::ENDED_BY::COLLISION && by != Enums::ENDED_BY::DURATION_AND_COLLISION) return;
    if (const Ref<GameManager> controller = GameManager::Instance()) controller->CancelSkill(indexActor, skillId);
    engine::Destroy(GetGameObject());
}

// Static and given its data by value, so it can run on another host after the hit volume is gone.
// An inactive object is left in place.
engine::Routine ParticleClash::DestroySkill(float seconds, Ref<engine::GameObject> fx) {
    co_await engine::WaitForSeconds(seconds);
    if (fx && !fx->IsDestroyed() && fx->ActiveInHierarchy()) engine::Destroy(fx);
}
