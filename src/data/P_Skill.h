#pragma once
// Prepared skills: a skill with its steps, and one step with its effect, target and range rows.
#include <memory>
#include <string>
#include <vector>

#include "data/B_TypeTables.h"
#include "data/P_Inspector.h"
#include "engine/core/Fields.h"

struct B_SkillDetail;
struct B_SkillHeader;
struct DatabaseTables;

/// One step of a skill. `duration` stays -1: the tables give none.
struct P_SkillDetail : P_Inspector {
    std::string id;
    std::string headerId;
    std::shared_ptr<const B_SkillEffect> effect;
    int duration = -1;
    std::shared_ptr<const B_Target> target;
    int delay = 0;
    std::shared_ptr<const B_SkillRange> range;

    static std::shared_ptr<P_SkillDetail> FromRow(const B_SkillDetail& row, const DatabaseTables& tables);
    P_INSPECTOR_DECLARE()
};
ENGINE_FIELDS(P_SkillDetail, id, headerId, effect, duration, target, delay, range)

/// A skill with its effect ids and steps. `isReady` is the battle's.
struct P_Skill : P_Inspector {
    std::string id;
    std::string name;
    std::string description;   // line breaks already in place
    int cooldown = 0;
    int action = 0;
    std::vector<std::string> skillVfx;
    bool isReady = true;
    /// The shared prepared steps whose header is this skill, in table order; empty when none.
    std::vector<std::shared_ptr<const P_SkillDetail>> skillDetails;

    /// `details`: the prepared steps of this skill, in table order.
    static std::shared_ptr<P_Skill> FromRow(const B_SkillHeader& row,
                                            std::vector<std::shared_ptr<const P_SkillDetail>> details);
    P_INSPECTOR_DECLARE()
};
ENGINE_FIELDS(P_Skill, id, name, description, cooldown, action, skillVfx, isReady, skillDetails)
