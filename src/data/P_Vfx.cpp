/*
 * Builds effect records from table rows and reads their placement from text, falling back to the
 * zero vector when the text does not parse.
 */
#include "data/P_Vfx.h"

#include <charconv>
#include <cmath>

#include "data/B_Vfx.h"
#include "data/DatabaseTables.h"
#include "data/TextParsing.h"
#include "engine/io/JsonRecord.h"

namespace {
bool ParseFloat(std::string_view text, float& out) {
    text = TrimWhiteSpace(text);
    // from_chars accepts a leading '-' but no '+'.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    // from_chars reads the point as decimal mark whatever the locale.
    const auto result = std::from_chars(text.data(), text.data() + text.size(), out);
    // The end check refuses leftovers as in "1.5f", and isfinite refuses "inf" and "nan", which
    // from_chars reads.
    return result.ec == std::errc{} && result.ptr == text.data() + text.size() && std::isfinite(out);
}
} // namespace

glm::vec3 P_Vfx::toVector3(std::string_view text) {
    const auto parts = SplitKeepEmpty(text, ',');
    if (parts.size() < 3) return glm::vec3(0.0f);
    glm::vec3 v(0.0f);
    // " 1,2.5,+3" gives (1, 2.5, 3), and parts after the third are ignored. A failure returns a
    // new zero vector because `v` may already be partly filled.
    for (int i = 0; i < 3; ++i)
        if (!ParseFloat(parts[static_cast<std::size_t>(i)], v[i])) return glm::vec3(0.0f);
    return v;
}

std::shared_ptr<P_Vfx> P_Vfx::FromRow(const B_Vfx& row, const DatabaseTables& tables) {
    auto vfx = std::make_shared<P_Vfx>();
    vfx->id = row.id;
    vfx->name = row.n;
    vfx->type = tables.vfxTypes.GetByID(row.t);
    vfx->phase = tables.vfxPhases.GetByID(row.p);
    vfx->localPos = toVector3(row.lp);
    vfx->localScale = toVector3(row.ls);
    return vfx;
}

P_INSPECTOR_DEFINE(P_Vfx)
