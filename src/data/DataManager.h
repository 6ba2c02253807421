#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/B_Torqa.h"
#include "data/P_Stage.h"
#include "engine/core/Action.h"
#include "engine/core/Routine.h"
#include "foundation/SceneSingleton.h"

/// Label lookup and a few table queries for the whole game, over the tables that
/// `X_DatabaseManager::Instance` holds. Lookups made before the tables are loaded (or before
/// their holder exists) answer as over empty tables.
class DataManager : public SceneSingleton<DataManager> {
public:
    /// Calls `onFinish` from a deferred step in the next frame, never from within `Init`; the
    /// start-up goes on from there. Without a callback it does nothing.
    void Init(engine::Action<> onFinish);

    /// The label's text (line breaks in place); the key itself when it has no row.
    std::string GetLabel(std::string_view labelKey) const;
    /// The content of label row `num` (0-based) exactly as stored; "" for 0 or less, past the
    /// last row, a missing row or empty content. Server error numbers select rows this way.
    std::string GetLabelByNumber(int num) const;
    /// The shared stage record; null when none.
    std::shared_ptr<P_Stage> GetStageById(std::string_view id) const;
    /// The rows of the evolution table.
    std::vector<std::shared_ptr<B_TorqaEvo>> GetAllEvos() const;
    /// The item that converting item `id` yields: the first result of the conversion that its
    /// item effect names; "" when there is no item effect, no such conversion or no result.
    std::string GetConvertResult(std::string_view id) const;

private:
    engine::Routine FinishInit(engine::Action<> onFinish);
};
