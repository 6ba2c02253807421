/*
 * Checks a seeded random generator in two ways. Fixed expected outputs pin the raw sequence and
 * the int, float and shuffle results drawn from it; loops of many draws check bounds and edge
 * cases. Fixed seeds make every run draw the same values, so a failure repeats.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <set>
#include <string>
#include <vector>

namespace {

using engine::Random;

// Pinned outputs: a change here changes every seeded game rule, on every platform.
TEST(RandomTest, SeedsGiveTheSameSequenceEverywhere) {
    struct Case {
        uint64_t seed;
        uint64_t first[4];
    };
    const Case cases[] = {
        {0, {0x99ec5f36cb75f2b4, 0xbf6e1f784956452a, 0x1a5f849d4933e6e0, 0x6aa594f1262d2d2c}},
        {42, {0x15780b2e0c2ec716, 0x6104d9866d113a7e, 0xae17533239e499a1, 0xecb8ad4703b360a1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("seed " + std::to_string(c.seed));
        Random random(c.seed);
        for (uint64_t expected : c.first) EXPECT_EQ(random.Next(), expected);
        random.SetSeed(c.seed);
        EXPECT_EQ(random.Next(), c.first[0]) << "SetSeed restarts the sequence";
    }
}

// The raw sequence could stay the same while its mapping to ints, floats or shuffles changed, so
// each mapping is pinned from its own generator, all seeded with 7.
TEST(RandomTest, DerivedValuesArePinnedToo) {
    Random ranges(7);
    std::vector<int> drawn;
    for (int i = 0; i < 8; ++i) drawn.push_back(ranges.Range(0, 100));
    EXPECT_EQ(drawn, (std::vector<int>{94, 74, 38, 64, 64, 21, 16, 96}));

    Random values(7);
    for (double expected : {0.7005764663563052, 0.2787512110919482, 0.8396274947898087, 0.9810977566896532}) {
        EXPECT_FLOAT_EQ(values.Value(), static_cast<float>(expected));
    }

    Random shuffler(7);
    std::vector<int> items(10);
    std::iota(items.begin(), items.end(), 0);
    shuffler.Shuffle(items);
    EXPECT_EQ(items, (std::vector<int>{8, 3, 9, 0, 7, 2, 1, 6, 5, 4}));
}

TEST(RandomTest, IntRangesStayInBounds) {
    struct Case {
        int min, max;
        int expectedMin, expectedMax; // inclusive bounds of what may come out
    };
    const Case cases[] = {
        {0, 6, 0, 5},
        {-3, 3, -3, 2},
        {0, 1, 0, 0},
        {5, 5, 5, 5},   // empty range gives min
        {5, 3, 5, 5},   // reversed range gives min
        {INT_MAX - 1, INT_MAX, INT_MAX - 1, INT_MAX - 1},
        {INT_MIN, INT_MAX, INT_MIN, INT_MAX - 1},
        {INT_MIN, INT_MIN + 2, INT_MIN, INT_MIN + 1},
    };
    Random random(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.min) + ".." + std::to_string(c.max));
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            const int v = random.Range(c.min, c.max);
            ASSERT_GE(v, c.expectedMin);
            ASSERT_LE(v, c.expectedMax);
            seen.insert(v);
        }
        // Widened first: for INT_MIN to INT_MAX - 1 the difference is 4294967294, beyond an int.
        // Wide ranges are left out, as 2000 draws cannot hit every value. For -3..2 the count is 2
        // + 3 + 1 = 6.
        if (static_cast<int64_t>(c.expectedMax) - c.expectedMin < 10) {
            EXPECT_EQ(seen.size(), static_cast<size_t>(c.expectedMax - c.expectedMin + 1)) << "every value comes up";
        }
    }
}

TEST(RandomTest, FloatRangesStayInBounds) {
    struct Case {
        float min, max;
    };
    const Case cases[] = {{0.0f, 1.0f}, {-5.0f, 5.0f}, {0.1f, 0.7f}, {2.0f, 2.0f}, {5.0f, -5.0f}, {-FLT_MAX, FLT_MAX}};
    Random random(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.min) + ".." + std::to_string(c.max));
        for (int i = 0; i < 2000; ++i) {
            const float v = random.Range(c.min, c.max);
            // The width of -FLT_MAX to FLT_MAX overflows a float to infinity, so scaling by a
            // float max - min would fail here.
            ASSERT_TRUE(std::isfinite(v));
            // Bounds may be given in reverse: 5 to -5 must stay within -5..5. The upper bound
            // itself is allowed.
            ASSERT_GE(v, std::min(c.min, c.max));
            ASSERT_LE(v, std::max(c.min, c.max));
        }
    }
    for (int i = 0; i < 2000; ++i) {
        const float v = random.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
    }
}

TEST(RandomTest, ChanceExtremesAndOneDrawPerCall) {
    Random random(5);
    Random twin(5);
    for (int i = 0; i < 500; ++i) {
        ASSERT_FALSE(random.Chance(0.0f));
        ASSERT_FALSE(random.Chance(-1.0f));
        ASSERT_FALSE(random.Chance(NAN));
        ASSERT_TRUE(random.Chance(1.0f));
        ASSERT_TRUE(random.Chance(2.0f));
        // Five calls above, five draws here. A call that skipped its draw for a certain outcome
        // would shift the values that follow.
        for (int k = 0; k < 5; ++k) twin.Next();
    }
    EXPECT_EQ(random.Next(), twin.Next()) << "each Chance call draws exactly one value";

    int hits = 0;
    for (int i = 0; i < 10000; ++i) hits += random.Chance(0.25f) ? 1 : 0;
    // 250 is more than five standard deviations (about 43 hits each), wide enough for a fair
    // generator.
    EXPECT_NEAR(hits, 2500, 250);
}

TEST(RandomTest, ShuffleKeepsEveryItem) {
    Random random(9);
    std::vector<int> empty;
    random.Shuffle(empty);
    EXPECT_TRUE(empty.empty());
    std::vector<int> one{4};
    random.Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{4});

    std::vector<std::string> items{"a", "b", "c", "d", "e", "f"};
    std::vector<std::string> shuffled = items;
    random.Shuffle(shuffled);
    std::vector<std::string> sorted = shuffled;
    std::sort(sorted.begin(), sorted.end());
    // items is already in order, so equality after sorting means nothing was lost, doubled or
    // changed.
    EXPECT_EQ(sorted, items);
}

} // namespace
