#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "arena/B_Reward_Rondix.h"
#include "engine/core/AssetName.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace arena {

class ListDailyLogin;

/// The rewards screen's seven-day login calendar: each new day makes the next day of the cycle
/// claimable and claims it at once; skipped days do not count, and after day 7 the cycle starts
/// again at day 1. The first refresh of a day also starts the day's quests.
class DailyLoginUI : public engine::Component {
public:
    static constexpr int DAYS = 7;
    /// The stored setting that keeps the local midnight, in ticks, of the last quest day started.
    static constexpr const char* QUEST_DAY_KEY = "RONDIX_LAST_QUEST_DAY";

    std::vector<engine::Ref<ListDailyLogin>> listDailyLogin;
    std::vector<std::shared_ptr<B_DailyLogin>> bDailyLogin;
    engine::SpriteName lockedSprite;
    engine::SpriteName canClaimedSprite;
    engine::SpriteName claimedSprite;
    engine::SpriteName lockedSpriteDay7;
    engine::SpriteName canClaimedSpriteDay7;
    engine::SpriteName claimedSpriteDay7;
    std::array<bool, DAYS> isCanClaim{};
    std::array<bool, DAYS> isClaimed{};
    /// Today's reward is not claimed yet.
    bool canClaim = false;
    /// Today's local midnight, in ticks.
    std::int64_t dayTimeSpan = 0;
    std::vector<engine::Ref<engine::Text>> labelDay;

    void Start() override;
    /// Rebuilds the calendar from `rows`; on a new day claims the next day of the cycle. A table
    /// of other than seven rows shows nothing.
    void RefreshDailyLogin(const std::vector<std::shared_ptr<B_DailyLogin>>& rows, bool check);
    /// Records the claim of `id` (day `day`) and pays it.
    void UnlockDailyLogin(const std::string& id, int day, bool isGem, int quantity);
    /// Starts a quest day (no claims, daily counters at 0) when none was started on `today`.
    static void StartQuestDay(std::int64_t today);
};
ENGINE_FIELDS(DailyLoginUI, listDailyLogin, lockedSprite, canClaimedSprite, claimedSprite, lockedSpriteDay7,
              canClaimedSpriteDay7, claimedSpriteDay7, labelDay)

} // namespace arena
