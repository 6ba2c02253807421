#pragma once
// What the server answers to a skill use: stat changes, effects, cooldowns and cancellations.
#include <cstdint>
#include <string>
#include <vector>

#include "data/P_Inspector.h"
#include "engine/core/Fields.h"
#include "foundation/Enums.h"

/// One stat change; "d" is in seconds, "sdi" the skill step that caused it.
struct N_Stat : P_Inspector {
    int v = 0;
    Enums::STAT_MODIFIER s = Enums::STAT_MODIFIER::NONE;
    float d = 0.0f;
    std::string sdi;
    int it = 0;
    int ia = 0;

    int Value() const { return v; }
    void SetValue(int value) { v = value; }
    Enums::STAT_MODIFIER StatModifier() const { return s; }
    void SetStatModifier(Enums::STAT_MODIFIER value) { s = value; }
    float Duration() const { return d; }
    const std::string& SkillDetailID() const { return sdi; }
    int IndexTarget() const { return it; }
    int IndexActor() const { return ia; }
    P_INSPECTOR_DECLARE()
};
ENGINE_FIELDS(N_Stat, v, s, d, sdi, it, ia)

/// One effect of a skill. "f" means alpha, interval or distance depending on the kind of effect;
/// "executedOn" is 0 until the battle applies the effect, then the time in 100-ns ticks.
struct N_Effect : P_Inspector {
    int v = 0;
    Enums::EFFECT_MODIFIER s = Enums::EFFECT_MODIFIER::NONE;
    float d = 0.0f;
    std::string sdi;
    bool b = false;
    std::string sumid;
    Enums::SUMMON_TYPE st = Enums::SUMMON_TYPE::NONE;
    Enums::TRIGGERED_BY tb = Enums::TRIGGERED_BY::NONE;
    Enums::ENDED_BY eb = Enums::ENDED_BY::NONE;
    Enums::IGNORE_COLLISION ic = Enums::IGNORE_COLLISION::NONE;
    float f = 0.0f;
    int t = 0;
    float ld = 0.0f;
    Enums::OPERATOR op = Enums::OPERATOR::NONE;
    Enums::DIRECTION dh = Enums::DIRECTION::NONE;
    Enums::DIRECTION dv = Enums::DIRECTION::NONE;
    int it = 0;
    std::int64_t executedOn = 0;
    int ia = 0;

    int Value() const { return v; }
    Enums::EFFECT_MODIFIER EffectModifier() const { return s; }
    float Duration() const { return d; }
    const std::string& SkillDetailID() const { return sdi; }
    bool IsLerp() const { return b; }
    const std::string& SummonID() const { return sumid; }
    Enums::SUMMON_TYPE SummonType() const { return st; }
    Enums::TRIGGERED_BY TriggeredBy() const { return tb; }
    Enums::ENDED_BY EndedBy() const { return eb; }
    Enums::IGNORE_COLLISION IgnoreCollision() const { return ic; }
    float Alpha() const { return f; }
    float Interval() const { return f; }
    float Distance() const { return f; }
    int Total() const { return t; }
    float LerpDuration() const { return ld; }
    Enums::OPERATOR Operator() const { return op; }
    Enums::DIRECTION DirectionHorizontal() const { return dh; }
    Enums::DIRECTION DirectionVertical() const { return dv; }
    int IndexTarget() const { return it; }
    int IndexActor() const { return ia; }
    P_INSPECTOR_DECLARE()
};
ENGINE_FIELDS(N_Effect, v, s, d, sdi, b, sumid, st, tb, eb, ic, f, t, ld, op, dh, dv, it, executedOn, ia)

/// The server's result of a skill use.
struct N_SkillResult : P_Inspector {
    int code = 0;
    std::string msg;
    std::string sid;
    int cd = 0;
    int ia = 0;
    std::vector<N_Stat> stats;
    std::vector<N_Effect> effects;
    P_INSPECTOR_DECLARE()
};
ENGINE_FIELDS(N_SkillResult, code, msg, sid, cd, ia, stats, effects)

/// A skill's cooldown ended; filled by the decoder.
struct N_SkillCooldown : P_Inspector {
    int status = 0;
    std::string skillId;
    P_INSPECTOR_DECLARE()
};
ENGINE_FIELDS(N_SkillCooldown, status, skillId)

/// A skill cast was cancelled; filled by the decoder. `index` starts at 999, not 0.
struct N_SkillCancellation : P_Inspector {
    int index = 999;
    int status = 0;
    std::string skillId;
    P_INSPECTOR_DECLARE()
};
ENGINE_FIELDS(N_SkillCancellation, index, status, skillId)

/// A stage's factor on one stat ("s" is an `Enums::STAT_MODIFIER` value).
struct N_StatMultiplier : P_Inspector {
    float v = 0.0f;
    int s = 0;

    float Value() const { return v; }
    int GetStatModifier() const { return s; }
    P_INSPECTOR_DECLARE()
};
ENGINE_FIELDS(N_StatMultiplier, v, s)
