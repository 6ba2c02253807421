// The shop's fixed tables and arithmetic: tabs and their lists, quantity steps, the Torqa shop's
// discount, Recommend backgrounds, item-source frames and where a watch press came from.
#include <gtest/gtest.h>

#include <string>

#include "ui/meta/ShopRules.h"

namespace {

using shoprules::SourceFrames;

// The state's own number, the list it reads and its tabIndex are three separate numberings. Bit
// reads list 3 and sits at index 2, while BattleShop is state 7, reads list 8 and sits at index 6,
// so none can be computed from another by one fixed offset.
TEST(ShopRulesTest, EachTabReadsItsListIntoItsContainer) {
    struct Case {
        ShopState state;
        int list;
        ContainerShopState container;
        ShopCellKind cell;
        int tabIndex;
    };
    const Case cases[] = {
        {ShopState::Recommend, 1, ContainerShopState::Recommend, ShopCellKind::Recommend, 0},
        {ShopState::Bit, 3, ContainerShopState::Horizontal, ShopCellKind::Horizontal, 2},
        {ShopState::Elite, 4, ContainerShopState::Vertical, ShopCellKind::Vertical, 3},
        {ShopState::Potion, 5, ContainerShopState::Vertical, ShopCellKind::Vertical, 4},
        {ShopState::Augmented, 6, ContainerShopState::Vertical, ShopCellKind::Vertical, 5},
        {ShopState::BattleShop, 8, ContainerShopState::Vertical, ShopCellKind::Vertical, 6},  // state 7 reads list 8
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        const auto tab = shoprules::TabOf(c.state);
        // The result is optional, so this has to stop the test before the dereferences below. It
        // leaves the whole test, which means the cases after a failing one are not checked.
        ASSERT_TRUE(tab);
        EXPECT_EQ(tab->shopTab, c.list);
        EXPECT_EQ(tab->container, c.container);
        EXPECT_EQ(tab->cell, c.cell);
        EXPECT_EQ(tab->tabIndex, c.tabIndex);
        // The Bit tab starts at its left end, the others at their top.
        EXPECT_EQ(tab->horizontalScroll, c.state == ShopState::Bit);
        EXPECT_EQ(tab->scrollPosition, c.state == ShopState::Bit ? 0.0f : 1.0f);
    }
    EXPECT_FALSE(shoprules::TabOf(ShopState::None));
    // The value 2 is reached through a cast and has to come back empty like None, so a caller must
    // test the result before reading a list from it.
    EXPECT_FALSE(shoprules::TabOf(static_cast<ShopState>(2)));
}

TEST(ShopRulesTest, QuantityStepsStayBetweenOneStepAndJustPast98) {
    struct Case {
        int step, presses;
        int afterPlus;
    };
    // From one step, pressing plus many times: a step of 1 ends at 99, a step of 5 at 100.
    const Case cases[] = {{1, 200, 99}, {5, 200, 100}, {1, 3, 4}, {5, 1, 10}, {98, 1, 196}, {99, 5, 99}};
    // A plus press adds a whole step while the value is 98 or less, and the limit is tested before
    // adding. Step 1 goes 98 to 99 and stops; step 5 goes 95 to 100 and stops; step 98 may still
    // add once and lands on 196; step 99 is already past the limit and stays.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "step " << c.step << " presses " << c.presses);
        int value = c.step;
        for (int i = 0; i < c.presses; ++i) value = shoprules::MoreQuantity(value, c.step);
        EXPECT_EQ(value, c.afterPlus);
        // Two presses more than went up make sure the floor is reached and then pressed against:
        // for step 1 after 3 presses, 4 falls to 1 in three presses and the last two must change
        // nothing.
        for (int i = 0; i < c.presses + 2; ++i) value = shoprules::LessQuantity(value, c.step);
        EXPECT_EQ(value, c.step);  // never below one step
    }
}

// The quarter is cut to a whole number first and then subtracted. For 999 the quarter is 249,
// giving 750, whereas 999 * 3 / 4 would give 749. Prices below 4 have a quarter of 0 and stay as
// they are.
TEST(ShopRulesTest, DiscountTakesAQuarterRoundedTowardZero) {
    const std::pair<int, int> cases[] = {{1000, 750}, {999, 750}, {3, 3}, {4, 3}, {0, 0}, {1, 1}};
    for (const auto& [price, expected] : cases) {
        SCOPED_TRACE(price);
        EXPECT_EQ(shoprules::DiscountedPrice(price), expected);
    }
}

TEST(ShopRulesTest, RecommendBackgroundFollowsTheItemKind) {
    const std::pair<int, const char*> cases[] = {
        {0, "pve_adventure"}, {1, "potion"}, {7, "potion"}, {2, "torqa part"}, {3, "pvp_1_vs_1"}, {4, "pve"},
        {5, "pack"}, {10, "pack"}, {6, "torqa blue print"}, {8, "torqa data"}, {9, "aug"}, {12, "aug"},
        {11, "pvp_shadow"}, {13, "shop elite"}, {14, "shop elite"}, {15, "battleshop"}, {16, nullptr}, {-1, nullptr},
    };
    for (const auto& [kind, sprite] : cases) {
        SCOPED_TRACE(kind);
        const char* got = shoprules::RecommendBackground(kind);
        // A null result means the background is left alone. Both sides turn null into the same
        // marker text because a std::string must not be built from null, and wrapping them in
        // strings compares the text instead of the pointers.
        EXPECT_EQ(std::string(got ? got : "(unchanged)"), std::string(sprite ? sprite : "(unchanged)"));
    }
}

// Builds an expected value from pointers to members, so a case names just the frames that show and
// the others keep the struct's defaults.
SourceFrames Frames(std::initializer_list<bool SourceFrames::*> shown) {
    SourceFrames f;
    for (bool SourceFrames::*member : shown) f.*member = true;
    return f;
}

TEST(ShopRulesTest, ItemKindChoosesItsSourceFrames) {
    using F = SourceFrames;
    const std::pair<int, SourceFrames> cases[] = {
        {1, Frames({&F::arcade, &F::battleShop, &F::potionShop})},
        {2, Frames({&F::arcade, &F::eliteShop})},
        {3, Frames({&F::arcade, &F::gauntlet})},
        {4, Frames({&F::eliteShop, &F::battleShop})},
        {5, Frames({&F::arcade})},
        {6, Frames({&F::gauntlet, &F::eliteShop, &F::battleShop})},
        {7, Frames({&F::arcade})},
        {8, Frames({&F::gauntlet, &F::eliteShop})},
        {9, Frames({&F::arcade, &F::gauntlet, &F::eliteShop, &F::battleShop, &F::augmentedShop})},
        {10, Frames({&F::eliteShop})},
        {11, Frames({&F::shadowFight})},
        {12, Frames({&F::augmentedShop})},
        {13, Frames({&F::arcade, &F::eliteShop, &F::battleShop})},
        {14, Frames({&F::arcade})},
        {15, Frames({&F::battleShop})},
    };
    for (const auto& [kind, frames] : cases) {
        SCOPED_TRACE(kind);
        const auto got = shoprules::SourceFramesOf(kind);
        ASSERT_TRUE(got);
        // The structs are compared as a whole, so a surplus frame fails as surely as a missing
        // one. The failure names the kind through the trace, not the frame that differs.
        EXPECT_TRUE(*got == frames);
    }
    // Kinds outside 1..15 leave the frames as they were.
    EXPECT_FALSE(shoprules::SourceFramesOf(0));
    EXPECT_FALSE(shoprules::SourceFramesOf(16));
}

// Box, menu and analytics event are checked together for each pair of flags, because a press
// booked to one menu under another menu's event would split the records.
TEST(ShopRulesTest, AWatchPressIsBookedToTheActiveMenu) {
    struct Case {
        bool shop, home;
        shoprules::WatchBox box;
        RewardedAdsMenu menu;
        const char* event;
    };
    const Case cases[] = {
        {true, false, shoprules::WatchBox::ShopButton, RewardedAdsMenu::shop, "WATCH_ADS_FROM_SHOP"},
        {false, true, shoprules::WatchBox::HomeBox, RewardedAdsMenu::home, "WATCH_ADS_FROM_HOME"},
        // Any other menu, also after a won battle, counts as the lost battle's result popup.
        {false, false, shoprules::WatchBox::ResultBox, RewardedAdsMenu::player_lose, "WATCH_ADS_FROM_LOSE_SCREEN"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        const shoprules::WatchRoute route = shoprules::WatchRouteOf(c.shop, c.home);
        EXPECT_EQ(route.box, c.box);
        EXPECT_EQ(route.menu, c.menu);
        EXPECT_EQ(std::string(route.analyticsEvent), c.event);
    }
}

} // namespace
