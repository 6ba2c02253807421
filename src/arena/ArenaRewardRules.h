#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace arena {

/// The arithmetic of the arena's rewards, apart from the screens that show them: reward texts,
/// the claim key of a quest and the local day.
struct ArenaRewardRules {
    static constexpr const char* CRYSTAL = "CRYSTAL";

    /// A reward: its id, whether it pays crystals ("CRYSTAL") or bits, and how many.
    struct Reward {
        std::string id;
        int quantity = 0;
        bool isGem = false;
    };
    /// "id;quantity" with a whole, non-negative quantity; nothing for any other text.
    static std::optional<Reward> ParseReward(std::string_view text);
    /// The claim key of quest `id` on the local day holding `localTicks`: the id, then day,
    /// month and year, each after a "_" ("Q1_5_3_2024"), so that no two days give one key.
    static std::string QuestClaimKey(const std::string& id, std::int64_t localTicks);
    /// The day of the month of `localTicks` (1 to 31).
    static int DayOfMonth(std::int64_t localTicks);
    /// Local midnight of the day holding `localTicks`.
    static std::int64_t Midnight(std::int64_t localTicks);
};

} // namespace arena
