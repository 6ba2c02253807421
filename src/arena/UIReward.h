#pragma once
#include "arena/ScreenToggle.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

namespace arena {

class AchievementUI;
class DailyLoginUI;
class DailyQuestUI;

/// The rewards screen with its three panels. This part holds the panels the reward refresh
/// reaches and the showing and hiding; the tabs, badges and confetti come with the screens.
class UIReward : public engine::Component {
public:
    engine::OptRef<AchievementUI> achievementUI;
    engine::OptRef<DailyQuestUI> dailyQuestUI;
    engine::OptRef<DailyLoginUI> dailyLoginUI;

    void Show() { ShowScreen(*this); }
    void Hide() { HideScreen(*this); }
    /// Leaves the screen for home; nothing while it is hidden.
    void BackToMenu() { Hide(); }
};
ENGINE_FIELDS(UIReward, achievementUI, dailyQuestUI, dailyLoginUI)
ENGINE_METHODS(UIReward, BackToMenu)

} // namespace arena
