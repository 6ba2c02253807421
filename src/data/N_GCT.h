/*
 * Keeps the equipped and the owned ids in parallel records. The letters g, c and t mean the same
 * in both: Vovozuv, codex and trail, with one id each when equipped and a list each when owned.
 * N_GCT pairs the two records.
 */
#pragma once
// The player's companion robot, codex and trail: what is equipped and what is owned.
#include <string>
#include <vector>

#include "data/P_Inspector.h"
#include "engine/core/Fields.h"

struct N_GCTEquipped : P_Inspector {
    std::string g;
    std::string c;
    std::string t;

    const std::string& GetVovozuvID() const { return g; }
    const std::string& GetCodexID() const { return c; }
    const std::string& GetTrailID() const { return t; }
    P_INSPECTOR_DECLARE()
};
ENGINE_FIELDS(N_GCTEquipped, g, c, t)

struct N_GCTInventory : P_Inspector {
    std::vector<std::string> g;
    std::vector<std::string> c;
    std::vector<std::string> t;

    const std::vector<std::string>& GetVovozuvIDs() const { return g; }
    const std::vector<std::string>& GetCodexIDs() const { return c; }
    const std::vector<std::string>& GetTrailIDs() const { return t; }
    P_INSPECTOR_DECLARE()
};
ENGINE_FIELDS(N_GCTInventory, g, c, t)

struct N_GCT : P_Inspector {
    // Nothing here ties the two together: an id equipped in gcte is not checked against the lists
    // in gcti.
    N_GCTEquipped gcte;
    N_GCTInventory gcti;
    P_INSPECTOR_DECLARE()
};
ENGINE_FIELDS(N_GCT, gcte, gcti)
