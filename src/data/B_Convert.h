#pragma once
#include <string>

#include "data/B_Collection.h"
#include "engine/core/Fields.h"

/// A conversion: "tid" holds the result item ids separated by ','; the first is the result.
struct B_Convert {
    std::string id;
    std::string fid;
    std::string tid;

    const std::string& ID() const { return id; }
    const std::string& FromItemID() const { return fid; }
    const std::string& ToItemID() const { return tid; }
};
ENGINE_FIELDS(B_Convert, id, fid, tid)

struct B_Converts : B_TextIdCollection<B_Convert> {};
ENGINE_FIELDS(B_Converts, c)
