#pragma once
#include <vector>

#include "data/N_Daily.h"
#include "engine/core/AssetName.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "ui/framework/ScreenVisibility.h"

namespace engine {
class GameObject;
class RectTransform;
class ScrollRect;
} // namespace engine
class DailyRewardsList;
class MissionList;
class UiNews;

/// The daily menu of the main game: the daily missions, the login rewards of the days around
/// today and the news, behind a column of three tab buttons.
class UiDailyMenu : public engine::Component {
public:
    /// The open tab.
    enum class Menu { DailyMission = 0, DailyReward = 1, News = 2 };

    /// The tab-button column; the screen manager moves it on tall screens.
    engine::OptRef<engine::RectTransform> dailyLeftButtons;
    engine::OptRef<engine::GameObject> tabDailyMission;
    engine::OptRef<engine::GameObject> tabDailyReward;
    engine::OptRef<engine::ScrollRect> scrollDailyMission;
    engine::OptRef<engine::ScrollRect> scrollDailyReward;
    engine::OptRef<engine::GameObject> lblDailyMission;
    engine::OptRef<engine::GameObject> lblDailyReward;
    engine::OptRef<engine::GameObject> lblNews;
    engine::OptRef<engine::GameObject> lblEvent;
    std::vector<engine::OptRef<DailyRewardsList>> dailyRewardsList;
    engine::TemplateName dailyRewardListPrefab = "Vexmar/Prefabs/UI/DailyRewardsList";
    engine::OptRef<UiNews> uiNews;
    engine::OptRef<engine::RectTransform> containerDailyRewards;
    /// Per tab button (missions, login rewards, news): its glow and its rectangle.
    std::vector<engine::OptRef<engine::GameObject>> glowButton;
    std::vector<engine::OptRef<engine::RectTransform>> leftButton;
    std::vector<N_DailyLogin> dailyRewards;
    /// A login-reward list was built since the last logout.
    bool isRewardListOpened = false;
    /// The label the news tab shows when there is no news.
    engine::OptRef<engine::GameObject> labelNoNews;
    std::vector<engine::OptRef<MissionList>> missionList;
    engine::TemplateName missionListPrefab = "Vexmar/Prefabs/UI/MissionList";
    engine::OptRef<engine::RectTransform> containerMission;
    engine::OptRef<engine::GameObject> popUpRewardDailyMission;
    Menu menuState = Menu::DailyMission;

    void Show();
    void Hide();
    bool IsShown() const { return IsScreenShown(*this); }
    /// Header back and device back while the screen is open: the home view.
    void BackToHome();
    void ShowTabDailyMission();
    /// The login-reward tab asks for the list once per login.
    void ShowTabDailyReward();
    /// The news tab's button: the button sound, then `OpenTabNews` unless news is the open tab.
    void ShowTabNews();
    /// Switches to the news tab with its news request, without the sound and whatever tab is
    /// open; the news tab's way back to its list calls it.
    void OpenTabNews();
    /// Builds one cell per day of the data view's login-reward list, in place of the old ones.
    void SetRewardsList();
    /// Rebuilds the mission rows on the screen manager (so it runs while the menu is hidden):
    /// old rows go one a physics step, new rows and their reward cells come one a physics step.
    void LoadDailyMission();
    /// Puts the activity badge on the home screen while a mission can be claimed.
    void CheckClaimedMission();
    void LogOut();
    engine::Ref<UiNews> GetUiNews() const { return uiNews; }
    engine::Ref<engine::GameObject> GetLabelNoNews() const { return labelNoNews; }

private:
    void SetGlowButton(int button);
    void changeTab(Menu tab);
    static engine::Routine LoadMissionSteps(engine::Ref<UiDailyMenu> menu);
};
ENGINE_FIELDS(UiDailyMenu, dailyLeftButtons, tabDailyMission, tabDailyReward, scrollDailyMission, scrollDailyReward,
              lblDailyMission, lblDailyReward, lblNews, lblEvent, dailyRewardListPrefab, uiNews, containerDailyRewards,
              glowButton, leftButton, labelNoNews, missionListPrefab, containerMission, popUpRewardDailyMission)
ENGINE_METHODS(UiDailyMenu, Show, Hide, BackToHome, ShowTabDailyMission, ShowTabDailyReward, ShowTabNews)
