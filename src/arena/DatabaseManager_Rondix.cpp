/*
 * Reads the index of a data folder, then the table files it names, and parses each into the member
 * that matches its type name. Init drives this one file per physics step; ReadTable picks the
 * member, ParseInto replaces it only after a full parse, and Fail notes errors without stopping
 * the remaining files. The prepared tops are built from three tables, so the index has to name the
 * family and rank tables before the detail table. The two lookups hand out copies, so callers
 * cannot change the shared rows through them.
 */
#include "arena/DatabaseManager_Rondix.h"

#include <cstdio>
#include <optional>

#include "data/RecordCopy.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/io/JsonRecord.h"
#include "engine/io/Resources.h"

namespace arena {

namespace {

// 4 x 1,048,576 = 4,194,304 bytes, the limit handed to each table parse.
constexpr std::size_t MAX_TABLE_BYTES = std::size_t{4} << 20;

/// "/Rondix/DB/" as the resource path "Rondix/DB/".
std::string ResourceFolder(std::string_view folder) {
    while (!folder.empty() && folder.front() == '/') folder.remove_prefix(1);
    std::string out(folder);
    if (!out.empty() && out.back() != '/') out += '/';
    return out;
}

// Parses into a fresh table, so a failure leaves the member as it was. Null rows are dropped,
// which lets the code after it dereference rows without a check.
template <class Table>
bool ParseInto(Table& member, std::string_view text, std::string& error) {
    Table fresh;
    if (const engine::JsonResult read = engine::FromJson(fresh, text, MAX_TABLE_BYTES); !read) {
        error = read.error;
        return false;
    }
    std::erase(fresh.c, nullptr);
    member = std::move(fresh);
    return true;
}

bool StageRowUsable(const B_Stage_Rondix& row) { return row.sz > 0 && row.m > 0.0f && row.xn > 0; }

} // namespace

std::vector<std::string> DatabaseManager_Rondix::BuildTorqaIds(int last) {
    std::vector<std::string> ids;
    for (int n = 1; n <= last; ++n) {
        // The second of each three numbers is left out: 1, 3, 4, 6, 7 and so on. For last = 51
        // that gives 34 ids.
        if (n % 3 == 2) continue;
        char id[16];
        std::snprintf(id, sizeof id, "GD%03d", n);
        ids.emplace_back(id);
    }
    return ids;
}

bool DatabaseManager_Rondix::ReadTable(std::string_view typeName, std::string_view text, const std::string& fileName,
                                       std::string& error) {
    if (typeName == "B_UIs_Rondix") return ParseInto(uis, text, error);
    if (typeName == "B_Stages_Rondix") {
        // Filtered as a local table first, so the member never holds the unusable rows, not even
        // for a moment.
        B_Stages_Rondix fresh;
        if (!ParseInto(fresh, text, error)) return false;
        std::erase_if(fresh.c, [&](const std::shared_ptr<B_Stage_Rondix>& row) {
            if (StageRowUsable(*row)) return false;
            engine::LogWarning("arena tables: " + fileName + " level " + std::to_string(row->s) +
                               " has no bot size, multiplier or experience need; the row is skipped");
            return true;
        });
        stages = std::move(fresh);
        return true;
    }
    if (typeName == "B_Ranks_Rondix") return ParseInto(ranks, text, error);
    if (typeName == "B_TorqaHeaders_Rondix") return ParseInto(torqaHeaders, text, error);
    if (typeName == "B_TorqaDetails_Rondix") {
        if (!ParseInto(torqaDetails, text, error)) return false;
        RebuildPTorqas();
        return true;
    }
    if (typeName == "B_TorqaEvos_Rondix") return ParseInto(torqaEvos, text, error);
    if (typeName == "B_Achievements_Rondix") return ParseInto(achievements, text, error);
    if (typeName == "B_DailyQuests") return ParseInto(dailyQuests, text, error);
    if (typeName == "B_DailyLogins") return ParseInto(dailyLogins, text, error);
    if (typeName == "B_Players") return ParseInto(players, text, error);
    return true;
}

void DatabaseManager_Rondix::RebuildPTorqas() {
    pTorqas.clear();
    // Build gets the family and rank tables as they are now. When either is replaced later, this
    // must run again for the tops to follow.
    for (const auto& row : torqaDetails.c) pTorqas.push_back(P_Torqa_Rondix::Build(*row, torqaHeaders, ranks));
}

void DatabaseManager_Rondix::Fail(std::string error) {
    engine::LogError("arena tables: " + error);
    // The first error is kept for initError; later ones reach only the log.
    if (!initFailed) initError = std::move(error);
    initFailed = true;
}

engine::Routine DatabaseManager_Rondix::Init(std::string filePath) {
    // The routine outlives the call that started it, so it holds its own reference and takes the
    // path by value.
    const engine::Ref<DatabaseManager_Rondix> self(this);
    engine::Engine* engine = engine::Engine::Current();
    if (!engine) co_return;
    self->initDone = false;
    self->initFailed = false;
    self->initError.clear();
    self->loadedFiles = 0;

    self->torqaId = BuildTorqaIds(self->lastTorqaId);
    co_await engine::WaitForFixedUpdate();

    self->dbs.Clear();
    std::string folder = ResourceFolder(filePath.empty() ? DEFAULT_FOLDER : filePath);
    const std::string fallback = ResourceFolder(DEFAULT_FOLDER);
    // Checking for the index first makes a language without tables a log line instead of a failed
    // load.
    if (folder != fallback && !engine->GetResources().Exists(folder + INDEX_FILE)) {
        // Only some languages ship their own tables; the others read the default folder.
        engine::LogInfo("arena tables: no " + folder + INDEX_FILE + "; reading " + fallback);
        folder = fallback;
    }
    self->DBPath = folder;
    const std::optional<std::string> index = engine->GetResources().LoadText(folder + INDEX_FILE);
    co_await engine::WaitForFixedUpdate();
    if (!index) {
        self->Fail("the index " + folder + INDEX_FILE + " cannot be read");
        // Set on failure too, so code that waits for initDone must also look at initFailed.
        self->initDone = true;
        co_return;
    }
    self->dbs = TableIndex::Parse(*index);

    // A local list keeps the loop independent of dbs while the routine is suspended between files.
    const std::vector<TableIndex::Entry> entries = self->dbs.Entries();
    for (const TableIndex::Entry& entry : entries) {
        if (entry.fileName.empty()) continue;
        const std::string path = folder + entry.fileName;
        if (const std::optional<std::string> text = engine->GetResources().LoadText(path)) {
            std::string error;
            if (!self->ReadTable(entry.typeName, *text, path, error)) self->Fail(path + ": " + error);
        } else {
            self->Fail("the table file " + path + " cannot be read");
        }
        // Counted whether or not the file could be read; entries without a file name are not
        // counted.
        ++self->loadedFiles;
        co_await engine::WaitForFixedUpdate();
    }
    self->initDone = true;
}

std::shared_ptr<P_Torqa_Rondix> DatabaseManager_Rondix::GetPTorqaByID(const std::string& id) const {
    // Searches in row order, so the first of several tops with the same id is the one copied.
    for (const auto& torqa : pTorqas)
        if (torqa && torqa->id == id) return DeepCopy(*torqa);
    return nullptr;
}

std::shared_ptr<B_TorqaEvo_Rondix> DatabaseManager_Rondix::GetBTorqaEvoByKiloID(const std::string& id) const {
    for (const auto& evo : torqaEvos.c)
        if (evo && evo->kid == id) return DeepCopy(*evo);
    return nullptr;
}

} // namespace arena
