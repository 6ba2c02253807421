/*
 * Turns loaded table rows into prepared records and answers id lookups over them.
 * BuildPreparedArrays runs once the rows are in place: for each kind it converts the rows, then
 * maps ids to positions in the new array. Lookups go through Find, so before that build they yield
 * null. Items, effects, stages and drops come back as the shared record, while torqas are offered
 * both shared and copied, and skills only as copies.
 */
#include "data/DatabaseTables.h"

#include <unordered_map>

#include "data/RecordCopy.h"
#include "foundation/SLogger.h"

namespace {

// Null rows are skipped, so a record's position in `out` can differ from its row's position;
// indexes must therefore be built from `out`, not from the rows.
template <class P, class Rows, class Make>
void Build(std::vector<std::shared_ptr<P>>& out, const Rows& rows, Make make, const char* name) {
    out.clear();
    out.reserve(rows.c.size());
    for (const auto& row : rows.c)
        if (row) out.push_back(make(*row));
    server::SLogger::W(std::string(name) + " LOADED : " + std::to_string(out.size()));
}

/// Rows grouped by a key, each group in row order.
template <class Row, class Key>
std::unordered_map<Key, std::vector<std::shared_ptr<const Row>>> GroupBy(const std::vector<std::shared_ptr<Row>>& rows,
                                                                         Key (*key)(const Row&)) {
    // The groups hold the same records as `rows` through shared ownership, not copies of them.
    std::unordered_map<Key, std::vector<std::shared_ptr<const Row>>> groups;
    for (const auto& row : rows)
        if (row) groups[key(*row)].push_back(row);
    return groups;
}

// Returns a copy of the group, or an empty one for an unknown key, so a header without details
// still gets a valid list.
template <class Group, class Key>
typename Group::mapped_type Take(const Group& groups, const Key& key) {
    const auto it = groups.find(key);
    return it == groups.end() ? typename Group::mapped_type{} : it->second;
}

} // namespace

template <class P>
DatabaseTables::FirstIndex DatabaseTables::IndexOf(const std::vector<std::shared_ptr<P>>& records) {
    FirstIndex index;
    index.reserve(records.size());
    // try_emplace keeps the first position of a duplicate id: ids A, B, A give A=0 and B=1, and
    // the third record can't be reached by id.
    for (std::size_t i = 0; i < records.size(); ++i) index.try_emplace(records[i]->id, i);
    return index;
}

template <class P>
std::shared_ptr<P> DatabaseTables::Find(const std::vector<std::shared_ptr<P>>& records, const FirstIndex& index,
                                        std::string_view id) {
    const auto it = index.find(id);
    // An index can outlive its array's contents during a rebuild, so a position past the end
    // counts as not found.
    if (it == index.end() || it->second >= records.size()) return nullptr;
    return records[it->second];
}

void DatabaseTables::BuildPreparedArrays() {
    // Each array is built after the arrays it looks into, and indexed before the next one needs it.
    Build(pVfxs, vfxs, [this](const B_Vfx& row) { return P_Vfx::FromRow(row, *this); }, "pVfxs");
    vfxIndex = IndexOf(pVfxs);
    Build(pItems, items, [this](const B_Item& row) { return P_Item::FromRow(row, *this); }, "pItems");
    itemIndex = IndexOf(pItems);
    Build(pSkillDetails, skillDetails, [this](const B_SkillDetail& row) { return P_SkillDetail::FromRow(row, *this); },
          "pSkillDetails");
    // Emptied early so that lookups made before the new indexes exist find nothing instead of old
    // positions.
    skillIndex.clear();
    torqaIndex.clear();
    const auto detailsBySkill =
        GroupBy<const P_SkillDetail, std::string>(pSkillDetails, [](const P_SkillDetail& d) { return d.headerId; });
    Build(pSkills, skillHeaders,
          [&detailsBySkill](const B_SkillHeader& row) { return P_Skill::FromRow(row, Take(detailsBySkill, row.id)); },
          "pSkills");
    skillIndex = IndexOf(pSkills);
    Build(pTorqas, torqaDetails, [this](const B_TorqaDetail& row) { return P_Torqa::FromRow(row, *this); }, "pTorqas");
    torqaIndex = IndexOf(pTorqas);
    const auto dropsByHeader =
        GroupBy<B_StageDropDetail, int>(stageDropDetails.c, [](const B_StageDropDetail& d) { return d.hid; });
    Build(pStageDrops, stageDropHeaders,
          [&dropsByHeader](const B_StageDropHeader& row) { return P_StageDrop::FromRow(row, Take(dropsByHeader, row.id)); },
          "pStageDrops");
    stageDropIndex.clear();
    // Keyed by stage id rather than the record's own id, so IndexOf doesn't fit; the first drop of
    // a stage wins.
    for (std::size_t i = 0; i < pStageDrops.size(); ++i) stageDropIndex.try_emplace(pStageDrops[i]->stageID, i);
    Build(pStages, stages, [this](const B_Stage& row) { return P_Stage::FromRow(row, *this); }, "pStages");
    stageIndex = IndexOf(pStages);
}

std::shared_ptr<const P_Item> DatabaseTables::GetPItemByID(std::string_view id) const {
    return Find(pItems, itemIndex, id);
}

// The caller gets the table's own record, so a change to it shows up in later lookups.
std::shared_ptr<P_Torqa> DatabaseTables::GetPTorqaByIDRef(std::string_view id) const {
    return Find(pTorqas, torqaIndex, id);
}

std::shared_ptr<P_Torqa> DatabaseTables::GetPTorqaByID(std::string_view id) const {
    const auto shared = GetPTorqaByIDRef(id);
    // The deep copy lets a caller alter its torqa without touching the table.
    return shared ? DeepCopy(*shared) : nullptr;
}

std::shared_ptr<P_Skill> DatabaseTables::GetPSkillByID(std::string_view id) const {
    const auto shared = Find(pSkills, skillIndex, id);
    return shared ? DeepCopy(*shared) : nullptr;
}

std::shared_ptr<P_Stage> DatabaseTables::GetPStageByID(std::string_view id) const {
    return Find(pStages, stageIndex, id);
}

std::shared_ptr<const P_StageDrop> DatabaseTables::GetPStageDropByStageID(std::string_view stageId) const {
    return Find(pStageDrops, stageDropIndex, stageId);
}

std::shared_ptr<const P_Vfx> DatabaseTables::GetPVfxByID(std::string_view id) const {
    return Find(pVfxs, vfxIndex, id);
}
