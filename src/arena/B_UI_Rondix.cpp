/*
 * Finds label texts by scanning the rows in table order and skipping null ones.
 */
#include "arena/B_UI_Rondix.h"

#include "foundation/Util.h"

namespace arena {

std::string B_UIs_Rondix::GetContentByName(std::string_view key) const {
    for (const auto& row : c)
        if (row && row->n == key) return ReplaceEscapedLineBreaks(row->co);
    return std::string(key);
}

} // namespace arena
