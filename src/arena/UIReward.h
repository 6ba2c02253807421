#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Animator;
class Button;
class GameObject;
class ParticleSystem;
} // namespace engine

namespace arena {

class AchievementUI;
class DailyLoginUI;
class DailyQuestUI;

/// The rewards screen with its three tabs (achievements, daily quests, daily login), a badge per
/// tab, the home's rewards badge and the confetti of a claim.
class UIReward : public engine::Component {
public:
    enum class RewardsMenuTab { ACHIEVEMENT = 0, DAILY_QUEST = 1, DAILY_LOGIN = 2 };

    engine::OptRef<AchievementUI> achievementUI;
    engine::OptRef<DailyQuestUI> dailyQuestUI;
    engine::OptRef<DailyLoginUI> dailyLoginUI;
    engine::OptRef<engine::Button> tabAchievementButton;
    engine::OptRef<engine::Button> tabDailyQuestButton;
    engine::OptRef<engine::Button> tabDailyLoginButton;
    engine::OptRef<engine::Button> backButton;
    engine::OptRef<engine::GameObject> tabAchievementButtonSelected;
    engine::OptRef<engine::GameObject> tabDailyQuestButtonSelected;
    engine::OptRef<engine::GameObject> tabDailyLoginButtonSelected;
    engine::OptRef<engine::GameObject> notifAchievementButtonSelected;
    engine::OptRef<engine::GameObject> notifDailyQuestButtonSelected;
    engine::OptRef<engine::GameObject> notifDailyLoginButtonSelected;
    std::vector<engine::Ref<engine::ParticleSystem>> confetti;
    engine::OptRef<engine::Animator> anim;

    void Awake() override;
    void ChangeTabAchievement();
    void ChangeTabDailyQuest();
    void ChangeTabDailyLogin();
    /// Shows the panel of `tab`; any other value shows none.
    void ChangeTab(RewardsMenuTab tab);
    /// A tab's badge; the home's rewards badge follows the achievement and daily-quest badges.
    void ShowNotif(RewardsMenuTab tab, bool isActive);
    void PlayConfetti();
    void Show();
    void Hide();
    /// Leaves the screen for home; nothing while it is hidden.
    void BackToMenu();

private:
    engine::Routine ShowSteps();
    engine::Routine BackSteps();
};
ENGINE_FIELDS(UIReward, achievementUI, dailyQuestUI, dailyLoginUI, tabAchievementButton, tabDailyQuestButton,
              tabDailyLoginButton, backButton, tabAchievementButtonSelected, tabDailyQuestButtonSelected,
              tabDailyLoginButtonSelected, notifAchievementButtonSelected, notifDailyQuestButtonSelected,
              notifDailyLoginButtonSelected, confetti, anim)
ENGINE_METHODS(UIReward, ChangeTabAchievement, ChangeTabDailyQuest, ChangeTabDailyLogin, BackToMenu)

} // namespace arena
