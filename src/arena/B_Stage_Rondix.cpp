#include "arena/B_Stage_Rondix.h"

#include <algorithm>

namespace arena {

int B_Stages_Rondix::WrapLevel(int level, int rows) {
    level = std::max(level, 1);
    if (rows <= 0 || level <= rows) return level;
    // The table's last `window` levels repeat in order after its end, whatever its length.
    const int window = std::min(WRAP_LEVELS, rows);
    return rows - window + (level - rows - 1) % window + 1;
}

std::shared_ptr<B_Stage_Rondix> B_Stages_Rondix::GetStage(int level) const {
    const int wanted = WrapLevel(level, static_cast<int>(c.size()));
    for (const auto& row : c)
        if (row && row->s == wanted) return row;
    return nullptr;
}

} // namespace arena
