#pragma once
#include <memory>
#include <vector>

#include "arena/B_Reward_Rondix.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace arena {

/// The rewards screen's seven-day login calendar. This part keeps the rows each refresh hands
/// it; claiming and showing them come with the rewards screens.
class DailyLoginUI : public engine::Component {
public:
    std::vector<std::shared_ptr<B_DailyLogin>> bDailyLogin;

    void RefreshDailyLogin(const std::vector<std::shared_ptr<B_DailyLogin>>& rows, bool check) {
        (void)check;
        bDailyLogin = rows;
    }
};

} // namespace arena
