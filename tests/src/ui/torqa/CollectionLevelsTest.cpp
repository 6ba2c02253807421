// The level and price rules the companion and trail selections share.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/EngineTest.h"
#include "ui/torqa/CollectionLevels.h"

namespace {

// The engine fixture provides the log that the price test reads.
class CollectionLevelsTest : public engine::testing::EngineTest {};

// Whole-number division ignores a spare row, so 13 rows over 3 headers still give 4 levels. Zero
// headers must give 0 and not divide by zero.
TEST_F(CollectionLevelsTest, MaxLevelIsRowsOverHeaders) {
    EXPECT_EQ(collection::MaxLevel(12, 3), 4);
    EXPECT_EQ(collection::MaxLevel(13, 3), 4);
    EXPECT_EQ(collection::MaxLevel(12, 0), 0);
}

TEST_F(CollectionLevelsTest, BrowsingWrapsAroundTheHeaders) {
    EXPECT_EQ(collection::NextIndex(2, 3), 0);
    EXPECT_EQ(collection::NextIndex(0, 3), 1);
    EXPECT_EQ(collection::PrevIndex(0, 3), 2);
    EXPECT_EQ(collection::PrevIndex(2, 3), 1);
    // With no headers there is nothing to wrap around, and the index stays at 0.
    EXPECT_EQ(collection::NextIndex(0, 0), 0);
}

TEST_F(CollectionLevelsTest, HaveNeedCountIsRedWhenShortAndGreenOtherwise) {
    EXPECT_EQ(collection::HaveNeedText(3, 5), "<color=#FF0000>3</color>/5");
    EXPECT_EQ(collection::HaveNeedText(5, 5), "<color=#00FF00>5</color>/5");
    // Having exactly the needed amount counts as enough, even when both are zero.
    EXPECT_EQ(collection::HaveNeedText(0, 0), "<color=#00FF00>0</color>/0");
}

TEST_F(CollectionLevelsTest, AnUpgradeReplacesTheShownLevelOrAppendsTheNewOne) {
    std::vector<std::string> owned{"VZ001", "VZ002"};
    // The replacement keeps the old entry's position: VZ003 takes the second place from VZ002.
    // VZ007 is not in the list, so the call further down adds it at the end.
    collection::ReplaceOrAppend(owned, "VZ002", "VZ003");
    EXPECT_EQ(owned, (std::vector<std::string>{"VZ001", "VZ003"}));
    collection::ReplaceOrAppend(owned, "VZ007", "VZ007");
    EXPECT_EQ(owned, (std::vector<std::string>{"VZ001", "VZ003", "VZ007"}));
}

// The two amounts are read by position, so a broken first entry does not shift the second:
// "x;IM001,500" gives 0 and 500. A negative amount also becomes 0 but brings no warning, because
// the entry itself is well formed.
TEST_F(CollectionLevelsTest, UpgradePricesCountAMissingOrMalformedEntryAsZeroAndSaySo) {
    struct Case {
        const char* text;
        collection::MaterialCost cost;
        bool warned;
    };
    const Case cases[] = {
        {"IM097,10;IM001,5000", {10, 5000}, false},
        {"IM097,3", {3, 0}, true},
        {"", {0, 0}, true},
        {"x", {0, 0}, true},
        {"x;IM001,500", {0, 500}, true},   // the Bit entry keeps its place
        {"IM097,-4;IM001,500", {0, 500}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Log entries from earlier cases are still there, so a warning is recognized by growth
        // during this call.
        const std::size_t before = GetEngine().GetLog().Entries().size();
        EXPECT_EQ(collection::ReadMaterialUpgrade(c.text, "TD001"), c.cost);
        const bool warned = GetEngine().GetLog().Entries().size() > before;
        EXPECT_EQ(warned, c.warned);
    }
}

} // namespace
