#pragma once
#include <string>

#include "data/B_Collection.h"
#include "engine/core/Fields.h"

namespace arena {

/// A name the bots are given.
struct B_Player {
    std::string p;
    std::string g;   // part of the row format, not read
    const std::string& PlayerName() const { return p; }
};
ENGINE_FIELDS(B_Player, p, g)

struct B_Players : B_Collection<B_Player> {};
ENGINE_FIELDS(B_Players, c)

} // namespace arena
