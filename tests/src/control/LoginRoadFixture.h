#pragma once
// The login road's fixture: the main game from its hub to a logged-in player at home, against
// the devserver on loopback. The login tests and the screens that need a logged-in player use it.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include "../net/ClientNetFixture.h"
#include "battle/GameplayManager.h"
#include "battle/Torqa.h"
#include "control/GameManager.h"
#include "data/UserDataManager.h"
#include "data/X_DatabaseManager.h"
#include "engine/core/Scene.h"
#include "engine/device/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/testing/UiDriver.h"
#include "net/ServerRegion.h"
#include "net/ServerSelect.h"
#include "tools/devserver/PlatformFront.h"
#include "tools/devserver/Script.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UiHome.h"

namespace logintest {

/// The app started from its hub against the devserver and its HTTPS front: `StartUpToTheLogin`
/// runs the start-up with the shipped tables up to the login, `ChooseRegion` dials the devserver
/// and `AtHome` tells when the logged-in player reached home.
class LoginRoadFixture : public nettest::ClientNetFixture {
protected:
    void OnEngineStarted() override {
        ClientNetFixture::OnEngineStarted();
        AppScenes::Register(GetEngine().GetScenes());
        // The home screen asks for the cross-promotion videos when it first shows: there are none.
        web.Route("GET", devserver::PlatformFront::APPS_VIDEO_PATH,
                  [](const devserver::WebRequest&) { return devserver::WebResponse{200, "[]"}; });
    }

    void LoadScript(const std::string& text) {
        std::string error;
        ASSERT_TRUE(devserver::LoadScript(nlohmann::ordered_json::parse(text), server, &web, error)) << error;
    }

    void LoadDemoScript() {
        std::string error;
        ASSERT_TRUE(devserver::LoadScriptFile(DemoScriptPath(), server, &web, error)) << error;
    }

    static std::string DemoScriptPath() { return std::string(VEXMAR_TEST_DATA_DIR) + "/../../tools/devserver/scripts/demo.json"; }

    /// The demo script as JSON, for a test that changes some of its answers before loading it.
    static nlohmann::ordered_json DemoScript() {
        std::ifstream in(DemoScriptPath());
        return nlohmann::ordered_json::parse(in);
    }

    /// The player record of `script`'s post-login answer ("Torqas", "Items", "ItemsE", "AugChipsE").
    static nlohmann::ordered_json& PostLoginRecord(nlohmann::ordered_json& script) {
        for (auto& request : script["requests"])
            if (request["cmd"] == "r" && request["match"]["pl"] == 0) return request["responses"][0]["params"]["j"]["$json"];
        return script["requests"][0];
    }

    /// Physics steps (one a frame) until `done`, at most `limit`.
    template <class F>
    bool StepUntil(F done, int limit = 4000) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            StepFixed(1);
        }
        return done();
    }

    /// The hub, its main-game button, the start-up up to the terms (the tables, the labels and
    /// every screen loaded), whose end accepts the terms and starts the login.
    void StartUpToTheLogin() {
        ASSERT_TRUE(engine::SceneManager::LoadScene(AppScenes::GAME_SELECTION_INDEX));
        StepFrames(2);
        ASSERT_TRUE(Ui().Click("GameSelection/MenuGame/Vexmar"));
        Step(1.1);
        ASSERT_EQ(engine::SceneManager::ActiveSceneName(), AppScenes::MAIN_VEXMAR);
        const engine::Ref<X_DatabaseManager> tables = X_Client::DatabaseManager();
        ASSERT_TRUE(StepUntil([tables] { return tables->State() == X_DatabaseManager::LoadState::LOADED; }));
        game = GameManager::Instance();
        ui = UIManager::Instance();
        ASSERT_TRUE(StepUntil([this] { return game->eula; }));
        ASSERT_TRUE(StepUntil([] { return X_Client::Instance()->hasServerList; }));
    }

    /// The server choice, dialled on the devserver's port (a region's own port is fixed): the
    /// selection screen the road opens, or a stored region being chosen again.
    void ChooseRegion() {
        const engine::Ref<X_Client> client = X_Client::Instance();
        const engine::Ref<UserDataManager> users = UserDataManager::Instance();
        ASSERT_TRUE(StepUntil([&] {
            if (client->serverPortTCP == ServerRegion::PORT_SEA && !client->serverAddress.empty() && !client->IsConnected()) {
                client->serverPortTCP = server.Port();   // the stored region's dial
                return true;
            }
            if (ui->selectServer && ui->selectServer->GetGameObject().ActiveInHierarchy()) {
                users->SetInitReg("SEA");
                client->serverAddress = "127.0.0.1";
                client->serverHostName = "localhost";
                client->serverPortTCP = server.Port();
                ui->selectServer->GetGameObject().SetActive(false);
                client->Retry();
                return true;
            }
            return false;
        }));
    }

    /// The start view is done and home is the active menu.
    bool AtHome() const {
        return ui->isInited && ui->home && ui->GetMenuActive() == engine::Ref<engine::GameObject>(ui->home->GetGameObject()) &&
               ui->home->GetGameObject().ActiveInHierarchy();
    }

    /// A player with a nickname from the start to home on the demo script, a few frames settled.
    void ReachHomeOnTheDemoScript() {
        StartGame();
        LoadDemoScript();
        ReachHomeOnTheLoadedScript();
    }

    /// As `ReachHomeOnTheDemoScript`, on a changed script.
    void ReachHomeOn(const nlohmann::ordered_json& script) {
        StartGame();
        std::string error;
        ASSERT_TRUE(devserver::LoadScript(script, server, &web, error)) << error;
        ReachHomeOnTheLoadedScript();
    }

    void ReachHomeOnTheLoadedScript() {
        if (!newsAfterLogin) AnswerNoNews();
        StartUpToTheLogin();
        ChooseRegion();
        ASSERT_TRUE(StepUntil([this] { return AtHome(); }));
        StepFrames(10);
    }

    /// Refuses the news request from now on, so that no news popup opens over home after login
    /// and covers what a road clicks there.
    void AnswerNoNews() {
        server.On("nws", [](const devserver::Request&, devserver::Reply& reply) {
            reply.Answer(engine::realtime::ParamObject().PutInt("s", 0));
        });
    }

    /// Saves what is on screen as `name` in the test's folder; with VEXMAR_TEST_PICTURES=<folder>
    /// a copy is kept there for a look.
    void KeepScreenshot(const std::string& name) {
        engine::RenderSystem* render = GetEngine().GetSystem<engine::RenderSystem>();
        ASSERT_TRUE(render);
        const std::string png = DataDir() + "/" + name;
        ASSERT_TRUE(render->SaveScreenshot(png));
        if (const char* keep = std::getenv("VEXMAR_TEST_PICTURES")) {
            std::error_code ec;
            std::filesystem::copy_file(png, std::filesystem::path(keep) / name, std::filesystem::copy_options::overwrite_existing, ec);
        }
    }

    /// Points the joystick from the player's top at the enemy's, so the top drives into it.
    void AimAtEnemy() {
        const engine::Ref<GameplayManager> gameplay = GameplayManager::Instance();
        const engine::Ref<Torqa> player = gameplay ? gameplay->GetTorqaByType(TorqaType::Player) : engine::Ref<Torqa>();
        const engine::Ref<Torqa> enemy = gameplay ? gameplay->GetTorqaById(gameplay->GetCurrEnemyIndex()) : engine::Ref<Torqa>();
        if (!player || !enemy) return;
        glm::vec3 to = enemy->GetTransform().GetPosition() - player->GetTransform().GetPosition();
        to.y = 0;
        if (glm::length(to) > 1e-3f) to = glm::normalize(to);
        GetEngine().GetInput().SetAxis(Torqa::HORIZONTAL_AXIS, to.x);
        GetEngine().GetInput().SetAxis(Torqa::VERTICAL_AXIS, to.z);
    }

    /// The commands of the requests after the first "r" request, as "cmd" or "cmd c".
    std::vector<std::string> RequestsAfterPostLogin() const {
        std::vector<std::string> out;
        bool seen = false;
        for (const devserver::Request& r : server.Requests()) {
            if (r.cmd == "r") seen = true;
            if (seen) out.push_back(r.cmd + (r.c ? " " + std::to_string(*r.c) : std::string()));
        }
        return out;
    }

    engine::Ref<GameManager> game;
    engine::Ref<UIManager> ui;
    /// False: the reach-home steps refuse the news (see `AnswerNoNews`).
    bool newsAfterLogin = true;
};

} // namespace logintest
