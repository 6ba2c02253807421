/*
 * Turns stage and drop rows into linked records. A drop list joins its header row with the drop
 * rows gathered for it. A stage then finds that list, its enemies and its rank and kind rows
 * through the tables.
 */
#include "data/P_Stage.h"

#include "data/DatabaseTables.h"
#include "data/TextParsing.h"
#include "engine/io/JsonRecord.h"

std::shared_ptr<P_StageDrop> P_StageDrop::FromRow(const B_StageDropHeader& row,
                                                  std::vector<std::shared_ptr<const B_StageDropDetail>> details) {
    auto drop = std::make_shared<P_StageDrop>();
    drop->id = row.id;
    drop->stageID = row.sid;
    drop->min = row.min;
    drop->max = row.max;
    drop->details = std::move(details);
    return drop;
}

// Ids without a Torqa are skipped, so places in `enemies` need not match places in the text: with
// B unknown, "A;B;C" gives A at 0 and C at 1.
void P_Stage::SetEnemies(std::string_view enemyIds, const DatabaseTables& tables) {
    std::vector<std::shared_ptr<P_Torqa>> list;
    for (std::string_view part : SplitKeepEmpty(enemyIds, ';'))
        if (auto torqa = tables.GetPTorqaByIDRef(part)) list.push_back(std::move(torqa));
    // Replaces the whole list, so a second call does not add to the first.
    enemies = std::move(list);
}

std::shared_ptr<P_Stage> P_Stage::FromRow(const B_Stage& row, const DatabaseTables& tables) {
    auto stage = std::make_shared<P_Stage>();
    stage->id = row.id;
    stage->name = row.n;
    stage->rank = tables.ranks.GetByID(row.rk);
    stage->type = tables.stageTypes.GetByID(row.t);
    stage->totalWave = row.w;
    stage->waveDelay = row.de;
    stage->cost = row.ct;
    stage->unlockInfo = row.u;
    stage->SetEnemies(row.eids, tables);
    for (std::string_view part : SplitKeepEmpty(row.u, ';')) stage->unlockInfos.emplace_back(part);
    stage->stageDrop = tables.GetPStageDropByStageID(row.id);
    return stage;
}

P_INSPECTOR_DEFINE(P_StageDrop)
P_INSPECTOR_DEFINE(P_Stage)
