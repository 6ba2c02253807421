#pragma once
// A headless engine with the main game's screen manager made from its template, as the scene
// makes it; `LoadAllScreens` runs the start-up's first page and full load to their end.
#include <string>

#include "../../data/TestTables.h"
#include "control/AppScenes.h"
#include "control/GameManager.h"
#include "data/DatabaseTables.h"
#include "data/P_User.h"
#include "data/TableLoader.h"
#include "data/UserDataManager.h"
#include "data/X_DatabaseManager.h"
#include "engine/core/Configuration.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/device/Screen.h"
#include "engine/io/Resources.h"
#include "engine/template/Template.h"
#include "engine/testing/EngineTest.h"
#include "engine/testing/UiDriver.h"
#include "engine/ui/Canvas.h"
#include "ui/framework/UiLoading.h"
#include "ui/framework/UiSettingsPopup.h"
#include "ui/framework/UiUpdatePopup.h"
#include "ui/meta/UiBroadcast.h"
#include "ui/meta/UiMailbox.h"
#include "foundation/N_Constants.h"
#include "net/X_Client.h"
#include "ui/framework/UIManager.h"

namespace screentest {

/// Counts the calls of its action, for back actions and Yes callbacks.
class Counter : public engine::Component {
public:
    int calls = 0;
    void Count() { ++calls; }
    engine::Action<> AsAction() { return engine::Action<>(*this, &Counter::Count); }
};

class ScreenManagerTest : public engine::testing::EngineTest {
protected:
    void OnEngineStarted() override {
        GetEngine().GetScreen().SetResolution(1280, 720);
        AppScenes::RegisterTypes(GetEngine().GetTypes());
        N_Constants::REQUEST::InitDict();
        GetEngine().GetTypes().Register<Counter>("Counter");
        engine::Instantiate(engine::Resources::Load(AppScenes::UI_MANAGER_TEMPLATE));
        ui = UIManager::Instance();
        counter = engine::GameObject::Create("Counter")->AddComponent<Counter>();
    }

    /// Runs frames of one physics step until `done` holds; false after `limit` of them.
    template <class F>
    bool StepUntil(F done, int limit = 3000) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            StepFixed(1);
        }
        return done();
    }

    void LoadFirstPage() {
        ui->StartRoutine(ui->InitFirstPage());
        ASSERT_TRUE(StepUntil([this] { return static_cast<bool>(ui->updatePopup); }));
    }

    /// The first page, then the full load until the title screen's `ShowEula`. The login that
    /// the end of the load starts is left out: these tests have no back-end.
    void LoadAllScreens() {
        LoadFirstPage();
        ui->InitUIManager();
        const engine::Ref<GameManager> game = GameManager::Instance();
        ASSERT_TRUE(StepUntil([game] { return game->eula; }));
        if (ui->titleScreen) ui->titleScreen->StopRoutines("accept");
    }

    /// The post-login record of the player "Ann" with these balances.
    static engine::Ref<UserDataManager> SignIn(int bits, int crystals, int energy) {
        const engine::Ref<UserDataManager> users = UserDataManager::Instance();
        auto record = std::make_shared<P_User>();
        record->b = bits;
        record->c = crystals;
        record->e = energy;
        record->n = "Ann";
        users->UpdateUser(record);
        return users;
    }

    /// Every screen loaded, the title screen gone and home shown, as after the login of a player
    /// past the tutorial.
    void OpenHome() {
        UserDataManager::Instance()->userData.tutorialStep = 8;
        LoadAllScreens();
        ui->HideTitleScreen();
        ui->SetState(UIManager::ViewState::Home, true);
        StepFixed(12);
    }

    /// Labels for the screens' texts, in place of the shipped tables.
    static void UseLabels(const std::string& rows) {
        DatabaseTables& tables = testtables::Holder()->tables;
        std::string error;
        ASSERT_EQ(TableLoader::ParseTable("B_UIs", "{\"c\":[" + rows + "]}", tables, error), TableLoader::Outcome::PARSED)
            << error;
    }

    /// How many log lines contain `needle`.
    int LogCount(std::string_view needle) {
        int n = 0;
        for (const engine::LogEntry& entry : GetEngine().GetLog().Entries()) n += entry.text.find(needle) != std::string::npos;
        return n;
    }

    static bool Shown(const engine::Component* screen) { return screen && screen->GetGameObject().ActiveInHierarchy(); }
    template <class T>
    static bool Shown(const engine::Ref<T>& screen) {
        return Shown(static_cast<const engine::Component*>(screen.Get()));
    }

    engine::Ref<UIManager> ui;
    engine::Ref<Counter> counter;
};

} // namespace screentest
