#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "data/P_Inspector.h"
#include "engine/core/Fields.h"

/// One shop entry: what is paid ("fid" x "fiq"), what is received ("tid" x "tiq") and its tab.
/// "t" and "dc" are the server's.
struct P_Shop : P_Inspector {
    std::string id;
    std::string fid;
    int fiq = 0;
    std::string tid;
    int tiq = 0;
    int t = 0;
    std::int64_t dop = 0;
    std::int64_t dc = 0;
    int st = 0;

    const std::string& ID() const { return id; }
    const std::string& FromID() const { return fid; }
    int FromQuantity() const { return fiq; }
    const std::string& ToID() const { return tid; }
    int ToQuantity() const { return tiq; }
    std::int64_t DateOpen() const { return dop; }
    int ShopTabID() const { return st; }
    P_INSPECTOR_DECLARE()
};
ENGINE_FIELDS(P_Shop, id, fid, fiq, tid, tiq, t, dop, dc, st)

struct P_Shops : P_Inspector {
    std::vector<P_Shop> c;
    const std::vector<P_Shop>& Collections() const { return c; }
    P_INSPECTOR_DECLARE()
};
ENGINE_FIELDS(P_Shops, c)
