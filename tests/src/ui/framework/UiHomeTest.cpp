/*
 * Runs the home screen against a live engine: the random stage pick for a quick battle, the panel
 * that starts one, the sub-menus, the advert reward box and the outgoing links. The stage pick is
 * tested alone with fixed answers in place of a random draw. The other tests change user data or
 * call a button's handler, step time where something moves, and read the widgets back. Analytics
 * events and opened links are read from the engine's log of service calls.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "HomeScreensFixture.h"
#include "battle/GameplayManager.h"
#include "control/NotificationManager.h"
#include "data/N_Ads.h"
#include "data/N_Daily.h"
#include "data/P_Stage.h"
#include "engine/device/OutsideServices.h"
#include "engine/device/ServiceCallLog.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/framework/UiHome.h"
#include "ui/framework/UiLoading.h"

namespace {

using engine::Ref;

// Keeps the order of the ids, because the draw answers with an index into this list.
std::vector<std::shared_ptr<N_TrStage>> Entries(std::vector<std::string> ids) {
    std::vector<std::shared_ptr<N_TrStage>> out;
    for (std::string& id : ids) {
        auto entry = std::make_shared<N_TrStage>();
        entry->SetStageID(std::move(id));
        out.push_back(entry);
    }
    return out;
}

TEST(QuickStageDraw, DrawsAmongEveryUnlockedStageThatIsNotEmptyOrTheNoStageMark) {
    // The answer counts positions in the whole list, not among the candidates: for "SE001", "",
    // "SE999", "SE003" the draw is asked for 2, and its answer 1 leads to index 3. Without a
    // candidate the result is -1.
    const struct {
        std::vector<std::string> unlocked;
        int drawCount;   // the number of candidates the draw is asked for
        int first, last; // the picks for the draw's lowest and highest answers
    } cases[] = {
        {{}, 0, -1, -1},
        {{"SE001"}, 1, 0, 0},
        {{"SE001", "SE002"}, 2, 0, 1},
        {{"SE001", "SE002", "SE003"}, 3, 0, 2},
        {{"SE001", "", "SE999", "SE003"}, 2, 0, 3},
        {{"", "SE999"}, 0, -1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unlocked.size());
        // Stays 0 both when the draw is never called and when it is called with 0, so the rows
        // expecting -1 accept either.
        int asked = 0;
        const auto lowest = [&asked](int n) {
            asked = n;
            return 0;
        };
        EXPECT_EQ(UiHome::DrawQuickStage(Entries(c.unlocked), lowest), c.first);
        EXPECT_EQ(asked, c.drawCount);
        // n - 1 is the highest answer a draw among n can give, so this fails if the last stage
        // can't be reached.
        EXPECT_EQ(UiHome::DrawQuickStage(Entries(c.unlocked), [](int n) { return n - 1; }), c.last);
    }
}

class HomeTest : public screentest::HomeScreensTest {
protected:
    // Hands the stages over through the user's own sync call, each with one win, instead of
    // writing the unlocked list directly.
    void Unlock(std::vector<std::string> ids) {
        N_TrStages stages;
        for (std::string& id : ids) {
            N_TrStage entry;
            entry.SetStageID(std::move(id));
            entry.SetWin(1);
            stages.c.push_back(entry);
        }
        user->SyncUnlockedStages(&stages);
    }
    Ref<UiHome> Home() { return ui->home; }
};

TEST_F(HomeTest, TheShopButtonCarriesTheNewBadgeFromTheStartUntilItsParentHides) {
    ASSERT_TRUE(Shown(Home()));
    const Ref<engine::GameObject> shop = Home()->notificationShopParent;
    ASSERT_TRUE(shop);
    StepFrames(2);
    StepFixed(1);
    EXPECT_TRUE(NotificationManager::HasNotification(shop));
    // The check follows without a step in between, so hiding the parent has to remove the badge at
    // once.
    shop->SetActive(false);
    EXPECT_FALSE(NotificationManager::HasNotification(shop));
}

TEST_F(HomeTest, TheQuickBattlePanelWaitsForTheTutorialsEndAndShowsTheChosenMode) {
    ASSERT_TRUE(Shown(Home()));
    EXPECT_TRUE(Home()->quickBattleUI->GetGameObject().ActiveSelf());
    EXPECT_TRUE(Home()->QuickBattleMode[0]->ActiveSelf());
    EXPECT_FALSE(Home()->QuickBattleMode[1]->ActiveSelf());
    // One change from the starting mode leads to PVP, whose display is entry 1; entry 0 is the one
    // shown before it.
    Home()->ChangeModeQuickBattle();
    EXPECT_EQ(Home()->quickBattleType, Enums::QUICK_BATTLE_TYPE::PVP);
    EXPECT_TRUE(Home()->QuickBattleMode[1]->ActiveSelf());
    EXPECT_TRUE(GameplayManager::Instance()->isQuickPlay);
    // The step is written straight into the user data, so the check is called by hand to bring the
    // panel in line with it.
    user->userData.tutorialStep = 7;
    Home()->CheckCanDoQuickBattle();
    EXPECT_FALSE(Home()->quickBattleUI->GetGameObject().ActiveSelf());
}

TEST_F(HomeTest, TheQuickStageIsOneOfTheUnlockedOnesAndFallsBackOnTheFirst) {
    Home()->SetModeQuickBattle(Enums::QUICK_BATTLE_TYPE::PVE);
    ASSERT_TRUE(Home()->stageSelected);
    EXPECT_EQ(Home()->stageSelected->id, "SE001") << "nothing unlocked yet";
    Unlock({"SE001", "SE002", "SE003"});
    std::vector<std::string> seen;
    // The draw is random. With three equally likely stages, one given stage is missed in all 60
    // rounds with a chance of (2/3)^60, about 3 in 100 billion, so a failure points to a stage
    // that is never drawn.
    for (int i = 0; i < 60; ++i) {
        Home()->SetModeQuickBattle(Enums::QUICK_BATTLE_TYPE::PVE);
        ASSERT_TRUE(Home()->stageSelected);
        EXPECT_EQ(Home()->stageSelected->id, Home()->lastStage);
        if (std::find(seen.begin(), seen.end(), Home()->lastStage) == seen.end()) seen.push_back(Home()->lastStage);
    }
    // Sorted because the order in which the stages first turn up differs from run to run.
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, (std::vector<std::string>{"SE001", "SE002", "SE003"})) << "the last two are drawn too";
}

TEST_F(HomeTest, AQuickStageBattleStartsWithEnoughEnergyAndNotOtherwise) {
    Unlock({"SE001"});
    user->GetPuser()->e = 4;   // the stage costs 5
    // Setting the mode picks the stage and brings the energy warning up to date, so it is repeated
    // after each change of the energy.
    Home()->SetModeQuickBattle(Enums::QUICK_BATTLE_TYPE::PVE);
    EXPECT_TRUE(Home()->QuickBattleNotEnoughEnergy->ActiveSelf());
    const Ref<GameplayManager> battle = GameplayManager::Instance();
    // Cleared by hand because the flag can be true without a battle, as after a mode change;
    // otherwise the check after QuickBattle would say nothing about that call.
    battle->isQuickPlay = false;
    Home()->QuickBattle();
    EXPECT_FALSE(battle->isQuickPlay);
    EXPECT_FALSE(Shown(ui->loading)) << "no battle without the energy";

    // Exactly the cost is enough: 5 against 5 removes the warning and lets the battle start.
    user->GetPuser()->e = 5;
    Home()->SetModeQuickBattle(Enums::QUICK_BATTLE_TYPE::PVE);
    EXPECT_FALSE(Home()->QuickBattleNotEnoughEnergy->ActiveSelf());
    Home()->QuickBattle();
    EXPECT_TRUE(battle->isQuickPlay);
    EXPECT_EQ(battle->battleType, Enums::BATTLE_TYPE::NORMAL_MODE);
    EXPECT_EQ(GameManager::Instance()->currentStageCost, 5);
    const engine::ServiceCall* event = GetEngine().GetSystem<engine::OutsideServices>()->Calls().Last("Analytics", "LogEvent");
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->args.front(), "QUICK_BATTLE_PVE");
}

TEST_F(HomeTest, SubMenusCloseEachOtherAndOnlyTwoMoveTheQuickBattlePanel) {
    const Ref<engine::RectTransform> panel = Home()->quickBattleUI;
    const float start = Home()->startPosQuickBattleButton;
    Home()->ToggleButtonActivity();
    // Gives the slide time to end, so the positions below are resting places and not points on the
    // way.
    Step(0.2);
    EXPECT_TRUE(Home()->containerActivity->GetGameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(Home()->containerActivity->anchoredPosition.x, -131.0f);
    EXPECT_FLOAT_EQ(panel->anchoredPosition.x, start) << "the activity sub-menu leaves the panel";

    Home()->ToggleButtonContactUs();
    EXPECT_FALSE(Home()->containerActivity->GetGameObject().ActiveSelf()) << "the other one goes at once";
    Step(0.2);
    EXPECT_FLOAT_EQ(panel->anchoredPosition.x, start + UiHome::QUICK_BATTLE_SHIFT);
    Home()->ToggleButtonRank();
    EXPECT_FALSE(Home()->containerContactUs->GetGameObject().ActiveSelf());
    // The open sub-menu's toggle turns to a fully transparent grey, while toggleRateUs is opaque
    // white. Closing the rank sub-menu brings its toggle back to white too.
    EXPECT_EQ(Home()->toggleRateUs->color, engine::Color::FromBytes(255, 255, 255, 255));
    EXPECT_EQ(Home()->toggleRank->color, engine::Color::FromBytes(100, 100, 100, 0));

    // Unlike a sub-menu pushed out by another one, which is gone in the same call, this one is
    // given 0.3 seconds to leave.
    Home()->ToggleButtonRank();   // closing: slides back, then goes
    Step(0.3);
    EXPECT_FALSE(Home()->containerRank->GetGameObject().ActiveSelf());
    EXPECT_EQ(Home()->toggleRank->color, engine::Color::FromBytes(255, 255, 255, 255));
}

TEST_F(HomeTest, TheCrossPromotionButtonsParentIsWhatShows) {
    // ActiveSelf tells only an object's own flag. A button that is active under an inactive parent
    // doesn't show, so both are checked here.
    Home()->SetActiveCrossPromote(true);
    EXPECT_TRUE(Home()->crossPromotButton->GetTransform().GetParent()->GetGameObject().ActiveSelf());
    EXPECT_TRUE(Home()->crossPromotButton->GetGameObject().ActiveSelf());
    Home()->SetActiveCrossPromote(false);
    EXPECT_FALSE(Home()->crossPromotButton->GetTransform().GetParent()->GetGameObject().ActiveSelf());
}

TEST_F(HomeTest, AnAdvertRewardShowsItsItemAndAnUnknownOneLeavesTheBox) {
    // The unknown item comes first, while the box is still hidden; the test shows that it doesn't
    // open the box, not what happens to one already open.
    N_RewardedAds unknown;
    unknown.iid = "IM404";
    unknown.q = 3;
    Home()->SetSingleRewardedAds(unknown);
    EXPECT_FALSE(Home()->rewardAdsBox->ActiveSelf());
    N_RewardedAds crystals;
    crystals.iid = "IM087";
    crystals.q = 2;
    Home()->SetSingleRewardedAds(crystals);
    EXPECT_TRUE(Home()->rewardAdsBox->ActiveSelf());
    EXPECT_TRUE(Home()->freeCrystal->ActiveSelf());
    EXPECT_EQ(Home()->singleRewardedAdsItemName->text, "<color=green>2x</color> Crystal");
    // Logging out has to clear the box and the item's picture, or the next user would find the
    // last one's reward.
    Home()->LogOut();
    EXPECT_FALSE(Home()->rewardAdsBox->ActiveSelf());
    EXPECT_FALSE(Home()->freeCrystal->ActiveSelf());
}

TEST_F(HomeTest, TheUpdateBalloonAndTheLinksUseTheSettings) {
    Home()->UpdateAvailable();
    // After UpdateAvailable a click on the cross-promotion button opens the store address from the
    // settings.
    Home()->crossPromotButton->onClick.Invoke();
    const engine::ServiceCall* open = GetEngine().GetSystem<engine::OutsideServices>()->Calls().Last("UrlOpener", "Open");
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->args.front(), GetEngine().GetConfiguration().GetString("app.storeUrl"));
    // Pairs each handler with the key of the setting that holds its address.
    const struct {
        void (UiHome::*button)();
        const char* setting;
    } links[] = {{&UiHome::OpenSocialPage, "app.socialPageUrl"},
                 {&UiHome::OpenPrivacyPolicy, "app.privacyPolicyUrl"},
                 {&UiHome::GoToYoutube, "app.videoChannelUrl"}};
    for (const auto& link : links) {
        SCOPED_TRACE(link.setting);
        (Home().Get()->*link.button)();
        // Fetched anew for each link. A button that opened nothing would leave the previous link's
        // call as the last one, which is noticed only because the settings hold different
        // addresses.
        open = GetEngine().GetSystem<engine::OutsideServices>()->Calls().Last("UrlOpener", "Open");
        ASSERT_NE(open, nullptr);
        EXPECT_EQ(open->args.front(), GetEngine().GetConfiguration().GetString(link.setting));
    }
}

} // namespace
