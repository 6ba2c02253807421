#pragma once
// The top tables of the arena: families, forms, evolutions and ranks.
#include <string>

#include "data/B_Collection.h"
#include "engine/core/Fields.h"

namespace arena {

/// A top family: its id and the name shown for every top of it.
struct B_TorqaHeader_Rondix {
    std::string id;
    std::string n;
    std::string d;   // part of the row format, not read
    std::string b;   // part of the row format, not read
    const std::string& ID() const { return id; }
    const std::string& Name() const { return n; }
};
ENGINE_FIELDS(B_TorqaHeader_Rondix, id, n, d, b)

struct B_TorqaHeaders_Rondix : B_TextIdCollection<B_TorqaHeader_Rondix> {};
ENGINE_FIELDS(B_TorqaHeaders_Rondix, c)

/// One top form ("GD" and three digits): its family, rank and price in bits.
struct B_TorqaDetail_Rondix {
    std::string id;
    std::string h;
    int rk = 0;
    // The stats are part of the row format; the arena does not read them.
    int hp = 0;
    int atk = 0;
    int amr = 0;
    int mspd = 0;
    int wt = 0;
    int cr = 0;
    std::string s;
    int p = 0;
    const std::string& ID() const { return id; }
    const std::string& HeaderID() const { return h; }
    int Rank() const { return rk; }
    int Price() const { return p; }
};
ENGINE_FIELDS(B_TorqaDetail_Rondix, id, h, rk, hp, atk, amr, mspd, wt, cr, s, p)

struct B_TorqaDetails_Rondix : B_TextIdCollection<B_TorqaDetail_Rondix> {};
ENGINE_FIELDS(B_TorqaDetails_Rondix, c)

/// A family's evolution: its Kilo form and the Giga form it upgrades to.
struct B_TorqaEvo_Rondix {
    std::string gh;
    std::string kid;
    std::string gid;
    const std::string& KiloID() const { return kid; }
    const std::string& GigaID() const { return gid; }
};
ENGINE_FIELDS(B_TorqaEvo_Rondix, gh, kid, gid)

struct B_TorqaEvos_Rondix : B_Collection<B_TorqaEvo_Rondix> {};
ENGINE_FIELDS(B_TorqaEvos_Rondix, c)

/// A rank: 1 for the Kilo forms, 3 for the Giga forms.
struct B_Rank_Rondix {
    int id = 0;
    std::string n;
    std::string c;
    int ID() const { return id; }
};
ENGINE_FIELDS(B_Rank_Rondix, id, n, c)

struct B_Ranks_Rondix : B_IntIdCollection<B_Rank_Rondix> {};
ENGINE_FIELDS(B_Ranks_Rondix, c)

} // namespace arena
