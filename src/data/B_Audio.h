#pragma once
#include <string>

#include "data/B_Collection.h"
#include "engine/core/Fields.h"

/// A sound of the game; "t" is a `B_AudioType` id.
struct B_Audio {
    std::string id;
    std::string n;
    int t = 0;
    const std::string& ID() const { return id; }
    const std::string& Name() const { return n; }
    int Type() const { return t; }
};
ENGINE_FIELDS(B_Audio, id, n, t)

struct B_Audios : B_TextIdCollection<B_Audio> {};
ENGINE_FIELDS(B_Audios, c)
