#pragma once
// The skill tables: one header per skill and its steps (details).
#include <string>

#include "data/B_Collection.h"
#include "engine/core/Fields.h"

/// A skill: its action, name, description (backslash-n stands for a line break), effect ids
/// (separated by ',') and cooldown.
struct B_SkillHeader {
    std::string id;
    int a = 0;
    std::string n;
    std::string d;
    std::string s;
    int cd = 0;

    const std::string& ID() const { return id; }
    int ActionID() const { return a; }
    const std::string& Name() const { return n; }
    const std::string& Description() const { return d; }
    const std::string& SkillVfx() const { return s; }
    int Cooldown() const { return cd; }
};
ENGINE_FIELDS(B_SkillHeader, id, a, n, d, s, cd)

struct B_SkillHeaders : B_TextIdCollection<B_SkillHeader> {};
ENGINE_FIELDS(B_SkillHeaders, c)

/// One step of a skill: its effect, target, delay and range.
struct B_SkillDetail {
    std::string id;
    std::string h;
    int e = 0;
    int ta = 0;
    int de = 0;
    int ra = 0;

    const std::string& ID() const { return id; }
    const std::string& HeaderID() const { return h; }
    int EffectID() const { return e; }
    int TargetID() const { return ta; }
    int Delay() const { return de; }
    int RangeID() const { return ra; }
};
ENGINE_FIELDS(B_SkillDetail, id, h, e, ta, de, ra)

struct B_SkillDetails : B_TextIdCollection<B_SkillDetail> {};
ENGINE_FIELDS(B_SkillDetails, c)
