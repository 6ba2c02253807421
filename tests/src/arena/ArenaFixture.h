#pragma once
// The arena scene on the app's own assets, for tests that run the arena as the hub starts it.
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "arena/DatabaseManager_Rondix.h"
#include "arena/GameManager_Rondix.h"
#include "arena/UIManager_Rondix.h"
#include "control/AppScenes.h"
#include "engine/core/Scene.h"
#include "engine/device/Screen.h"
#include "engine/physics/Physics.h"
#include "engine/testing/EngineTest.h"
#include "engine/testing/TempFolder.h"

namespace arena::testing {

/// A folder standing in for the assets: links to every entry of the app's assets, with the
/// arena's folder rebuilt so that one of its entries can be replaced. The arena's sounds are the
/// shipped ones (the other entries are links into the app's assets, so nothing is written there).
class ArenaAssets {
public:
    ArenaAssets() : temp("assets"), root(temp.Path()) {
        namespace fs = std::filesystem;
        const fs::path app = fs::path(VEXMAR_TEST_DATA_DIR) / ".." / ".." / "assets";
        fs::create_directories(root / "Rondix");
        for (const fs::directory_entry& entry : fs::directory_iterator(app))
            if (entry.path().filename() != "Rondix") fs::create_symlink(fs::canonical(entry.path()), root / entry.path().filename());
        for (const fs::directory_entry& entry : fs::directory_iterator(app / "Rondix"))
            fs::create_symlink(fs::canonical(entry.path()), root / "Rondix" / entry.path().filename());
    }

    std::string Root() const { return root.string(); }

    /// Replaces "Rondix/<folder>" by an empty folder of that name and returns it.
    std::filesystem::path ReplaceArenaFolder(const std::string& folder) {
        const std::filesystem::path path = root / "Rondix" / folder;
        std::filesystem::remove(path);
        std::filesystem::create_directories(path);
        return path;
    }

    static void WriteFile(const std::filesystem::path& path, const std::string& text) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

private:
    engine::testing::TempFolder temp;   // kept when the test fails
    std::filesystem::path root;
};

/// An engine on the arena assets with the app's types and scenes registered.
class ArenaTest : public engine::testing::EngineTest {
protected:
    ArenaTest() { assetsDir = assets.Root(); }

    void OnEngineStarted() override {
        AppScenes::RegisterTypes(GetEngine().GetTypes());
        AppScenes::Register(GetEngine().GetScenes());
    }

    /// What the hub does to start the arena: gravity (0, -400, 0), portrait, scene 2.
    void LoadArenaScene() {
        engine::Physics::SetGravity({0.0f, -400.0f, 0.0f});
        GetEngine().GetScreen().SetOrientation(engine::ScreenOrientation::PORTRAIT);
        ASSERT_TRUE(engine::SceneManager::LoadScene(AppScenes::MAIN_RONDIX_INDEX));
        // The scene is built at the end of this frame; its objects start in the next.
        StepFrames(2);
    }

    /// Loads the arena and runs it until its start-up has shown home.
    void EnterArena() {
        LoadArenaScene();
        for (int i = 0; i < 600 && !AtHome(); ++i) StepFrames(1);
        ASSERT_TRUE(AtHome()) << "the arena's start-up did not reach home";
        // The start-up's last steps (hiding the loading screen, the sounds) follow home.
        Step(1.0);
    }

    bool AtHome() {
        const engine::Ref<UIManager_Rondix> ui = UIManager_Rondix::Instance();
        return ui && ui->currentState == UIManager_Rondix::MENU_STATE::HOME;
    }

    engine::Ref<GameManager_Rondix> Game() { return GameManager_Rondix::Instance(); }
    engine::Ref<UIManager_Rondix> Screens() { return UIManager_Rondix::Instance(); }
    engine::Ref<DatabaseManager_Rondix> Tables() { return DatabaseManager_Rondix::Instance(); }

    ArenaAssets assets;
};

} // namespace arena::testing
