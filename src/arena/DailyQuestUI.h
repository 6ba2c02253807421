#pragma once
#include <memory>
#include <vector>

#include "arena/B_Reward_Rondix.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace arena {

/// The rewards screen's quests of the day. This part keeps the rows each refresh hands it;
/// choosing today's, comparing the counters, claiming and showing them come with the rewards
/// screens.
class DailyQuestUI : public engine::Component {
public:
    std::vector<std::shared_ptr<B_DailyQuest>> quest;

    void RefreshDailyQuest(const std::vector<std::shared_ptr<B_DailyQuest>>& rows) { quest = rows; }
};

} // namespace arena
