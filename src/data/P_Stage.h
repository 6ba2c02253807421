#pragma once
// Prepared stages and their drop lists.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/B_Stage.h"
#include "data/B_TypeTables.h"
#include "data/N_Item.h"
#include "data/P_Inspector.h"
#include "data/P_Torqa.h"
#include "engine/core/Fields.h"

struct DatabaseTables;

/// The drop list of one stage: every drop row of its header, in table order.
struct P_StageDrop : P_Inspector {
    int id = 0;
    std::string stageID;
    int min = -1;
    int max = -1;
    std::vector<std::shared_ptr<const B_StageDropDetail>> details;

    /// `details`: the drop rows of this header, in table order.
    static std::shared_ptr<P_StageDrop> FromRow(const B_StageDropHeader& row,
                                                std::vector<std::shared_ptr<const B_StageDropDetail>> details);
    P_INSPECTOR_DECLARE()
};
ENGINE_FIELDS(P_StageDrop, id, stageID, min, max, details)

/// A stage with its rank, kind, enemies and drops resolved. The stage-selection screen writes
/// `syncedStageDrop` and `isSynced` on the shared record.
struct P_Stage : P_Inspector {
    std::string id;
    std::string name;
    std::shared_ptr<const B_Rank> rank;
    std::shared_ptr<const B_StageType> type;
    int totalWave = -1;
    int waveDelay = -1;
    int cost = -1;
    std::string unlockInfo;
    /// The shared Torqa of the enemy ids that have one, in order (no empty places).
    std::vector<std::shared_ptr<P_Torqa>> enemies;
    std::vector<std::string> unlockInfos;
    std::shared_ptr<const P_StageDrop> stageDrop;
    N_Items syncedStageDrop;
    bool isSynced = false;

    void SetEnemies(std::string_view enemyIds, const DatabaseTables& tables);

    /// Needs the prepared Torqa and drops of `tables` built already.
    static std::shared_ptr<P_Stage> FromRow(const B_Stage& row, const DatabaseTables& tables);
    P_INSPECTOR_DECLARE()
};
ENGINE_FIELDS(P_Stage, id, name, rank, type, totalWave, waveDelay, cost, unlockInfo, enemies, unlockInfos,
              stageDrop, syncedStageDrop, isSynced)
