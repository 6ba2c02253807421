#pragma once
// The Torqa tables: families (headers), one row per family and rank (details), and the
// evolution rows that tie a family's three ranks together.
#include <string>

#include "data/B_Collection.h"
#include "engine/core/Fields.h"

/// A Torqa family; each exists in three ranks. "d" and "b" are read by nothing.
struct B_TorqaHeader {
    std::string id;
    std::string n;
    std::string d;
    std::string b;
    const std::string& ID() const { return id; }
    const std::string& Name() const { return n; }
};
ENGINE_FIELDS(B_TorqaHeader, id, n, d, b)

struct B_TorqaHeaders : B_TextIdCollection<B_TorqaHeader> {};
ENGINE_FIELDS(B_TorqaHeaders, c)

/// One Torqa at one rank, with its stats and skill ids (separated by ',').
struct B_TorqaDetail {
    std::string id;
    std::string h;
    int rk = 0;
    int hp = 0;
    int atk = 0;
    int amr = 0;
    int mspd = 0;
    int wt = 0;
    int cr = 0;
    std::string s;

    const std::string& ID() const { return id; }
    const std::string& HeaderID() const { return h; }
    int Rank() const { return rk; }
    int HP() const { return hp; }
    int Attack() const { return atk; }
    int Armor() const { return amr; }
    int MSPD() const { return mspd; }
    int Weight() const { return wt; }
    int ChargeRate() const { return cr; }
    const std::string& Skills() const { return s; }
};
ENGINE_FIELDS(B_TorqaDetail, id, h, rk, hp, atk, amr, mspd, wt, cr, s)

struct B_TorqaDetails : B_TextIdCollection<B_TorqaDetail> {};
ENGINE_FIELDS(B_TorqaDetails, c)

/// The evolution row of one family: the detail id and the part item of each rank.
struct B_TorqaEvo {
    std::string gh;
    std::string kid;
    std::string mid;
    std::string gid;
    std::string kp;
    std::string mp;
    std::string gp;

    const std::string& TorqaHeaderID() const { return gh; }
    const std::string& KiloID() const { return kid; }
    const std::string& MegaID() const { return mid; }
    const std::string& GigaID() const { return gid; }
    const std::string& KiloPartID() const { return kp; }
    const std::string& MegaPartID() const { return mp; }
    const std::string& GigaPartID() const { return gp; }
};
ENGINE_FIELDS(B_TorqaEvo, gh, kid, mid, gid, kp, mp, gp)

struct B_TorqaEvos : B_Collection<B_TorqaEvo> {};
ENGINE_FIELDS(B_TorqaEvos, c)
