#include "data/DatabaseTables.h"

#include "data/RecordCopy.h"
#include "foundation/SLogger.h"

namespace {

template <class P>
auto FindPrepared(const std::vector<std::shared_ptr<P>>& records, std::string_view id) {
    for (const auto& record : records)
        if (record && record->id == id) return record;
    return std::shared_ptr<P>();
}

template <class P, class Rows, class Make>
void Build(std::vector<std::shared_ptr<P>>& out, const Rows& rows, Make make, const char* name) {
    out.clear();
    out.reserve(rows.c.size());
    for (const auto& row : rows.c)
        if (row) out.push_back(make(*row));
    server::SLogger::W(std::string(name) + " LOADED : " + std::to_string(out.size()));
}

} // namespace

void DatabaseTables::BuildPreparedArrays() {
    Build(pVfxs, vfxs, [this](const B_Vfx& row) { return P_Vfx::FromRow(row, *this); }, "pVfxs");
    Build(pItems, items, [this](const B_Item& row) { return P_Item::FromRow(row, *this); }, "pItems");
    Build(pSkillDetails, skillDetails, [this](const B_SkillDetail& row) { return P_SkillDetail::FromRow(row, *this); },
          "pSkillDetails");
    Build(pSkills, skillHeaders, [this](const B_SkillHeader& row) { return P_Skill::FromRow(row, *this); }, "pSkills");
    Build(pTorqas, torqaDetails, [this](const B_TorqaDetail& row) { return P_Torqa::FromRow(row, *this); }, "pTorqas");
    Build(pStageDrops, stageDropHeaders,
          [this](const B_StageDropHeader& row) { return P_StageDrop::FromRow(row, *this); }, "pStageDrops");
    Build(pStages, stages, [this](const B_Stage& row) { return P_Stage::FromRow(row, *this); }, "pStages");
}

std::shared_ptr<const P_Item> DatabaseTables::GetPItemByID(std::string_view id) const {
    return FindPrepared(pItems, id);
}

std::shared_ptr<P_Torqa> DatabaseTables::GetPTorqaByIDRef(std::string_view id) const {
    return FindPrepared(pTorqas, id);
}

std::shared_ptr<P_Torqa> DatabaseTables::GetPTorqaByID(std::string_view id) const {
    const auto shared = FindPrepared(pTorqas, id);
    return shared ? DeepCopy(*shared) : nullptr;
}

std::shared_ptr<P_Skill> DatabaseTables::GetPSkillByID(std::string_view id) const {
    const auto shared = FindPrepared(pSkills, id);
    return shared ? DeepCopy(*shared) : nullptr;
}

std::shared_ptr<P_Stage> DatabaseTables::GetPStageByID(std::string_view id) const {
    return FindPrepared(pStages, id);
}

std::shared_ptr<const P_StageDrop> DatabaseTables::GetPStageDropByStageID(std::string_view stageId) const {
    for (const auto& drop : pStageDrops)
        if (drop && drop->stageID == stageId) return drop;
    return nullptr;
}

std::shared_ptr<const P_Vfx> DatabaseTables::GetPVfxByID(std::string_view id) const {
    return FindPrepared(pVfxs, id);
}
