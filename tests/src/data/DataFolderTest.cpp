#include "DataFolderTest.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "control/AppScenes.h"
#include "TestTables.h"

DataFolderTest::DataFolderTest(bool useShippedAssets) {
    if (useShippedAssets) return;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    tempAssets = (std::filesystem::temp_directory_path() / "vexmar-tests" /
                  (std::string(info->test_suite_name()) + "." + info->name() + "." + std::to_string(::getpid()) +
                   ".assets"))
                     .string();
    std::error_code ec;
    std::filesystem::remove_all(tempAssets, ec);
    std::filesystem::create_directories(tempAssets, ec);
    assetsDir = tempAssets;
}

DataFolderTest::~DataFolderTest() {
    // Kept when the test failed, like the data folder, to look at.
    if (tempAssets.empty() || HasFailure()) return;
    std::error_code ec;
    std::filesystem::remove_all(tempAssets, ec);
}

void DataFolderTest::OnEngineStarted() { AppScenes::RegisterTypes(GetEngine().GetTypes()); }

void DataFolderTest::WriteAsset(const std::string& relativePath, const std::string& text) {
    ASSERT_FALSE(tempAssets.empty()) << "this fixture uses the shipped assets";
    const std::filesystem::path path = std::filesystem::path(tempAssets) / relativePath;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

void DataFolderTest::WriteFolder(const std::string& folder,
                                 const std::vector<std::pair<std::string, std::string>>& files) {
    std::string index;
    for (const auto& [type, text] : files) {
        const std::string file = type + ".json";
        index += file + "|" + type + "\n";
        WriteAsset(std::string(X_DatabaseManager::DATA_ROOT) + folder + file, text);
    }
    WriteAsset(std::string(X_DatabaseManager::DATA_ROOT) + folder + "dbs.txt", index);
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
    db->initProgress.Clear();
    return *values;
}
