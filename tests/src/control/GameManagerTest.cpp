/*
 * Checks two jobs of the game controller: passing one analytics event on to several services, and
 * choosing the language's table folder and code at start-up. The first is read back from the
 * service call log, which keeps each call with its arguments as text. The second sets the stored
 * language before Init runs, then calls Init again to show that the repeat adds nothing.
 */
#include "control/GameManager.h"

#include <gtest/gtest.h>

#include "control/AppScenes.h"
#include "data/X_DatabaseManager.h"
#include "engine/device/OutsideServices.h"
#include "engine/io/PlayerPrefs.h"
#include "foundation/N_Constants.h"
#include "net/X_Client.h"
#include "engine/testing/EngineTest.h"

namespace {

class GameManagerTest : public engine::testing::EngineTest {
protected:
    void OnEngineStarted() override { AppScenes::RegisterTypes(GetEngine().GetTypes()); }
    engine::ServiceCallLog& Calls() { return GetEngine().GetSystem<engine::OutsideServices>()->Calls(); }
};

TEST_F(GameManagerTest, AnalyticEventReachesEachServiceWithItsValueForm) {
    struct Case {
        engine::ServiceValue value;
        const char* text;
        // Only a fractional number reaches the design event with its value: 2.5 arrives as "2.5",
        // while the text "Ana" and the integer 7 both arrive as "0".
        const char* designValue;
    };
    const Case cases[] = {
        {std::string("Ana"), "Ana", "0"},
        {std::int64_t{7}, "7", "0"},
        {2.5, "2.5", "2.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Last would otherwise find the previous case's call and hide a service that this event
        // never reached.
        Calls().Clear();
        GameManager::SendAnalyticEvent("ON_CONNECTED", "Nickname", c.value);
        const engine::ServiceCall* social = Calls().Last("SocialSdk", "LogAppEvent");
        ASSERT_NE(social, nullptr);
        EXPECT_EQ(social->args.front(), "ON_CONNECTED");
        const engine::ServiceCall* logged = Calls().Last("Analytics", "LogEvent");
        ASSERT_NE(logged, nullptr);
        EXPECT_EQ(logged->args, (std::vector<std::string>{"ON_CONNECTED", "Nickname", c.text}));
        const engine::ServiceCall* design = Calls().Last("Analytics", "DesignEvent");
        ASSERT_NE(design, nullptr);
        EXPECT_EQ(design->args, (std::vector<std::string>{"ON_CONNECTED", c.designValue}));
    }
}

TEST_F(GameManagerTest, InitPicksTheStoredLanguagesFolderAndCodeAndRunsOnce) {
    const struct {
        int stored;
        const char* dbPath;
        // Folder and code are chosen separately: 9 pairs "/DB_pt_br/" with "br", 5 has a folder of
        // its own but uses "en", and 11 gets the plain folder with "en".
        const char* langUsed;
    } cases[] = {{9, "/DB_pt_br/", "br"}, {2, "/DB_jp/", "jp"}, {5, "/DB_th/", "en"}, {11, "/DB/", "en"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // Init does its work once per controller, so each case needs a fresh engine. The
        // preference is written after the restart and before Init, which reads it.
        RestartEngine(engine::testing::Restart::CLEAN);
        GetEngine().GetPrefs().SetInt(GameManager::SAVED_LANGUAGE_KEY, c.stored);
        const engine::Ref<GameManager> game = GameManager::Instance();
        game->Init({});
        EXPECT_EQ(game->dbPath, c.dbPath);
        EXPECT_EQ(game->langUsed, c.langUsed);
        // Checked before a frame has run: Init only starts the load.
        EXPECT_EQ(X_Client::DatabaseManager()->State(), X_DatabaseManager::LoadState::LOADING);
        // The language picked again: no second subscription, no second load.
        const std::size_t listeners = X_Client::Instance()->onPacketReceived.Count();
        game->Init({});
        EXPECT_EQ(X_Client::Instance()->onPacketReceived.Count(), listeners);
        StepFrames(2);
    }
}

} // namespace
