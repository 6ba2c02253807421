#pragma once
#include <memory>

#include "data/B_Collection.h"
#include "engine/core/Fields.h"

namespace arena {

/// One row of the level table: what a match at one player level looks like and pays.
struct B_Stage_Rondix {
    int s = 0;      // the player level the row serves
    int e = 0;      // bots in the match; participants are e + 1
    int ar = 0;     // arena: template "AR" + three digits
    int am = 0;     // ambient lighting, 1 to 8
    int w = 0;      // weather, 1 to 4
    int o = 0;      // obstacle set: template "Obstacle_" + three digits
    int sz = 0;     // size of the bots
    float m = 0.0f; // difficulty multiplier of the bots
    int xg = 0;     // experience earned
    int xn = 0;     // experience needed to leave the level
    int b = 0;      // bits earned

    int Stage() const { return s; }
    int EnemysCount() const { return e; }
    int ArenaId() const { return ar; }
    int AmbientId() const { return am; }
    int WeatherId() const { return w; }
    int ObstacleId() const { return o; }
    int SizeEnemy() const { return sz; }
    float MultiplierEnemy() const { return m; }
    int ExperieceGained() const { return xg; }
    int ExperieceNeed() const { return xn; }
    int BitGained() const { return b; }
};
ENGINE_FIELDS(B_Stage_Rondix, s, e, ar, am, w, o, sz, m, xg, xn, b)

/// The level table.
struct B_Stages_Rondix : B_Collection<B_Stage_Rondix> {
    /// How many of the last levels the table cycles through past its end.
    static constexpr int WRAP_LEVELS = 10;

    /// The row of `level`. Levels below 1 read as 1. Levels past the number of rows cycle through
    /// the table's last ten levels (with 30 rows: 31 reads 21, 39 reads 29, 40 reads 30). Null
    /// when no row has the level.
    std::shared_ptr<B_Stage_Rondix> GetStage(int level) const;
    /// The level whose row `GetStage` looks for, with `rows` rows in the table.
    static int WrapLevel(int level, int rows);
};
ENGINE_FIELDS(B_Stages_Rondix, c)

} // namespace arena
