#include "engine/core/SlotTable.h"

#include <atomic>

namespace engine::detail {

namespace {
// One counter for every table of the process, so that generations never repeat across tables and
// engine restarts.
std::atomic<std::uint32_t> g_generation{0};
} // namespace

std::uint32_t NextGeneration() noexcept {
    std::uint32_t g = g_generation.fetch_add(1, std::memory_order_relaxed) + 1;
    if (g == 0) g = g_generation.fetch_add(1, std::memory_order_relaxed) + 1;
    return g;
}

} // namespace engine::detail
