/*
 * Loads one folder of table files into `tables` as a chain of steps spread over frames. `Init`
 * settles the folder, `StartLoad` resets the state and starts the `Load` routine, and each fault
 * found on the way goes through `Fail`, which either starts over with the default folder or ends
 * in FAILED. `loadGeneration` ties these together: `StartLoad` raises it, and `Load` compares it
 * after its waits to learn whether a newer load has taken over. Readers of `tables` see the
 * earlier content until the last file has been handled.
 */
#include "data/X_DatabaseManager.h"

#include <optional>

#include "data/TableLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/LogEscape.h"
#include "engine/io/Resources.h"
#include "foundation/SLogger.h"
#include "foundation/SceneSingleton.h"

engine::Ref<X_DatabaseManager> X_DatabaseManager::Instance() { return FindSingleton<X_DatabaseManager>(); }

// Points at the holder's own member, so it lasts no longer than the holder. A later load assigns
// into the same object: the address stays while the content changes.
DatabaseTables* X_DatabaseManager::RunningTables() {
    const engine::Ref<X_DatabaseManager> db = Instance();
    return db ? &db->tables : nullptr;
}

// 1 of 3 gives 33, 2 of 3 gives 66 and 3 of 3 gives 100. A count of 0 gives 0 rather than a
// division by zero.
int X_DatabaseManager::Percent(int handled, int count) {
    if (count <= 0) return 0;
    return static_cast<int>(static_cast<float>(handled) / static_cast<float>(count) * 100.0f);
}

void X_DatabaseManager::Init(std::string folder) {
    if (folder.empty()) folder = DEFAULT_FOLDER;
    // Cleared here and not in `StartLoad`, because `Fail` sets it just before calling `StartLoad`
    // and the name must survive that second start.
    fellBackFrom.clear();
    StartLoad(std::move(folder));
}

void X_DatabaseManager::StartLoad(std::string folder) {
    engine::StopRoutine(loading);
    // Steps of an older load that still come to run find their number outdated and leave without
    // touching the fields reset below.
    ++loadGeneration;
    dbs.Clear();
    error.clear();
    state = LoadState::LOADING;
    DBPath = std::string(DATA_ROOT) + folder;
    if (!engine::IsSafeResourcePath(DBPath)) {
        Fail(folder, "the data folder \"" + folder + "\" is not a plain folder name");
        return;
    }
    loading = StartRoutine(Load(folder, loadGeneration), "load");
    // A null handle with the state still LOADING is taken as a load that never began; without this
    // the state would stay LOADING and no event would follow.
    if (loading.IsNull() && state == LoadState::LOADING)
        Fail(folder, "the table holder is not active, so it cannot load");
}

void X_DatabaseManager::Fail(const std::string& folder, std::string message) {
    // The fall-back happens at most once per `Init`, since the default folder fails this test. An
    // inactive object is not retried either, as it could not host the second routine.
    if (folder != DEFAULT_FOLDER && GetGameObject().ActiveInHierarchy()) {
        // A language that does not ship whole still lets the game start, in English; the stored
        // choice of language is left alone.
        engine::LogWarning("the tables of " + folder + " cannot be loaded (" + message + "); loading " +
                           DEFAULT_FOLDER + " instead");
        fellBackFrom = folder;
        StartLoad(DEFAULT_FOLDER);
        return;
    }
    state = LoadState::FAILED;
    error = "table load failed: " + message;
    engine::LogError(error);
    // Raised last, so that a handler already finds the state and `error` set.
    initFailed.Invoke(error);
}

engine::Routine X_DatabaseManager::Load(std::string folder, std::uint64_t generation) {
    const std::string folderPath = std::string(DATA_ROOT) + folder;
    const std::string indexPath = folderPath + INDEX_FILE;
    server::SLogger::D(indexPath);
    const engine::ResourceRequest indexRequest = engine::Engine::Current()->GetResources().LoadTextAsync(indexPath);
    co_await indexRequest.Operation();
    // Checked before `dbs` is written, which by now may belong to a newer load.
    if (generation != loadGeneration) co_return;
    if (!indexRequest.Succeeded()) {
        Fail(folder, indexPath + " cannot be read: " + indexRequest.Error());
        co_return;
    }
    dbs = TableIndex::Parse(indexRequest.Text());
    server::SLogger::D("dbs len : " + std::to_string(dbs.Count()));
    if (dbs.Empty()) {
        Fail(folder, indexPath + " names no tables");
        co_return;
    }

    // Tables go into a fresh set that replaces the loaded one only when every file has loaded.
    auto fresh = std::make_shared<DatabaseTables>();
    const int count = static_cast<int>(dbs.Count());
    int handled = 0;
    for (std::size_t i = 0; i < dbs.Entries().size(); ++i) {
        const TableIndex::Entry entry = dbs.Entries()[i];
        std::string why;
        if (!TableLoader::CheckEntry(entry, why)) {
            Fail(folder, indexPath + ": " + why);
            co_return;
        }
        const std::string path = folderPath + entry.fileName;
        server::SLogger::D(path);
        const engine::ResourceRequest request = engine::Engine::Current()->GetResources().LoadTextAsync(path);
        co_await request.Operation();
        if (generation != loadGeneration) co_return;
        if (!request.Succeeded()) {
            Fail(folder, path + " (" + entry.typeName + ") cannot be read: " + request.Error());
            co_return;
        }
        const TableLoader::Outcome outcome = TableLoader::ParseTable(entry.typeName, request.Text(), *fresh, why);
        if (outcome == TableLoader::Outcome::FAILED) {
            Fail(folder, path + " (" + entry.typeName + "): " + why);
            co_return;
        }
        // An unknown type is skipped with a warning but still counted as handled, so the count can
        // reach the total and finish the load.
        if (outcome == TableLoader::Outcome::UNKNOWN_TYPE)
            server::SLogger::W("no table type " + engine::EscapeForLog(entry.typeName) + "; " + engine::EscapeForLog(path) +
                               " is not used");
        ++handled;
        if (handled == count) {
            // A cut or short index loads without fault but would leave the game without items,
            // tops or stages.
            if (const std::string missing = TableLoader::MissingTypes(dbs); !missing.empty()) {
                Fail(folder, indexPath + " lacks tables the game needs: " + missing);
                co_return;
            }
            // Links between tables are resolved after the last file, whatever the index order.
            fresh->BuildPreparedArrays();
            tables = std::move(*fresh);
            state = LoadState::LOADED;
        }
        // On the last table the state is already LOADED here, so a listener that gets 100 can read
        // `tables` at once.
        initProgress.Invoke(Percent(handled, count));
        co_await engine::WaitForFixedUpdate();
        if (generation != loadGeneration) co_return;
    }
    co_await engine::WaitForFixedUpdate();
}
