/*
 * Checks how semicolon-separated texts of ids and counts become item, chip and torqa lists, using
 * a small set of tables built for each test. Some conversions drop entries they cannot use, while
 * others keep an empty place so that indexes still match the text. Table-backed results must be
 * private copies, because several conversions run against the same tables and a shared count would
 * leak from one list into another. The last test runs the same kind of text through wire records
 * that convert their own fields.
 */
#include "data/X_Tractor.h"

#include <gtest/gtest.h>

#include "TestTables.h"
#include "data/N_Daily.h"
#include "data/N_ShadowBattle.h"

namespace {

// GoogleTest builds a new fixture object for each test, so the tables are fresh and a count
// written by one test cannot reach the next.
class X_TractorTest : public ::testing::Test {
protected:
    DatabaseTables tables = testtables::MakeTables();
};

// Flattens items to text such as "IM001x500", so one comparison covers order, ids and counts and a
// mismatch prints readably. A null pointer becomes "null" instead of being dereferenced.
std::vector<std::string> IdsOf(const std::vector<std::shared_ptr<P_Item>>& items) {
    std::vector<std::string> ids;
    for (const auto& item : items) ids.push_back(item ? item->id + "x" + std::to_string(item->quantity) : "null");
    return ids;
}

TEST_F(X_TractorTest, ItemsKeepOnlyWellFormedEntriesOfTableItems) {
    struct Case {
        const char* text;
        std::vector<std::string> expected;   // "idxquantity"
    };
    // Each bad entry stands beside others so that a row shows it is dropped alone:
    // "IM001,5;IM404,3;IM087,1" loses only its middle. A count beyond the int range is dropped,
    // not clamped, while -5 is a valid count and stays.
    const Case cases[] = {
        {"IM001,500;IM087,10", {"IM001x500", "IM087x10"}},
        {"", {}},
        {"IM001,500;", {"IM001x500"}},
        {"IM001,5;IM404,3;IM087,1", {"IM001x5", "IM087x1"}},       // unknown id in the middle
        {"IM001", {}},                                              // no comma
        {"IM001,5,6;IM087,2", {"IM087x2"}},                         // two commas
        {"IM001,abc;IM087,x2;IM040,3", {"IM040x3"}},                // not a number
        {"IM001,;IM087, 7 ", {"IM087x7"}},                          // empty quantity; blanks around a number
        {"IM001,99999999999;IM001,-5", {"IM001x-5"}},               // out of range; signed
        {"IM087,+-42;IM087,-+42;IM087,++4;IM087,+4", {"IM087x4"}},   // one sign at most
        {"IM087,+;IM087,-;IM087,- 4", {}},                          // a sign alone, or apart from its digits
        {";;IM040,1;;", {"IM040x1"}},
        {" IM001,5", {}},                                           // ids are not trimmed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(IdsOf(X_Tractor::Items(c.text, tables)), c.expected);
    }
}

TEST_F(X_TractorTest, ItemsAreCopiesThatShareTheTableRowsButNotTheCount) {
    const auto first = X_Tractor::Items("IM001,500", tables);
    const auto second = X_Tractor::Items("IM001,7", tables);
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(second.size(), 1u);
    // This compares pointers: two conversions of the same id must give two objects, or the second
    // count, 7, would overwrite the first, 500.
    EXPECT_NE(first[0], second[0]);
    EXPECT_EQ(first[0]->quantity, 500);
    EXPECT_EQ(second[0]->quantity, 7);
    // The table row still holds -1, which shows that the conversion wrote the count to its copy
    // and not to the row.
    EXPECT_EQ(tables.GetPItemByID("IM001")->quantity, -1);
    // The kind and rank rows stay the tables' own.
    EXPECT_EQ(first[0]->type, tables.GetPItemByID("IM001")->type);
    EXPECT_EQ(first[0]->rank, tables.GetPItemByID("IM001")->rank);
}

TEST_F(X_TractorTest, DailyRewardAtLoginLeavesTheInventoryCountsAlone) {
    // The post-login answer carries the inventory and, in its second text, the daily reward.
    const auto inventory = X_Tractor::Items("IM001,500;IM040,3", tables);
    N_DailyLoginPostLogin daily;
    // Both ids also occur in the inventory but with other counts, so a shared object would show up
    // below as 50 in place of 500, or 1 in place of 3.
    daily.r = "IM001,50;IM040,1";
    daily.process(tables);
    ASSERT_EQ(daily.items.size(), 2u);
    EXPECT_EQ(daily.items[0]->quantity, 50);
    EXPECT_EQ(inventory[0]->quantity, 500);
    EXPECT_EQ(inventory[1]->quantity, 3);
    // Equipped slots read the inventory, not whatever conversion ran last.
    const auto equipped = X_Tractor::ItemsEquipped("IM040", inventory, tables);
    ASSERT_EQ(equipped.size(), 1u);
    EXPECT_EQ(equipped[0].obj.q, 3);
}

TEST_F(X_TractorTest, NItemsSkipMalformedEntriesWithoutLookingIdsUp) {
    // No tables are passed, so IM404, which the tables do not know, is kept. "bad" has no comma,
    // "x" is no number, and the text after the last semicolon is empty, which leaves two of five
    // entries.
    const auto items = X_Tractor::NItems("IM404,2;bad;IM001,x;IM087,4;");
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].id, "IM404");
    EXPECT_EQ(items[0].q, 2);
    EXPECT_EQ(items[1].id, "IM087");
    EXPECT_TRUE(X_Tractor::NItems("").empty());
}

TEST_F(X_TractorTest, NItemsInPlaceKeepsOnePlacePerEntry) {
    const auto items = X_Tractor::NItemsInPlace("IM001,500;bad;IM087,x;IM040,1;");
    // Four entries plus the empty text after the last semicolon make five places. An entirely
    // empty text gives none, not one blank place.
    ASSERT_EQ(items.size(), 5u);
    EXPECT_EQ(items[0].id, "IM001");
    EXPECT_EQ(items[0].q, 500);
    // A malformed entry loses its id too: "IM087,x" leaves a blank id and 0, just like "bad" and
    // the empty tail.
    for (std::size_t i : {1u, 2u, 4u}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(items[i].id, "");
        EXPECT_EQ(items[i].q, 0);
    }
    EXPECT_EQ(items[3].id, "IM040");
    EXPECT_TRUE(X_Tractor::NItemsInPlace("").empty());
}

TEST_F(X_TractorTest, TorqasArePrivateCopiesOfKnownIds) {
    const auto first = X_Tractor::Torqas("GD001;GD404;GD002;", tables);
    const auto second = X_Tractor::Torqas("GD001", tables);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0]->id, "GD001");
    EXPECT_EQ(first[1]->id, "GD002");
    ASSERT_EQ(second.size(), 1u);
    EXPECT_NE(first[0], second[0]);
    EXPECT_NE(first[0], tables.GetPTorqaByIDRef("GD001"));
    // Changing both a number and a list shows that the copy owns its skills as well: clearing them
    // here must leave the one skill in the table row and the 1200 hp of the other copy.
    first[0]->hp = 1;
    first[0]->skills.clear();
    EXPECT_EQ(second[0]->hp, 1200);
    EXPECT_EQ(tables.GetPTorqaByIDRef("GD001")->hp, 1200);
    EXPECT_EQ(tables.GetPTorqaByIDRef("GD001")->skills.size(), 1u);
    EXPECT_TRUE(X_Tractor::Torqas("", tables).empty());
    EXPECT_TRUE(X_Tractor::Torqas("GD404;", tables).empty());
}

TEST_F(X_TractorTest, ItemsEquippedCompactsAndTakesCountsFromTheInventory) {
    const auto inventory = X_Tractor::Items("IM040,3;IM064,2;IM040,5", tables);
    // Unknown and empty entries close up, so a slot's index here is not its position in the text:
    // IM040 is second in the text but lands in slot 0.
    const auto slots = X_Tractor::ItemsEquipped("IM404;IM040;;IM087;", inventory, tables);
    ASSERT_EQ(slots.size(), 2u);
    EXPECT_EQ(slots[0].obj.id, "IM040");
    EXPECT_EQ(slots[0].obj.q, 5);   // the inventory's last entry of the item
    EXPECT_EQ(slots[1].obj.id, "IM087");
    EXPECT_EQ(slots[1].obj.q, 0);   // equipped but none held
    EXPECT_TRUE(X_Tractor::ItemsEquipped("", inventory, tables).empty());
}

TEST_F(X_TractorTest, AugChipSlotsAreKeptInPlaceAndTrimmedOnlyForTheLookup) {
    const auto inventory = X_Tractor::Items("IM064,2", tables);
    // Five entries and an empty tail give six slots. " IM064" keeps its blank in the stored id yet
    // finds the count 2, because the blank is removed only for the search. Ids that match nothing
    // keep their text with count 0.
    const auto slots = X_Tractor::AugChipsEquipped("IM064; IM064;0;-1;IM404;", inventory, tables);
    ASSERT_EQ(slots.size(), 6u);
    const std::pair<const char*, int> expected[] = {{"IM064", 2}, {" IM064", 2}, {"0", 0},
                                                    {"-1", 0},    {"IM404", 0},  {"", 0}};
    for (std::size_t i = 0; i < slots.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(slots[i].obj.id, expected[i].first);
        EXPECT_EQ(slots[i].obj.q, expected[i].second);
    }
    EXPECT_TRUE(X_Tractor::AugChipsEquipped("", inventory, tables).empty());
}

TEST_F(X_TractorTest, TorqasEquippedKeepsAPlacePerEntry) {
    // A place without a torqa holds a null obj, so callers must test it before use. The unknown
    // GD404 and the empty tail both become such places.
    const auto slots = X_Tractor::TorqasEquipped("GD002;GD404;", tables);
    ASSERT_EQ(slots.size(), 3u);
    ASSERT_TRUE(slots[0].obj);
    EXPECT_EQ(slots[0].obj->id, "GD002");
    EXPECT_NE(slots[0].obj, tables.GetPTorqaByIDRef("GD002"));
    EXPECT_FALSE(slots[1].obj);
    EXPECT_FALSE(slots[2].obj);
    // Unlike the item and chip versions, an empty text still gives one place.
    EXPECT_EQ(X_Tractor::TorqasEquipped("", tables).size(), 1u);
}

TEST_F(X_TractorTest, WireRecordsConvertTheirOwnTexts) {
    N_DailyLogin day;
    day.r = "IM001,500;IM087,10";
    day.process();
    ASSERT_EQ(day.rewards.size(), 2u);
    EXPECT_EQ(day.rewards[0].id, "IM001");
    EXPECT_EQ(day.rewards[0].q, 500);
    N_DailyLogin empty;
    empty.process();
    EXPECT_TRUE(empty.rewards.empty());

    N_ShadowBattleRewards tiers;
    // Each tier converts its own text into its own list. A tier with an empty text stays in place
    // with no items, so the tier indexes do not shift.
    tiers.c.resize(2);
    tiers.c[0].re = "IM001,500;IM174,3";
    tiers.c[1].re = "";
    tiers.ExtractRewards();
    EXPECT_EQ(tiers.c[0].items.c.size(), 2u);
    EXPECT_TRUE(tiers.c[1].items.c.empty());
}

} // namespace
