#pragma once
#include <memory>
#include <vector>

#include "arena/B_Reward_Rondix.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace arena {

/// The rewards screen's achievements. This part keeps the rows each refresh hands it; comparing
/// the counters, claiming and showing them come with the rewards screens.
class AchievementUI : public engine::Component {
public:
    std::vector<std::shared_ptr<B_Achievement_Rondix>> achievements;

    void RefreshAchievement(const std::vector<std::shared_ptr<B_Achievement_Rondix>>& rows) { achievements = rows; }
};

} // namespace arena
