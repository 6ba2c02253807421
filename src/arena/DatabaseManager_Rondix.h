#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "arena/B_Player.h"
#include "arena/B_Reward_Rondix.h"
#include "arena/B_Stage_Rondix.h"
#include "arena/B_Torqa_Rondix.h"
#include "arena/B_UI_Rondix.h"
#include "arena/P_Torqa_Rondix.h"
#include "data/TableIndex.h"
#include "engine/core/Routine.h"
#include "foundation/SceneSingleton.h"

namespace arena {

/// The arena's static tables, loaded once while the arena starts from a data folder under
/// "Rondix/" (its index "dbs.txt" and one JSON file per table) and kept while it runs. Every other
/// arena part reads the tables here.
class DatabaseManager_Rondix : public SceneSingleton<DatabaseManager_Rondix> {
public:
    static constexpr const char* DEFAULT_FOLDER = "/Rondix/DB/";
    static constexpr const char* INDEX_FILE = "dbs.txt";

    /// Table type name to file name, in the order the index first names each type.
    TableIndex dbs;
    /// The data folder in use as a resource path ("Rondix/DB/"); "" until a load starts.
    std::string DBPath;
    B_Stages_Rondix stages;
    B_TorqaHeaders_Rondix torqaHeaders;
    B_TorqaDetails_Rondix torqaDetails;
    B_TorqaEvos_Rondix torqaEvos;
    B_Ranks_Rondix ranks;
    B_UIs_Rondix uis;
    B_Achievements_Rondix achievements;
    B_DailyQuests dailyQuests;
    B_DailyLogins dailyLogins;
    B_Players players;
    /// One prepared top per row of `torqaDetails`, in row order.
    std::vector<std::shared_ptr<P_Torqa_Rondix>> pTorqas;
    /// The ids bots are drawn from: the Kilo and Giga forms "GD001", "GD003", "GD004" ... "GD051".
    std::vector<std::string> torqaId;
    int lastTorqaId = 51;

    /// Table files read so far in the current load.
    int loadedFiles = 0;
    /// The last load has ended.
    bool initDone = false;
    /// The last load could not read its index or a table (that table stays empty); `initError`
    /// says which and why.
    bool initFailed = false;
    std::string initError;

    /// Loads the tables of `filePath` ("/Rondix/DB_id/", "" for "/Rondix/DB/"), one physics step
    /// between files; await it. A language folder without an index falls back to "/Rondix/DB/".
    engine::Routine Init(std::string filePath);

    /// A private copy of the prepared top `id` (its family and rank copied too); null when none.
    std::shared_ptr<P_Torqa_Rondix> GetPTorqaByID(const std::string& id) const;
    /// A private copy of the first evolution row whose Kilo form is `id`; null when none.
    std::shared_ptr<B_TorqaEvo_Rondix> GetBTorqaEvoByKiloID(const std::string& id) const;

    /// "GD" + three digits for 1 to `last`, leaving out the middle form of each family of three.
    static std::vector<std::string> BuildTorqaIds(int last);
    /// Parses `text` as the table `typeName` and puts it in place of its member; tables of other
    /// names are dropped (true). False with `error` set, and the member unchanged, when the text
    /// is not that table. Level rows without a bot size, multiplier or experience need are
    /// skipped with a warning naming `fileName`.
    bool ReadTable(std::string_view typeName, std::string_view text, const std::string& fileName, std::string& error);
    /// Rebuilds `pTorqas` from the detail rows and the family and rank tables loaded so far.
    void RebuildPTorqas();

private:
    void Fail(std::string error);
};
ENGINE_FIELDS(DatabaseManager_Rondix, DBPath, lastTorqaId)

} // namespace arena
