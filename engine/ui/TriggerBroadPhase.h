#pragma once
// The broad phase of the 2D trigger areas: which areas may overlap, found by sorting their
// bounds along x and sweeping, so a frame costs about n log n plus the pairs that come close
// instead of every pair.
#include <cstdint>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

/// A screen-space box an area lies inside.
struct AreaBounds {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
};

/// Below this many areas every pair is tested: sorting costs more than it saves.
inline constexpr std::size_t TRIGGER_SWEEP_FROM = 32;

/// Every pair of indices (lower first) whose bounds overlap or touch; bounds that are not
/// finite pair with every other entry, so no pair the exact test could accept is left out.
/// Pairs come in no particular order. `out` is replaced; `scratch` keeps its storage.
void CandidatePairs(const std::vector<AreaBounds>& bounds, std::vector<std::uint32_t>& scratch,
                    std::vector<std::pair<std::uint32_t, std::uint32_t>>& out);

} // namespace engine
