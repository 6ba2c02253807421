/*
 * Runs the settings popup over a loaded home screen and follows each setting from its control to
 * the engine, the stored preferences and the next start. After opening, the popup ignores clicks
 * and closing for about half a second, with canCLick as the flag; Open waits this out, and the
 * tests of the lock call ShowPopup themselves. Further tests cover the ways out: restart for a
 * language, logout, quitting and the return to the game selection, where the result can depend on
 * whether the popup is open. The last test checks the frame rate chosen by device memory.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScreenManagerFixture.h"
#include "control/ControlMessages.h"
#include "control/Initializer.h"
#include "data/UserDataManager.h"
#include "engine/core/Scene.h"
#include "engine/device/DisplaySettings.h"
#include "engine/device/OutsideServices.h"
#include "engine/device/ServiceCallLog.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "services/AudioManager.h"
#include "ui/framework/UiHome.h"
#include "ui/framework/UiMessagePopup.h"
#include "ui/framework/UiSettingsPopup.h"
#include "ui/framework/UiTitleScreen.h"

namespace {

using engine::Ref;

class SettingsPopupTest : public screentest::ScreenManagerTest {
protected:
    void OnEngineStarted() override {
        ScreenManagerTest::OnEngineStarted();
        // The return to the game selection loads a scene by its index, which needs the app's
        // scenes to be registered.
        AppScenes::Register(GetEngine().GetScenes());
    }
    void SetUp() override {
        ScreenManagerTest::SetUp();
        OpenHome();
    }
    // Kept apart from SetUp because a test calls it again after restarting the engine; popup then
    // has to be fetched anew, as the old one belonged to the previous run.
    void OpenHome() {
        LoadAllScreens();
        ui->HideTitleScreen();
        ui->SetState(UIManager::ViewState::Home, true);
        StepFixed(12);
        popup = ui->settingsPopup;
    }
    /// Opens the popup as the top bar's button does and waits out its click lock.
    void Open() {
        ui->ShowPopup(UIManager::Popup::SettingsPopup);
        Step(0.6);
        ASSERT_TRUE(popup->canCLick);
    }
    // Asks the engine on each call instead of keeping a reference, so it stays usable after a
    // restart.
    engine::PlayerPrefs& Prefs() { return GetEngine().GetPrefs(); }
    /// The analytics events logged since `from`, by name.
    std::vector<std::string> EventsSince(size_t from) {
        std::vector<std::string> names;
        const auto& calls = GetEngine().GetSystem<engine::OutsideServices>()->Calls().Calls();
        // The index counts calls to all services, so `from` has to be a value that CallCount
        // returned earlier.
        for (size_t i = from; i < calls.size(); ++i) {
            if (calls[i].service == "Analytics" && calls[i].call == "LogEvent") names.push_back(calls[i].args.front());
        }
        return names;
    }
    size_t CallCount() { return GetEngine().GetSystem<engine::OutsideServices>()->Calls().Calls().size(); }

    Ref<UiSettingsPopup> popup;
};

TEST_F(SettingsPopupTest, AFirstStartUsesTheAudioDefaultsAndTheStoredValuesAfterwards) {
    EXPECT_FLOAT_EQ(popup->bgmSaved, AudioManager::DEFAULT_BGM_VOLUME);
    EXPECT_FLOAT_EQ(popup->sfxSaved, AudioManager::DEFAULT_SFX_VOLUME);
    EXPECT_FLOAT_EQ(popup->bgmSlider->GetValue(), AudioManager::DEFAULT_BGM_VOLUME);
    // Setting 1 is the medium one, as the toggle below and the presets test show.
    EXPECT_EQ(popup->graphicSaved, 1);
    EXPECT_TRUE(popup->graphicMed->IsOn());
    EXPECT_TRUE(popup->vibOn->IsOn());
    EXPECT_FALSE(popup->privacyPolicyButton->ActiveSelf());
}

TEST_F(SettingsPopupTest, EveryControlChangesItsSettingStoresItAndReportsOnlyWhatChanged) {
    Open();
    // Taken after opening, so that calls made by the opening itself are not counted.
    const size_t before = CallCount();
    popup->bgmSlider->SetValue(0.25f);
    popup->graphicLow->SetIsOn(true);
    popup->vibOff->SetIsOn(true);
    popup->highFramerateOn->SetIsOn(true);
    EXPECT_EQ(GetEngine().GetQuality().QualityLevel(), Initializer::QUALITY_LOW);
    EXPECT_EQ(GetEngine().GetFrameRate().TargetFrameRate(), 60);
    EXPECT_TRUE(ui->home->highFramerateToggle->IsOn()) << "the home screen's toggle follows";
    EXPECT_EQ(UiSettingsPopup::GetVibrateSettings(), 0);
    popup->Hide();
    // Four controls changed but only three events are expected: the frame rate reports none. The
    // comparison also fixes their order.
    EXPECT_EQ(EventsSince(before), (std::vector<std::string>{"bgm", "change_graphic", "change_vibration"}));
    Step(0.3);
    EXPECT_FALSE(Shown(popup));

    // Opening and closing again without a change reports nothing.
    Open();
    // The values still differ from those of the first start, so an empty list shows that the popup
    // compares with the values of its last closing.
    const size_t again = CallCount();
    popup->Hide();
    EXPECT_TRUE(EventsSince(again).empty());

    // Everything holds in the next run, applied at start.
    RestartEngine(engine::testing::Restart::CLEAN);
    OpenHome();
    // The fallback of -1 tells a missing entry from a stored one.
    EXPECT_FLOAT_EQ(Prefs().GetFloat(UiSettingsPopup::BGM_SAVED_STRING, -1), 0.25f);
    EXPECT_FLOAT_EQ(popup->bgmSlider->GetValue(), 0.25f);
    EXPECT_TRUE(popup->graphicLow->IsOn());
    EXPECT_FALSE(popup->graphicMed->IsOn());
    EXPECT_TRUE(popup->vibOff->IsOn());
    EXPECT_EQ(GetEngine().GetQuality().QualityLevel(), Initializer::QUALITY_LOW);
    EXPECT_EQ(GetEngine().GetFrameRate().TargetFrameRate(), 60);
    EXPECT_EQ(UiSettingsPopup::GetVibrateSettings(), 0);
}

TEST_F(SettingsPopupTest, QualityPresetsFollowTheGraphicsSettingAndOtherValuesLeaveThem) {
    // The order of the rows matters: 5 is no known setting and leaves the quality at the high
    // level set by the row before, yet 5 is still stored.
    const struct {
        int setting;
        int quality;
    } cases[] = {{0, Initializer::QUALITY_LOW}, {1, Initializer::QUALITY_MEDIUM}, {2, Initializer::QUALITY_HIGH},
                 {5, Initializer::QUALITY_HIGH}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting);
        popup->SetGraphicSettings(c.setting);
        EXPECT_EQ(GetEngine().GetQuality().QualityLevel(), c.quality);
        EXPECT_EQ(Prefs().GetInt(UiSettingsPopup::GRAPHICS_SAVED_STRING, -1), c.setting);
    }
    // Turns the high toggle on first, so that the unknown value has a state to leave alone.
    popup->ChangeGraphicToggle(2);
    popup->ChangeGraphicToggle(5);
    EXPECT_TRUE(popup->graphicHigh->IsOn()) << "an unknown value leaves the toggles";
    EXPECT_FALSE(popup->graphicMed->IsOn());
}

TEST_F(SettingsPopupTest, ClicksAndClosingWaitHalfASecondAfterOpening) {
    ui->ShowPopup(UIManager::Popup::SettingsPopup);
    StepFixed(1);
    // All three calls fall within the lock and must be dropped, not delayed: the popup is still
    // open 0.3 seconds later and the credits stay closed.
    popup->Hide();
    popup->ShowCredit();
    popup->Logout();
    Step(0.3);
    EXPECT_TRUE(Shown(popup));
    EXPECT_FALSE(popup->creditPopUp->ActiveSelf());
    // Brings the time since opening past half a second, after which the same click works.
    Step(0.3);
    popup->ShowCredit();
    EXPECT_TRUE(popup->creditPopUp->ActiveSelf());
    EXPECT_FALSE(popup->settingFrame->ActiveSelf());
    Ui().PressBack();
    EXPECT_FALSE(popup->creditPopUp->ActiveSelf()) << "back leads one page back";
    EXPECT_TRUE(popup->settingFrame->ActiveSelf());
}

TEST_F(SettingsPopupTest, OnlyAnotherLanguageAsksForTheRestartWhichBackThenDoes) {
    Open();
    popup->ShowSelectLanguage();
    // Choosing the language already in use keeps the list open and asks for nothing.
    popup->SelectLanguage(static_cast<int>(ui->language));
    EXPECT_FALSE(popup->restartPopup->GetGameObject().ActiveSelf());
    EXPECT_TRUE(popup->languagePopup->ActiveSelf());
    // The choice is stored at once, before the restart is confirmed. This needs 2 to be different
    // from the current language.
    popup->SelectLanguage(2);
    EXPECT_EQ(Prefs().GetInt(UIManager::SAVED_LANGUAGE_KEY, -1), 2);
    EXPECT_TRUE(popup->restartPopup->GetGameObject().ActiveSelf());
    EXPECT_FALSE(popup->languagePopup->ActiveSelf());
    EXPECT_FALSE(QuitWasRequested());
    Step(0.6);
    // On the restart question the back key doesn't cancel; it quits the app.
    Ui().PressBack();
    EXPECT_TRUE(QuitWasRequested());
}

TEST_F(SettingsPopupTest, OnlyAGuestAccountOffersAndStartsTheBinding) {
    const Ref<X_Client> client = X_Client::Instance();
    const Ref<GameManager> game = GameManager::Instance();
    for (const bool guest : {false, true}) {
        SCOPED_TRACE(guest);
        // A guest's id ends in "-GA". The other id contains the same letters but goes on after
        // them, so a plain search for the mark would fail this test.
        const std::string id = guest ? "u123-GA" : "u123-GAX";
        client->uniqueId = id;
        UserDataManager::Instance()->SetUniqueIdTokenEmail(id, "token", "");
        game->BA = false;
        Open();
        EXPECT_EQ(popup->btnBindAccountOn->ActiveSelf(), guest);
        EXPECT_EQ(popup->btnBindAccountOff->ActiveSelf(), !guest);
        // Called for both accounts, so the refusal has to be in the method itself and not just in
        // the hidden button.
        popup->BindAccount();
        EXPECT_EQ(game->BA, guest);
        popup->Hide();
        Step(0.3);
    }
}

TEST_F(SettingsPopupTest, LogoutClosesThePopupFirstThenReturnsToTheTitle) {
    const Ref<X_Client> client = X_Client::Instance();
    client->uniqueId = "u1";
    client->token = "secret";
    Prefs().SetString(UserDataManager::userDataKey, "{}");
    Open();
    popup->Logout();
    EXPECT_FALSE(ui->IsDimmerActive()) << "the dimmer goes with the popup";
    // The account data is cleared within the call, while the title screen appears only some steps
    // later.
    EXPECT_TRUE(client->uniqueId.empty());
    EXPECT_TRUE(client->token.empty());
    EXPECT_FALSE(Prefs().HasKey(UserDataManager::userDataKey));
    ASSERT_TRUE(StepUntil([this] { return Shown(ui->titleScreen) && !Shown(popup); }, 120));
    // A closed popup stays locked until it is opened again.
    EXPECT_FALSE(popup->canCLick);
}

TEST_F(SettingsPopupTest, TheLogoutButtonDoesNothingWhileClosedButTheForcedLogoutRuns) {
    const Ref<X_Client> client = X_Client::Instance();
    client->uniqueId = "u1";
    // The popup was never opened here, so the button's handler must leave the account alone.
    // ForceLogout below skips that condition.
    popup->Logout();
    StepFixed(4);
    EXPECT_EQ(client->uniqueId, "u1");
    EXPECT_FALSE(Shown(ui->titleScreen));
    popup->ForceLogout();
    EXPECT_TRUE(client->uniqueId.empty());
    EXPECT_TRUE(StepUntil([this] { return Shown(ui->titleScreen); }, 120));
}

TEST_F(SettingsPopupTest, AForcedLogoutClosesThePopupEvenWhileItOpens) {
    ui->ShowPopup(UIManager::Popup::SettingsPopup);
    StepFixed(1);
    // Makes sure that the lock is still on; without it the test would not show that a forced
    // logout gets past it.
    ASSERT_FALSE(popup->canCLick);
    popup->ForceLogout();
    EXPECT_TRUE(StepUntil([this] { return !Shown(popup) && Shown(ui->titleScreen); }, 120));
}

TEST_F(SettingsPopupTest, ExitAsksToQuitWhenOpenAndToLeaveForTheHubWhenClosed) {
    Open();
    popup->ExitGame();
    EXPECT_FALSE(Shown(popup));
    ASSERT_TRUE(Shown(ui->messagePopup));
    EXPECT_FALSE(ui->isAbleToBack);
    // The quit question has a title and the one for the hub has none, so the two tests read their
    // text from different labels.
    EXPECT_EQ(ui->messagePopup->lblMessageHaveTitle->text, ControlLabel("lbl_quit_game"));
    ui->messagePopup->YesButton();
    EXPECT_TRUE(QuitWasRequested());
}

TEST_F(SettingsPopupTest, BackToTheHubLoadsSceneZeroWithFreshSingletons) {
    // These references are held from before the scene change, and each turns false once its object
    // is destroyed.
    const Ref<GameManager> game = GameManager::Instance();
    const Ref<UserDataManager> users = UserDataManager::Instance();
    const Ref<X_Client> client = X_Client::Instance();
    // Has to come first: a reference that was empty from the start would pass the checks below.
    ASSERT_TRUE(game && users && client);
    popup->ExitGame();
    ASSERT_TRUE(Shown(ui->messagePopup));
    EXPECT_EQ(ui->messagePopup->lblMessageDontHaveTitle->text, ControlLabel("lbl_backtogameselection"));
    ui->messagePopup->YesButton();
    // The scene change takes effect over the following frames, not within the button's call.
    StepFrames(3);
    EXPECT_EQ(engine::SceneManager::ActiveSceneIndex(), AppScenes::GAME_SELECTION_INDEX);
    EXPECT_FALSE(game);
    EXPECT_FALSE(users);
    EXPECT_FALSE(client);
    EXPECT_FALSE(ui);
    EXPECT_FALSE(FindSingleton<UIManager>());
    // A new GameManager has to exist afterwards, with its flag at the starting value.
    const Ref<GameManager> fresh = GameManager::Instance();
    ASSERT_TRUE(fresh);
    EXPECT_FALSE(fresh->BA);
}

struct MemoryCase {
    int memoryMB;
    int framesPerSecond;
};

class SettingsFrameRateTest : public screentest::ScreenManagerTest, public ::testing::WithParamInterface<MemoryCase> {
protected:
    // The constructor runs before SetUp, so the memory size is in the profile before any start-up
    // work done there.
    SettingsFrameRateTest() { profile.memoryMB = GetParam().memoryMB; }
};

TEST_P(SettingsFrameRateTest, TheFirstStartPicksTheFrameRateByMemoryAndStoresIt) {
    LoadAllScreens();
    // The chosen rate has to agree in three places: the stored preference, the engine and the
    // popup's own getter.
    EXPECT_EQ(GetEngine().GetPrefs().GetInt(UiSettingsPopup::HIGH_FRAMERATE_SAVED_STRING, -1), GetParam().framesPerSecond);
    EXPECT_EQ(GetEngine().GetFrameRate().TargetFrameRate(), GetParam().framesPerSecond);
    EXPECT_EQ(ui->settingsPopup->GetFramerateSettings(), GetParam().framesPerSecond);
}

// The limit lies at 2000 MB: 1999 still gives 30 frames per second and 2000 gives 60.
INSTANTIATE_TEST_SUITE_P(Memory, SettingsFrameRateTest,
                         ::testing::Values(MemoryCase{1900, 30}, MemoryCase{1999, 30}, MemoryCase{2000, 60},
                                           MemoryCase{3000, 60}));

} // namespace
