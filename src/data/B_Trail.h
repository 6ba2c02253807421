#pragma once
// The trails: one header per trail and one row per level.
#include <string>

#include "data/B_Collection.h"
#include "data/P_Inspector.h"
#include "engine/core/Fields.h"

/// A trail; "oid" is the item that upgrades it.
struct B_TrailHeader : P_Inspector {
    std::string id;
    std::string n;
    std::string d;
    std::string oid;

    const std::string& ID() const { return id; }
    const std::string& Name() const { return n; }
    const std::string& Description() const { return d; }
    const std::string& OrbID() const { return oid; }
    P_INSPECTOR_DECLARE()
};
ENGINE_FIELDS(B_TrailHeader, id, n, d, oid)

struct B_TrailHeaders : B_TextIdCollection<B_TrailHeader> {};
ENGINE_FIELDS(B_TrailHeaders, c)

/// One level of a trail. "te" is read by nothing.
struct B_TrailDetail : P_Inspector {
    std::string id;
    std::string tid;
    int l = 0;
    std::string te;
    std::string mu;

    const std::string& ID() const { return id; }
    const std::string& TrailId() const { return tid; }
    int Level() const { return l; }
    const std::string& MaterialUpgrade() const { return mu; }
    P_INSPECTOR_DECLARE()
};
ENGINE_FIELDS(B_TrailDetail, id, tid, l, te, mu)

struct B_TrailDetails : B_TextIdCollection<B_TrailDetail> {};
ENGINE_FIELDS(B_TrailDetails, c)
