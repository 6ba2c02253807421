/*
 * Builds skills and their steps from table rows. A step resolves its effect, target and range
 * through the type tables, and the finished steps are then handed as a list to the skill that owns
 * them.
 */
#include "data/P_Skill.h"

#include "data/B_UI.h"
#include "data/DatabaseTables.h"
#include "data/TextParsing.h"
#include "engine/io/JsonRecord.h"

std::shared_ptr<P_SkillDetail> P_SkillDetail::FromRow(const B_SkillDetail& row, const DatabaseTables& tables) {
    auto detail = std::make_shared<P_SkillDetail>();
    detail->id = row.id;
    detail->headerId = row.h;
    detail->effect = tables.skillEffects.GetByID(row.e);
    detail->target = tables.targets.GetByID(row.ta);
    detail->delay = row.de;
    detail->range = tables.skillRanges.GetByID(row.ra);
    return detail;
}

std::shared_ptr<P_Skill> P_Skill::FromRow(const B_SkillHeader& row,
                                          std::vector<std::shared_ptr<const P_SkillDetail>> details) {
    auto skill = std::make_shared<P_Skill>();
    skill->id = row.id;
    skill->name = row.n;
    skill->description = ReplaceEscapedLineBreaks(row.d);
    // `details` was taken by value, so the list moves in without touching the shared steps.
    skill->skillDetails = std::move(details);
    skill->cooldown = row.cd;
    skill->action = row.a;
    // The parts are views into the row's text, hence the strings made here.
    for (std::string_view part : SplitKeepEmpty(row.s, ',')) skill->skillVfx.emplace_back(part);
    return skill;
}

P_INSPECTOR_DEFINE(P_SkillDetail)
P_INSPECTOR_DEFINE(P_Skill)
