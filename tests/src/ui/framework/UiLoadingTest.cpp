/*
 * Checks the timing of the full loading screen and of the busy overlay. Each test opens one of
 * them, steps to just before and just after a limit, and reads the log, the labels and the message
 * popup. A retry is noticed by its log line. The steps within a test add up, so changing one moves
 * the later checks as well.
 */
#include <gtest/gtest.h>

#include <set>

#include "ScreenManagerFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/framework/UIBackground.h"
#include "ui/framework/UiLoading.h"
#include "ui/framework/UiLoadingProcess.h"
#include "ui/framework/UiMessagePopup.h"

namespace {

using engine::Ref;

// Has to match the text that is logged, or the counts stay at 0.
constexpr const char* RETRY_LINE = "Trigerring Retry Mechanism";

/// The first page and both loading screens, with labels for their texts; the game-server client
/// is not connected.
class LoadingScreensTest : public screentest::ScreenManagerTest {
protected:
    void SetUp() override {
        ScreenManagerTest::SetUp();
        std::string tips;
        // Each tip ends in a comma because the fixed labels follow it in the same list. The
        // numbers start at 1, as the tips' label names do.
        for (int k = 1; k <= UiLoading::TIP_COUNT; ++k)
            tips += R"({"n":"lbl_loading_)" + std::to_string(k) + R"(","co":"Tip )" + std::to_string(k) + R"("},)";
        UseLabels(tips + R"x({"n":"lbl_loading","co":"Loading"},{"n":"lbl_retrying","co":"Retrying ({0})"},
                            {"n":"lbl_restart_game","co":"Please restart the game."},{"n":"lbl_unable_connect","co":"No connection"},
                            {"n":"lbl_okay","co":"Okay"})x");
        LoadFirstPage();
        ui->StartRoutine(ui->LoadAssetLoading());
        ui->StartRoutine(ui->LoadAssetLoadingProcess());
        // The load routines run over several frames, so both screens have to exist before a test
        // touches them.
        ASSERT_TRUE(StepUntil([this] { return ui->loading && ui->loadingProcess; }));
        ui->titleScreen->Hide();
    }

    // Looks at the text as well, since another message could be the one showing.
    bool RestartMessageShown() const {
        return ui->messagePopup->IsShown() && ui->messagePopup->lblMessageHaveTitle->text == "Please restart the game.";
    }
};

TEST_F(LoadingScreensTest, TheLoadingScreenRetriesOnceAtThreeSecondsAndAsksForARestartAtSixty) {
    ui->ShowLoading();
    EXPECT_TRUE(Shown(ui->loading));
    // The steps add up to 2.9, 3.1, 59.9 and 60.2 seconds, so the checks lie on both sides of the
    // limits at 3 and 60.
    Step(2.9);
    EXPECT_EQ(LogCount(RETRY_LINE), 0);
    Step(0.2);
    EXPECT_EQ(LogCount(RETRY_LINE), 1);
    Step(56.8);
    EXPECT_FALSE(RestartMessageShown());
    Step(0.3);
    EXPECT_TRUE(RestartMessageShown());
    EXPECT_EQ(ui->messagePopup->lblYes->text, "OKAY");
    EXPECT_EQ(LogCount(RETRY_LINE), 1);
    // Its only button quits the app.
    Step(1.1);
    ui->messagePopup->YesButton();
    EXPECT_TRUE(QuitWasRequested());
}

TEST_F(LoadingScreensTest, ALoadingScreenHiddenInTimeNeitherRetriesNorAsksForARestart) {
    ui->ShowLoading();
    Step(2);
    // Hiding leaves the screen up for a moment. By the time it is checked again 3.1 seconds have
    // passed since the show, beyond the retry at 3, so the count of 0 shows that hiding stops the
    // timer.
    ui->HideLoading();
    EXPECT_TRUE(Shown(ui->loading));
    Step(1.1);
    EXPECT_FALSE(Shown(ui->loading));
    Step(60);
    EXPECT_EQ(LogCount(RETRY_LINE), 0);
    EXPECT_FALSE(ui->messagePopup->IsShown());
    // Hiding it again changes nothing.
    ui->HideLoading();
    Step(1.1);
    EXPECT_FALSE(Shown(ui->loading));
}

TEST_F(LoadingScreensTest, ASecondShowStartsTheCountAfresh) {
    ui->loading->Show();
    Step(30);
    // At 60.5 seconds overall the second visit is only 30.5 seconds old, so no message may come
    // yet; it is due 60 seconds after this show.
    ui->loading->Show();
    Step(30.5);
    EXPECT_FALSE(RestartMessageShown());
    Step(30);
    EXPECT_TRUE(RestartMessageShown());
    // One count ran out: one message, and the retry of each visit.
    EXPECT_EQ(LogCount(RETRY_LINE), 2);
}

TEST_F(LoadingScreensTest, AShowRightAfterAHideKeepsTheScreen) {
    ui->loading->Show();
    ui->loading->Hide();
    Step(0.5);
    ui->loading->Show();
    // Now 1.3 seconds after the hide, later than a hidden screen needs to go, so the new show must
    // have cancelled the pending close.
    Step(0.8);
    EXPECT_TRUE(Shown(ui->loading));
    EXPECT_TRUE(ui->loading->isStillLoading);
}

TEST_F(LoadingScreensTest, EveryTipCanBeDrawn) {
    std::set<std::string> seen;
    // The draw is random, so 400 is only an upper bound; the loop ends once every tip has turned
    // up.
    for (int visit = 0; visit < 400 && seen.size() < UiLoading::TIP_COUNT; ++visit) {
        ui->loading->Show();
        seen.insert(ui->loading->lblTipsDesc->text);
        ui->loading->Close();
    }
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(UiLoading::TIP_COUNT));
    EXPECT_TRUE(seen.count("Tip 1") && seen.count("Tip 19"));
}

TEST_F(LoadingScreensTest, TheBusyOverlayRetriesEveryFifteenSecondsAndCountsFromTheSixth) {
    ui->ActivateLoadingProcess(true, false);
    const Ref<engine::Text> text = ui->loadingProcess->txtLoading;
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text, "Loading");
    EXPECT_EQ(LogCount(RETRY_LINE), 1);   // at once: not connected
    // The label names the second under way: 5.1 seconds gives 6, 15.1 gives 16 and 60.0 gives 60.
    // Retries fall at 0, 15, 30 and 45 seconds, which makes 4 before the limit.
    Step(4.9);
    EXPECT_EQ(text->text, "Loading");
    Step(0.2);
    EXPECT_EQ(text->text, "Retrying (6)");
    Step(10);
    EXPECT_EQ(LogCount(RETRY_LINE), 2);
    EXPECT_EQ(text->text, "Retrying (16)");
    Step(44.9);
    EXPECT_EQ(LogCount(RETRY_LINE), 4);
    EXPECT_EQ(text->text, "Retrying (60)");
    EXPECT_FALSE(RestartMessageShown());
    Step(0.2);
    EXPECT_TRUE(RestartMessageShown());
    EXPECT_FALSE(ui->IsLoadingProccesActive());
}

TEST_F(LoadingScreensTest, TheBusyOverlayShowsItsIconOnlyWithTheDimmerAndHidesAtOnce) {
    ui->loadingProcess->Show();
    EXPECT_FALSE(ui->loadingProcess->loadingIcon->GetGameObject().ActiveSelf());
    ui->loadingProcess->ShowIcon();
    EXPECT_TRUE(ui->loadingProcess->text->ActiveSelf());
    ui->ActivateLoadingProcess(false, true);
    EXPECT_FALSE(ui->IsLoadingProccesActive());
    // Longer than the overlay's 60-second limit, so a count still running after the hide would
    // bring up the restart message.
    Step(61);
    EXPECT_FALSE(ui->messagePopup->IsShown());
}

} // namespace
