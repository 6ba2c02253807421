#pragma once
// The stage tables: stages, and the drop header and drop rows of each stage.
#include <string>

#include "data/B_Collection.h"
#include "engine/core/Fields.h"

/// A stage: rank, kind (`StageType`), waves, enemy detail ids (separated by ';'), energy cost and
/// unlock conditions (separated by ';'). "did" and "haw" are read by nothing.
struct B_Stage {
    std::string id;
    std::string n;
    int rk = 0;
    int t = 0;
    int w = 0;
    int de = 0;
    std::string eids;
    int did = 0;
    int ct = 0;
    std::string u;
    std::string haw;

    const std::string& ID() const { return id; }
    const std::string& Name() const { return n; }
    int Rank() const { return rk; }
    int Type() const { return t; }
    int TotalWave() const { return w; }
    int WaveDelay() const { return de; }
    const std::string& EnemyIDs() const { return eids; }
    int Cost() const { return ct; }
    const std::string& UnlockInfo() const { return u; }
};
ENGINE_FIELDS(B_Stage, id, n, rk, t, w, de, eids, did, ct, u, haw)

struct B_Stages : B_TextIdCollection<B_Stage> {};
ENGINE_FIELDS(B_Stages, c)

/// How many drop slots a stage gives.
struct B_StageDropHeader {
    int id = 0;
    std::string sid;
    int min = 0;
    int max = 0;

    int ID() const { return id; }
    const std::string& StageID() const { return sid; }
    int MinimumDropSlot() const { return min; }
    int MaximumDropSlot() const { return max; }
};
ENGINE_FIELDS(B_StageDropHeader, id, sid, min, max)

struct B_StageDropHeaders : B_IntIdCollection<B_StageDropHeader> {};
ENGINE_FIELDS(B_StageDropHeaders, c)

/// One item a stage can drop. "r" is read by nothing.
struct B_StageDropDetail {
    int id = 0;
    int hid = 0;
    std::string iid;
    int q = 0;
    int r = 0;

    int ID() const { return id; }
    int DropHeaderID() const { return hid; }
    const std::string& ItemID() const { return iid; }
    int ItemQuantity() const { return q; }
};
ENGINE_FIELDS(B_StageDropDetail, id, hid, iid, q, r)

struct B_StageDropDetails : B_IntIdCollection<B_StageDropDetail> {};
ENGINE_FIELDS(B_StageDropDetails, c)
