/*
 * Checks how the screen manager moves between views: which screen becomes the active menu, which
 * one is remembered as the menu before, and how the header, help topic, cameras and back actions
 * follow. SetState changes the current view at once, but the screens follow over several physics
 * steps; tests either wait for them through EnterView or cut in midway with a newer view. The
 * active menu and the menu before are shared state that view changes write and the back rules
 * read. The device back key runs whatever action is bound at the moment, unless a block, the
 * half-second lock or the tutorial intervenes.
 */
#include <gtest/gtest.h>

#include <functional>

#include "ScreenManagerFixture.h"
#include "battle/GameplayManager.h"
#include "control/GameManager.h"
#include "data/UserDataManager.h"
#include "engine/core/Transform.h"
#include "engine/device/Input.h"
#include "engine/ui/Image.h"
#include "net/ServerSelect.h"
#include "net/X_Client.h"
#include "net/X_CommandManager.h"
#include "platform/UISelectLoginMode.h"
#include "platform/UiLogin.h"
#include "tutorial/TutorialManager.h"
#include "ui/battle/UIShadowBattle.h"
#include "ui/battle/UiGameplay.h"
#include "ui/battle/UiPveStageSelection.h"
#include "ui/battle/UiSelectMode.h"
#include "ui/battle/UiSelectPveMode.h"
#include "ui/battle/UiSelectPvpMode.h"
#include "ui/battle/UiWinLosePopUp.h"
#include "ui/framework/UIBackground.h"
#include "ui/framework/UiHelp.h"
#include "control/ControlMessages.h"
#include "ui/framework/UiLoading.h"
#include "engine/ui/Text.h"
#include "ui/framework/UiMessagePopup.h"
#include "ui/framework/UiLoadingProcess.h"
#include "ui/framework/UiRewardPopup.h"
#include "ui/framework/UiSettingsPopup.h"
#include "ui/meta/UITorqaShop.h"
#include "ui/meta/UiAchievement.h"
#include "ui/meta/UiDailyMenu.h"
#include "ui/meta/UiLeaderBoard.h"
#include "ui/meta/UiNewsPopup.h"
#include "ui/meta/UiRateUsPopup.h"
#include "ui/meta/UiShopMenu.h"
#include "ui/meta/UiSocialChatPopUp.h"
#include "ui/meta/UiSocialMenu.h"
#include "ui/torqa/Torqa3DView.h"
#include "ui/torqa/UISelectCodex.h"
#include "ui/torqa/UISelectGCT.h"
#include "ui/torqa/UISelectTrail.h"
#include "ui/torqa/UISelectVovozuv.h"
#include "ui/torqa/UiConvert.h"
#include "ui/torqa/UiManageTorqaInfo.h"
#include "ui/torqa/UiManageTorqaList.h"
#include "ui/torqa/UiWorkshopMenu.h"

namespace {

using engine::Ref;
using ViewState = UIManager::ViewState;
using HelpState = UiHelp::HelpState;

/// Every screen made, the title screen gone and the home view entered, as after a login.
class ScreenViewsTest : public screentest::ScreenManagerTest {
protected:
    void SetUp() override {
        ScreenManagerTest::SetUp();
        LoadAllScreens();
        ui->HideTitleScreen();
        EnterView(ViewState::Home);
        // A fatal failure in SetUp keeps the test body from running, so no test starts from a home
        // view that was not reached.
        ASSERT_EQ(ui->GetMenuActive(), ObjectOf(ui->home));
    }

    // Sets a view and waits until its screen changes have settled. Tests about the moments in
    // between call SetState themselves and choose their own number of steps.
    void EnterView(ViewState view) {
        ui->SetState(view, true);
        StepFixed(12);
    }

    // Turns a typed screen reference into its game object, the form in which the manager keeps its
    // menus, so the two can be compared. An unset screen gives an empty reference and is not
    // dereferenced.
    template <class T>
    static Ref<engine::GameObject> ObjectOf(const engine::OptRef<T>& screen) {
        return screen ? screen->GameObjectRef() : Ref<engine::GameObject>();
    }
    HelpState Topic() const { return ui->helpPopUp->helpState; }
    bool ArenaCameraOn() const { return ui->torqa3DView->GetArenaCamera()->ActiveSelf(); }
    // Reads the object called home inside the 3D view, which is separate from the screen ui->home.
    // It can be on while that screen is hidden, as in the SelectGCT view.
    bool HomeCameraOn() const { return ui->torqa3DView->home->ActiveSelf(); }
};

TEST_F(ScreenViewsTest, EachViewShowsItsScreenAsTheOneActiveMenu) {
    // One view and what entering it must bring about. The screen is given as a function, so that
    // the field is read from the fixture's manager when the row runs.
    struct Case {
        ViewState view;
        std::function<Ref<engine::GameObject>(UIManager&)> screen;
        HelpState topic;
        bool arenaCamera;
    };
    // GauntletMode and BattleMode share one screen and one help topic. Of the views listed, only
    // SelectMode, PVP and PVE keep the arena camera on.
    const Case cases[] = {
        {ViewState::SelectMode, [](UIManager& m) { return ObjectOf(m.selectMode); }, HelpState::selectMode, true},
        {ViewState::DailyMenu, [](UIManager& m) { return ObjectOf(m.dailyMenu); }, HelpState::daily, false},
        {ViewState::Shop, [](UIManager& m) { return ObjectOf(m.shopMenu); }, HelpState::shop, false},
        {ViewState::Workshop, [](UIManager& m) { return ObjectOf(m.workshopMenu); }, HelpState::workshop, false},
        {ViewState::Social, [](UIManager& m) { return ObjectOf(m.socialMenu); }, HelpState::social, false},
        {ViewState::Achievement, [](UIManager& m) { return ObjectOf(m.achievement); }, HelpState::achievement, false},
        {ViewState::PVP, [](UIManager& m) { return ObjectOf(m.selectPvpMode); }, HelpState::selectPvpMode, true},
        {ViewState::PVE, [](UIManager& m) { return ObjectOf(m.selectPveMode); }, HelpState::selectPveMode, true},
        {ViewState::GauntletMode, [](UIManager& m) { return ObjectOf(m.pveStageSelection); }, HelpState::pveStageSelection, false},
        {ViewState::BattleMode, [](UIManager& m) { return ObjectOf(m.pveStageSelection); }, HelpState::pveStageSelection, false},
        {ViewState::ShadowBattleMode, [](UIManager& m) { return ObjectOf(m.shadowBattle); }, HelpState::Shadow, false},
        {ViewState::SelectGCT, [](UIManager& m) { return ObjectOf(m.selectGCT); }, HelpState::SelectGCT, false},
        {ViewState::SelectVovozuv, [](UIManager& m) { return ObjectOf(m.selectVovozuv); }, HelpState::SelectVovozuv, false},
        {ViewState::SelectCodex, [](UIManager& m) { return ObjectOf(m.selectCodex); }, HelpState::SelectCodex, false},
        {ViewState::SelectTrail, [](UIManager& m) { return ObjectOf(m.selectTrail); }, HelpState::SelectTrail, false},
        {ViewState::ManageTorqa, [](UIManager& m) { return ObjectOf(m.manageTorqaList); }, HelpState::torqapedia, false},
    };
    // The Torqa list shows once it is built, which a login starts.
    ui->manageTorqaList->Init();
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.view));
        // Every row starts from home, so the menu before is the same for all of them and nothing
        // left over from the previous row can satisfy a check.
        EnterView(ViewState::Home);
        // Plants a tab, so that the last check of the row can see whether entering the view
        // cleared it. For the shop both sides of that comparison are false, for the other views
        // both are true.
        ui->shopMenu->stateShowed = UiShopMenu::ShopState::Bit;
        EnterView(c.view);
        const Ref<engine::GameObject> screen = c.screen(*ui);
        EXPECT_EQ(ui->GetCurrentState(), c.view);
        EXPECT_EQ(ui->GetMenuActive(), screen);
        EXPECT_EQ(ui->GetMEnuBerfore(), ObjectOf(ui->home));
        EXPECT_TRUE(screen->ActiveSelf());
        EXPECT_FALSE(Shown(ui->home));
        EXPECT_EQ(Topic(), c.topic);
        EXPECT_EQ(ArenaCameraOn(), c.arenaCamera);
        // Away from home the top bar offers its back button, not the settings.
        EXPECT_TRUE(ui->header->backButton->ActiveSelf());
        EXPECT_FALSE(ui->header->settingsButton->ActiveSelf());
        EXPECT_TRUE(Shown(ui->particleBackground));
        // Index 0 puts the background first among its siblings, behind the screen just shown.
        EXPECT_EQ(ui->particleBackground->GetTransform().GetSiblingIndex(), 0);
        // The shop alone keeps the tab it is to open on.
        EXPECT_EQ(ui->shopMenu->stateShowed == UiShopMenu::ShopState::None, c.view != ViewState::Shop);
    }
}

TEST_F(ScreenViewsTest, ViewsSetWhatTheirScreensAndTheBattleRead) {
    const Ref<GameplayManager> battle = GameplayManager::Instance();
    // Switched on beforehand, so that entering the gauntlet has something to reset.
    battle->isQuickPlay = true;
    ui->workshopMenu->isAllItemInitiated = true;   // the workshop opens its tab once its rows exist
    EnterView(ViewState::GauntletMode);
    EXPECT_EQ(ui->pveStageSelection->GetStageType(), StageType::GauntletMode);
    EXPECT_FALSE(battle->isQuickPlay);
    EnterView(ViewState::Workshop);
    EXPECT_EQ(ui->workshopMenu->tabWorkshopState, UiWorkshopMenu::TabWorkshop::Inventory);
    EnterView(ViewState::Social);
    // Runs the bound action directly, without the key and its lock. From the social screen it
    // leads home, which takes the usual steps to settle.
    ui->GetBackButtonAction()();
    StepFixed(12);
    EXPECT_EQ(ui->GetCurrentState(), ViewState::Home);
    EnterView(ViewState::SelectGCT);
    EXPECT_TRUE(HomeCameraOn());
    EnterView(ViewState::SelectMode);
    // The 3D view's home object was on for SelectGCT just before, so SelectMode has to switch it
    // off and not merely leave it off.
    EXPECT_FALSE(HomeCameraOn());
    // Home's own steps: the settings button, the home topic and the home check on the back key.
    EnterView(ViewState::Home);
    EXPECT_TRUE(ui->header->settingsButton->ActiveSelf());
    EXPECT_FALSE(ui->header->backButton->ActiveSelf());
    EXPECT_EQ(Topic(), HelpState::home);
    EXPECT_TRUE(Shown(ui->header));
    EXPECT_TRUE(ui->torqa3DView->GetContainerTorqa()->ActiveSelf());
}

TEST_F(ScreenViewsTest, TheBattleHudStaysUnderTheNextMenuAndHidesTheTopBar) {
    EnterView(ViewState::Gameplay);
    EXPECT_TRUE(Shown(ui->gameplay));
    EXPECT_FALSE(Shown(ui->header));
    // Entering a battle leaves the result popup without a result.
    EXPECT_EQ(ui->winLosePopUp->state, UiWinLosePopUp::STATE::NONE);
    EnterView(ViewState::SelectMode);
    EXPECT_EQ(ui->GetMEnuBerfore(), ObjectOf(ui->gameplay));
    // A replaced menu is otherwise hidden, as home is in the table test. The HUD is the exception:
    // it counts as the menu before and still stays visible.
    EXPECT_TRUE(Shown(ui->gameplay));
    EXPECT_TRUE(Shown(ui->header));
    // A menu chosen twice keeps the menu before it.
    ui->ChangeMenu(ObjectOf(ui->selectMode));
    // If choosing the active menu again also moved it into the menu before, both would be the same
    // object and the way back to the battle HUD would be lost.
    EXPECT_EQ(ui->GetMEnuBerfore(), ObjectOf(ui->gameplay));
}

TEST_F(ScreenViewsTest, TheLeaderboardAndTheConvertViewsTakeTheirOwnWay) {
    EnterView(ViewState::LeaderBoard);
    // The leaderboard is registered as the active menu without being shown by the view change, so
    // being active does not imply being visible here.
    EXPECT_EQ(ui->GetMenuActive(), ObjectOf(ui->leaderBoard));
    EXPECT_FALSE(Shown(ui->leaderBoard));   // it shows itself
    EXPECT_FALSE(Shown(ui->home));
    // The convert screen takes its item from this field on entry, so the field has to be set
    // before the view.
    ui->itemSelectedId = "IM040";
    EnterView(ViewState::Convert);
    EXPECT_TRUE(Shown(ui->convert));
    EXPECT_EQ(ui->convert->itemId, "IM040");
    EXPECT_FALSE(Shown(ui->particleBackground));
    EXPECT_TRUE(HomeCameraOn());
    // Entering it again while it is shown changes nothing more.
    ui->itemSelectedId = "IM064";
    EnterView(ViewState::Convert);
    // The new id is not picked up while the screen is up. Converting another item requires leaving
    // the view first.
    EXPECT_EQ(ui->convert->itemId, "IM040");
}

TEST_F(ScreenViewsTest, MatchingOnlySetsTheViewRemovesTheDimmerAndFreesTheBackKey) {
    ui->makeDimmerForPopup();
    // Locked by hand, to show that SetState itself does not free the key; that happens one physics
    // step later.
    ui->canClickBackButtonDevice = false;
    const Ref<engine::GameObject> before = ui->GetMenuActive();
    // Matching has no screen of its own, so the active menu stays as it is. The test of the back
    // rules uses this to change the view without disturbing the menus.
    ui->SetState(ViewState::Matching, true);
    EXPECT_EQ(ui->GetCurrentState(), ViewState::Matching);
    EXPECT_FALSE(ui->IsDimmerActive());
    EXPECT_FALSE(ui->canClickBackButtonDevice);
    EXPECT_EQ(ui->GetMenuActive(), before);
    StepFixed(1);
    EXPECT_TRUE(ui->canClickBackButtonDevice);
}

TEST_F(ScreenViewsTest, HomeAgainOverHomeKeepsTheBackActionAndPopups) {
    ui->settingsPopup->Show();
    // Entering home from another view binds home's own back check. Entering it from home has to
    // leave this action in place, and the open popup too.
    ui->SetBackButtonDevice(counter->AsAction());
    EnterView(ViewState::Home);
    EXPECT_TRUE(ui->GetBackButtonAction().SameTarget(counter->AsAction()));
    EXPECT_TRUE(Shown(ui->settingsPopup));
}

TEST_F(ScreenViewsTest, AnOlderHomeNeverComesBackOverANewerView) {
    EnterView(ViewState::Shop);
    ui->SetState(ViewState::Home, true);
    StepFixed(2);   // home's steps are under way
    // Achievement is requested while home's steps are still pending. They have to notice the newer
    // view and stop. Twenty steps are more than a view normally needs, so a late home step would
    // still be caught.
    ui->SetState(ViewState::Achievement, true);
    StepFixed(20);
    EXPECT_EQ(ui->GetMenuActive(), ObjectOf(ui->achievement));
    EXPECT_FALSE(Shown(ui->home));
    EXPECT_TRUE(Shown(ui->achievement));
}

TEST_F(ScreenViewsTest, TheFirstInitEntryShowsHomeAndSendsTheBurstOnce) {
    const Ref<GameManager> game = GameManager::Instance();
    // The title screen is put back and another view entered, so that the first entry has both to
    // deal with.
    ui->titleScreen->Show();
    EnterView(ViewState::Shop);
    ui->SetState(ViewState::Init, true);
    StepFixed(20);
    EXPECT_TRUE(ui->isInited);
    EXPECT_FALSE(Shown(ui->titleScreen));
    // The burst is counted, not just noticed: the count has to be 1 here and still 1 after the
    // second Init entry below.
    EXPECT_EQ(game->reloadBursts, 1);
    EXPECT_EQ(ui->GetMenuActive(), ObjectOf(ui->home));
    EXPECT_TRUE(Shown(ui->home));
    EXPECT_TRUE(ui->selectVovozuv->IsInited());
    EXPECT_TRUE(ui->selectTrail->IsInited());
    // After the first entry the back key is bound to the settings popup's ExitGame, unlike an
    // ordinary home entry, which binds CheckBackOnHome.
    EXPECT_TRUE(ui->GetBackButtonAction().SameTarget(engine::Action<>(*ui->settingsPopup, &UiSettingsPopup::ExitGame)));
    // Later entries go home.
    EnterView(ViewState::Shop);
    EnterView(ViewState::Init);
    EXPECT_EQ(ui->GetMenuActive(), ObjectOf(ui->home));
    EXPECT_EQ(game->reloadBursts, 1);
}

TEST_F(ScreenViewsTest, ANewerViewCutsTheInitStepsShortButNotTheirEnd) {
    const Ref<GameManager> game = GameManager::Instance();
    ui->titleScreen->Show();
    EnterView(ViewState::Shop);
    ui->SetState(ViewState::Init, true);
    // Three steps stop in the middle of the first entry. The newer view cancels what would still
    // show home, but the title screen must go, the burst must be sent and isInited must be set.
    // Otherwise the next Init would count as the first one again.
    StepFixed(3);
    ui->SetState(ViewState::Achievement, true);
    StepFixed(30);
    EXPECT_TRUE(ui->isInited);
    EXPECT_FALSE(Shown(ui->titleScreen));
    EXPECT_EQ(game->reloadBursts, 1);
    // The rest of the home showing did not come back over the newer view.
    EXPECT_EQ(ui->GetMenuActive(), ObjectOf(ui->achievement));
    EXPECT_FALSE(Shown(ui->home));
}

// ---- back targets

TEST_F(ScreenViewsTest, TheTopBarBackGoesToTheMenuBeforeByRule) {
    using Screen = std::function<Ref<engine::GameObject>(UIManager&)>;
    // Stands for a menu that was never set. Two empty references compare as equal, which is the
    // second row.
    const Screen none = [](UIManager&) { return Ref<engine::GameObject>(); };
    // Takes a pointer to one of the manager's screen fields and returns a function that reads that
    // field later. The auto parameter is needed because every field has its own screen type.
    const auto of = [](auto field) -> Screen { return [field](UIManager& m) { return ObjectOf(m.*field); }; };
    struct Case {
        const char* rule;
        Screen before;
        Screen active;
        ViewState expected;
    };
    // The menu before decides in most rows. The active menu matters where the same menu before has
    // two answers: the detail screen and the shop lead home when the list is active, and the
    // workshop leads home when the shop is active, while each leads to its own kind of view
    // otherwise. A menu without a rule, here the convert screen, leads home.
    const Case cases[] = {
        {"same menu", of(&UIManager::shopMenu), of(&UIManager::shopMenu), ViewState::Home},
        {"both unset", none, none, ViewState::Home},
        {"home", of(&UIManager::home), of(&UIManager::shopMenu), ViewState::Home},
        {"stage selection", of(&UIManager::pveStageSelection), of(&UIManager::shopMenu), ViewState::GauntletMode},
        {"pvp mode", of(&UIManager::selectPvpMode), of(&UIManager::shopMenu), ViewState::PVP},
        {"shadow battle", of(&UIManager::shadowBattle), of(&UIManager::shopMenu), ViewState::ShadowBattleMode},
        {"gct", of(&UIManager::selectGCT), of(&UIManager::shopMenu), ViewState::SelectGCT},
        {"detail over the list", of(&UIManager::manageTorqaInfo), of(&UIManager::manageTorqaList), ViewState::Home},
        {"detail", of(&UIManager::manageTorqaInfo), of(&UIManager::shopMenu), ViewState::ManageTorqa},
        {"list", of(&UIManager::manageTorqaList), of(&UIManager::shopMenu), ViewState::ManageTorqa},
        {"shop over the list", of(&UIManager::shopMenu), of(&UIManager::manageTorqaList), ViewState::Home},
        {"shop", of(&UIManager::shopMenu), of(&UIManager::workshopMenu), ViewState::Shop},
        {"social", of(&UIManager::socialMenu), of(&UIManager::shopMenu), ViewState::Social},
        {"workshop over the shop", of(&UIManager::workshopMenu), of(&UIManager::shopMenu), ViewState::Home},
        {"workshop", of(&UIManager::workshopMenu), of(&UIManager::manageTorqaList), ViewState::Workshop},
        {"daily", of(&UIManager::dailyMenu), of(&UIManager::shopMenu), ViewState::DailyMenu},
        {"achievement", of(&UIManager::achievement), of(&UIManager::shopMenu), ViewState::Achievement},
        {"anything else", of(&UIManager::convert), of(&UIManager::shopMenu), ViewState::Home},
    };
    // A lobby that holds an opponent is entered at once (without one, the PvP menu asks for one).
    ui->shadowBattle->isHaveOpponent = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        // Matching touches no menu and is not an expected result of any row, so a BackToMenu that
        // did nothing would be noticed.
        EnterView(ViewState::Matching);
        // The stage selection serves two views, so the mode is fixed here to make GauntletMode the
        // one to return to.
        ui->pveStageSelection->pveMode = StageType::GauntletMode;
        // The two menus are written directly, which allows pairs that would take a long walk
        // through the views to reach. They must be set after the view change above and just before
        // the call that reads them.
        ui->menuBefore = c.before(*ui);
        ui->menuActive = c.active(*ui);
        ui->BackToMenu();
        // The view is already set when the call returns. The steps after this check let its
        // screens settle before the next row overwrites the menus.
        EXPECT_EQ(ui->GetCurrentState(), c.expected);
        StepFixed(12);
    }
}

TEST_F(ScreenViewsTest, LeavingTheLeaderboardAndTheConvertScreen) {
    ui->workshopMenu->isAllItemInitiated = true;   // the workshop opens its tab once its rows exist
    ui->menuBefore = ObjectOf(ui->shadowBattle);
    ui->BackFromLeaderboard();
    EXPECT_EQ(ui->GetCurrentState(), ViewState::ShadowBattleMode);
    StepFixed(12);
    // SelectGCT has its own rule in BackToMenu but none here: leaving the leaderboard with it as
    // the menu before goes home.
    ui->menuBefore = ObjectOf(ui->selectGCT);
    ui->BackFromLeaderboard();
    EXPECT_EQ(ui->GetCurrentState(), ViewState::Home);
    StepFixed(12);
    // Planted, so that the empty value checked below shows that leaving the convert screen clears
    // it.
    ui->torqa3DView->lastTorqa = "GD001";
    ui->menuBefore = ObjectOf(ui->selectVovozuv);
    ui->BackFromConvertMenu();
    EXPECT_EQ(ui->GetCurrentState(), ViewState::SelectVovozuv);
    EXPECT_EQ(ui->torqa3DView->lastTorqa, "");
    StepFixed(12);
    // Anything else goes to the workshop; a second call there opens its convert tab.
    ui->menuBefore = ObjectOf(ui->convert);
    ui->BackFromConvertMenu();
    EXPECT_EQ(ui->GetCurrentState(), ViewState::Workshop);
    StepFixed(12);
    // Entering the workshop has changed the menu before, so it is set again for the second call.
    ui->menuBefore = ObjectOf(ui->convert);
    ui->BackFromConvertMenu();
    StepFixed(5);
    EXPECT_EQ(ui->workshopMenu->tabWorkshopState, UiWorkshopMenu::TabWorkshop::Convert);
}

TEST_F(ScreenViewsTest, EntryPointsThatChangeNoViewOrOnlySomeTimes) {
    // An elite stage kind sets the battle type and changes no view.
    GameplayManager::Instance()->battleType = Enums::BATTLE_TYPE::SHADOW_BATTLE;
    ui->ShowPveStageSelectionMode(static_cast<int>(StageType::EliteArcade), true);
    EXPECT_EQ(ui->GetCurrentState(), ViewState::Home);
    EXPECT_EQ(GameplayManager::Instance()->battleType, Enums::BATTLE_TYPE::SHADOW_BATTLE);
    // The arcade stage kind leads to the BattleMode view and sets the normal battle type in place
    // of the shadow battle left from before.
    ui->ShowPveStageSelectionMode(static_cast<int>(StageType::ArcadeMode), true);
    EXPECT_EQ(ui->GetCurrentState(), ViewState::BattleMode);
    EXPECT_EQ(GameplayManager::Instance()->battleType, Enums::BATTLE_TYPE::NORMAL_MODE);
    StepFixed(12);
    // The workshop from another menu opens on its inventory whatever tab was asked for.
    ui->workshopMenu->isAllItemInitiated = true;
    ui->ShowWorkshopMenu(static_cast<int>(UiWorkshopMenu::TabWorkshop::Convert));
    StepFixed(12);
    EXPECT_EQ(ui->workshopMenu->tabWorkshopState, UiWorkshopMenu::TabWorkshop::Inventory);
    // The same call as before, but now the workshop is the current view, so no view change takes
    // place and the requested tab is used.
    ui->ShowWorkshopMenu(static_cast<int>(UiWorkshopMenu::TabWorkshop::Convert));
    StepFixed(5);
    EXPECT_EQ(ui->workshopMenu->tabWorkshopState, UiWorkshopMenu::TabWorkshop::Convert);
    // The shop menu entry does nothing while the shop is shown.
    EnterView(ViewState::Shop);
    // Planted as a marker: a shop entry that did run again would replace it.
    ui->shopMenu->stateShowed = UiShopMenu::ShopState::Elite;
    ui->ShowShopMenu();
    StepFixed(2);
    EXPECT_EQ(ui->shopMenu->stateShowed, UiShopMenu::ShopState::Elite);
    ui->ShowMailbox();
    EXPECT_TRUE(Shown(ui->mailbox));
    // The mailbox opens on top and does not become a view, so the shop is still current beneath
    // it.
    EXPECT_EQ(ui->GetCurrentState(), ViewState::Shop);
}

TEST_F(ScreenViewsTest, ConvertingAnItemEntersTheConvertViewOnlyWhenTheUseSucceeded) {
    testtables::Install(testtables::MakeTables());   // the workshop selects only items the tables know
    // Only selects the item and starts its use. The view change depends on onUsedItem, which the
    // test calls itself to play both outcomes.
    ui->ShowConvertMenu("IM040");
    EXPECT_EQ(ui->workshopMenu->itemSelectedId, "IM040");
    const Ref<GameManager> game = GameManager::Instance();
    // A failed use leaves the player at home. The callback has to stay usable after it, since the
    // success is reported through the same one.
    game->onUsedItem(false);
    EXPECT_EQ(ui->GetCurrentState(), ViewState::Home);
    game->onUsedItem(true);
    EXPECT_EQ(ui->GetCurrentState(), ViewState::Convert);
    EXPECT_FALSE(Shown(ui->header));
    EXPECT_FALSE(ui->torqa3DView->GetContainerTorqa()->ActiveSelf());
    // With no action bound the device back key does nothing, so the convert screen cannot be left
    // that way at this point.
    EXPECT_FALSE(ui->GetBackButtonAction());
    EXPECT_EQ(ui->convert->itemId, "IM040");
}

// ---- the device back key

TEST_F(ScreenViewsTest, TheBackKeyRunsItsActionOnceInHalfASecond) {
    ui->SetBackButtonDevice(counter->AsAction());
    Ui().PressBack();
    EXPECT_EQ(counter->calls, 1);
    EXPECT_FALSE(ui->canClickBackButtonDevice);
    // At 0.3 s the lock still holds and the second press is dropped. Another 0.6 s passes the half
    // second with a margin, even when counted from the dropped press.
    Step(0.3);
    Ui().PressBack();
    EXPECT_EQ(counter->calls, 1);
    Step(0.6);
    EXPECT_TRUE(ui->canClickBackButtonDevice);
    Ui().PressBack();
    EXPECT_EQ(counter->calls, 2);
    // The axis "Back Button" at exactly 1 counts as a press too.
    Step(0.6);
    // A half-way value must not count as a press, so the number of calls stays at 2.
    GetEngine().GetInput().SetAxis("Back Button", 0.5f);
    StepFrames(1);
    EXPECT_EQ(counter->calls, 2);
    GetEngine().GetInput().SetAxis("Back Button", 1.0f);
    // One frame is enough for the axis to be read. It goes back to 0 right after, so that no later
    // frame sees it held.
    StepFrames(1);
    GetEngine().GetInput().SetAxis("Back Button", 0.0f);
    EXPECT_EQ(counter->calls, 3);
}

TEST_F(ScreenViewsTest, TheBackKeyIsIgnoredWhileSomethingBlocksIt) {
    // One obstacle and the way to take it away again. Each row removes its own, so that a row
    // fails only because of the obstacle it names.
    struct Case {
        const char* why;
        std::function<void(UIManager&)> block;
        std::function<void(UIManager&)> unblock;
    };
    // The screens are switched on through their objects and not through Show, so nothing else that
    // an opening does can be the reason for the ignored press.
    const Case cases[] = {
        {"not able to back", [](UIManager& m) { m.isAbleToBack = false; }, [](UIManager& m) { m.isAbleToBack = true; }},
        {"the game must quit", [](UIManager&) { X_Client::Instance()->mustQuit = true; },
         [](UIManager&) { X_Client::Instance()->mustQuit = false; }},
        {"loading", [](UIManager& m) { m.loading->GetGameObject().SetActive(true); },
         [](UIManager& m) { m.loading->GetGameObject().SetActive(false); }},
        {"busy", [](UIManager& m) { m.loadingProcess->GetGameObject().SetActive(true); },
         [](UIManager& m) { m.loadingProcess->GetGameObject().SetActive(false); }},
        {"result", [](UIManager& m) { m.winLosePopUp->GetGameObject().SetActive(true); },
         [](UIManager& m) { m.winLosePopUp->GetGameObject().SetActive(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        ui->SetBackButtonDevice(counter->AsAction());
        c.block(*ui);
        // A blocked press may not start the half-second lock either, or the first real press after
        // the obstacle is gone would be lost.
        Ui().PressBack();
        EXPECT_EQ(counter->calls, 0);
        EXPECT_TRUE(ui->canClickBackButtonDevice);   // no lock either
        c.unblock(*ui);
    }
    // Nothing blocks the key any more, but no action is bound. Such a press must not start the
    // lock either.
    ui->SetBackButtonDevice({});
    Ui().PressBack();
    EXPECT_TRUE(ui->canClickBackButtonDevice);
}

TEST_F(ScreenViewsTest, DuringTheTutorialTheBackKeyStepsBackWithoutSoundOrLock) {
    const Ref<GameManager> game = GameManager::Instance();
    game->isTutorial = true;
    // The counter is bound only to show that the tutorial's handling comes first: it has to stay
    // at 0 throughout.
    ui->SetBackButtonDevice(counter->AsAction());
    // In phase 1 the key steps back; phase 3, set further down, is one in which it does nothing.
    UserDataManager::Instance()->userData.tutorialStep = 1;
    // The detail screen goes back to the starter choice.
    ui->manageTorqaInfo->GetGameObject().SetActive(true);
    // The detail screen is checked before the tutorial's step objects, so it is the one that
    // closes while it is up.
    Ui().PressBack();
    EXPECT_FALSE(Shown(ui->manageTorqaInfo));
    EXPECT_EQ(counter->calls, 0);
    EXPECT_TRUE(ui->canClickBackButtonDevice);
    // Without it, the confirmation step goes back to the choice.
    const Ref<TutorialManager> steps = engine::GameObject::Create("Tutorial")->AddComponent<TutorialManager>();
    steps->step48a = engine::GameObject::Create("48a");
    steps->step49a = engine::GameObject::Create("49a");
    // The choice starts switched off and the confirmation is left on as created, so the swap made
    // by the key can be seen on both objects.
    steps->step48a->SetActive(false);
    game->tutorialManager = steps;
    // Lets whatever the first press started come to an end before the key is pressed again.
    StepFixed(12);
    Ui().PressBack();
    EXPECT_TRUE(steps->step48a->ActiveSelf());
    EXPECT_FALSE(steps->step49a->ActiveSelf());
    EXPECT_EQ(counter->calls, 0);
    // At another phase nothing happens.
    UserDataManager::Instance()->userData.tutorialStep = 3;
    // Switched on again after the last press turned it off, so that a press which still stepped
    // back would show.
    steps->step49a->SetActive(true);
    Ui().PressBack();
    EXPECT_TRUE(steps->step49a->ActiveSelf());
}

TEST_F(ScreenViewsTest, AtHomeTheFirstBackOverTheNewsOnlyBindsItsClose) {
    // Establishes what the key is bound to after entering home; the rest of the test binds the
    // same action again whenever a popup has replaced it.
    ASSERT_TRUE(ui->GetBackButtonAction().SameTarget(engine::Action<>(*ui, &UIManager::CheckBackOnHome)));
    ui->newsPopup->Show();
    // As after another popup over the news closed: the device back is home's again.
    ui->SetBackButtonDevice(engine::Action<>(*ui, &UIManager::CheckBackOnHome));
    Ui().PressBack();
    EXPECT_TRUE(Shown(ui->newsPopup));
    // Outlasts the half-second lock. Without this wait the second press would be dropped and the
    // popup would stay open.
    Step(0.6);
    Ui().PressBack();
    Step(0.4);   // the closing animation
    EXPECT_FALSE(Shown(ui->newsPopup));
    // With no popup up the Torqa shop closes first, then the exit question comes.
    ui->SetBackButtonDevice(engine::Action<>(*ui, &UIManager::CheckBackOnHome));
    ui->torqaShop->Show();
    Step(0.6);
    // One press does one thing: the Torqa shop goes, and the exit question may not appear with the
    // same press.
    Ui().PressBack();
    StepFixed(2);   // the Torqa shop closes one physics step after the press
    EXPECT_FALSE(Shown(ui->torqaShop));
    EXPECT_FALSE(Shown(ui->messagePopup));
    Step(0.6);
    Ui().PressBack();
    ASSERT_TRUE(Shown(ui->messagePopup));
    // The question uses the popup's layout without a title. Its text is looked up by key, so new
    // wording does not break the test.
    EXPECT_EQ(ui->messagePopup->lblMessageDontHaveTitle->text, ControlLabel("lbl_backtogameselection"));
}

TEST_F(ScreenViewsTest, TheServerSelectionViewBringsTheTitleScreenBack) {
    // The login popup and a back action are put in place, so that the server selection has both to
    // remove.
    ui->loginPopup->Show();
    ui->SetBackButtonDevice(counter->AsAction());
    ui->ShowServSelect();
    // The view is current at once, while the screens checked below change one physics step later.
    EXPECT_EQ(ui->GetCurrentState(), ViewState::SelectServer);
    StepFixed(1);
    EXPECT_TRUE(Shown(ui->titleScreen));
    EXPECT_TRUE(Shown(ui->selectServer));
    EXPECT_FALSE(Shown(ui->loginPopup));
    EXPECT_FALSE(ui->GetBackButtonAction());
}

TEST_F(ScreenViewsTest, TheLoginModeChooserOpensOnlyWhileNothingElseIsUp) {
    ui->ShowSelectLoginMode();
    EXPECT_TRUE(Shown(ui->selectLoginMode));
    // The chooser is put away by hand and the server selection switched on, so the second call has
    // exactly one thing standing in its way.
    ui->selectLoginMode->GetGameObject().SetActive(false);
    ui->selectServer->GetGameObject().SetActive(true);
    ui->ShowSelectLoginMode();
    EXPECT_FALSE(Shown(ui->selectLoginMode));
}

TEST_F(ScreenViewsTest, LogoutClearsTheScreensAndShowsTheTitleOverHome) {
    // Runs the first entry to its end, so that isInited is true and the burst has been sent before
    // the logout.
    EnterView(ViewState::Init);
    StepFixed(20);
    // This value and the next are moved away from what a logout leaves behind, so the checks below
    // cannot pass merely because nothing was ever changed.
    X_Client::Instance()->serverAddress = "198.51.100.7";
    X_Client::CommandManager()->canRetrieveHistoryChat = false;
    // Logout yields a routine and has to be started to take effect. One physics step is enough for
    // all the effects checked below.
    ui->StartRoutine(ui->Logout(false));
    StepFixed(1);
    EXPECT_FALSE(ui->isInited);
    EXPECT_FALSE(ui->socialChat->inited);
    EXPECT_TRUE(Shown(ui->titleScreen));
    EXPECT_TRUE(Shown(ui->home));
    // The top bar goes although home is shown, because the title screen is in front and the player
    // is no longer in the game.
    EXPECT_FALSE(Shown(ui->header));
    EXPECT_TRUE(Shown(ui->particleBackground)) << "the home screen's showing brings it, behind the title";
    EXPECT_TRUE(ui->torqa3DView->GetArenaCamera()->ActiveSelf());
    EXPECT_TRUE(X_Client::CommandManager()->canRetrieveHistoryChat);
    EXPECT_EQ(X_Client::Instance()->serverAddress, "");
    // The views are not reset: the next Init entry starts the first entry again.
    EXPECT_EQ(ui->GetMenuActive(), ObjectOf(ui->home));
    EnterView(ViewState::Init);
    StepFixed(20);
    EXPECT_TRUE(ui->isInited);
    // No login came in between (the controller's logout would start a new one): no second burst.
    EXPECT_EQ(GameManager::Instance()->reloadBursts, 1);
}

} // namespace
