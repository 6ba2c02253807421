/*
 * Reads reward texts and does calendar arithmetic on tick counts. QuestClaimKey and DayOfMonth
 * both go through Date, which builds on Midnight, so they agree on where a day begins. No clock is
 * read and no state is kept: the caller passes ticks that are already local.
 */
#include "arena/ArenaRewardRules.h"

#include <charconv>
#include <chrono>

#include "engine/core/Ticks.h"

namespace arena {

namespace {

std::chrono::year_month_day Date(std::int64_t localTicks) {
    // Taking midnight first leaves whole days, so the truncating division is also right before
    // 1970.
    const std::int64_t days = (ArenaRewardRules::Midnight(localTicks) - engine::Ticks::UNIX_EPOCH) / engine::Ticks::PER_DAY;
    return std::chrono::year_month_day{std::chrono::sys_days{std::chrono::days{days}}};
}

} // namespace

std::optional<ArenaRewardRules::Reward> ArenaRewardRules::ParseReward(std::string_view text) {
    const std::size_t split = text.find(';');
    if (split == std::string_view::npos) return std::nullopt;
    Reward reward;
    reward.id = std::string(text.substr(0, split));
    const std::string_view count = text.substr(split + 1);
    // A number too large for int fails through ec. The end pointer check refuses trailing text, so
    // "CRYSTAL;5x" gives nothing.
    const auto parsed = std::from_chars(count.data(), count.data() + count.size(), reward.quantity);
    if (parsed.ec != std::errc() || parsed.ptr != count.data() + count.size() || reward.quantity < 0) return std::nullopt;
    reward.isGem = reward.id == CRYSTAL;
    return reward;
}

std::int64_t ArenaRewardRules::Midnight(std::int64_t localTicks) {
    // The remainder takes the sign of the ticks: for -1 it is -1, raised to PER_DAY - 1, so
    // midnight is -PER_DAY and not 0.
    const std::int64_t into = localTicks % engine::Ticks::PER_DAY;
    return localTicks - (into < 0 ? into + engine::Ticks::PER_DAY : into);
}

int ArenaRewardRules::DayOfMonth(std::int64_t localTicks) { return static_cast<int>(static_cast<unsigned>(Date(localTicks).day())); }

std::string ArenaRewardRules::QuestClaimKey(const std::string& id, std::int64_t localTicks) {
    const std::chrono::year_month_day date = Date(localTicks);
    return id + "_" + std::to_string(static_cast<unsigned>(date.day())) + "_" + std::to_string(static_cast<unsigned>(date.month())) +
           "_" + std::to_string(static_cast<int>(date.year()));
}

} // namespace arena
