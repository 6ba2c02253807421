#include "battle/ParticleSkill.h"

#include <algorithm>

#include "battle/GameplayManager.h"
#include "battle/ParticleClash.h"
#include "battle/ParticleNavMeshAgent.h"
#include "battle/SpawnManager.h"
#include "battle/Torqa.h"
#include "data/DataViewManager.h"
#include "data/P_Skill.h"
#include "data/P_Vfx.h"
#include "engine/core/Objects.h"
#include "engine/io/Resources.h"
#include "services/AudioManager.h"
#include "services/FollowObject.h"

using engine::Ref;

namespace {

template <class T>
bool Alive(const Ref<T>& ref) {
    return ref && !ref->IsDestroyed();
}

bool InPlay() {
    const Ref<GameplayManager> gameplay = GameplayManager::Instance();
    return gameplay && gameplay->IsGameplay();
}

void PlaySound(const std::string& vfxId) {
    const Ref<AudioManager> audio = AudioManager::Instance();
    if (audio && audio->GetSkillSFXClip(vfxId)) audio->PlaySkillSFX(vfxId);
}

void Unlist(std::vector<std::string>& ids, const std::string& id) {
    ids.erase(std::remove(ids.begin(), ids.end(), id), ids.end());
}

int KindOf(const P_Vfx& record) { return record.type ? record.type->id : 0; }
int PhaseOf(const P_Vfx& record) { return record.phase ? record.phase->id : 0; }

} // namespace

void ParticleSkill::SetData(std::shared_ptr<const P_Skill> skill, Ref<Torqa> actor, Ref<Torqa> target,
                            glm::quat rotation, int value, int s, float duration, std::string skillDetailId,
                            bool isLerp, std::string skillHeaderId, Enums::SUMMON_TYPE summonType,
                            Enums::TRIGGERED_BY triggeredBy, Enums::ENDED_BY endedBy,
                            Enums::IGNORE_COLLISION ignoreCollision, float alpha, float interval, float distance,
                            int total, float lerpDuration, Enums::OPERATOR op, Enums::DIRECTION directionHorizontal,
                            Enums::DIRECTION directionVertical, int indexActor, int indexTarget) {
    this->actor = actor;
    this->pSkill = std::move(skill);
    // Outside play nothing shows, and nothing may keep the skill listed on the top: the effect
    // object goes at once and takes the id with it.
    if (!InPlay() || !pSkill) {
        engine::Destroy(GetGameObject());
        return;
    }
    this->duration = duration == 0.0f || duration == -1.0f ? 1.0f : duration;
    this->target = target;
    qRotation = rotation;
    this->value = value;
    this->s = s;
    this->skillDetailId = std::move(skillDetailId);
    this->isLerp = isLerp;
    this->skillHeaderId = std::move(skillHeaderId);
    st = summonType;
    tb = triggeredBy;
    eb = endedBy;
    ic = ignoreCollision;
    this->alpha = alpha;
    this->interval = interval;
    this->distance = distance;
    this->total = total;
    this->lerpDuration = lerpDuration;
    this->op = op;
    dHorizontal = directionHorizontal;
    dVertical = directionVertical;
    this->indexActor = indexActor;
    this->indexTarget = indexTarget;

    const std::size_t count = pSkill->skillVfx.size();
    vfx.assign(count, nullptr);
    pVfx.assign(count, nullptr);
    skillFxId.assign(count, {});
    const glm::vec3 casterAt = Alive(actor) ? actor->GetTransform().GetPosition() : GetTransform().GetPosition();
    for (std::size_t i = 0; i < count; ++i) {
        LoadEffect(i);
        if (!pVfx[i] || PhaseOf(*pVfx[i]) != static_cast<int>(VfxPhase::START)) continue;
        const std::string& id = skillFxId[i];
        switch (static_cast<VfxType>(KindOf(*pVfx[i]))) {
        case VfxType::CASTER:
            if (!vfx[i]) break;
            onSelfStart = VFXInstantiate(vfx[i], casterAt, qRotation);
            if (!onSelfStart) break;
            FollowCaster(*onSelfStart);
            if (Alive(actor)) actor->onSelfFXs.push_back(Ref<engine::GameObject>(onSelfStart));
            PlaySound(id);
            AddHitVolume(*onSelfStart, id);
            break;
        case VfxType::OPPONENT:
            if (!vfx[i]) break;
            onOpponent = vfx[i];
            PlaySound(id);
            break;
        case VfxType::CLASH:
            if (!vfx[i]) break;
            onClash = vfx[i];
            PlaySound(id);
            break;
        case VfxType::ENVIRONMENT: {
            if (!vfx[i]) break;
            onEnvi = VFXInstantiate(vfx[i], casterAt, qRotation);
            onEnviPosition = casterAt;
            if (const Ref<engine::GameObject> envi = onEnvi) {
                AddHitVolume(*envi, id);
                if (const Ref<ParticleNavMeshAgent> homing = envi->GetComponent<ParticleNavMeshAgent>())
                    homing->SetTarget(this->indexTarget);
            }
            PlaySound(id);
            break;
        }
        default: break;
        }
    }
    if (GetGameObject().ActiveInHierarchy()) {
        StartRoutine(DestroySkill(pSkill, rotation));
        StartRoutine(DestroyParticleSkill());
    }
}

void ParticleSkill::LoadEffect(std::size_t slot) {
    skillFxId[slot] = pSkill->skillVfx[slot];
    vfx[slot] = SpawnManager::LoadIfExists(FX_PATH + skillFxId[slot]);
    const Ref<DataViewManager> views = DataViewManager::Instance();
    pVfx[slot] = views ? views->GetPVfxById(skillFxId[slot]) : nullptr;
}

Ref<engine::GameObject> ParticleSkill::VFXInstantiate(std::shared_ptr<const engine::Template> tpl, glm::vec3 position,
                                                      glm::quat rotation) {
    return SpawnManager::InstantiateLegacy(std::move(tpl), position, rotation, false);
}

void ParticleSkill::AddHitVolume(engine::GameObject& fx, const std::string& vfxId) {
    Ref<ParticleClash> clash = fx.GetComponent<ParticleClash>();
    if (clash) return;
    clash = fx.AddComponent<ParticleClash>();
    clash->SetData(skillDetailId, Ref<ParticleSkill>(this), duration, eb, skillHeaderId, indexActor, indexTarget,
                   vfxId);
}

void ParticleSkill::FollowCaster(engine::GameObject& fx) {
    if (!Alive(actor)) return;
    Ref<FollowObject> follow = fx.GetComponent<FollowObject>();
    if (!follow) follow = fx.AddComponent<FollowObject>();
    follow->SetParent(Ref<engine::Transform>(actor->GetTransform()));
}

engine::Routine ParticleSkill::DestroySkill(std::shared_ptr<const P_Skill> skill, glm::quat rotation) {
    co_await engine::WaitForSeconds(duration);
    if (duration > 0.0f) {
        if (Alive(actor)) {
            if (onSelfStart) {
                std::vector<Ref<engine::GameObject>>& fxs = actor->onSelfFXs;
                const Ref<engine::GameObject> start = onSelfStart;
                fxs.erase(std::remove(fxs.begin(), fxs.end(), start), fxs.end());
            }
            Unlist(actor->loadedSkill, skill->id);
        }
        if (Alive(Ref<engine::GameObject>(onSelfStart))) engine::Destroy(Ref<engine::GameObject>(onSelfStart));
    }
    const glm::vec3 casterAt = Alive(actor) ? actor->GetTransform().GetPosition() : GetTransform().GetPosition();
    for (std::size_t i = 0; i < skillFxId.size(); ++i) {
        LoadEffect(i);
        if (!pVfx[i] || PhaseOf(*pVfx[i]) != static_cast<int>(VfxPhase::END)) continue;
        const std::string& id = skillFxId[i];
        switch (static_cast<VfxType>(KindOf(*pVfx[i]))) {
        case VfxType::CASTER:
            if (!onSelfEnd && vfx[i]) onSelfEnd = VFXInstantiate(vfx[i], casterAt, rotation);
            if (const Ref<engine::GameObject> end = onSelfEnd) {
                FollowCaster(*end);
                PlaySound(id);
                AddHitVolume(*end, id);
            }
            break;
        case VfxType::OPPONENT:
            onOpponent = vfx[i];
            // In a gauntlet the beaten target is gone while this object lives on: nothing to
            // place the effect at.
            if (onOpponent && Alive(target)) VFXInstantiate(onOpponent, target->GetTransform().GetPosition(), qRotation);
            PlaySound(id);
            break;
        case VfxType::CLASH:
            onClash = vfx[i];
            PlaySound(id);
            break;
        case VfxType::ENVIRONMENT:
            if (vfx[i]) onEnvi = VFXInstantiate(vfx[i], onEnviPosition, rotation);
            PlaySound(id);
            break;
        default: break;
        }
    }
}

engine::Routine ParticleSkill::DestroyParticleSkill() {
    co_await engine::WaitForSeconds(duration);
    ForgetSkill();
    engine::Destroy(GetGameObject());
}

void ParticleSkill::ForgetSkill() {
    if (pSkill && Alive(actor)) Unlist(actor->loadedSkill, pSkill->id);
}

// However the object goes (its removal, outside play, its top destroyed with it), the skill may
// show again on that top.
void ParticleSkill::OnDestroy() { ForgetSkill(); }
