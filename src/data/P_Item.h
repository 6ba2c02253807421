#pragma once
#include <memory>
#include <string>

#include "data/B_TypeTables.h"
#include "data/P_Inspector.h"
#include "engine/core/Fields.h"

struct B_Item;
struct DatabaseTables;

/// An item with its kind and rank rows resolved. The loader's records are shared and keep
/// `quantity` -1; every holder of a count (the inventory, a reward list) has its own copy.
struct P_Item : P_Inspector {
    std::string id;
    std::string name;
    std::shared_ptr<const B_ItemType> type;
    std::shared_ptr<const B_Rank> rank;
    std::string description;
    int sellPrice = 0;
    int quantity = -1;

    /// The prepared record of a table row (the loader's use).
    static std::shared_ptr<P_Item> FromRow(const B_Item& row, const DatabaseTables& tables);
    /// A copy that shares the kind and rank rows, with its own quantity.
    std::shared_ptr<P_Item> WithQuantity(int value) const;
    P_INSPECTOR_DECLARE()
};
ENGINE_FIELDS(P_Item, id, name, type, rank, description, sellPrice, quantity)
