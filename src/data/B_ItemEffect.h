#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "data/B_Collection.h"
#include "engine/core/Fields.h"

/// What using an item does: for a convertible item "f" is the id of its `B_Convert` row, for
/// packs and codexes the text the shop screens read.
struct B_ItemEffect {
    int id = 0;
    std::string iid;
    int t = 0;
    std::string f;

    int ID() const { return id; }
    const std::string& ItemID() const { return iid; }
    const std::string& Formula() const { return f; }
};
ENGINE_FIELDS(B_ItemEffect, id, iid, t, f)

struct B_ItemEffects : B_IntIdCollection<B_ItemEffect> {
    /// The first row of the item `itemId`; null when it has none.
    std::shared_ptr<B_ItemEffect> GetByItemID(std::string_view itemId) const {
        for (const auto& row : c)
            if (row && row->iid == itemId) return row;
        return nullptr;
    }
};
ENGINE_FIELDS(B_ItemEffects, c)
