#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/B_Torqa.h"
#include "data/B_TypeTables.h"
#include "data/P_Inspector.h"
#include "data/P_Skill.h"
#include "engine/core/Fields.h"

struct DatabaseTables;

/// A Torqa at one rank with its family, rank and skills resolved. Every Torqa owns its skill
/// objects: the table skills named by its row and, last, the basic attack "SH043".
struct P_Torqa : P_Inspector {
    std::string id;
    std::shared_ptr<const B_TorqaHeader> header;
    std::shared_ptr<const B_Rank> rank;
    int hp = -1;
    int attack = -1;
    int armor = -1;
    int movementSpeed = -1;
    int weight = -1;
    int chargeRate = -1;
    std::vector<std::shared_ptr<P_Skill>> skills;

    /// The family's name, "" without a family.
    std::string Name() const { return header ? header->n : std::string(); }
    /// The family's id, "" without a family.
    std::string HeaderId() const { return header ? header->id : std::string(); }
    const std::vector<std::shared_ptr<P_Skill>>& GetPSkills() const { return skills; }
    /// The first skill with that id; null when none.
    std::shared_ptr<P_Skill> GetSKillByID(std::string_view skillId) const;

    /// Private copies of the skills named in `skillIds` (separated by ','; names without a skill
    /// are skipped), then of the basic attack when the tables have it.
    void SetSkills(std::string_view skillIds, const DatabaseTables& tables);

    /// Needs the prepared skills of `tables` built already.
    static std::shared_ptr<P_Torqa> FromRow(const B_TorqaDetail& row, const DatabaseTables& tables);
    P_INSPECTOR_DECLARE()
};
ENGINE_FIELDS(P_Torqa, id, header, rank, hp, attack, armor, movementSpeed, weight, chargeRate, skills)
