/*
 * Checks the item info popup: the owned count, and who holds the dimmer and the back key after it
 * closes. The count is compared both directly and through the label that SetData fills, so the two
 * have to agree.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "HomeScreensFixture.h"
#include "control/ControlMessages.h"
#include "data/DataViewManager.h"
#include "data/P_Item.h"
#include "engine/core/TextHelper.h"
#include "engine/ui/Text.h"
#include "ui/framework/UiItemInfo.h"

namespace {

class ItemInfoTest : public screentest::HomeScreensTest {};

TEST_F(ItemInfoTest, TheOwnedCountReadsBalancesForCurrenciesAndTheInventoryOtherwise) {
    user->SetBattleToken(7);
    // A copy goes into the inventory, so the quantity set here doesn't change the shared item
    // data.
    auto potion = std::make_shared<P_Item>(*DataViewManager::Instance()->GetItemByID("IM040"));
    potion->quantity = 3;
    user->Inventory().push_back(potion);
    // IM174 reads the 7 battle tokens and IM040 the 3 potions set above.
    const struct {
        const char* id;
        int owned;
    } cases[] = {{"IM001", 10}, {"IM087", 10}, {"IM002", 50}, {"IM174", 7}, {"IM040", 3}, {"IM131", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(UiItemInfo::OwnedCount(c.id), c.owned);
        ui->itemInfo->SetData(c.id);
        EXPECT_EQ(ui->itemInfo->labelItemOwned->text,
                  engine::text::ToUpper(ControlLabel("lbl_owned")) + ": " + std::to_string(c.owned));
    }
    ui->itemInfo->SetData("IM040");
    EXPECT_EQ(ui->itemInfo->labelItemName->text, "Potion");
    EXPECT_EQ(ui->itemInfo->labelItemDesc->text, "Heals a little");
    ui->itemInfo->SetData("");
    EXPECT_EQ(ui->itemInfo->labelItemName->text, "Potion") << "an empty id changes nothing";
}

TEST_F(ItemInfoTest, BackClosesItWithTheDimmerAndTheFindButtonKeepsTheDimmer) {
    ui->ShowItemInfoPopUp("IM040");
    StepFixed(2);
    ASSERT_TRUE(Shown(ui->itemInfo));
    ASSERT_TRUE(ui->IsDimmerActive());
    Step(0.6);
    Ui().PressBack();
    StepFixed(2);
    EXPECT_FALSE(Shown(ui->itemInfo));
    EXPECT_FALSE(ui->IsDimmerActive());
    // Closed over the home menu, the popup has to give the back key back to home's own check.
    EXPECT_TRUE(ui->GetBackButtonAction().SameTarget(engine::Action<>(*ui, &UIManager::CheckBackOnHome)));

    ui->ShowItemInfoPopUp("IM040");
    StepFixed(2);
    // Leaves the popup by its other way out, which opens a popup that needs the dimmer itself.
    ui->itemInfo->GetItem();
    StepFixed(2);
    EXPECT_FALSE(Shown(ui->itemInfo));
    EXPECT_TRUE(ui->IsDimmerActive()) << "the navigation popup takes the dimmer over";
}

} // namespace
