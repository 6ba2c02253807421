/*
 * Defines the JSON printers of the item record and its list.
 */
#include "data/N_Item.h"

#include "engine/io/JsonRecord.h"

P_INSPECTOR_DEFINE(N_Item)
P_INSPECTOR_DEFINE(N_Items)
