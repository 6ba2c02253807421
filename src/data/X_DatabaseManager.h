#pragma once
#include <iterator>
#include <memory>
#include <string>
#include <string_view>

#include "data/DatabaseTables.h"
#include "data/TableIndex.h"
#include "engine/core/Action.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

/// Holds every static table of the chosen language folder for the whole run, on the child
/// "DatabaseManager" of the game-server client's object, which makes it. Data, services and
/// answer decoding reach it through `Instance`, which finds it and never makes one. `Init` loads
/// the folder's index and every table it names, one table a physics step, and reports progress
/// in whole percent; 100 means everything loaded and the prepared arrays built. A language folder
/// that cannot be read whole (no index, a missing, refused or broken file, an index that lacks a
/// table type the game needs) is reported as a warning and the English folder "/DB/" is loaded in
/// its place, so start-up goes on; when "/DB/" itself cannot be read the load ends in the failure
/// state with a message, and the tables stay as they were.
class X_DatabaseManager : public engine::Component {
public:
    enum class LoadState { EMPTY, LOADING, LOADED, FAILED };

    /// The resource folder that holds the language folders.
    static constexpr const char* DATA_ROOT = "Vexmar";
    static constexpr const char* DEFAULT_FOLDER = "/DB/";
    /// The language folders by stored language index 0 to 10.
    static constexpr const char* LANGUAGE_FOLDERS[] = {
        "/DB/",    "/DB_id/", "/DB_jp/", "/DB_kr/",    "/DB_zh_yue/", "/DB_th/",
        "/DB_zh_cmn_hans/", "/DB_ph/", "/DB_vn/", "/DB_pt_br/", "/DB_hi/",
    };
    /// The text engine's language of each language folder, by the same index (the face that
    /// Han characters take, line breaking).
    static constexpr const char* LANGUAGE_TEXT_LOCALES[] = {
        "en", "id", "ja", "ko", "zh-HK", "th", "zh-Hans", "fil", "vi", "pt-BR", "hi",
    };
    static_assert(std::size(LANGUAGE_TEXT_LOCALES) == std::size(LANGUAGE_FOLDERS));
    static constexpr const char* INDEX_FILE = "dbs.txt";

    /// The index of the current load: table type to file, in load order.
    TableIndex dbs;
    /// Folder of the current load ("Vexmar/DB/"); "" before the first. After a fall-back to
    /// English it names the English folder.
    std::string DBPath;
    /// The loaded tables and prepared arrays; replaced as a whole when a load succeeds.
    DatabaseTables tables;

    /// The running engine's holder, found and never made; null before the game-server client
    /// made it (or without a running engine).
    static engine::Ref<X_DatabaseManager> Instance();
    /// The tables of `Instance`, or null when there is no holder.
    static DatabaseTables* RunningTables();

    /// Progress in whole percent after each table; 100 only once everything is loaded.
    engine::Event<int> initProgress;
    /// Raised once when a load ends in the failure state, with the reason (not when a language
    /// folder falls back to English).
    engine::Event<std::string> initFailed;

    /// Starts loading `folder` (one of LANGUAGE_FOLDERS; "" means "/DB/") as deferred steps
    /// hosted here, and returns at once. A load already running is stopped first.
    void Init(std::string folder);

    LoadState State() const { return state; }
    bool IsLoaded() const { return state == LoadState::LOADED; }
    bool IsFailed() const { return state == LoadState::FAILED; }
    /// Why the last load failed; "" otherwise.
    const std::string& Error() const { return error; }
    /// The language folder asked for when the English one was loaded in its place; "" otherwise.
    const std::string& FellBackFrom() const { return fellBackFrom; }

    // Lookups on the loaded tables (see `DatabaseTables`).
    std::shared_ptr<const P_Item> GetPItemByID(std::string_view id) const { return tables.GetPItemByID(id); }
    std::shared_ptr<P_Torqa> GetPTorqaByIDRef(std::string_view id) const { return tables.GetPTorqaByIDRef(id); }
    std::shared_ptr<P_Torqa> GetPTorqaByID(std::string_view id) const { return tables.GetPTorqaByID(id); }
    std::shared_ptr<P_Skill> GetPSkillByID(std::string_view id) const { return tables.GetPSkillByID(id); }
    std::shared_ptr<P_Stage> GetPStageByID(std::string_view id) const { return tables.GetPStageByID(id); }
    std::shared_ptr<const P_StageDrop> GetPStageDropByStageID(std::string_view stageId) const {
        return tables.GetPStageDropByStageID(stageId);
    }
    std::shared_ptr<const P_Vfx> GetPVfxByID(std::string_view id) const { return tables.GetPVfxByID(id); }

    /// Whole percent of `handled` out of `count`, in single precision and cut towards zero.
    static int Percent(int handled, int count);

private:
    engine::Routine Load(std::string folder, std::uint64_t generation);
    /// Ends the load of `folder`: a language folder falls back to "/DB/", the English one fails.
    void Fail(const std::string& folder, std::string message);
    void StartLoad(std::string folder);

    LoadState state = LoadState::EMPTY;
    std::string error;
    std::string fellBackFrom;
    std::uint64_t loadGeneration = 0;   // a newer Init makes an older load's steps stale
    engine::RoutineHandle loading;
};
