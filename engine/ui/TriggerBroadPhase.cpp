/*
 * Lists the index pairs of boxes that may overlap. Small sets are paired in full; larger ones are
 * sorted by left edge and swept, each box being compared only with those that start before it
 * ends. Boxes with a non-finite coordinate are paired separately, outside the sweep.
 */
#include "engine/ui/TriggerBroadPhase.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

bool IsFinite(const AreaBounds& b) {
    return std::isfinite(b.min.x) && std::isfinite(b.min.y) && std::isfinite(b.max.x) && std::isfinite(b.max.y);
}

std::pair<std::uint32_t, std::uint32_t> Ordered(std::uint32_t a, std::uint32_t b) {
    return a < b ? std::pair{a, b} : std::pair{b, a};
}

} // namespace

void CandidatePairs(const std::vector<AreaBounds>& bounds, std::vector<std::uint32_t>& scratch,
                    std::vector<std::pair<std::uint32_t, std::uint32_t>>& out) {
    out.clear();
    const auto n = static_cast<std::uint32_t>(bounds.size());
    if (n < TRIGGER_SWEEP_FROM) {
        for (std::uint32_t i = 0; i < n; ++i)
            for (std::uint32_t j = i + 1; j < n; ++j) out.emplace_back(i, j);
        return;
    }
    // Sweep over the finite bounds; the others are paired with everything.
    std::vector<std::uint32_t>& order = scratch;
    order.clear();
    // Only finite bounds are sorted: a NaN would break the strict ordering that std::sort needs,
    // and with it the early exit of the sweep.
    for (std::uint32_t i = 0; i < n; ++i)
        if (IsFinite(bounds[i])) order.push_back(i);
    const std::size_t finite = order.size();
    for (std::uint32_t i = 0; i < n; ++i) {
        if (IsFinite(bounds[i])) continue;
        // Two non-finite entries meet twice in these loops, so only the lower one emits the pair;
        // a finite partner is met only from this side.
        for (std::uint32_t j = 0; j < n; ++j)
            if (j != i && (IsFinite(bounds[j]) || j > i)) out.push_back(Ordered(i, j));
    }
    std::sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(finite), [&](std::uint32_t a, std::uint32_t b) {
        // Equal left edges fall back to the index, which keeps the order definite.
        return bounds[a].min.x != bounds[b].min.x ? bounds[a].min.x < bounds[b].min.x : a < b;
    });
    for (std::size_t k = 0; k < finite; ++k) {
        const AreaBounds& a = bounds[order[k]];
        for (std::size_t m = k + 1; m < finite; ++m) {
            const AreaBounds& b = bounds[order[m]];
            if (b.min.x > a.max.x) break;   // every later one starts further right
            // Touching counts here as well as in x: a box ending at 10 pairs with one starting at
            // 10.
            if (b.min.y <= a.max.y && a.min.y <= b.max.y) out.push_back(Ordered(order[k], order[m]));
        }
    }
}

} // namespace engine
