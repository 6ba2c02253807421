#pragma once
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "foundation/Enums.h"

struct P_Skill;
struct P_Vfx;
class Torqa;
namespace engine {
class Template;
}

/// The skill effect object that a skill result places on the acting top: it shows the skill's
/// start effects at once and its end effects after the skill's duration, gives the effects that
/// can hit their hit volume, and removes itself (and the skill id from the top's `loadedSkill`).
class ParticleSkill : public engine::Component {
public:
    /// Effect kinds of the effect type table.
    enum class VfxType : int { CASTER = 1, OPPONENT = 2, CLASH = 3, ENVIRONMENT = 4 };
    /// Effect phases of the effect phase table.
    enum class VfxPhase : int { START = 1, END = 2 };
    static constexpr const char* FX_PATH = "Vexmar/Prefabs/Fx/";

    std::shared_ptr<const P_Skill> pSkill;
    /// Per effect id of the skill: its template (null when missing) and its table record.
    std::vector<std::shared_ptr<const engine::Template>> vfx;
    std::vector<std::shared_ptr<const P_Vfx>> pVfx;
    std::vector<std::string> skillFxId;
    engine::OptRef<engine::GameObject> onSelfStart;
    engine::OptRef<engine::GameObject> onSelfEnd;
    /// Templates a hit volume copies on its first hit on a top.
    std::shared_ptr<const engine::Template> onOpponent;
    std::shared_ptr<const engine::Template> onClash;
    /// The environment effect placed last (start phase, then end phase).
    engine::OptRef<engine::GameObject> onEnvi;
    glm::vec3 onEnviPosition{0.0f};
    engine::OptRef<Torqa> actor;
    engine::OptRef<Torqa> target;
    glm::quat qRotation{1.0f, 0.0f, 0.0f, 0.0f};
    int value = 0;
    /// The stat or effect kind of the entry.
    int s = 0;
    /// Seconds the object lives; 0 and -1 are taken as 1.
    float duration = 0.0f;
    std::string skillDetailId;
    bool isLerp = false;
    std::string skillHeaderId;
    Enums::SUMMON_TYPE st = Enums::SUMMON_TYPE::NONE;
    Enums::TRIGGERED_BY tb = Enums::TRIGGERED_BY::NONE;
    Enums::ENDED_BY eb = Enums::ENDED_BY::NONE;
    Enums::IGNORE_COLLISION ic = Enums::IGNORE_COLLISION::NONE;
    float alpha = 0.0f;
    float interval = 0.0f;
    float distance = 0.0f;
    int total = 0;
    float lerpDuration = 0.0f;
    Enums::OPERATOR op = Enums::OPERATOR::NONE;
    Enums::DIRECTION dHorizontal = Enums::DIRECTION::NONE;
    Enums::DIRECTION dVertical = Enums::DIRECTION::NONE;
    int indexActor = 0;
    int indexTarget = 0;

    /// The start phase; called by the skill manager right after it made the object. Outside play
    /// (or without a skill) the object is destroyed and the skill id taken off the actor's
    /// `loadedSkill`, so a later cast shows the skill again.
    void SetData(std::shared_ptr<const P_Skill> skill, engine::Ref<Torqa> actor, engine::Ref<Torqa> target,
                 glm::quat rotation, int value, int s, float duration, std::string skillDetailId, bool isLerp,
                 std::string skillHeaderId, Enums::SUMMON_TYPE summonType, Enums::TRIGGERED_BY triggeredBy,
                 Enums::ENDED_BY endedBy, Enums::IGNORE_COLLISION ignoreCollision, float alpha, float interval,
                 float distance, int total, float lerpDuration, Enums::OPERATOR op,
                 Enums::DIRECTION directionHorizontal, Enums::DIRECTION directionVertical, int indexActor,
                 int indexTarget);
    /// A copy of `tpl` at `position` and `rotation` under the game controller's root object; null
    /// without a template.
    static engine::Ref<engine::GameObject> VFXInstantiate(std::shared_ptr<const engine::Template> tpl,
                                                          glm::vec3 position, glm::quat rotation);
    /// The end phase, `duration` seconds after the start.
    engine::Routine DestroySkill(std::shared_ptr<const P_Skill> skill, glm::quat rotation);
    /// The removal, `duration` seconds after the start.
    engine::Routine DestroyParticleSkill();

    void OnDestroy() override;

private:
    /// Gives `fx` a hit volume with this object's hit data unless it has one.
    void AddHitVolume(engine::GameObject& fx, const std::string& vfxId);
    /// `fx` follows the caster.
    void FollowCaster(engine::GameObject& fx);
    void ForgetSkill();
    void LoadEffect(std::size_t slot);
};
