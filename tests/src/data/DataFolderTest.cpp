/*
 * Points the engine at a temporary assets folder, fills it with data folders, and steps a database
 * load to its end while recording progress. The constructor sets the assets path, and app types
 * are registered once the engine has started. Tests write their files first and then call Load,
 * which starts reading the folder.
 */
#include "DataFolderTest.h"

#include "control/AppScenes.h"
#include "TestTables.h"
#include "engine/testing/TempFolder.h"

DataFolderTest::DataFolderTest(bool useShippedAssets) {
    if (useShippedAssets) return;
    tempAssets = std::make_unique<engine::testing::TempFolder>("assets");
    assetsDir = tempAssets->Path();
}

// Defined here, where TempFolder is a complete type, because the unique_ptr must be able to delete
// it.
DataFolderTest::~DataFolderTest() = default;

void DataFolderTest::OnEngineStarted() { AppScenes::RegisterTypes(GetEngine().GetTypes()); }

void DataFolderTest::WriteAsset(const std::string& relativePath, const std::string& text) {
    ASSERT_TRUE(tempAssets) << "this fixture uses the shipped assets";
    tempAssets->Write(relativePath, text);
}

void DataFolderTest::WriteFolder(const std::string& folder, const std::vector<std::pair<std::string, std::string>>& files,
                                 const std::string& moreIndexLines) {
    std::string index;
    for (const auto& [type, text] : files) {
        const std::string file = type + ".json";
        // A type "B_Items" gives the index line "B_Items.json|B_Items".
        index += file + "|" + type + "\n";
        WriteAsset(std::string(X_DatabaseManager::DATA_ROOT) + folder + file, text);
    }
    WriteAsset(std::string(X_DatabaseManager::DATA_ROOT) + folder + "dbs.txt", index + moreIndexLines);
}

engine::Ref<X_DatabaseManager> DataFolderTest::Db() { return testtables::Holder(); }

std::vector<int> DataFolderTest::Load(const std::string& folder) {
    // The values live on the heap so the listener can capture a plain pointer.
    auto values = std::make_shared<std::vector<int>>();
    std::vector<int>* sink = values.get();
    engine::Ref<X_DatabaseManager> db = Db();
    db->initProgress.Clear();
    db->initProgress.Add(engine::Action<int>::Unowned([sink](int percent) { sink->push_back(percent); }));
    db->Init(folder);
    for (int frame = 0; frame < 2000 && db->State() == X_DatabaseManager::LoadState::LOADING; ++frame) StepFixed(1);
    EXPECT_NE(db->State(), X_DatabaseManager::LoadState::LOADING) << "the load did not end";
    // Drops the listener before returning, because its plain pointer dies with `values`.
    db->initProgress.Clear();
    return *values;
}
