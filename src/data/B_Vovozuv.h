#pragma once
// The companion robots: one header per robot and one row per level.
#include <string>

#include "data/B_Collection.h"
#include "data/P_Inspector.h"
#include "engine/core/Fields.h"

/// A companion robot; "spid" is the item that upgrades it.
struct B_VovozuvHeader : P_Inspector {
    std::string id;
    std::string n;
    std::string d;
    std::string spid;

    const std::string& ID() const { return id; }
    const std::string& Name() const { return n; }
    const std::string& Description() const { return d; }
    const std::string& SphereID() const { return spid; }
    P_INSPECTOR_DECLARE()
};
ENGINE_FIELDS(B_VovozuvHeader, id, n, d, spid)

struct B_VovozuvHeaders : B_TextIdCollection<B_VovozuvHeader> {};
ENGINE_FIELDS(B_VovozuvHeaders, c)

/// One level of a companion robot: the skill it casts and the upgrade quantity.
struct B_VovozuvDetail : P_Inspector {
    std::string id;
    std::string gid;
    int l = 0;
    std::string gsid;
    int uq = 0;

    const std::string& ID() const { return id; }
    const std::string& VovozuvID() const { return gid; }
    int Level() const { return l; }
    const std::string& SkillID() const { return gsid; }
    int UpgradeQuantity() const { return uq; }
    P_INSPECTOR_DECLARE()
};
ENGINE_FIELDS(B_VovozuvDetail, id, gid, l, gsid, uq)

struct B_VovozuvDetails : B_TextIdCollection<B_VovozuvDetail> {};
ENGINE_FIELDS(B_VovozuvDetails, c)
