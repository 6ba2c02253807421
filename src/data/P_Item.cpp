/*
 * Builds item records from table rows and makes counted copies of them.
 */
#include "data/P_Item.h"

#include "data/DatabaseTables.h"
#include "engine/io/JsonRecord.h"

std::shared_ptr<P_Item> P_Item::FromRow(const B_Item& row, const DatabaseTables& tables) {
    auto item = std::make_shared<P_Item>();
    item->id = row.id;
    item->name = row.n;
    item->type = tables.itemTypes.GetByID(row.t);
    item->rank = tables.ranks.GetByID(row.rk);
    item->description = row.d;
    item->sellPrice = row.sp;
    return item;
}

// The count is set on the copy alone, so WithQuantity(5) on a loader record leaves that record at
// -1.
std::shared_ptr<P_Item> P_Item::WithQuantity(int value) const {
    auto copy = std::make_shared<P_Item>(*this);
    copy->quantity = value;
    return copy;
}

P_INSPECTOR_DEFINE(P_Item)
