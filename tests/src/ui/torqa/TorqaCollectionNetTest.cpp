// The Torqa collection in the running game against the devserver's demo script: home shows the
// equipped top in the 3D view, the list opens with its caption, a workshop build opens the convert
// result, and the evolved form of the equipped line is equipped only once the server agreed.
#include <gtest/gtest.h>

#include "../../net/ClientNetFixture.h"
#include "control/GameManager.h"
#include "data/P_Torqa.h"
#include "data/UserDataManager.h"
#include "engine/core/Scene.h"
#include "engine/testing/UiDriver.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "net/ServerSelect.h"
#include "net/X_Client.h"
#include "tools/devserver/PlatformFront.h"
#include "tools/devserver/Script.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UiHome.h"
#include "ui/torqa/Torqa3DView.h"
#include "ui/torqa/UiConvert.h"
#include "ui/torqa/UiManageTorqaList.h"
#include "ui/torqa/UiWorkshopMenu.h"

namespace {

class TorqaCollectionNetTest : public nettest::ClientNetFixture {
protected:
    void OnEngineStarted() override {
        ClientNetFixture::OnEngineStarted();
        AppScenes::Register(GetEngine().GetScenes());
        web.Route("GET", devserver::PlatformFront::APPS_VIDEO_PATH,
                  [](const devserver::WebRequest&) { return devserver::WebResponse{200, "[]"}; });
    }

    template <class F>
    bool StepUntil(F done, int limit = 4000) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            StepFixed(1);
        }
        return done();
    }

    /// From the hub to home, logged in on the devserver with the demo script's player.
    void PlayToHome() {
        StartGame();
        std::string error;
        const std::string script = std::string(VEXMAR_TEST_DATA_DIR) + "/../../tools/devserver/scripts/demo.json";
        ASSERT_TRUE(devserver::LoadScriptFile(script, server, &web, error)) << error;
        ASSERT_TRUE(engine::SceneManager::LoadScene(AppScenes::GAME_SELECTION_INDEX));
        StepFrames(2);
        ASSERT_TRUE(Ui().Click("GameSelection/MenuGame/Vexmar"));
        Step(1.1);
        ui = UIManager::Instance();
        const engine::Ref<GameManager> game = GameManager::Instance();
        ASSERT_TRUE(StepUntil([game] { return game && game->eula; }));
        ASSERT_TRUE(StepUntil([] { return X_Client::Instance()->hasServerList; }));
        const engine::Ref<X_Client> client = X_Client::Instance();
        ASSERT_TRUE(StepUntil([&] {
            if (!ui->selectServer || !ui->selectServer->GetGameObject().ActiveInHierarchy()) return false;
            UserDataManager::Instance()->SetInitReg("SEA");
            client->serverAddress = "127.0.0.1";
            client->serverHostName = "localhost";
            client->serverPortTCP = server.Port();
            ui->selectServer->GetGameObject().SetActive(false);
            client->Retry();
            return true;
        }));
        ASSERT_TRUE(StepUntil([this] {
            return ui->isInited && ui->home && ui->home->GetGameObject().ActiveInHierarchy() &&
                   ui->manageTorqaList->isInited();
        }));
    }

    std::string Equipped() const {
        const auto top = UserDataManager::Instance()->TorqaEquipped();
        return top ? top->id : "";
    }

    engine::Ref<UIManager> ui;
};

TEST_F(TorqaCollectionNetTest, HomeListAndABuildOfTheEquippedLine) {
    PlayToHome();
    // Home shows the equipped top through the view's render texture.
    const engine::Ref<Torqa3DView> view = ui->torqa3DView;
    ASSERT_TRUE(StepUntil([&] { return view->activeTorqa && view->activeTorqa->ActiveSelf(); }, 200));
    EXPECT_EQ(view->activeTorqa->name, "GD001");
    EXPECT_EQ(view->GetTorqaIdLast(), "GD001");
    ASSERT_TRUE(ui->home->renderTexture);
    EXPECT_EQ(ui->home->renderTexture->renderTexture, view->renderTextureTorqa->targetTexture);

    // The list: every entry, the owned ones counted.
    ui->ShowManageTorqaList();
    ASSERT_TRUE(StepUntil([&] { return ui->manageTorqaList->IsShown(); }, 200));
    Step(0.3);
    const std::size_t entries = UserDataManager::Instance()->TorqasState().size();
    EXPECT_EQ(ui->manageTorqaList->lblHaveTorqa->text, "2 OF " + std::to_string(entries));

    // A build in the workshop: the server answers a Giga of the equipped line and a part.
    ui->ShowWorkshopMenu(0);
    StepFixed(12);
    ui->workshopMenu->doUserActivity = UiWorkshopMenu::DoUserActivity::Build;
    server.ClearLog();
    // Answers are held, so that the change of the equipped top can be seen waiting for its own.
    server.HoldAnswers(true);
    ui->ShowConvertMenu("IM238");
    ASSERT_TRUE(StepUntil([&] { return server.CountRequests("su", 5) == 1; }, 200));
    server.ReleaseAnswers();
    ASSERT_TRUE(StepUntil([&] { return ui->convert->IsShown() && server.CountRequests("eqp", 2) == 1; }, 200));
    StepFixed(5);
    EXPECT_EQ(Equipped(), "GD001") << "nothing is equipped before the server answers the change";
    server.HoldAnswers(false);
    server.ReleaseAnswers();
    ASSERT_TRUE(StepUntil([&] { return Equipped() == "GD003"; }, 200));

    // The reveal, then the got-top frame 2.6 s later; the item frame pops too.
    Step(2.9);
    StepFixed(20);
    ASSERT_TRUE(view->buildedTorqa);
    EXPECT_EQ(view->buildedTorqa->name, "GD003");
    EXPECT_FLOAT_EQ(ui->convert->frameGetTorqa->localScale.x, 1.0f);
    EXPECT_EQ(ui->convert->lblItemValueGet->text, "2");
    // Back to the workshop, the convert stage cleared.
    ASSERT_TRUE(Ui().Click("UIManager/Canvas/Convert/FrameGetTorqa/Continue"));
    StepFixed(12);
    EXPECT_FALSE(ui->convert->IsShown());
    EXPECT_TRUE(ui->workshopMenu->IsShown());
    EXPECT_FALSE(view->buildedTorqa);
}

} // namespace
