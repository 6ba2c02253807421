/*
 * Answers label, stage and conversion queries from the X_DatabaseManager instance, which is
 * fetched anew on each query, so no table pointer is kept between calls. Init stands apart from
 * the lookups and hands control back through its callback.
 */
#include "data/DataManager.h"

#include "data/DatabaseTables.h"
#include "data/TextParsing.h"
#include "data/X_DatabaseManager.h"
#include "engine/core/Engine.h"

namespace {
X_DatabaseManager* Tables() { return X_DatabaseManager::Instance().Get(); }
} // namespace

void DataManager::Init(engine::Action<> onFinish) {
    if (!onFinish) return;
    StartRoutine(FinishInit(onFinish), "init");
}

// The callback is taken by value so that the coroutine holds its own copy after Init has returned.
engine::Routine DataManager::FinishInit(engine::Action<> onFinish) {
    co_await engine::WaitForNextFrame();
    onFinish();
}

std::string DataManager::GetLabel(std::string_view labelKey) const {
    X_DatabaseManager* db = Tables();
    if (!db) return std::string(labelKey);
    return db->tables.uis.GetContentByName(labelKey);
}

std::string DataManager::GetLabelByNumber(int num) const {
    // Refuses negatives before the cast below, which would turn them into huge indexes.
    if (num <= 0) return "";
    X_DatabaseManager* db = Tables();
    if (!db) return "";
    const auto& rows = db->tables.uis.c;
    if (static_cast<std::size_t>(num) >= rows.size()) return "";
    const auto& row = rows[static_cast<std::size_t>(num)];
    return row ? row->co : "";
}

std::shared_ptr<P_Stage> DataManager::GetStageById(std::string_view id) const {
    X_DatabaseManager* db = Tables();
    return db ? db->GetPStageByID(id) : nullptr;
}

std::vector<std::shared_ptr<B_TorqaEvo>> DataManager::GetAllEvos() const {
    X_DatabaseManager* db = Tables();
    return db ? db->tables.torqaEvos.c : std::vector<std::shared_ptr<B_TorqaEvo>>{};
}

std::string DataManager::GetConvertResult(std::string_view id) const {
    X_DatabaseManager* db = Tables();
    if (!db) return "";
    // The chain runs from item to effect row, from the effect's f to the conversion, and from its
    // tid to the first piece: "A,B" yields "A".
    const auto effect = db->tables.itemEffects.GetByItemID(id);
    if (!effect) return "";
    const auto convert = db->tables.converts.GetByID(effect->f);
    if (!convert) return "";
    return std::string(SplitKeepEmpty(convert->tid, ',').front());
}
