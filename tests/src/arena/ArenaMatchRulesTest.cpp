/*
 * Pins the arithmetic of a match as plain calls with numbers in and numbers out, without an engine
 * or a scene. The tables of cases sit on the boundaries: where the lower half begins, where
 * experience hits its cap or its floor, and how halves round. Spawn angles and the push of a clash
 * follow in the same manner.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "arena/ArenaMatchRules.h"

namespace {

using arena::ArenaMatchRules;

// Placement is the number still in play plus one: 4 left gives 5. Placement 5 counts as the lower
// half with 10 participants and with 11, while 4 does not in either.
TEST(ArenaMatchRulesTest, PlacementAndTheLowerHalf) {
    struct Case {
        int participants;
        int leftWhenOut;   // tops still in play when the player's top is knocked out
        int placement;
        bool lowerHalf;
    };
    const Case cases[] = {
        {10, 9, 10, true}, {10, 6, 7, true},  {10, 4, 5, true},   {10, 3, 4, false},
        {10, 1, 2, false}, {11, 4, 5, true},  {11, 3, 4, false},  {11, 10, 11, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.participants) + " participants, " + std::to_string(c.leftWhenOut) + " left");
        const int rank = ArenaMatchRules::PlacementWhenOut(c.leftWhenOut);
        EXPECT_EQ(rank, c.placement);
        EXPECT_EQ(ArenaMatchRules::IsLowerHalf(rank, c.participants), c.lowerHalf);
    }
    EXPECT_FALSE(ArenaMatchRules::IsLowerHalf(1, 10)) << "a win";
}

TEST(ArenaMatchRulesTest, WhatTheEndOfAMatchPays) {
    struct Case {
        const char* what;
        int bitEarned, xpGained, rank, participants, xpNeed, currentXp;
        int bits, xp;
    };
    // A win at level 7 with three kills: b 50 + 3 x 20 + 7 x 10, xg 20 + 3 x 10 + 30.
    const int winBits = 50 + 3 * ArenaMatchRules::KILL_BITS + 7 * ArenaMatchRules::WIN_BITS_PER_LEVEL;
    const int winXp = 20 + 3 * ArenaMatchRules::KILL_XP + ArenaMatchRules::WIN_XP;
    // Experience is first capped at need minus current, then the lower half costs 10, and the
    // floor of 10 comes last. With need 105 and current 100, 22 becomes 5, drops below zero and is
    // lifted to 10. Bits halve in the lower half only: 55 gives 27.5, rounded to 28.
    const Case cases[] = {
        {"win at level 7 with 3 kills", winBits, winXp, 1, 10, 200, 0, 180, 80},
        {"capped at what the level still needs", winBits, winXp, 1, 10, 200, 150, 180, 50},
        {"a need of 5 and the lower half: the floor", 55, 22, 8, 10, 105, 100, 28, 10},
        {"25 bits halve to 12 (a half to even)", 25, 40, 5, 10, 200, 0, 12, 30},
        {"35 bits halve to 18", 35, 40, 5, 10, 200, 0, 18, 30},
        {"placement 4 of 11 keeps everything", 35, 40, 4, 11, 200, 0, 35, 40},
        {"placement 5 of 11 is in the lower half", 35, 40, 5, 11, 200, 0, 18, 30},
        {"exactly the lower half's cost leaves the floor", 10, 10, 6, 10, 200, 0, 5, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ArenaMatchRules::Payout p =
            ArenaMatchRules::EndOfMatch(c.bitEarned, c.xpGained, c.rank, c.participants, c.xpNeed, c.currentXp);
        EXPECT_EQ(p.bits, c.bits);
        EXPECT_EQ(p.xp, c.xp);
    }
    EXPECT_EQ(ArenaMatchRules::StartingXp(0), 10) << "a level row with no experience starts at the floor";
    EXPECT_EQ(ArenaMatchRules::StartingXp(22), 22);
    // Halves round to the even neighbour: 1 gives 0.5 and so 0, while 3 gives 1.5 and so 2.
    EXPECT_EQ(ArenaMatchRules::HalveBits(0), 0);
    EXPECT_EQ(ArenaMatchRules::HalveBits(1), 0);
    EXPECT_EQ(ArenaMatchRules::HalveBits(3), 2);
}

// The step is 360 divided by the count with the fraction dropped: 360 / 7 is 51.4, giving 51, and
// 360 / 201 gives 1. A count of zero gives 0 instead of a division by zero.
TEST(ArenaMatchRulesTest, TopsSpawnAtWholeStepsOfTheCircle) {
    EXPECT_EQ(ArenaMatchRules::SpawnRotationStep(10), 36);
    EXPECT_EQ(ArenaMatchRules::SpawnRotationStep(7), 51);
    EXPECT_EQ(ArenaMatchRules::SpawnRotationStep(201), 1);
    EXPECT_EQ(ArenaMatchRules::SpawnRotationStep(0), 0);
}

// The parts along and across the normal get the same factor, so the push comes out as velocity
// times factor. In the glancing case (0, 0, 4) and (3, 0, 0), each times 30, add up to (90, 0,
// 120).
TEST(ArenaMatchRulesTest, AClashPushesTheOtherTopAlongItsOwnVelocity) {
    struct Case {
        const char* what;
        glm::vec3 normal, velocity;
        float factor;
        glm::vec3 push;
    };
    const Case cases[] = {
        {"head on, warmed up", {1, 0, 0}, {2, 0, 0}, ArenaMatchRules::CLASH_FACTOR, {60, 0, 0}},
        {"head on, warming up", {1, 0, 0}, {2, 0, 0}, ArenaMatchRules::WARM_UP_CLASH_FACTOR, {4, 0, 0}},
        {"glancing: both parts add up", {0, 0, 1}, {3, 0, 4}, 30.0f, {90, 0, 120}},
        {"across the normal only", {1, 0, 0}, {0, 0, -1}, 2.0f, {0, 0, -2}},
        {"a top at rest gets no push", {1, 0, 0}, {0, 0, 0}, 30.0f, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const glm::vec3 push = ArenaMatchRules::ClashPush(c.normal, c.velocity, c.factor);
        EXPECT_LT(glm::distance(push, c.push), 1e-3f) << push.x << ", " << push.y << ", " << push.z;
    }
}

} // namespace
