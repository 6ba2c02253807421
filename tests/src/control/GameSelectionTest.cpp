/*
 * Drives the game selection hub through its buttons and the back key, and checks which scene,
 * screen orientation and gravity result. Each test opens the hub first, which also fetches the
 * component whose state the tests read. A tap on a game starts a wait of one second before its
 * scene loads, so the tests step the clock to points just before and after that moment. Service
 * calls are read back from the call log.
 */
#include "control/GameSelection.h"

#include <gtest/gtest.h>

#include "control/AppScenes.h"
#include "control/Initializer.h"
#include "engine/core/Objects.h"
#include "engine/core/Scene.h"
#include "engine/device/OutsideServices.h"
#include "engine/device/Screen.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/physics/Physics.h"
#include "engine/testing/EngineTest.h"
#include "engine/testing/UiDriver.h"
#include "engine/ui/Animator.h"

namespace {

constexpr const char* VEXMAR = "GameSelection/MenuGame/Vexmar";
constexpr const char* RONDIX = "GameSelection/MenuGame/Rondix";

class GameSelectionTest : public engine::testing::EngineTest {
protected:
    void OnEngineStarted() override {
        AppScenes::RegisterTypes(GetEngine().GetTypes());
        AppScenes::Register(GetEngine().GetScenes());
    }

    void OpenHub() {
        ASSERT_TRUE(engine::SceneManager::LoadScene(AppScenes::GAME_SELECTION_INDEX));
        StepFrames(2);
        // Searched after the frames have run, so that the loaded scene's objects are there to be
        // found.
        hub = engine::FindObjectOfType<GameSelection>();
        ASSERT_TRUE(hub);
    }

    engine::ServiceCallLog& Calls() { return GetEngine().GetSystem<engine::OutsideServices>()->Calls(); }

    engine::Ref<GameSelection> hub;
};

TEST_F(GameSelectionTest, TheHubStartsTheServicesInPortraitOnce) {
    OpenHub();
    EXPECT_EQ(GetEngine().GetScreen().Orientation(), engine::ScreenOrientation::PORTRAIT);
    StepFrames(2);   // the social network reports its start at a later delivery
    EXPECT_NE(Calls().Last("SocialSdk", "ActivateApp"), nullptr);
    const engine::ServiceCall* attribution = Calls().Last("AttributionSdk", "Init");
    ASSERT_NE(attribution, nullptr);
    EXPECT_EQ(attribution->args.front(), "com.kv.vexmar");
    // The read falls back to 0 when the key is absent, so a 1 proves that the start wrote it.
    EXPECT_EQ(GetEngine().GetPrefs().GetInt(GameSelection::FB_FIRST_LOGIN_KEY, 0), 1);
    EXPECT_FALSE(Ui().IsShown("GameSelection/Loading"));
    EXPECT_TRUE(Ui().IsShown(VEXMAR));
}

TEST_F(GameSelectionTest, BackTogglesTheExitQuestionNoReturnsAndYesQuits) {
    OpenHub();
    Ui().PressBack();
    StepFrames(1);
    EXPECT_TRUE(hub->isExit);
    EXPECT_TRUE(Ui().IsShown("GameSelection/MenuExit"));
    // The animator state tells the direction of the last change, which the visible menu alone
    // would not show.
    EXPECT_EQ(hub->animatorMenu->CurrentState(), GameSelection::STATE_GAME_TO_QUIT);
    Ui().PressBack();
    StepFrames(1);
    EXPECT_FALSE(hub->isExit);
    EXPECT_FALSE(Ui().IsShown("GameSelection/MenuExit"));
    EXPECT_EQ(hub->animatorMenu->CurrentState(), GameSelection::STATE_QUIT_TO_GAME);

    Ui().PressBack();
    StepFrames(1);
    ASSERT_TRUE(Ui().Click("GameSelection/MenuExit/Frame/No"));
    EXPECT_FALSE(hub->isExit);
    EXPECT_TRUE(Ui().IsShown(VEXMAR));
    // Still false after three presses of the back key and one "No": only the "Yes" below may ask
    // to quit.
    EXPECT_FALSE(QuitWasRequested());

    Ui().PressBack();
    StepFrames(1);
    ASSERT_TRUE(Ui().Click("GameSelection/MenuExit/Frame/Yes"));
    EXPECT_TRUE(QuitWasRequested());
    const engine::ServiceCall* exit = Calls().Last("Analytics", "LogEvent");
    ASSERT_NE(exit, nullptr);
    EXPECT_EQ(exit->args, (std::vector<std::string>{"EXIT_GAME_ON_GAME_SELECTION", "exit", "gameselection"}));
}

// The taps come at 0 and 0.6 s. At 1.2 s the first tap's second is over but only 0.6 s have passed
// since the second tap, so the hub must still be active. The last step brings that to about 1.1 s,
// and the scene loads.
TEST_F(GameSelectionTest, ASecondTapWithinTheSecondRestartsTheWaitAndLoadsOnce) {
    OpenHub();
    ASSERT_TRUE(Ui().Click(VEXMAR));
    EXPECT_TRUE(Ui().IsShown("GameSelection/Loading"));
    Step(0.6);
    ASSERT_TRUE(Ui().Click(VEXMAR));
    Step(0.6);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), AppScenes::GAME_SELECTION) << "the second tap began the wait again";
    // The back key still toggles while the wait runs.
    Ui().PressBack();
    StepFrames(1);
    EXPECT_TRUE(hub->isExit);
    Step(0.5);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), AppScenes::MAIN_VEXMAR);
    EXPECT_EQ(GetEngine().GetScreen().Orientation(), engine::ScreenOrientation::LANDSCAPE_LEFT);
    EXPECT_EQ(engine::Physics::GetGravity(), glm::vec3(0.0f, -15.0f, 0.0f));
    // Leaves time for a second load to show itself, had the first tap's wait survived; the single
    // Initializer then proves that the scene was loaded once.
    Step(1.5);
    EXPECT_EQ(engine::FindObjectsOfType<Initializer>().size(), 1u);
}

// Taps on different games don't restart each other's wait. The main game is tapped at 0 and the
// arena at 0.3 s, so at 1.1 s the main game's wait is over and the arena's, due at 1.3 s, is not.
TEST_F(GameSelectionTest, TheMainGameThenTheArenaLoadsTheMainGameWithItsGravity) {
    OpenHub();
    ASSERT_TRUE(Ui().Click(VEXMAR));
    Step(0.3);
    ASSERT_TRUE(Ui().Click(RONDIX));
    Step(0.8);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), AppScenes::MAIN_VEXMAR);
    EXPECT_EQ(engine::Physics::GetGravity(), glm::vec3(0.0f, -15.0f, 0.0f)) << "the arena's tap leaves no gravity behind";
    // Runs to about 2.1 s, well past the arena's 1.3 s, to show that its pending load doesn't
    // replace the main game later.
    Step(1.0);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), AppScenes::MAIN_VEXMAR);
}

TEST_F(GameSelectionTest, TheArenaLoadsInPortraitWithItsGravity) {
    OpenHub();
    ASSERT_TRUE(Ui().Click(RONDIX));
    // Just past the one-second wait, with a margin for the frames in which the scene changes.
    Step(1.1);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), AppScenes::MAIN_RONDIX);
    EXPECT_EQ(GetEngine().GetScreen().Orientation(), engine::ScreenOrientation::PORTRAIT);
    // Far stronger than the main game's -15, so the value also shows which game's tap set it.
    EXPECT_EQ(engine::Physics::GetGravity(), glm::vec3(0.0f, -400.0f, 0.0f));
}

} // namespace
