/*
 * Checks how an item cell stores and shows its amount, when a click on it reaches its owner, and
 * how rows of received items appear in turn. Cells and rows are put together by hand from bare
 * objects under the canvas, with only the labels and images the checks read. The stored amount and
 * the shown text are tested apart, because they differ for zero and negatives. The row test
 * depends on the clock, since each row appears at a time set by its index.
 */
#include <gtest/gtest.h>

#include "../framework/ScreenManagerFixture.h"
#include "data/P_Item.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/torqa/ItemList.h"
#include "ui/torqa/UnpackListWorkshop.h"

namespace {

using engine::Ref;

class ItemCellsTest : public screentest::ScreenManagerTest {
protected:
    // Without a parent the object goes directly under the canvas.
    Ref<engine::GameObject> Under(const std::string& name, const Ref<engine::GameObject>& parent = {}) {
        const Ref<engine::Transform> at = parent ? Ref<engine::Transform>(parent->GetTransform())
                                                 : Ref<engine::Transform>(ui->canvas->GetTransform());
        return engine::GameObject::Create(name, at);
    }
    // The label starts with a text that no amount can produce, so a label left unwritten would
    // show up. The caller still has to call SetAmount.
    Ref<ItemList> MakeCell(const std::string& id) {
        const Ref<engine::GameObject> cell = Under("Cell");
        const Ref<ItemList> item = cell->AddComponent<ItemList>();
        item->amountLbl = Under("Amount", cell)->AddComponent<engine::Text>();
        item->amountLbl->SetText("template");
        item->id = id;
        return item;
    }
};

TEST_F(ItemCellsTest, TheAmountRuleShowsOneForNothingAndLeavesNegativesUnshown) {
    // Only -1 is changed on storing, to 1. Both 0 and -5 are stored as given while the label shows
    // 1, and the closing 3 shows that nothing sticks.
    const struct {
        int given;
        int stored;
        const char* shown;
    } rows[] = {{7, 7, "7"}, {0, 0, "1"}, {-1, 1, "1"}, {-5, -5, "1"}, {3, 3, "3"}};
    const Ref<ItemList> cell = MakeCell("IM001");
    for (const auto& r : rows) {
        SCOPED_TRACE(r.given);
        cell->SetAmount(r.given);
        EXPECT_EQ(cell->GetAmount(), r.stored);
        EXPECT_EQ(cell->amountLbl->text, r.shown);
    }
    // 5 less 3 shows 2. Taking 2 more stores 0, but the label shows 1, as with a given 0.
    cell->SetAmount(5);
    cell->Substract(3);
    EXPECT_EQ(cell->amountLbl->text, "2");
    cell->Substract(2);
    EXPECT_EQ(cell->amountLbl->text, "1");
    EXPECT_EQ(cell->GetAmount(), 0);

    // The tutorial flag affects only the cell with the tutorial's item id: given 7, that one shows
    // 1 and the ordinary cell still shows 7.
    GameManager::Instance()->isTutorial = true;
    const Ref<ItemList> tutorial = MakeCell(ItemList::TUTORIAL_ONE_ITEM);
    tutorial->SetAmount(7);
    EXPECT_EQ(tutorial->amountLbl->text, "1");
    cell->SetAmount(7);
    EXPECT_EQ(cell->amountLbl->text, "7");
}

TEST_F(ItemCellsTest, AClickRunsTheOwnersActionUnlessTheItemSitsInASlot) {
    const Ref<ItemList> cell = MakeCell("IM001");
    cell->SetBtnCallback(counter->AsAction());
    cell->ClickItem();
    EXPECT_EQ(counter->calls, 1);
    cell->SetAlreadySelected(true);
    cell->ClickItem();
    EXPECT_EQ(counter->calls, 1);
}

TEST_F(ItemCellsTest, GotItemRowsComeInOneAfterAnother) {
    auto item = std::make_shared<P_Item>();
    item->id = "IM001";
    item->name = "Bit";
    item->description = "Currency";
    auto rank = std::make_shared<B_Rank>();
    rank->id = 3;
    item->rank = rank;
    std::vector<Ref<UnpackListWorkshop>> rows;
    for (int i = 0; i < 4; ++i) {
        const Ref<engine::GameObject> object = Under("Row");
        const Ref<UnpackListWorkshop> row = object->AddComponent<UnpackListWorkshop>();
        row->labelItemQuantity = Under("Quantity", object)->AddComponent<engine::Text>();
        row->backgroundFrame = Under("Frame", object)->AddComponent<engine::Image>();
        // The quantities run from 10 to 13, so row 1 shows 11. The last row gets no item.
        row->SetData(i, i == 3 ? nullptr : item, 10 + i, {}, {});
        rows.push_back(row);
    }
    EXPECT_EQ(rows[1]->labelItemQuantity->text, "11");
    EXPECT_EQ(rows[0]->backgroundFrame->sprite.Str(), "frame2gold");
    EXPECT_EQ(rows[3]->labelItemQuantity->text, "") << "a row without an item keeps the template's content";
    // This puts the checks midway between appearances, at 0.1, 0.3, 0.5 and 0.7 seconds, where 0,
    // 1, 2 and 3 rows are on.
    Step(0.1);
    for (int shown = 0; shown < 4; ++shown) {
        SCOPED_TRACE(shown);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(rows[i]->GetGameObject().ActiveSelf(), i < shown);
        Step(0.2);
    }
    // About 0.9 seconds in, the row without an item has taken its turn too.
    EXPECT_TRUE(rows[3]->GetGameObject().ActiveSelf());
}

} // namespace
