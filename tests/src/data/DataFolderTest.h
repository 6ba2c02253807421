#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/X_DatabaseManager.h"
#include "engine/testing/EngineTest.h"

namespace engine::testing {
class TempFolder;
}

/// An engine test whose assets folder is a fresh temporary one that a test fills with data
/// folders; with `useShippedAssets` the app's own assets are used instead.
class DataFolderTest : public engine::testing::EngineTest {
protected:
    explicit DataFolderTest(bool useShippedAssets = false);
    ~DataFolderTest() override;

    void OnEngineStarted() override;

    /// Writes `text` to `relativePath` under the temporary assets folder.
    void WriteAsset(const std::string& relativePath, const std::string& text);
    /// Writes a data folder ("/DB_x/") with an index naming `files` in order (type -> text), then
    /// `moreIndexLines` as they stand.
    void WriteFolder(const std::string& folder, const std::vector<std::pair<std::string, std::string>>& files,
                     const std::string& moreIndexLines = "");

    /// Starts a load and steps until it ends (bounded); returns the progress values raised.
    std::vector<int> Load(const std::string& folder);

    engine::Ref<X_DatabaseManager> Db();

private:
    std::unique_ptr<engine::testing::TempFolder> tempAssets;
};
