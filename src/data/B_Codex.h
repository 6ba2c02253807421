#pragma once
#include <string>

#include "data/B_Collection.h"
#include "data/P_Inspector.h"
#include "engine/core/Fields.h"

/// A codex; the last five characters of "e" are the id of the skill it grants.
struct B_Codex : P_Inspector {
    std::string id;
    std::string n;
    std::string e;
    std::string d;

    const std::string& ID() const { return id; }
    const std::string& Name() const { return n; }
    const std::string& StrEffect() const { return e; }
    const std::string& Description() const { return d; }
    P_INSPECTOR_DECLARE()
};
ENGINE_FIELDS(B_Codex, id, n, e, d)

struct B_Codexes : B_TextIdCollection<B_Codex> {};
ENGINE_FIELDS(B_Codexes, c)
