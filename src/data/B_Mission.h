/*
 * Describes daily missions and the list that carries them. The list is a plain vector of shared
 * pointers with no lookup by id, unlike the tables built on the collection templates, so a reader
 * walks it and has to allow for null rows.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "data/P_Inspector.h"
#include "engine/core/Fields.h"

/// A daily mission, sent by the server; "sr" is its rewards as an item list.
struct B_Mission : P_Inspector {
    std::string id;
    std::string n;
    int t = 0;
    int q = 0;
    std::string sr;

    const std::string& ID() const { return id; }
    const std::string& Name() const { return n; }
    int Type() const { return t; }
    int TargetQuantity() const { return q; }
    const std::string& StrRewards() const { return sr; }
    P_INSPECTOR_DECLARE()
};
ENGINE_FIELDS(B_Mission, id, n, t, q, sr)

struct B_Missions : P_Inspector {
    std::vector<std::shared_ptr<B_Mission>> c;
    const std::vector<std::shared_ptr<B_Mission>>& Collections() const { return c; }
    P_INSPECTOR_DECLARE()
};
ENGINE_FIELDS(B_Missions, c)
