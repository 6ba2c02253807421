#pragma once
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "ui/framework/ScreenVisibility.h"

namespace engine {
class GameObject;
}
class UiNews;

/// The daily menu (missions, login rewards, news). This part holds what the screen manager calls:
/// opening, closing, the rebuilds of the reward and mission lists (counted), the logout and its
/// news tab; the lists join it with the daily menu's own work.
class UiDailyMenu : public engine::Component {
public:
    /// The open tab.
    enum class Menu { DailyMission = 0, DailyReward = 1, News = 2 };

    engine::OptRef<UiNews> uiNews;
    /// The label the news tab shows when there is no news.
    engine::OptRef<engine::GameObject> labelNoNews;
    Menu menuState = Menu::DailyMission;
    int rewardListBuilds = 0;
    int missionListBuilds = 0;
    int claimChecks = 0;
    /// Marks the missions that may now be claimed.
    void CheckClaimedMission() { ++claimChecks; }

    void Show() { SetScreenShown(*this, true); }
    void Hide() { SetScreenShown(*this, false); }
    bool IsShown() const { return IsScreenShown(*this); }
    void SetRewardsList() { ++rewardListBuilds; }
    void LoadDailyMission() { ++missionListBuilds; }
    void LogOut() {}
    /// The daily menu's back action: the home view.
    void BackToHome();
    engine::Ref<UiNews> GetUiNews() const { return uiNews; }
    engine::Ref<engine::GameObject> GetLabelNoNews() const { return labelNoNews; }
    /// The news tab's button: the button sound, then `OpenTabNews` unless news is the open tab.
    void ShowTabNews();
    /// Switches to the news tab with its news request, without the sound and whatever tab is
    /// open; the news tab's way back to its list calls it.
    void OpenTabNews();
};
ENGINE_FIELDS(UiDailyMenu, uiNews, labelNoNews)
ENGINE_METHODS(UiDailyMenu, Show, Hide, ShowTabNews)
