// The workshop's frame and inventory list over the shipped sample tables: the filters, the action
// buttons, the right-hand frame, the row passes, credits and debits, badges and the logout.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "WorkshopFixture.h"
#include "control/NotificationManager.h"
#include "data/DataViewManager.h"
#include "data/P_User.h"
#include "data/UserDataManager.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "foundation/GameEnums.h"
#include "ui/framework/UiLoadingProcess.h"
#include "ui/meta/UiShopMenu.h"
#include "ui/torqa/ItemEquipped.h"
#include "ui/torqa/ItemListWorkshop.h"
#include "ui/torqa/UiWorkshopMenu.h"
#include "ui/torqa/UnpackListWorkshop.h"
#include "ui/torqa/WorkshopRules.h"

namespace {

/// One item of every kind the inventory lists, and a battle token, which it never lists.
const std::pair<const char*, int> EVERY_KIND[] = {
    {"IM040", 3},  // potion
    {"IM200", 2},  // part
    {"IM073", 1},  // equipment
    {"IM003", 1},  // blueprint
    {"IM049", 4},  // blueprint fragment
    {"IM079", 1},  // usable
    {"IM050", 5},  // Torqa data
    {"IM064", 2},  // chip
    {"IM127", 1},  // pack
    {"IM174", 9},  // battle token
    {"IM175", 1},  // rename ticket (tools)
    {"IM176", 1},  // broadcast horn (tools)
    {"IM093", 1},  // companion robot
    {"IM097", 1},  // trail
    {"IM177", 1},  // codex
};

TEST_F(WorkshopTest, ShowBeforeThePostLoginListWaitsThenOpensTheInventory) {
    Own(EVERY_KIND);
    ui->ShowWorkshopMenu(0);
    StepFixed(30);
    EXPECT_TRUE(Shown(workshop));
    EXPECT_EQ(workshop->lastTabWorkshop, Tab::NONE) << "no tab before the rows exist";
    EXPECT_FALSE(On(workshop->itemRightFrame));
    BuildRows();
    Settle();
    EXPECT_EQ(workshop->lastTabWorkshop, Tab::Inventory);
    EXPECT_EQ(workshop->lastTabInventory, Filter::All);
    EXPECT_EQ(workshop->currActiveViews.size(), std::size(EVERY_KIND) - 1) << "no row for the battle token";
    EXPECT_EQ(workshop->GetItemFromView("IM174"), Ref<ItemListWorkshop>());
    // The frame shows the first row, which is the selection and counts as seen.
    EXPECT_TRUE(On(workshop->itemRightFrame));
    EXPECT_EQ(workshop->itemName->text, "SMALL HEALTH POTION");
    EXPECT_EQ(workshop->amountLabel->text, "3");
    EXPECT_EQ(workshop->GetItemSelectedId(), "IM040");
    EXPECT_EQ(GetEngine().GetPrefs().GetInt("WORKSHOPIM040", 0), 1);
    EXPECT_EQ(workshop->GetVfxItemList()->GetTransform().GetParent(),
              Ref<engine::Transform>(workshop->currActiveViews.front()->GetTransform()));
}

TEST_F(WorkshopTest, EveryFilterShowsItsKinds) {
    const struct {
        Filter filter;
        engine::OptRef<engine::Toggle> UiWorkshopMenu::*toggle;
        std::set<std::string> shown;
    } cases[] = {
        {Filter::Potion, &UiWorkshopMenu::togglePotion, {"IM040"}},
        {Filter::Torqa, &UiWorkshopMenu::toggleTorqa, {"IM200"}},
        {Filter::AugmentedChip, &UiWorkshopMenu::toggleAugmented, {"IM064"}},
        {Filter::Blueprint, &UiWorkshopMenu::toggleBlueprint, {"IM003", "IM049"}},
        {Filter::Pack, &UiWorkshopMenu::togglePack, {"IM127"}},
        {Filter::Misc, nullptr, {"IM175", "IM093", "IM097"}},
        {Filter::All, &UiWorkshopMenu::toggleAll,
         {"IM040", "IM200", "IM073", "IM003", "IM049", "IM079", "IM050", "IM064", "IM127", "IM175", "IM176", "IM093",
          "IM097", "IM177"}},
    };
    Own(EVERY_KIND);
    BuildRows();
    Open();
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.filter));
        // As a tap does: the toggle turns on (the group turns the others off) and opens its filter.
        if (c.toggle) (workshop.Get()->*c.toggle)->SetIsOn(true);
        else workshop->OpenInventoryTools();
        Settle();
        EXPECT_EQ(workshop->lastTabInventory, c.filter);
        EXPECT_EQ(ShownIds(), c.shown);
        EXPECT_TRUE(c.shown.contains(workshop->GetItemSelectedId())) << workshop->GetItemSelectedId();
    }
    // The kinds by filter that nothing calls, and the rule alone.
    EXPECT_EQ((std::vector<int>{UiWorkshopMenu::GetItemType(0), UiWorkshopMenu::GetItemType(3), UiWorkshopMenu::GetItemType(6),
                                UiWorkshopMenu::GetItemType(7), UiWorkshopMenu::GetItemType(-1)}),
              (std::vector<int>{1, 6, 12, 0, 0}));
    EXPECT_FALSE(UiWorkshopMenu::InFilter(Filter::Torqa, static_cast<int>(ItemType::TorqaData), "IM050"));
    EXPECT_FALSE(UiWorkshopMenu::InFilter(Filter::NONE, 1, "IM040"));
}

TEST_F(WorkshopTest, ActionButtonsFollowTheKindAndTheTab) {
    using B = workshop::InventoryButtons;
    const int inventory = static_cast<int>(Tab::Inventory), build = static_cast<int>(Tab::Build);
    const struct {
        int kind;
        const char* id;
        int tab;
        std::optional<B> buttons;
    } cases[] = {
        {0, "IM993", inventory, B{.updateGame = true}},
        {1, "IM993", inventory, B{.updateGame = true}},
        {1, "IM040", inventory, B{.use = true, .sell = true}},
        {2, "IM200", build, B{.use = true, .sell = true}},
        {8, "IM050", inventory, B{.use = true, .sell = true}},
        {9, "IM064", inventory, B{.use = true, .sell = true}},
        {6, "IM003", build, B{.build = true}},
        {6, "IM003", inventory, B{.use = true, .sell = true}},
        {6, "IM003", static_cast<int>(Tab::Convert), std::nullopt},
        {10, "IM127", inventory, B{.unpack = true, .sell = true}},
        {12, "IM176", inventory, B{.sell = true, .useTools = true}},
        {15, "IM177", inventory, B{.sell = true, .useTools = true}},
        // Kinds without their own line: nothing for sale, use only where it leads somewhere.
        {5, "IM073", inventory, B{.use = true}},
        {11, "IM174", inventory, B{.use = true}},
        {3, "IM087", inventory, B{}},
        {4, "IM002", inventory, B{}},
        {7, "IM079", inventory, B{}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(workshop::ButtonsFor(c.kind, c.id, c.tab), c.buttons);
    }
    // On the screen: equipment after a potion is not offered for sale.
    workshop->tabWorkshopState = Tab::Inventory;
    workshop->CheckInventoryButton(1, "IM040");
    EXPECT_TRUE(On(workshop->sellButton));
    workshop->CheckInventoryButton(5, "IM073");
    EXPECT_FALSE(On(workshop->sellButton));
    EXPECT_TRUE(On(workshop->useButton));
}

TEST_F(WorkshopTest, TheRightFrameFollowsTheFirstShownRowOrTheEmptyLook) {
    Own({{"IM049", 4}, {"IM003", 1}, {"IM040", 2}});
    BuildRows();
    Open();
    EXPECT_FALSE(On(workshop->haveNoItem));
    // No pack: the empty look.
    workshop->togglePack->SetIsOn(true);
    Settle();
    EXPECT_TRUE(ShownIds().empty());
    EXPECT_TRUE(On(workshop->haveNoItem));
    EXPECT_TRUE(On(workshop->vovozuvEmptyInventory));
    EXPECT_FALSE(On(workshop->itemRightFrame));
    // The build tab never lists or selects the fragment.
    workshop->OpenBuild();
    Settle();
    EXPECT_EQ(ShownIds(), std::set<std::string>{"IM003"});
    EXPECT_EQ(workshop->GetItemSelectedId(), "IM003");
    EXPECT_TRUE(On(workshop->buildButton));
    EXPECT_FALSE(On(workshop->sellButton));
    // In the tutorial the frame shows the tutorial's blueprint, one of it.
    GameManager::Instance()->isTutorial = true;
    workshop->CheckRightFrame();
    Settle();
    EXPECT_EQ(workshop->GetItemSelectedId(), UiWorkshopMenu::TUTORIAL_BLUEPRINT);
    EXPECT_EQ(workshop->amountLabel->text, "1");
    GameManager::Instance()->isTutorial = false;
    // Back on the inventory every row shows again; an unknown id leaves the selection.
    workshop->OpenInventory();
    Settle();
    EXPECT_EQ(ShownIds().size(), 3u);
    const std::string selected = workshop->GetItemSelectedId();
    workshop->SetItemSelectedId("GD001");
    EXPECT_EQ(workshop->GetItemSelectedId(), selected);
    // The same tab again does nothing (its filter stays) until the screen was disabled.
    workshop->togglePack->SetIsOn(true);
    Settle();
    workshop->ChangeTab(Tab::Inventory);
    Settle();
    EXPECT_EQ(workshop->lastTabInventory, Filter::Pack);
    workshop->GetGameObject().SetActive(false);
    workshop->GetGameObject().SetActive(true);
    workshop->ChangeTab(Tab::Inventory);
    Settle();
    EXPECT_EQ(workshop->lastTabInventory, Filter::All);
}

TEST_F(WorkshopTest, PassesShowFiveOrThreeRowsAStepSkipGoneRowsAndGiveUpOnAFilterChange) {
    std::vector<std::pair<const char*, int>> potions;
    for (const char* id : {"IM040", "IM041", "IM042", "IM043", "IM044", "IM045", "IM046", "IM047", "IM048"})
        potions.emplace_back(id, 1);
    Own(potions);
    BuildRows();
    Open();
    ASSERT_EQ(workshop->currActiveViews.size(), 9u);
    // A filter pass: every row hidden, one step, then three rows a step.
    engine::Destroy(workshop->currActiveViews[1]->GetGameObject());
    StepFrames(1);
    workshop->togglePotion->SetIsOn(true);
    ASSERT_TRUE(workshop->_ReinitOnTheLoop);
    std::vector<std::size_t> shown;
    while (workshop->_ReinitOnTheLoop) {
        shown.push_back(ShownIds().size());
        StepFixed(1);
    }
    EXPECT_EQ(shown, (std::vector<std::size_t>{0, 3, 6})) << "the gone row skipped: 8 rows";
    EXPECT_EQ(ShownIds().size(), 8u);
    // The all-rows pass: five a step.
    workshop->toggleAll->SetIsOn(true);
    shown.clear();
    while (workshop->_showAllItemsOnTheLoop) {
        shown.push_back(ShownIds().size());
        StepFixed(1);
    }
    EXPECT_EQ(shown.front(), 8u);
    // A filter pass gives up when another filter is chosen meanwhile; the new pass runs in full.
    workshop->togglePotion->SetIsOn(true);
    StepFrames(1);
    StepFixed(2);
    workshop->toggleTorqa->SetIsOn(true);
    Settle();
    EXPECT_EQ(workshop->lastTabInventory, Filter::Torqa);
    EXPECT_TRUE(ShownIds().empty());
    EXPECT_TRUE(On(workshop->haveNoItem));
}

TEST_F(WorkshopTest, ASecondPassWaitsAtMostThreeOrTwoSeconds) {
    Own({{"IM040", 1}});
    BuildRows();
    Open();
    const struct {
        bool UiWorkshopMenu::*flag;
        double limit;
        Filter filter;
    } cases[] = {{&UiWorkshopMenu::_showAllItemsOnTheLoop, UiWorkshopMenu::ALL_PASS_WAIT, Filter::All},
                 {&UiWorkshopMenu::_ReinitOnTheLoop, UiWorkshopMenu::FILTER_PASS_WAIT, Filter::Potion}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.limit);
        workshop.Get()->*c.flag = true;   // a pass that never cleared its flag
        workshop->lastTabInventory = c.filter;
        workshop->currActiveViews.front()->GetGameObject().SetActive(false);
        if (c.filter == Filter::All) workshop->showAllItems();
        else workshop->ReinitItem(c.filter);
        StepFixed(static_cast<int>(c.limit / 0.02) - 5);
        EXPECT_TRUE(ShownIds().empty()) << "still waiting";
        StepFixed(10);
        EXPECT_EQ(ShownIds().size(), 1u) << "ran anyway";
        ASSERT_TRUE(StepUntil([&] { return !(workshop.Get()->*c.flag); }));
    }
}

/// Sets `*done` once the row's deferred amount step has ended.
engine::Routine AfterDeferredAmount(Ref<ItemListWorkshop> row, bool* done) {
    co_await row->SetAmountDeferred();
    *done = true;
}

TEST_F(WorkshopTest, TheDeferredAmountWritesTheRowAndTheFrameThenWaitsAStep) {
    Own({{"IM040", 2}});
    BuildRows();
    Open();
    const Ref<ItemListWorkshop> row = workshop->GetItemFromView("IM040");
    ASSERT_TRUE(row);
    row->amount = 7;
    bool after = false;
    row->StartRoutine(AfterDeferredAmount(row, &after));
    EXPECT_EQ(row->amountLbl->text, "7");
    EXPECT_EQ(workshop->GetAmountLabel()->text, "7");
    EXPECT_FALSE(after) << "it waits a physics step";
    StepFixed(2);
    EXPECT_TRUE(after);
}

TEST_F(WorkshopTest, CreditsAndDebitsChangeTheRowsAndTheInventoryTogether) {
    Own({{"IM040", 2}});
    BuildRows();
    Open();
    const auto quantity = [this](const char* id) {
        const std::shared_ptr<P_Item> entry = user->GetItemById(id);
        return entry ? entry->quantity : 0;
    };
    // A new id: a row at the top, whatever the filter; the table's record keeps its count.
    workshop->togglePack->SetIsOn(true);
    Settle();
    ui->RefreshInventoryNItem(N_Item("IM064", 3), 3);
    StepFixed(3);
    EXPECT_EQ(RowIds(), (std::vector<std::string>{"IM064", "IM040"}));
    EXPECT_TRUE(workshop->currActiveViews.front()->GetGameObject().ActiveSelf());
    EXPECT_EQ(quantity("IM064"), 3);
    EXPECT_EQ(DataViewManager::Instance()->GetItemByID("IM064")->quantity, -1);
    // An existing id: its row and entry go up.
    ui->RefreshInventoryNItem(N_Item("IM064", 2), 2);
    EXPECT_EQ(workshop->GetItemFromView("IM064")->GetAmount(), 5);
    EXPECT_EQ(quantity("IM064"), 5);
    // Two credits of a new id in one step: the second is not lost while the row is being made.
    ui->RefreshInventoryNItem(N_Item("IM065", 1), 1);
    ui->RefreshInventoryNItem(N_Item("IM065", 1), 1);
    StepFixed(3);
    EXPECT_EQ(workshop->GetItemFromView("IM065")->GetAmount(), 2);
    EXPECT_EQ(quantity("IM065"), 2);
    // Crystal goes to the balance and makes no row.
    const int crystal = user->Crystal();
    workshop->AddItemToInventory(DataViewManager::Instance()->GetItemByID("IM087"), 7);
    StepFixed(3);
    EXPECT_EQ(user->Crystal(), crystal + 7);
    EXPECT_FALSE(workshop->GetItemFromView("IM087"));
    // A debit of the whole amount removes row and entry; a later credit makes a new row.
    ui->RefreshInventoryNItem(N_Item("IM040", -2), -2);
    StepFixed(3);
    EXPECT_FALSE(workshop->GetItemFromView("IM040"));
    EXPECT_EQ(user->GetItemById("IM040"), nullptr);
    EXPECT_EQ(RowIds(), (std::vector<std::string>{"IM065", "IM064"}));
    ui->RefreshInventoryNItem(N_Item("IM040", 1), 1);
    StepFixed(3);
    ASSERT_TRUE(workshop->GetItemFromView("IM040"));
    EXPECT_EQ(workshop->GetItemFromView("IM040")->GetAmount(), 1);
    // A spend down to nothing: the row goes and the frame moves on.
    workshop->SubstractItem("IM065", 5);
    Settle();
    EXPECT_FALSE(workshop->GetItemFromView("IM065"));
    EXPECT_EQ(user->GetItemById("IM065"), nullptr);
    // A spend of part of it shows the row with its new amount.
    workshop->SubstractItem("IM064", 1);
    Settle();
    EXPECT_EQ(workshop->GetItemFromView("IM064")->GetAmount(), 4);
    EXPECT_EQ(quantity("IM064"), 4);
    EXPECT_EQ(workshop->GetItemSelectedId(), "IM064");
    EXPECT_EQ(workshop->amountLabel->text, "4");
    // Quantity 0 of an item whose row stands at 0 removes the row.
    workshop->GetItemFromView("IM040")->SetAmount(0);
    workshop->AddItemToInventory(DataViewManager::Instance()->GetItemByID("IM040"), 0);
    StepFixed(3);
    EXPECT_FALSE(workshop->GetItemFromView("IM040"));
}

TEST_F(WorkshopTest, AnEnergyPackSpentOutsideLeavesTheOverlayAndTheToastAlone) {
    Own({{"IM131", 2}, {"IM040", 1}});
    BuildRows();
    Open();
    ui->titleScreen->GetGameObject().SetActive(false);   // the overlay shows once the title screen went
    ui->ActivateLoadingProcess(true, true);
    StepFixed(2);
    ASSERT_TRUE(ui->loadingProcess->IsShown());
    workshop->SubstractItemFromOutsideWorkshop("IM131", 1);
    StepFixed(2);
    EXPECT_EQ(workshop->GetItemFromView("IM131")->GetAmount(), 1);
    EXPECT_EQ(user->GetItemById("IM131")->quantity, 1);
    EXPECT_TRUE(ui->loadingProcess->IsShown()) << "the busy overlay is not the spender's";
    EXPECT_EQ(workshop->soldGetBit, 0);
    // A sale in the workshop closes it.
    workshop->SetItemSelectedId("IM040");
    workshop->SetQuantitySell(1);
    workshop->ItemSold();
    StepFixed(2);
    EXPECT_FALSE(ui->loadingProcess->IsShown());
    EXPECT_FALSE(workshop->GetItemFromView("IM040"));
}

TEST_F(WorkshopTest, ReceivedItemsBadgeTheirKindOnlyAfterTheTutorialPhases) {
    Own({{"IM040", 1}});
    BuildRows();
    Open();
    const auto badged = [](const engine::OptRef<engine::GameObject>& anchor) {
        return NotificationManager::HasNotification(anchor);
    };
    user->userData.tutorialStep = 7;
    ui->RefreshInventoryNItem(N_Item("IM003", 1), 1);
    StepFixed(4);
    EXPECT_FALSE(badged(workshop->notificationBlueprint));
    EXPECT_FALSE(badged(workshop->notificationTabBuild));
    EXPECT_TRUE(badged(workshop->GetItemFromView("IM003")->notification)) << "the row's own badge shows";
    EXPECT_EQ(GetEngine().GetPrefs().GetInt("WORKSHOPIM003", 1), 0);
    user->userData.tutorialStep = 8;
    ui->RefreshInventoryNItem(N_Item("IM064", 1), 1);
    ui->RefreshInventoryNItem(N_Item("IM004", 1), 1);
    StepFixed(12);   // the badge manager places one badge a frame
    EXPECT_TRUE(badged(workshop->notificationAugmented));
    EXPECT_TRUE(badged(workshop->notificationBlueprint));
    EXPECT_TRUE(badged(workshop->notificationTabConvert));
    EXPECT_TRUE(badged(workshop->notificationTabBuild));
    EXPECT_TRUE(badged(workshop->notificationConvertBlueprint));
    EXPECT_FALSE(badged(workshop->notificationPotion));
    EXPECT_EQ(RowIds().front(), "IM004");
    // The seen flags survive a restart.
    workshop->GetItemFromView("IM064")->ShowDescription();
    RestartEngine(engine::testing::Restart::CLEAN);
    EXPECT_EQ(GetEngine().GetPrefs().GetInt("WORKSHOPIM064", 0), 1);
    EXPECT_EQ(GetEngine().GetPrefs().GetInt("WORKSHOPIM004", 1), 0);
}

TEST_F(WorkshopTest, ThePopupFrameShowsOnePanelAboveEveryScreen) {
    Own({{"IM127", 1}});
    BuildRows();
    Open();
    workshop->SetItemSelectedId("IM127");
    workshop->OpenWorkShopPopUp(UiWorkshopMenu::PopUpWorkshop::Unpack);
    StepFixed(2);
    EXPECT_TRUE(Shown(workshop->workshopPopUp));
    EXPECT_EQ(workshop->workshopPopUp->GetParent(), Ref<engine::Transform>(ui->canvas->GetTransform()));
    EXPECT_TRUE(On(workshop->unpackPopUp));
    EXPECT_FALSE(On(workshop->sellPopUp));
    EXPECT_EQ(workshop->unpackName->text, "STARTER PACK");
    ui->GetBackButtonAction()();
    EXPECT_FALSE(Shown(workshop->workshopPopUp));
    EXPECT_EQ(workshop->workshopPopUp->GetParent(), Ref<engine::Transform>(workshop->GetTransform()));
    // The got-energy popup shows no panel, only the dimmer and the way back.
    workshop->OpenWorkShopPopUp(UiWorkshopMenu::PopUpWorkshop::GotEnergy);
    StepFixed(2);
    EXPECT_FALSE(Shown(workshop->workshopPopUp));
    ui->GetBackButtonAction()();
    EXPECT_EQ(workshop->popUpState, UiWorkshopMenu::PopUpWorkshop::Unpack);
}

TEST_F(WorkshopTest, LogOutThenANewPostLoginListBuildsTheRowsAgain) {
    Own({{"IM040", 1}, {"IM064", 1}});
    BuildRows();
    Open();
    const Ref<ItemListWorkshop> before = workshop->currActiveViews.front();
    workshop->LogOut();
    StepFrames(1);
    EXPECT_FALSE(before);
    EXPECT_TRUE(workshop->currActiveViews.empty());
    EXPECT_FALSE(workshop->isAllItemInitiated);
    EXPECT_EQ(workshop->GetAugmentedIdList(2), UiWorkshopMenu::LOCKED_SLOT);
    EXPECT_EQ(workshop->GetItemSelectedId(), "");
    Own({{"IM050", 2}});
    BuildRows();
    EXPECT_EQ(RowIds(), std::vector<std::string>{"IM050"});
}

TEST_F(WorkshopTest, GotItemRowsLeadWhereTheItemIsUsed) {
    using View = UIManager::ViewState;
    const struct {
        const char* id;
        bool fromWorkshop;
        View view;
        Tab tab;
    } cases[] = {
        {"IM040", false, View::Workshop, Tab::Inventory},
        {"IM003", false, View::Workshop, Tab::Inventory},   // the workshop entered opens its inventory
        {"IM003", true, View::Workshop, Tab::Build},
        {"IM050", true, View::Workshop, Tab::Convert},
        {"IM064", true, View::Workshop, Tab::Augmentation},
        {"IM087", false, View::Shop, Tab::NONE},
        {"IM002", false, View::PVE, Tab::NONE},
        {"IM093", false, View::SelectVovozuv, Tab::NONE},
        {"IM177", false, View::SelectCodex, Tab::NONE},
    };
    BuildRows();
    const Ref<engine::GameObject> holder = engine::GameObject::Create("Row", Ref<engine::Transform>(ui->canvas->GetTransform()));
    const Ref<UnpackListWorkshop> row = holder->AddComponent<UnpackListWorkshop>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        ui->SetState(c.fromWorkshop ? View::Workshop : View::Home, true);
        Settle();
        row->SetData(0, DataViewManager::Instance()->GetItemByID(c.id), 1, c.fromWorkshop ? workshop : Ref<UiWorkshopMenu>(), {});
        row->UseItem();
        Settle();
        EXPECT_EQ(ui->GetCurrentState(), c.view);
        if (c.tab != Tab::NONE) {
            EXPECT_EQ(workshop->tabWorkshopState, c.tab);
        }
        if (c.view == View::Shop) {
            EXPECT_EQ(ui->shopMenu->stateShowed, UiShopMenu::ShopState::Recommend);
        }
    }
}

TEST_F(WorkshopTest, EquippedPotionIconsShowTheSlots) {
    const Ref<ItemEquipped> equipped = workshop->augmentationTab->GetComponent<ItemEquipped>();
    ASSERT_TRUE(equipped);
    ASSERT_EQ(equipped->icons.size(), 2u);
    // Before the first equipment sync there are no slots: the add symbol everywhere.
    equipped->SetIcons();
    EXPECT_EQ(equipped->icons[0]->sprite.Str(), ItemEquipped::EMPTY_SPRITE);
    EXPECT_EQ(equipped->labels[1]->text, "");
    user->userData.equippedPotion = {std::make_shared<N_Item>("IM040", 1), std::make_shared<N_Item>("", 0)};
    equipped->SetIcons();
    EXPECT_EQ(equipped->icons[0]->sprite.Str(), "IM040");
    EXPECT_EQ(equipped->labels[0]->text, "Small Health Potion");
    EXPECT_EQ(equipped->icons[1]->sprite.Str(), ItemEquipped::EMPTY_SPRITE);
    EXPECT_EQ(equipped->labels[1]->text, "");
}

TEST_F(WorkshopTest, TheInventoryTabIsReadable) {
    Own(EVERY_KIND);
    BuildRows();
    Open();
    ui->titleScreen->GetGameObject().SetActive(false);   // no login here: the title screen still stands
    StepFrames(2);
    const std::string png = DataDir() + "/workshop.png";
    ASSERT_TRUE(engine::RenderSystem::Current()->SaveScreenshot(png));
    EXPECT_GT(std::filesystem::file_size(png), 10000u);
    // For a look at it: VEXMAR_TEST_PICTURES=<folder> keeps a copy there.
    if (const char* keep = std::getenv("VEXMAR_TEST_PICTURES"))
        std::filesystem::copy_file(png, std::filesystem::path(keep) / "workshop.png",
                                   std::filesystem::copy_options::overwrite_existing);
}

} // namespace
