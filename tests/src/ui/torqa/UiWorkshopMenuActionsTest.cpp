// The workshop's item actions, convert tab, augmentation tab and potion popup over the shipped
// sample tables: where the use and tools buttons lead, the sell popup's quantity, the convert
// slots and their choose popup, the chip and potion slots, unlocking, the server's sync and the
// potion popup's cells.
#include <gtest/gtest.h>

#include "WorkshopFixture.h"
#include "data/N_Item.h"
#include "data/P_Equipped.h"
#include "tutorial/TutorialManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/framework/UiMessagePopup.h"
#include "ui/meta/UIRenamePopup.h"
#include "ui/meta/UiPublicBroadcast.h"
#include "ui/meta/UiShopMenu.h"
#include "ui/torqa/ItemList.h"
#include "ui/torqa/UiManageItemEquipPopUp.h"
#include "ui/torqa/WorkshopRules.h"

namespace {

using View = UIManager::ViewState;
using Slots = std::array<std::string, UiWorkshopMenu::CHIP_SLOTS>;

// Helpers for tests that work the workshop through its own members and methods. A test usually
// sets the owned items, opens the workshop with one item selected, calls what a button would call
// and then reads slots, labels and popups. Server answers are played by calling the methods that
// receive them.
class WorkshopActionsTest : public WorkshopTest {
protected:
    /// The workshop open on the inventory with these items and `id` selected.
    void OpenWith(std::initializer_list<std::pair<const char*, int>> items, const std::string& id) {
        // The items come first because the rows are built from them. The selection is made once
        // the screen is open and then read back, so an id that was not taken is reported here.
        Own(items);
        BuildRows();
        Open();
        workshop->SetItemSelectedId(id);
        ASSERT_EQ(workshop->GetItemSelectedId(), id);
    }
    // Builds a chip record in the server's form. In these tests "0" is an open, empty slot, "-1" a
    // locked one, and other ids name the chip in the slot.
    static std::vector<P_AugChipEquipped> Record(std::initializer_list<const char*> ids) {
        std::vector<P_AugChipEquipped> out;
        // emplace_back returns the new element, so its obj is filled in place.
        for (const char* id : ids) out.emplace_back().obj = N_Item(id, 1);
        return out;
    }
    // Returns a copy, so a test can keep the slots as they were while the workshop goes on
    // changing its own.
    Slots ChipSlots() const { return workshop->augmentedEquippedId; }
    // A missing label reads as "(none)", so the comparison fails with a readable text instead of
    // reading through an empty handle.
    static std::string Text(const engine::OptRef<engine::Text>& label) { return label ? label->text : "(none)"; }
    static std::string Text(const Ref<engine::Text>& label) { return label ? label->text : "(none)"; }
};

TEST_F(WorkshopActionsTest, TheUseButtonLeadsWhereTheItemsKindIsUsed) {
    const struct {
        const char* id;
        Tab tab;             // the workshop's tab afterwards
        View view;           // the view afterwards (Workshop: none entered)
    } cases[] = {
        {"IM040", Tab::Augmentation, View::Workshop},   // potion
        {"IM064", Tab::Augmentation, View::Workshop},   // chip
        {"IM003", Tab::Build, View::Workshop},          // blueprint
        {"IM050", Tab::Convert, View::Workshop},        // Torqa data
        {"IM079", Tab::Inventory, View::Workshop},      // usable: nothing
        {"IM073", Tab::Inventory, View::SelectGCT},     // equipment
        {"IM093", Tab::Inventory, View::SelectVovozuv}, // companion robot
        {"IM097", Tab::Inventory, View::SelectTrail},
        {"IM177", Tab::Inventory, View::SelectCodex},
        {"IM174", Tab::Inventory, View::Shop},          // battle token
    };
    // The same ten items are owned in each case, so only the selected id can decide where the
    // button leads.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        OpenWith({{"IM040", 1}, {"IM064", 1}, {"IM003", 1}, {"IM050", 1}, {"IM079", 1}, {"IM073", 1}, {"IM093", 1},
                  {"IM097", 1}, {"IM177", 1}, {"IM174", 1}},
                 c.id);
        ASSERT_EQ(ui->GetCurrentState(), View::Workshop);
        workshop->ClickUse();
        StepFixed(6);
        EXPECT_EQ(workshop->tabWorkshopState, c.tab);
        EXPECT_EQ(ui->GetCurrentState(), c.view);
        // Returns to Home, so that the next case opens the workshop from the same view and not
        // from the one entered here.
        ui->SetState(View::Home, true);
        StepFixed(6);
    }
    // An item this version does not know offers only the update button.
    workshop->itemSelectedId = DataViewManager::FALLBACK_ITEM;
    workshop->ClickUse();
    EXPECT_TRUE(On(workshop->updateGameButton));
    // Holds pointers to the members, so the loop reads the four buttons where they are.
    for (const auto* button : {&workshop->useButton, &workshop->sellButton, &workshop->unpackButton, &workshop->useToolsButton})
        EXPECT_FALSE(On(*button));
}

TEST_F(WorkshopActionsTest, TheToolsButtonOpensTheTicketsPopupsAndTheCompanionScreens) {
    using Action = UiWorkshopMenu::DoUserActivity;
    const struct {
        const char* id;
        View view;
        bool rename, broadcast;
        Action pending;
    } cases[] = {
        {"IM175", View::Workshop, true, false, Action::UseTools},
        {"IM176", View::Workshop, false, true, Action::UseTools},
        {"IM093", View::SelectVovozuv, false, false, Action::Sell},
        {"IM177", View::SelectCodex, false, false, Action::Sell},
        {"IM097", View::SelectTrail, false, false, Action::Sell},
        {"IM040", View::Workshop, false, false, Action::Sell},   // no tools item: nothing
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        OpenWith({{"IM175", 1}, {"IM176", 1}, {"IM093", 1}, {"IM177", 1}, {"IM097", 1}, {"IM040", 1}}, c.id);
        // Sell serves as a marker. The rename and broadcast items replace it with UseTools, while
        // the other items must leave it untouched.
        workshop->doUserActivity = Action::Sell;
        workshop->UseToolsItem();
        StepFixed(6);
        EXPECT_EQ(ui->GetCurrentState(), c.view);
        // The workshop stays shown as long as no other view was entered, also under the two
        // popups.
        EXPECT_EQ(Shown(workshop), c.view == View::Workshop);
        EXPECT_EQ(ui->renamePopup->IsShown(), c.rename);
        EXPECT_EQ(ui->publicBroadcastPopup->IsShown(), c.broadcast);
        EXPECT_EQ(workshop->doUserActivity, c.pending);
        // Both popups are closed by hand, since the next case checks that the one it does not need
        // is not shown.
        ui->renamePopup->Hide();
        ui->publicBroadcastPopup->GetGameObject().SetActive(false);
        ui->SetState(View::Home, true);
        StepFixed(6);
    }
}

TEST_F(WorkshopActionsTest, TheSellQuantityStaysBetweenOneAndTheOwnedCount) {
    const struct {
        int owned;
        int most;        // the quantity after more presses of plus than the player owns
    } cases[] = {{0, 1}, {1, 1}, {5, 5}};
    // The lower bound wins over the stock: with nothing owned the quantity still stands at 1,
    // though the label says 0.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.owned);
        // The workshop is opened on another item, so that the count of IM040 can be set
        // afterwards, zero included.
        OpenWith({{"IM041", 1}}, "IM041");
        if (c.owned > 0) Own({{"IM040", c.owned}});
        else Own({});
        workshop->SetItemSelectedId("IM040");
        workshop->OpenSellItem();
        EXPECT_EQ(workshop->quantitySell, 1);
        EXPECT_EQ(Text(workshop->lblSellValue), "Owned: " + std::to_string(c.owned));
        EXPECT_EQ(Text(workshop->lblSellPrice), "10");
        // Seven presses go past the largest stock. With 5 owned, the quantity reaches 5 after four
        // presses and the other three change nothing.
        for (int i = 0; i < 7; ++i) workshop->AddSellQuantity();
        EXPECT_EQ(workshop->quantitySell, c.most);
        EXPECT_EQ(Text(workshop->lblDescSellQuantity), std::to_string(c.most));
        EXPECT_EQ(workshop->soldGetBit, c.most * 10) << "quantity times the unit price";
        EXPECT_EQ(Text(workshop->lblSellPrice), std::to_string(c.most * 10));
        // The same way down: 5 falls to 1 in four presses and is held there, and the price follows
        // back to 10.
        for (int i = 0; i < 7; ++i) workshop->SubstractSellQuantity();
        EXPECT_EQ(workshop->quantitySell, 1);
        EXPECT_EQ(workshop->soldGetBit, 10);
        workshop->ClosePopUp();
    }
}

TEST_F(WorkshopActionsTest, TheOwnedCountOfTheSellPopupByKind) {
    const struct {
        const char* id;
        int expected;
    } cases[] = {
        {"IM040", 3}, {"IM200", 2}, {"IM050", 5}, {"IM003", 1}, {"IM064", 2}, {"IM127", 4},   // potion .. pack
        {"IM175", 6}, {"IM093", 1}, {"IM097", 1}, {"IM177", 1},                               // tools kinds
        {"IM073", 0}, {"IM174", 0}, {"IM079", 0},   // equipment, battle token, usable: not for sale
        {"IM041", 0},                               // not owned
    };
    // The equipment, the battle token and the usable item are in stock, so their 0 comes from
    // their kind. IM041 is left out of the stock, so its 0 comes from the missing entry.
    Own({{"IM040", 3}, {"IM200", 2}, {"IM050", 5}, {"IM003", 1}, {"IM064", 2}, {"IM127", 4}, {"IM175", 6}, {"IM093", 1},
         {"IM097", 1}, {"IM177", 1}, {"IM073", 1}, {"IM174", 9}, {"IM079", 1}});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(UiWorkshopMenu::CheckOwnedValue(DataViewManager::Instance()->GetItemByID(c.id)), c.expected);
    }
    // A null item is accepted and counts as none owned.
    EXPECT_EQ(UiWorkshopMenu::CheckOwnedValue(nullptr), 0);
}

TEST_F(WorkshopActionsTest, TwentyFiveFragmentsAndNotTwentyFourEnableTheirConversion) {
    // The two counts lie on either side of the 25 fragments that one conversion takes.
    for (const int fragments : {24, 25}) {
        SCOPED_TRACE(fragments);
        OpenWith({{"IM049", fragments}, {"IM050", 2}}, "IM049");
        workshop->OpenConvert();
        // SelectTorqaData and SelectRandomBlueprint take the id held in temporaryId, so it is set
        // before each call, as a highlighted row would set it. The Torqa data goes in first, so
        // that choosing the fragments has something to push out.
        workshop->SetTemporaryId("IM050");
        workshop->SelectTorqaData();
        workshop->SetTemporaryId("IM049");
        workshop->SelectRandomBlueprint();
        EXPECT_EQ(Text(workshop->lblValueRandomBlueprint), std::to_string(fragments) + "/25");
        EXPECT_EQ(Text(workshop->lblValueTorqaData), "0");
        EXPECT_FALSE(workshop->iconTorqaData->GetGameObject().ActiveSelf());
        EXPECT_EQ(On(workshop->convertButtonOn), fragments == 25);
        EXPECT_EQ(On(workshop->convertButtonOff), fragments != 25);
        // With 25 fragments torqaDataId holds the fragments' own id although the slot looks empty;
        // with 24 it stays empty. Code that reads this member must not take a filled id for chosen
        // Torqa data.
        EXPECT_EQ(workshop->torqaDataId, fragments == 25 ? "IM049" : "") << "choosing fragments empties the Torqa data slot";
        EXPECT_EQ(Text(workshop->getConvertName), "RANDOM BLUEPRINT");
        // The Torqa data slot takes nothing while fragments are in the blueprint slot.
        workshop->OpenChooseTorqaData();
        EXPECT_FALSE(workshop->workshopPopUp->GetGameObject().ActiveSelf());
        workshop->OpenInventory();
    }
}

TEST_F(WorkshopActionsTest, TheBlueprintChoiceIsOfferedOnlyWithABlueprintThatFits) {
    const struct {
        std::vector<std::pair<const char*, int>> blueprints;
        bool withTorqaData;
        bool offered;
        const char* highlighted;
    } cases[] = {
        {{{"IM049", 3}}, false, true, "IM049"},
        {{{"IM049", 3}}, true, false, ""},   // fragments alone do not go with Torqa data
        {{{"IM049", 3}, {"IM003", 1}}, true, true, "IM049"},
        {{{"IM004", 1}, {"IM003", 2}}, false, true, "IM003"},   // a Torqa's blueprint is not listed
        {{{"IM004", 1}}, false, false, ""},
        {{}, false, false, ""},
    };
    for (const auto& c : cases) {
        // Packs both inputs into one number: two blueprints with Torqa data give 21, one without
        // gives 10.
        SCOPED_TRACE(c.blueprints.size() * 10 + c.withTorqaData);
        std::vector<std::pair<const char*, int>> items = c.blueprints;
        // The Torqa data is owned in each case; withTorqaData decides only whether it is put into
        // its slot.
        items.emplace_back("IM050", 1);
        Own(items);
        BuildRows();
        Open();
        workshop->OpenConvert();
        if (c.withTorqaData) {
            workshop->SetTemporaryId("IM050");
            workshop->SelectTorqaData();
        }
        // Emptied so that the id found afterwards is the one the popup highlighted, not one left
        // from the slot above.
        workshop->temporaryId.clear();
        workshop->OpenChooseRandomBlueprint();
        // The wait grows with the rows to be listed: two blueprints give 2 + 3 = 5 steps.
        StepFixed(static_cast<int>(c.blueprints.size()) + 3);
        EXPECT_EQ(On(workshop->haveRandomBlueprintPopUp), c.offered);
        // One of the two popups is always up, so the second check is the exact reverse of the
        // first.
        EXPECT_EQ(On(workshop->dontHaveRandomBlueprintPopUp), !c.offered);
        EXPECT_EQ(On(workshop->buttonRandomBlueprintPopUp), c.offered);
        EXPECT_EQ(workshop->temporaryId, c.highlighted);
        // Rows of other blueprints, such as IM004, exist but are hidden. The fragments keep their
        // row active even in the case where Torqa data rules them out.
        for (const Ref<ItemList>& row : workshop->randomBlueprintList)
            EXPECT_EQ(row->GetGameObject().ActiveSelf(), row->ID() == "IM049" || row->ID() == "IM003") << row->ID();
        workshop->ClosePopUp();
        workshop->OpenInventory();
    }
}

TEST_F(WorkshopActionsTest, AConversionAnswerOfTwoItemsSpendsItsMaterialsOnce) {
    OpenWith({{"IM003", 2}, {"IM050", 3}}, "IM003");
    workshop->OpenConvert();
    workshop->SetTemporaryId("IM050");
    workshop->SelectTorqaData();
    workshop->SetTemporaryId("IM003");
    workshop->SelectRandomBlueprint();
    // Both slots have to be filled before the press, so a failure to fill them ends the test here.
    ASSERT_TRUE(On(workshop->convertButtonOn));
    workshop->ConvertTorqaData();
    // The press only leaves a pending action; the result arrives with the answer played below.
    EXPECT_EQ(workshop->doUserActivity, UiWorkshopMenu::DoUserActivity::Convert);
    // Game control hands each received item of the answer to the tab.
    workshop->SetGetConvert("IM004", "Blueprint: Vortex", 1);
    workshop->SetGetConvert("IM040", "Small Health Potion", 2);
    StepFixed(6);
    Step(0.2);
    // 2 - 1 and 3 - 1: the materials of one conversion, although the answer brought two items and
    // called the tab twice.
    EXPECT_EQ(user->GetItemById("IM003")->quantity, 1);
    EXPECT_EQ(user->GetItemById("IM050")->quantity, 2);
    EXPECT_TRUE(On(workshop->gotConvertPopUp));
    // The popup shows the item that came last in the answer, with its own quantity of 2.
    EXPECT_EQ(Text(workshop->lblQuantityItemGetConvert), "2");
    EXPECT_EQ(Text(workshop->lblItemGetConvert), "SMALL HEALTH POTION");
    // Both slots are empty again.
    EXPECT_EQ(workshop->iconRandomBlueprint->sprite, engine::SpriteName("symbol_add"));
    EXPECT_EQ(workshop->iconTorqaData->sprite, engine::SpriteName("symbol_add"));
    // A random blueprint is needed once per conversion, so the empty slot reads 0/1 and not 0/25
    // as with fragments.
    EXPECT_EQ(Text(workshop->lblValueRandomBlueprint), "0/1");
    EXPECT_EQ(Text(workshop->lblValueTorqaData), "0");
    EXPECT_TRUE(On(workshop->convertButtonOff));
}

TEST_F(WorkshopActionsTest, DuringTheTutorialTheRandomBlueprintCountsOneOfOne) {
    OpenWith({{"IM003", 3}, {"IM050", 1}}, "IM003");
    const Ref<GameManager> game = GameManager::Instance();
    const Ref<engine::GameObject> holder = engine::GameObject::Create("Tutorial");
    // Inactive before the controller is added, so that the tutorial does not start by itself.
    holder->SetActive(false);
    game->tutorialManager = holder->AddComponent<TutorialManager>();
    game->tutorialManager->step611 = engine::GameObject::Create("Step611");
    game->tutorialManager->step6111 = engine::GameObject::Create("Step6111");
    // Step611 starts shown and Step6111 hidden, so the change from one to the other can be seen on
    // both.
    game->tutorialManager->step6111->SetActive(false);
    // Raised only once the workshop is open, so that opening and selecting run as in normal play.
    game->isTutorial = true;
    workshop->OpenConvert();
    workshop->SetTemporaryId("IM003");
    workshop->SelectRandomBlueprint();
    EXPECT_EQ(Text(workshop->lblValueRandomBlueprint), "1/1");
    EXPECT_FALSE(game->tutorialManager->step611->ActiveSelf()) << "the tutorial moved on to the Torqa data";
    EXPECT_TRUE(game->tutorialManager->step6111->ActiveSelf());
    // The same choice is made again with the flag down. It now shows the 3 owned, so the 1/1 above
    // came from the tutorial and not from the stock.
    game->isTutorial = false;
    workshop->SelectRandomBlueprint();
    EXPECT_EQ(Text(workshop->lblValueRandomBlueprint), "3/1");
}

TEST_F(WorkshopActionsTest, TheGotItemsPopupCreditsTheItemsAndSpendsThePack) {
    OpenWith({{"IM127", 2}, {"IM131", 2}}, "IM127");
    // Kept as the starting value, because the check below is on the 20 gained and not on a fixed
    // total.
    const int energy = user->Energy();
    // Energy first: the top bar takes it, no popup.
    workshop->SetItemSelectedId("IM131");
    workshop->SetGotUnpack({N_Item("IM002", 20)});
    StepFixed(2);
    EXPECT_EQ(user->Energy(), energy + 20);
    // The pack is spent here as well, from 2 to 1, although no popup opens.
    EXPECT_EQ(user->GetItemById("IM131")->quantity, 1);
    EXPECT_FALSE(On(workshop->youGotPopUp));
    // Items: one row each in the popup, each credited, the pack one fewer; a second run replaces the rows.
    workshop->SetItemSelectedId("IM127");
    // The same answer is played twice. The sizes must be 2 after both runs, where rows left from
    // the first would make them 4.
    for (int run = 0; run < 2; ++run) {
        workshop->SetGotUnpack({N_Item("IM040", 2), N_Item("IM043", 1)});
        StepFixed(3);
        EXPECT_TRUE(On(workshop->youGotPopUp));
        EXPECT_EQ(workshop->unpackGetList.size(), 2u);
        EXPECT_EQ(workshop->unpackListPItem.size(), 2u);
    }
    // Credits add up over the two runs: 2 * 2 of IM040 and 2 * 1 of IM043.
    EXPECT_EQ(user->GetItemById("IM040")->quantity, 4);
    EXPECT_EQ(user->GetItemById("IM043")->quantity, 2);
    // The last pack does not stay behind as an entry with quantity 0; the lookup finds nothing.
    EXPECT_FALSE(user->GetItemById("IM127")) << "two runs, two packs";
    // The list form of the convert result only opens the unpack popup.
    workshop->SetGetConvert(std::vector<N_Item>{N_Item("IM040", 1)});
    EXPECT_TRUE(On(workshop->unpackPopUp));
}

TEST_F(WorkshopActionsTest, UnlockPricesFollowTheCountAndTheFirstLockedSlotOpens) {
    const struct {
        std::vector<P_AugChipEquipped> record;
        int unlocked, price;
        int tapped;       // a locked slot
        int opened;       // the slot that the unlock opens; -1 none
    } cases[] = {
        {Record({"0", "0", "-1", "-1", "-1"}), 2, 4096, 4, 2},   // the fifth tapped, the third opens
        {Record({"0", "0", "0", "-1", "-1"}), 3, 16000, 3, 3},
        {Record({"0", "0", "0", "0", "-1"}), 4, 64000, 4, 4},
        {Record({"0", "-1", "0", "0", "-1"}), 3, 16000, 4, 1},   // a gap: the gap opens
    };
    for (const auto& c : cases) {
        // Gives the four cases different numbers: 22, 33, 44 and 31.
        SCOPED_TRACE(c.unlocked * 10 + c.opened);
        OpenWith({{"IM040", 1}}, "IM040");
        // Set anew for each case and above the highest price of 64000, so what remains is always
        // 100000 less one price.
        user->SetBit(100000);
        // The count of open slots is taken from the record, and the price shown later depends on
        // it.
        workshop->SyncAugmented(&c.record);
        EXPECT_EQ(workshop->unlockedAugmentedSlot, c.unlocked);
        workshop->OpenAugmentation();
        workshop->OpenChooseAugmented(c.tapped);
        // The popup needs both some time and some fixed steps before its price can be read.
        Step(0.15);
        StepFixed(2);
        EXPECT_TRUE(On(workshop->unlockAugmentedSlot));
        EXPECT_EQ(workshop->priceSlot, c.price);
        EXPECT_EQ(Text(workshop->labelPriceSlot), std::to_string(c.price));
        workshop->ClosePopUp();
        // Plays a positive answer of the server. The slot opens and the price is taken at this
        // point, after the popup has been closed.
        workshop->UnlockedAugmentedSlot(true);
        const Slots slots = ChipSlots();
        EXPECT_EQ(slots[static_cast<std::size_t>(c.opened)], "0");
        // Of five slots the ones open before and the new one are no longer locked: 5 - 2 - 1 = 2
        // remain in the first case.
        EXPECT_EQ(std::count(slots.begin(), slots.end(), "-1"), 5 - c.unlocked - 1);
        EXPECT_EQ(user->Bit(), 100000 - c.price);
        EXPECT_TRUE(workshop->fxUnlockAugmented[static_cast<std::size_t>(c.opened)]->ActiveSelf());
        EXPECT_FALSE(workshop->LockIconAugmented[static_cast<std::size_t>(c.opened)]->ActiveSelf());
        // The unlock effect is shown for a limited time; after 1.1 s it has to be off again.
        Step(1.1);
        EXPECT_FALSE(workshop->fxUnlockAugmented[static_cast<std::size_t>(c.opened)]->ActiveSelf());
        workshop->OpenInventory();
    }
    // Every slot open: an unlock answer changes nothing and takes nothing.
    const std::vector<P_AugChipEquipped> open = Record({"0", "0", "0", "0", "0"});
    workshop->SyncAugmented(&open);
    // Read after the loop, as the last case left its own remainder. Neither a positive nor a
    // negative answer may change it now.
    const int bit = user->Bit();
    workshop->UnlockedAugmentedSlot(true);
    EXPECT_EQ(user->Bit(), bit);
    workshop->UnlockedAugmentedSlot(false);
    EXPECT_EQ(user->Bit(), bit);
}

TEST_F(WorkshopActionsTest, TooFewBitForAnUnlockLeadToTheShopsBitTab) {
    OpenWith({{"IM040", 1}}, "IM040");
    user->SetBit(100);
    // Brings the slots back to their start, where index 2 is the first locked one.
    workshop->ClearAugmented();
    // With two slots open the unlock costs 4096, far more than the 100 Bit set above.
    workshop->unlockedAugmentedSlot = 2;
    workshop->OpenChooseAugmented(2);
    workshop->UnlockAugmentedSlot();
    StepFixed(4);
    ASSERT_TRUE(Shown(ui->GetMessagePopUp()));
    // The press ends in a message: the slot stays locked and no Bit is taken.
    EXPECT_EQ(ChipSlots()[2], "-1");
    EXPECT_EQ(user->Bit(), 100);
    // The shop's refresh answered: its Bit tab opens.
    workshop->OnShopRefreshedToBit(true);
    StepFixed(6);
    EXPECT_EQ(ui->GetShop()->stateShowed, UiShopMenu::ShopState::Bit);
    EXPECT_EQ(ui->GetCurrentState(), View::Shop);
}

TEST_F(WorkshopActionsTest, TheServersChipRecordResetsMissingEntries) {
    const std::vector<P_AugChipEquipped> three = Record({"IM064", "", "0"});
    // The slots start full of another chip, so a slot that the record failed to overwrite would
    // still show IM065.
    workshop->augmentedEquippedId = {"IM065", "IM065", "IM065", "IM065", "IM065"};
    user->userData.equippedPotion = {std::make_shared<N_Item>("IM041", 1)};
    workshop->SyncAugmented(&three);
    // The empty second id becomes an open slot, and the two slots past the end of the record
    // become locked. None keeps its old chip.
    EXPECT_EQ(ChipSlots(), (Slots{"IM064", "0", "0", "-1", "-1"}));
    EXPECT_EQ(workshop->unlockedAugmentedSlot, 2) << "the missing second entry counts for nothing";
    EXPECT_EQ(workshop->potionEquippedId[0], "IM041");
    // The user data holds a single potion, so the second potion slot is empty.
    EXPECT_EQ(workshop->potionEquippedId[1], "");
    EXPECT_EQ(workshop->GetAugmentedIdList(0), "IM064");
    // Slots run from 0 to 4. Index 5 is one past the end and gives an empty id, not a read outside
    // the array.
    EXPECT_EQ(workshop->GetAugmentedIdList(5), "");
    workshop->SyncAugmented(nullptr);
    // Without a record the slots take their starting form: two open, three locked.
    EXPECT_EQ(ChipSlots(), (Slots{"0", "0", "-1", "-1", "-1"}));
}

TEST_F(WorkshopActionsTest, ChipsAndPotionsUsedUpAreEmptiedWhenTheTabOpens) {
    OpenWith({{"IM065", 1}, {"IM040", 2}}, "IM040");
    // Written straight into the members, so the slots can name items that the player does not own.
    workshop->augmentedEquippedId = {"IM064", "IM065", "-1", "-1", "-1"};   // IM064 is used up
    workshop->potionEquippedId = {"IM041", "IM040"};                        // IM041 too
    workshop->OpenAugmentation();
    // The used-up chip leaves "0" and not "-1", so the slot stays unlocked. IM065 is still owned
    // and keeps its place.
    EXPECT_EQ(ChipSlots(), (Slots{"0", "IM065", "-1", "-1", "-1"}));
    // An empty potion slot is an empty string, where an empty chip slot is "0"; the two must not
    // be mixed up.
    EXPECT_EQ(workshop->potionEquippedId[0], "");
    EXPECT_EQ(workshop->potionEquippedId[1], "IM040");
    EXPECT_EQ(workshop->augmentedIcon[0]->sprite, engine::SpriteName("symbol_add"));
    EXPECT_EQ(Text(workshop->nameAugmentedChip[0]), "");
    EXPECT_EQ(Text(workshop->nameAugmentedChip[1]), "Chip: Attack II");
    EXPECT_EQ(Text(workshop->nameAugmentedChip[2]), "Locked");
    EXPECT_TRUE(workshop->LockIconAugmented[2]->ActiveSelf());
    EXPECT_EQ(workshop->potionEquippedIcon[0]->sprite, engine::SpriteName("symbol_add"));
    EXPECT_EQ(Text(workshop->potionEquippedName[1]), "Small Health Potion");
}

TEST_F(WorkshopActionsTest, OnlyARealChipOrPotionCountsAsEquipped) {
    // An open slot, a locked one and an empty id do not count as a chip. The last case has its
    // chip in the fifth slot alone, so the check has to look through the whole row.
    const struct {
        Slots chips;
        bool chip;
    } cases[] = {{{"0", "0", "-1", "-1", "-1"}, false}, {{"0", "0", "0", "0", "0"}, false},
                 {{"-1", "-1", "-1", "-1", "-1"}, false}, {{"", "0", "-1", "-1", "-1"}, false},
                 {{"0", "0", "-1", "-1", "IM064"}, true}};
    for (const auto& c : cases) {
        workshop->augmentedEquippedId = c.chips;
        EXPECT_EQ(workshop->IsEquipAugmentedChip(), c.chip) << c.chips[0] << c.chips[4];
    }
    workshop->potionEquippedId = {"", ""};
    EXPECT_FALSE(workshop->IsEquipPotion());
    // The second potion slot is enough, even with the first one empty.
    workshop->potionEquippedId = {"", "IM040"};
    EXPECT_TRUE(workshop->IsEquipPotion());
}

TEST_F(WorkshopActionsTest, TheChipPopupMarksChipsInSlotsAndHighlightsTheFirstFreeOne) {
    OpenWith({{"IM064", 1}, {"IM065", 1}}, "IM064");
    workshop->augmentedEquippedId = {"IM064", "0", "-1", "-1", "-1"};
    workshop->OpenAugmentation();
    // Slot 1 is open and empty, and it becomes the target of the choice made below.
    workshop->OpenChooseAugmented(1);
    ASSERT_EQ(workshop->augmentedList.size(), 2u);
    EXPECT_TRUE(On(workshop->haveAugmentedPopUp));
    EXPECT_TRUE(workshop->augmentedList[0]->IsAlreadySelected());
    EXPECT_TRUE(workshop->augmentedList[0]->alreadySelectedChecklist->ActiveSelf());
    EXPECT_FALSE(workshop->augmentedList[1]->IsAlreadySelected());
    // IM065 is second in the list but the first that is not in a slot, so the popup starts on it.
    EXPECT_EQ(workshop->temporaryId, "IM065");
    EXPECT_TRUE(On(workshop->augmentedPopUpTorqaDatabuttonOn));
    // A click on the chip already in a slot is ignored.
    workshop->augmentedList[0]->ClickItem();
    EXPECT_EQ(workshop->temporaryId, "IM065");
    // Puts the highlighted chip into the slot for which the popup was opened, here index 1.
    workshop->SelectAugmentedChip();
    EXPECT_EQ(ChipSlots(), (Slots{"IM064", "IM065", "-1", "-1", "-1"}));
    // Every chip in a slot: the last one highlighted, the equip button disabled.
    workshop->OpenChooseAugmented(0);
    // Both owned chips now sit in slots, so none is free to choose; the highlight falls on the
    // last row and cannot be equipped.
    EXPECT_EQ(workshop->temporaryId, "IM065");
    EXPECT_TRUE(On(workshop->augmentedPopUpTorqaDatabuttonOff));
    // Empties slot 0, for which the popup is open. It goes to "0", so the slot remains unlocked.
    workshop->EmptySlotAugmentedChip();
    EXPECT_EQ(ChipSlots()[0], "0");
    // No chips at all, an empty slot: the don't-have popup.
    Own({});
    // Taken away only after slot 0 was emptied, since the don't-have popup is expected for an
    // empty slot.
    workshop->OpenChooseAugmented(0);
    EXPECT_TRUE(On(workshop->dontHaveAugmentedPopUp));
}

TEST_F(WorkshopActionsTest, PotionCellsShowTheOwnedCountOfTheirOwnPotion) {
    const std::vector<std::string> three = {"IM040", "IM041", "IM042"};
    const struct {
        std::vector<std::string> cells;
        std::vector<std::pair<std::string, int>> owned;
        std::vector<int> amounts;
    } cases[] = {
        {three, {}, {0, 0, 0}},
        {three, {{"IM041", 4}}, {0, 4, 0}},
        {three, {{"IM042", 1}, {"IM040", 2}}, {2, 0, 1}},
        {three, {{"IM042", 3}, {"IM041", 2}, {"IM040", 1}}, {1, 2, 3}},
        {three, {{"IM046", 5}, {"IM040", 1}}, {1, 0, 0}},   // a potion without a cell
        {{"IM040", "IM041"}, {{"IM041", 7}, {"IM040", 2}}, {2, 7}},   // a table of two potions
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.owned.size());
        EXPECT_EQ(workshop::PotionCellAmounts(c.cells, c.owned), c.amounts);
    }
}

TEST_F(WorkshopActionsTest, ThePotionPopupSelectsAtMostTwoCells) {
    OpenWith({{"IM042", 3}, {"IM040", 1}}, "IM040");
    // IM041 is equipped but not owned. Its cell is therefore selected when the popup opens,
    // although its amount is 0.
    user->userData.equippedPotion = {std::make_shared<N_Item>("IM040", 1), std::make_shared<N_Item>("IM041", 1)};
    const Ref<UiManageItemEquipPopUp> popup =
        workshop->GetGameObject().GetTransform().Find("ItemEquipPopUp/Frame")->GetGameObject().GetComponent<UiManageItemEquipPopUp>();
    ASSERT_TRUE(popup);
    DataViewManager::Instance()->Init();   // the start-up's list of table potions
    // Called twice to show that the second call adds nothing: three cells are expected below, not
    // six.
    popup->Init();
    popup->Init();   // once
    popup->Show();
    StepFrames(2);
    // Fatal, because the checks that follow index three cells, which come in the order of the
    // table's potions.
    ASSERT_EQ(popup->items.size(), 3u);
    EXPECT_EQ(popup->items[0]->ID(), "IM040");
    EXPECT_EQ(popup->items[2]->GetAmount(), 3);
    EXPECT_EQ(popup->items[1]->GetAmount(), 0);
    EXPECT_TRUE(popup->items[0]->isBtnSelected());
    EXPECT_TRUE(popup->items[1]->isBtnSelected());
    EXPECT_TRUE(popup->equipOn->ActiveSelf());
    // A third cell is refused; the two stay and the button stays usable.
    popup->items[2]->ClickItem();
    EXPECT_FALSE(popup->items[2]->isBtnSelected());
    EXPECT_TRUE(popup->items[0]->isBtnSelected() && popup->items[1]->isBtnSelected());
    EXPECT_TRUE(popup->equipOn->ActiveSelf());
    EXPECT_EQ(popup->clickedItemName->text, "") << "the name comes 0.1 s later";
    // 0.15 s goes past the delay of 0.1 s. The name belongs to the cell just tapped, so even a
    // refused tap changes it.
    Step(0.15);
    EXPECT_EQ(popup->clickedItemName->text, "LARGE HEALTH POTION");
    // One of two unselected: the button is disabled.
    popup->items[0]->ClickItem();
    EXPECT_FALSE(popup->equipOn->ActiveSelf());
    EXPECT_TRUE(popup->equipOff->ActiveSelf());
    popup->Hide();
    EXPECT_FALSE(popup->GetGameObject().ActiveSelf());
}

} // namespace
