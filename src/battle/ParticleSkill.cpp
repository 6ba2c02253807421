/*
 * Stores one skill entry on its effect object in a single call, so that later readers such as
 * ParticleClash find the effect templates' owner fully set.
 */
#include "battle/ParticleSkill.h"

#include "battle/Torqa.h"
#include "data/P_Skill.h"

// SkillManager passes the opposing top as target, while indexTarget comes from the entry, so the
// two can name different tops when a skill aims at its own actor. The rotation may be the all-zero
// quaternion that GetRotationSkill returns when there is no facing.
void ParticleSkill::SetData(std::shared_ptr<const P_Skill> skill, engine::Ref<Torqa> actor, engine::Ref<Torqa> target,
                            glm::quat rotation, int value, int s, float duration, std::string skillDetailId,
                            bool isLerp, std::string skillHeaderId, Enums::SUMMON_TYPE summonType,
                            Enums::TRIGGERED_BY triggeredBy, Enums::ENDED_BY endedBy,
                            Enums::IGNORE_COLLISION ignoreCollision, float alpha, float interval, float distance,
                            int total, float lerpDuration, Enums::OPERATOR op, Enums::DIRECTION directionHorizontal,
                            Enums::DIRECTION directionVertical, int indexActor, int indexTarget) {
    this->skill = std::move(skill);
    this->actor = actor;
    this->target = target;
    this->rotation = rotation;
    this->value = value;
    this->s = s;
    this->duration = duration;
    this->skillDetailId = std::move(skillDetailId);
    this->isLerp = isLerp;
    // SkillManager fills this from the entry's SummonID.
    this->skillHeaderId = std::move(skillHeaderId);
    this->summonType = summonType;
    this->triggeredBy = triggeredBy;
    this->endedBy = endedBy;
    this->ignoreCollision = ignoreCollision;
    this->alpha = alpha;
    this->interval = interval;
    this->distance = distance;
    this->total = total;
    this->lerpDuration = lerpDuration;
    this->op = op;
    this->directionHorizontal = directionHorizontal;
    this->directionVertical = directionVertical;
    this->indexActor = indexActor;
    this->indexTarget = indexTarget;
}
