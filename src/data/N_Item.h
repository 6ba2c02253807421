/*
 * Holds the id-and-count pair that other records use for their rewards, and a list of such pairs.
 */
#pragma once
#include <string>
#include <vector>

#include "data/P_Inspector.h"
#include "engine/core/Fields.h"

/// An item id and a count, as answers carry them.
struct N_Item : P_Inspector {
    std::string id;
    int q = 0;

    N_Item() = default;
    // Stores the count as given, with no range check, so zero and negative numbers are kept.
    N_Item(std::string itemId, int quantity) : id(std::move(itemId)), q(quantity) {}

    const std::string& ItemID() const { return id; }
    void SetItemID(std::string value) { id = std::move(value); }
    int Quantity() const { return q; }
    void SetQuantity(int value) { q = value; }
    P_INSPECTOR_DECLARE()
};
ENGINE_FIELDS(N_Item, id, q)

struct N_Items : P_Inspector {
    std::vector<N_Item> c;

    const std::vector<N_Item>& Collections() const { return c; }
    // Replaces the whole list; entries with the same id are not merged.
    void SetCollections(std::vector<N_Item> value) { c = std::move(value); }
    P_INSPECTOR_DECLARE()
};
ENGINE_FIELDS(N_Items, c)
