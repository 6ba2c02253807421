/*
 * Finds an effect's sound by a linear scan past null rows.
 */
#include "data/B_Vfx.h"

std::string B_Vfxs::GetSfxByID(std::string_view vfxId) const {
    for (const auto& row : c)
        if (row && row->id == vfxId) return row->sn;
    return "";
}
