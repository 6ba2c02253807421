// The player's first start from the title screen to home, through the screens, against the
// devserver: the language picker of a device language the game does not choose by itself, the
// terms, the login and home with the top bar filled from the player's record.
#include <gtest/gtest.h>

#include "../../net/ClientNetFixture.h"
#include "control/GameManager.h"
#include "control/Initializer.h"
#include "data/UserDataManager.h"
#include "data/X_DatabaseManager.h"
#include "engine/core/Scene.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/testing/UiDriver.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "net/ServerRegion.h"
#include "net/ServerSelect.h"
#include "tools/devserver/PlatformFront.h"
#include "tools/devserver/Script.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UiHeader.h"
#include "ui/framework/UiHome.h"
#include "ui/framework/UiTitleScreen.h"

namespace {

constexpr const char* TITLE = "UIManager/Canvas/TitleScreen";

class TitleToHomeNetTest : public nettest::ClientNetFixture {
protected:
    TitleToHomeNetTest() {
        profile.language = "th";           // the picker opens
        profile.utcOffsetMinutes = 7 * 60;
    }

    void OnEngineStarted() override {
        ClientNetFixture::OnEngineStarted();
        AppScenes::Register(GetEngine().GetScenes());
        // The home screen asks for the cross-promotion videos when it first shows: there are none.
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

    std::string Text(const engine::OptRef<engine::Text>& label) const { return label ? label->text : "(none)"; }
};

TEST_F(TitleToHomeNetTest, ThePickedLanguageTheTermsAndTheLoginLeadHomeWithTheTopBarFilled) {
    StartGame();
    std::string error;
    const std::string script = std::string(VEXMAR_TEST_DATA_DIR) + "/../../tools/devserver/scripts/demo.json";
    ASSERT_TRUE(devserver::LoadScriptFile(script, server, &web, error)) << error;

    ASSERT_TRUE(engine::SceneManager::LoadScene(AppScenes::GAME_SELECTION_INDEX));
    StepFrames(2);
    ASSERT_TRUE(Ui().Click("GameSelection/MenuGame/Vexmar"));
    Step(1.1);
    const engine::Ref<UIManager> ui = UIManager::Instance();
    const engine::Ref<GameManager> game = GameManager::Instance();
    ASSERT_TRUE(StepUntil([ui] { return ui->titleScreen && ui->titleScreen->IsShown(); }));
    const engine::Ref<UiTitleScreen> title = ui->titleScreen;
    EXPECT_EQ(Ui().Text(std::string(TITLE) + "/Version"), "Version " + std::to_string(X_Client::GetVersion()));

    // A Thai device: the picker waits, and nothing loads until a language is picked.
    ASSERT_TRUE(StepUntil([title] { return title->dimmerLanguage->GetGameObject().ActiveInHierarchy(); }));
    Step(1);
    const engine::Ref<X_DatabaseManager> tables = X_Client::DatabaseManager();
    EXPECT_NE(tables->State(), X_DatabaseManager::LoadState::LOADED);
    ASSERT_TRUE(Ui().Click(std::string(TITLE) + "/LanguageDimmer/Frame/Buttons/Language[5]"));
    EXPECT_EQ(GetEngine().GetPrefs().GetInt("savedLanguageInt", -1), static_cast<int>(UIManager::Language::Thailand));
    EXPECT_EQ(GetEngine().GetPrefs().GetInt(Initializer::SAVEDLANGUAGE, 0), 1);
    ASSERT_TRUE(StepUntil([tables] { return tables->State() == X_DatabaseManager::LoadState::LOADED; }));

    // The end of the screen load accepts the terms and starts the login.
    ASSERT_TRUE(StepUntil([game] { return game->eula; }));
    EXPECT_EQ(title->isSavedEula, 1);
    ASSERT_TRUE(StepUntil([] { return X_Client::Instance()->hasServerList; }));

    // The server choice, dialled on the devserver's port.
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
    ASSERT_TRUE(StepUntil([ui] {
        return ui->isInited && ui->home && ui->GetMenuActive() == engine::Ref<engine::GameObject>(ui->home->GetGameObject()) &&
               ui->home->GetGameObject().ActiveInHierarchy();
    }));
    EXPECT_FALSE(title->IsShown());
    EXPECT_EQ(server.Logins().size(), 1u) << "one login";

    const engine::Ref<UiHeader> header = ui->header;
    ASSERT_TRUE(header && header->IsShown());
    ASSERT_TRUE(StepUntil([&] { return Text(header->lblPlayerName) == "Demo"; }, 200));
    EXPECT_EQ(Text(header->lblAmountBit), "1000");
    EXPECT_EQ(Text(header->lblAmountCrystal), "50");
    EXPECT_EQ(Text(header->lblAmountEnergy), "30/100");
    ASSERT_TRUE(StepUntil([&] { return !Text(header->labelTimeServer).empty(); }, 400)) << "the server time answer";
    const std::string clock = Text(header->labelTimeServer);   // "hh:mm am"
    ASSERT_EQ(clock.size(), 8u) << clock;
    const int hour = std::stoi(clock.substr(0, 2));
    const int minute = std::stoi(clock.substr(3, 2));
    EXPECT_TRUE(hour >= 1 && hour <= 12 && minute >= 0 && minute <= 59 && clock[2] == ':') << clock;
    EXPECT_TRUE(clock.ends_with(" am") || clock.ends_with(" pm")) << clock;
}

} // namespace
