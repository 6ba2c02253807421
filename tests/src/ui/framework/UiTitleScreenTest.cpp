#include "ui/framework/UiTitleScreen.h"

#include <gtest/gtest.h>

#include "ScreenManagerFixture.h"
#include "control/Initializer.h"
#include "engine/core/Engine.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/PlatformScript.h"
#include "ui/framework/UiMessagePopup.h"

namespace {

using engine::Ref;

constexpr const char* RETRY_LINE = "Trigerring Retry Mechanism";

/// The first page with labels for the title screen's texts; the game-server client is not
/// connected and no account is stored, so the login opens the login choice.
class TitleScreenTest : public screentest::ScreenManagerTest {
protected:
    void SetUp() override {
        ScreenManagerTest::SetUp();
        UseLabels(R"x({"n":"lbl_retrying","co":"Retrying ({0})"},{"n":"lbl_restart_game","co":"Please restart the game."},
                      {"n":"lbl_unable_connect","co":"No connection"},{"n":"lbl_okay","co":"Okay"})x");
        LoadFirstPage();
        title = ui->titleScreen;
        ASSERT_TRUE(title);
        game = GameManager::Instance();
    }

    Ref<Initializer> MakeInitializer() { return engine::GameObject::Create("Start-up")->AddComponent<Initializer>(); }
    bool TablesStarted() const { return static_cast<bool>(game->onInitProgress); }
    int Stored(const char* key) { return GetEngine().GetPrefs().GetInt(key, -1); }
    std::string TopLabel() const { return title->topLabel->text; }
    bool RestartMessageShown() const {
        return ui->messagePopup->IsShown() && ui->messagePopup->lblMessageHaveTitle->text == "Please restart the game.";
    }

    Ref<UiTitleScreen> title;
    Ref<GameManager> game;
};

TEST_F(TitleScreenTest, TheFirstStartShowsTheVersionFindsTheBottomLineAndFreesAgreeAfterFiveSeconds) {
    EXPECT_TRUE(title->hasConnection);
    EXPECT_EQ(title->versionLabel->text, "Version " + std::to_string(X_Client::GetVersion()));
    ASSERT_TRUE(title->bottomLabel);
    EXPECT_EQ(title->GetBottomLabelName(), UiTitleScreen::BOTTOM_LABEL_NAME);
    EXPECT_EQ(title->isSavedEula, 0);
    EXPECT_TRUE(title->unloadedButton->ActiveSelf());
    EXPECT_FALSE(title->loadedButton->ActiveSelf());
    Step(5.1);   // the page never loads
    EXPECT_TRUE(title->loadedButton->ActiveSelf());
    EXPECT_FALSE(title->unloadedButton->ActiveSelf());
}

// The device's language picks one of four at once; any other waits for the player.
TEST_F(TitleScreenTest, TheDeviceLanguageChoosesEnglishIndonesianJapaneseOrKoreanAtOnce) {
    const struct {
        const char* device;
        int chosen;   // -1: the picker opens
    } cases[] = {{"ja", 2}, {"ko", 3}, {"id", 1}, {"en", 0}, {"th", -1}, {"zh-Hans", -1}, {"hi", -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.device);
        profile.language = c.device;
        RestartEngine(engine::testing::Restart::CLEAN);   // the same data folder: forget the last pick
        GetEngine().GetPrefs().DeleteKey("savedLanguageInt");
        GetEngine().GetPrefs().DeleteKey(Initializer::SAVEDLANGUAGE);
        LoadFirstPage();
        title = ui->titleScreen;
        game = GameManager::Instance();
        title->SetInitializer(MakeInitializer());
        title->ShowLanguage(true);
        Step(0.6);
        const bool picked = c.chosen >= 0;
        EXPECT_EQ(TablesStarted(), picked);
        EXPECT_EQ(Stored(Initializer::SAVEDLANGUAGE), picked ? 1 : -1);
        EXPECT_EQ(title->dimmerLanguage->GetGameObject().ActiveSelf(), !picked);
        if (picked) {
            EXPECT_EQ(static_cast<int>(ui->language), c.chosen);
            // English is the current language already: nothing stored for it.
            EXPECT_EQ(Stored("savedLanguageInt"), c.chosen == 0 ? -1 : c.chosen);
        } else {
            EXPECT_NEAR(title->languageFrame->GetTransform().localScale.x, 1.0f, 1e-4f) << "the picker settled";
        }
    }
}

TEST_F(TitleScreenTest, APickedLanguageIsStoredWhenItChangesAndTheTablesStartInEveryCase) {
    profile.language = "th";
    RestartEngine(engine::testing::Restart::CLEAN);
    LoadFirstPage();
    title = ui->titleScreen;
    game = GameManager::Instance();
    title->SetInitializer(MakeInitializer());
    title->ShowLanguage(true);
    ASSERT_TRUE(title->dimmerLanguage->GetGameObject().ActiveSelf());
    ASSERT_FALSE(TablesStarted());

    Step(0.5);
    // The picker's button of English, the current language: nothing stored, the tables start.
    ASSERT_TRUE(Ui().Click("UIManager/Canvas/TitleScreen/LanguageDimmer/Frame/Buttons/Language[0]"));
    EXPECT_EQ(Stored("savedLanguageInt"), -1);
    EXPECT_EQ(Stored(Initializer::SAVEDLANGUAGE), 1);
    EXPECT_TRUE(TablesStarted());
    const struct {
        int pick;
        int stored;   // "savedLanguageInt" afterwards, -1 when never stored
    } cases[] = {{11, -1}, {-1, -1}, {5, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pick);
        GetEngine().GetPrefs().DeleteKey(Initializer::SAVEDLANGUAGE);
        game->onInitProgress = {};
        title->SelectLanguage(c.pick);
        EXPECT_EQ(Stored("savedLanguageInt"), c.stored);
        EXPECT_EQ(Stored(Initializer::SAVEDLANGUAGE), 1);
        EXPECT_TRUE(TablesStarted());
    }
    EXPECT_EQ(ui->language, UIManager::Language::Thailand);
    Step(0.6);
    EXPECT_FALSE(title->dimmerLanguage->GetGameObject().ActiveSelf());
    EXPECT_NEAR(title->languageFrame->GetTransform().localScale.x, 0.0f, 1e-4f);
}

TEST_F(TitleScreenTest, AgreeThenTheEndOfTheLoadStartsTheLoginOnce) {
    title->eula->SetActive(true);
    Step(5.1);
    ASSERT_TRUE(Ui().Click("UIManager/Canvas/TitleScreen/Eula/Frame/Agree"));
    EXPECT_TRUE(game->eula);
    EXPECT_EQ(title->isSavedEula, 1);
    EXPECT_EQ(Stored(UiTitleScreen::SAVEDEULA), 1);
    title->ShowEula();   // the full load ends before the login started
    Step(0.2);
    EXPECT_TRUE(title->eula->ActiveSelf());
    Step(0.2);
    EXPECT_FALSE(title->eula->ActiveSelf());
    // One check of the account: a first run goes in as a guest. A second check would find the
    // guest mode stored and open the platform's login choice over it.
    EXPECT_EQ(GetEngine().GetPrefs().GetInt(GameManager::SAVED_LOGIN_MODE_KEY, 0), 1);
    EXPECT_FALSE(PlatformScript::Instance()->isShowLogin);
    Step(1);
    EXPECT_FALSE(PlatformScript::Instance()->isShowLogin);
}

TEST_F(TitleScreenTest, TheEndOfTheLoadAcceptsTheTermsWithoutStoringThem) {
    title->ShowEula();
    EXPECT_TRUE(game->eula);
    EXPECT_EQ(title->isSavedEula, 1);
    EXPECT_EQ(Stored(UiTitleScreen::SAVEDEULA), -1);
    EXPECT_EQ(GetEngine().GetPrefs().GetInt(GameManager::SAVED_LOGIN_MODE_KEY, 0), 0);
    Step(0.35);
    // The account check ran: a first run goes in as a guest, which answers the title screen.
    EXPECT_EQ(GetEngine().GetPrefs().GetInt(GameManager::SAVED_LOGIN_MODE_KEY, 0), 1);
    EXPECT_TRUE(title->hasConnection);
}

TEST_F(TitleScreenTest, DisagreeQuits) {
    title->eula->SetActive(true);
    ASSERT_TRUE(Ui().Click("UIManager/Canvas/TitleScreen/Eula/Frame/Disagree"));
    EXPECT_TRUE(QuitWasRequested());
    EXPECT_FALSE(game->eula);
}

// The time-out counts once a second after a first wait of 3 s: retries at 0, 15, 30 and 45, the
// count shown from 6, the restart message at 60.
TEST_F(TitleScreenTest, TheTimeOutRetriesEveryFifteenSecondsCountsFromSixAndAsksForARestart) {
    title->hasConnection = false;   // the login road has not answered
    title->StartRoutine(title->TimeOut(), "timeOut");
    Step(3.05);
    const struct {
        double at;   // seconds since the time-out's first count
        const char* label;
        int retries;
    } rows[] = {{0.5, "Retrying ({0})", 1}, {4.5, "Retrying ({0})", 1}, {5.5, "Retrying (6)", 1},
                {14.5, "Retrying (15)", 1}, {15.5, "Retrying (16)", 2}, {30.5, "Retrying (31)", 3},
                {45.5, "Retrying (46)", 4}, {59.5, "Retrying (60)", 4}};
    double now = 0;
    for (const auto& r : rows) {
        SCOPED_TRACE(r.at);
        Step(r.at - now);
        now = r.at;
        EXPECT_EQ(TopLabel(), r.label);
        EXPECT_EQ(LogCount(RETRY_LINE), r.retries);
        EXPECT_FALSE(RestartMessageShown());
    }
    Step(0.6);
    EXPECT_TRUE(RestartMessageShown());
    EXPECT_EQ(LogCount(RETRY_LINE), 4);
    Step(1.1);
    ui->messagePopup->YesButton();
    EXPECT_TRUE(QuitWasRequested());
}

TEST_F(TitleScreenTest, AConnectionWithinThreeSecondsKeepsTheTimeOutQuiet) {
    title->hasConnection = false;
    title->StartRoutine(title->TimeOut(), "timeOut");
    Step(2.9);
    title->hasConnection = true;   // game control reached the login choice
    Step(62);
    EXPECT_EQ(TopLabel(), "");
    EXPECT_EQ(LogCount(RETRY_LINE), 0);
    EXPECT_FALSE(RestartMessageShown());
}

TEST_F(TitleScreenTest, AHiddenTitleScreenAsksForNoRestart) {
    title->hasConnection = false;
    title->StartRoutine(title->TimeOut(), "timeOut");
    Step(30);
    title->Hide();
    Step(40);
    EXPECT_FALSE(RestartMessageShown());
}

} // namespace
