#pragma once
#include <memory>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "foundation/Enums.h"

struct P_Skill;
class Torqa;

/// The skill effect object that a skill result places on the acting top. This part keeps what the
/// skill manager hands it; its phases and hit volumes come with the skill effect objects.
class ParticleSkill : public engine::Component {
public:
    std::shared_ptr<const P_Skill> skill;
    engine::OptRef<Torqa> actor;
    engine::OptRef<Torqa> target;
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    int value = 0;
    /// The stat or effect kind of the entry.
    int s = 0;
    float duration = 0.0f;
    std::string skillDetailId;
    bool isLerp = false;
    std::string skillHeaderId;
    Enums::SUMMON_TYPE summonType = Enums::SUMMON_TYPE::NONE;
    Enums::TRIGGERED_BY triggeredBy = Enums::TRIGGERED_BY::NONE;
    Enums::ENDED_BY endedBy = Enums::ENDED_BY::NONE;
    Enums::IGNORE_COLLISION ignoreCollision = Enums::IGNORE_COLLISION::NONE;
    float alpha = 0.0f;
    float interval = 0.0f;
    float distance = 0.0f;
    int total = 0;
    float lerpDuration = 0.0f;
    Enums::OPERATOR op = Enums::OPERATOR::NONE;
    Enums::DIRECTION directionHorizontal = Enums::DIRECTION::NONE;
    Enums::DIRECTION directionVertical = Enums::DIRECTION::NONE;
    int indexActor = 0;
    int indexTarget = 0;

    void SetData(std::shared_ptr<const P_Skill> skill, engine::Ref<Torqa> actor, engine::Ref<Torqa> target,
                 glm::quat rotation, int value, int s, float duration, std::string skillDetailId, bool isLerp,
                 std::string skillHeaderId, Enums::SUMMON_TYPE summonType, Enums::TRIGGERED_BY triggeredBy,
                 Enums::ENDED_BY endedBy, Enums::IGNORE_COLLISION ignoreCollision, float alpha, float interval,
                 float distance, int total, float lerpDuration, Enums::OPERATOR op,
                 Enums::DIRECTION directionHorizontal, Enums::DIRECTION directionVertical, int indexActor,
                 int indexTarget);
};
