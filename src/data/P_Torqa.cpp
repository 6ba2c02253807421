/*
 * Builds a Torqa from its detail row: family and rank rows are looked up, stats are copied and the
 * skill ids become skill objects. GetSKillByID later searches that same list.
 */
#include "data/P_Torqa.h"

#include "data/DatabaseTables.h"
#include "data/TextParsing.h"
#include "engine/io/JsonRecord.h"
#include "foundation/N_Constants.h"

std::shared_ptr<P_Skill> P_Torqa::GetSKillByID(std::string_view skillId) const {
    // `skills` is a public field, so an empty pointer in it is passed over instead of followed.
    for (const auto& skill : skills)
        if (skill && skill->id == skillId) return skill;
    return nullptr;
}

// With "S1,S9" and no skill S9, the list becomes S1 followed by the basic attack. An earlier list
// is replaced as a whole.
void P_Torqa::SetSkills(std::string_view skillIds, const DatabaseTables& tables) {
    std::vector<std::shared_ptr<P_Skill>> list;
    for (std::string_view part : SplitKeepEmpty(skillIds, ','))
        if (auto skill = tables.GetPSkillByID(part)) list.push_back(std::move(skill));
    // Every Torqa has the basic attack last; tables without it leave no empty place.
    if (auto basic = tables.GetPSkillByID(N_Constants::BASIC_ATTACK)) list.push_back(std::move(basic));
    skills = std::move(list);
}

std::shared_ptr<P_Torqa> P_Torqa::FromRow(const B_TorqaDetail& row, const DatabaseTables& tables) {
    auto torqa = std::make_shared<P_Torqa>();
    torqa->id = row.id;
    torqa->header = tables.torqaHeaders.GetByID(row.h);
    torqa->rank = tables.ranks.GetByID(row.rk);
    torqa->hp = row.hp;
    torqa->attack = row.atk;
    torqa->armor = row.amr;
    torqa->movementSpeed = row.mspd;
    torqa->weight = row.wt;
    torqa->chargeRate = row.cr;
    torqa->SetSkills(row.s, tables);
    return torqa;
}

P_INSPECTOR_DEFINE(P_Torqa)
