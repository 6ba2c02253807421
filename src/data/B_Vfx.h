#pragma once
#include <string>
#include <string_view>

#include "data/B_Collection.h"
#include "engine/core/Fields.h"

/// An effect of a skill: its resource name, kind, phase, placement and sound.
struct B_Vfx {
    std::string id;
    std::string n;
    int t = 0;
    int p = 0;
    std::string lp;   // "x,y,z"
    std::string ls;   // "x,y,z"
    std::string sn;

    const std::string& ID() const { return id; }
    const std::string& Name() const { return n; }
    int Type() const { return t; }
    int Phase() const { return p; }
    const std::string& LocalPosition() const { return lp; }
    const std::string& LocalScale() const { return ls; }
    const std::string& SfxName() const { return sn; }
};
ENGINE_FIELDS(B_Vfx, id, n, t, p, lp, ls, sn)

struct B_Vfxs : B_TextIdCollection<B_Vfx> {
    /// The sound name of the first effect with that id; "" when none matches.
    std::string GetSfxByID(std::string_view vfxId) const;
};
ENGINE_FIELDS(B_Vfxs, c)
