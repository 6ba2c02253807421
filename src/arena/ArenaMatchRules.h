#pragma once
#include <array>
#include <string>

#include <glm/vec3.hpp>

#include "engine/core/Color.h"

namespace arena {

/// One row of the live top-four list, as the battle HUD and the result show it.
struct LeaderboardRow {
    /// Empty: the row is hidden.
    std::string name;
    bool isPlayer = false;
    engine::Color color;
};

/// Rows of the live top list.
inline constexpr int TOP_LIST_ROWS = 4;
/// The rows of the live top list (index 0 the leader).
using Leaderboard = std::array<LeaderboardRow, TOP_LIST_ROWS>;

/// Writes row `rank` of `rows`; ranks outside the list are ignored.
inline void WriteLeaderboardRow(Leaderboard& rows, int rank, std::string name, bool isPlayer, engine::Color color) {
    if (rank < 0 || rank >= static_cast<int>(rows.size())) return;
    rows[static_cast<std::size_t>(rank)] = {std::move(name), isPlayer, color};
}

/// The arithmetic of an arena match, apart from the objects that play it: the spawn turn, the
/// placement and its lower half, what a match pays, and the push of a clash. The controller and
/// the tops use these; tests check them directly.
struct ArenaMatchRules {
    /// Experience a match pays at least, and what a placement in the lower half costs.
    static constexpr int XP_FLOOR = 10;
    static constexpr int LOWER_HALF_XP = 10;
    /// What each kill of the player's top pays.
    static constexpr int KILL_XP = 10;
    static constexpr int KILL_BITS = 20;
    /// What a win pays: experience, and bits per player level.
    static constexpr int WIN_XP = 30;
    static constexpr int WIN_BITS_PER_LEVEL = 10;
    /// How much a top grows with each kill.
    static constexpr float KILL_GROWTH = 0.3f;
    /// The factor of a clash's push once a top is warmed up, and before.
    static constexpr float CLASH_FACTOR = 30.0f;
    static constexpr float WARM_UP_CLASH_FACTOR = 2.0f;

    /// Whole degrees `rotatorSpawner` turns from one participant to the next (360 / count,
    /// rounded down; 0 without participants).
    static int SpawnRotationStep(int participants);
    /// The placement of the player's top knocked out while `left` tops are still in play.
    static int PlacementWhenOut(int left) { return left + 1; }
    /// A placement at or past half the participants (integer division) is in the lower half.
    static bool IsLowerHalf(int rank, int participants);
    /// Half of `bits`, rounded to the nearest whole number and a half to the even neighbour.
    static int HalveBits(int bits);
    /// The experience a match starts with: the level row's, or the floor when that is below 1.
    static int StartingXp(int levelXp);

    /// What the end of a match pays, from what was earned during play.
    struct Payout {
        int bits = 0;
        int xp = 0;
    };
    /// Experience capped at what the level still needs (`xpNeed` - `currentXp`), then the lower
    /// half's cost (experience and half the bits), then the floor.
    static Payout EndOfMatch(int bitEarned, int xpGained, int rankPlayer, int participants, int xpNeed, int currentXp);

    /// The push a clash gives the other top: its velocity's parts across and along the contact
    /// normal `normal`, summed, times `factor`.
    static glm::vec3 ClashPush(glm::vec3 normal, glm::vec3 otherVelocity, float factor);
};

} // namespace arena
