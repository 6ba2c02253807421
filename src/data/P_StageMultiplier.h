#pragma once
#include <string>
#include <vector>

#include "data/N_Skill.h"
#include "data/P_Inspector.h"
#include "engine/core/Fields.h"

/// A stat factor of a stage, sent with the answer to entering it. "i" and "gid" are the server's.
struct P_StageMultiplier : P_Inspector {
    int i = -1;
    std::string gid;
    N_StatMultiplier nsm;
    P_INSPECTOR_DECLARE()
};
ENGINE_FIELDS(P_StageMultiplier, i, gid, nsm)

struct P_StageMultipliers : P_Inspector {
    std::vector<P_StageMultiplier> c;
    const std::vector<P_StageMultiplier>& Collections() const { return c; }
    P_INSPECTOR_DECLARE()
};
ENGINE_FIELDS(P_StageMultipliers, c)
