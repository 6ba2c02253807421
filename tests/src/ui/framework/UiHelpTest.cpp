/*
 * Opens the help popup for two views, chosen by setting helpState before ShowHelpPopUp, and checks
 * the active page, the logged analytics event and the return of the back action to the home
 * handler.
 */
#include <gtest/gtest.h>

#include "HomeScreensFixture.h"
#include "engine/device/OutsideServices.h"
#include "engine/device/ServiceCallLog.h"
#include "ui/framework/UiHelp.h"

namespace {

class HelpTest : public screentest::HomeScreensTest {
protected:
    // Adds each flag as 0 or 1. A total of 1, together with the check of one index, proves that no
    // other page is active.
    int PagesShown() const {
        int n = 0;
        for (const auto& page : ui->helpPopUp->menu) n += page->ActiveSelf();
        return n;
    }
};

TEST_F(HelpTest, EachOpeningShowsOnlyThePageOfTheViewAndReportsIt) {
    // Guards the fixed indices 12 and 1 used below.
    ASSERT_EQ(ui->helpPopUp->menu.size(), 19u);
    ui->helpPopUp->helpState = UiHelp::HelpState::pveStageSelection;
    ui->ShowHelpPopUp();
    EXPECT_TRUE(ui->helpPopUp->menu[12]->ActiveSelf());
    EXPECT_EQ(PagesShown(), 1);
    const engine::ServiceCall* event = GetEngine().GetSystem<engine::OutsideServices>()->Calls().Last("Analytics", "LogEvent");
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->args, (std::vector<std::string>{"help_tapped", "HelpMenu", "pveStageSelection"}));
    Step(0.6);
    Ui().PressBack();
    EXPECT_FALSE(Shown(ui->helpPopUp));
    EXPECT_EQ(PagesShown(), 0);
    EXPECT_TRUE(ui->GetBackButtonAction().SameTarget(engine::Action<>(*ui, &UIManager::CheckBackOnHome)));

    ui->helpPopUp->helpState = UiHelp::HelpState::home;
    ui->ShowHelpPopUp();
    EXPECT_TRUE(ui->helpPopUp->menu[1]->ActiveSelf());
    EXPECT_EQ(PagesShown(), 1);
}

} // namespace
