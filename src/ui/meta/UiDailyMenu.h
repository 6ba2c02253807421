#pragma once
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "ui/framework/ScreenVisibility.h"

class UiNews;

/// The daily menu (missions, login rewards, news). This part holds what the screen manager calls:
/// opening, closing, the rebuilds of the reward and mission lists (counted), the logout and its
/// news tab; the lists join it with the daily menu's own work.
class UiDailyMenu : public engine::Component {
public:
    engine::OptRef<UiNews> uiNews;
    int rewardListBuilds = 0;
    int missionListBuilds = 0;

    void Show() { SetScreenShown(*this, true); }
    void Hide() { SetScreenShown(*this, false); }
    bool IsShown() const { return IsScreenShown(*this); }
    void SetRewardsList() { ++rewardListBuilds; }
    void LoadDailyMission() { ++missionListBuilds; }
    void LogOut() {}
    /// The daily menu's back action: the home view.
    void BackToHome();
    engine::Ref<UiNews> GetUiNews() const { return uiNews; }
};
ENGINE_FIELDS(UiDailyMenu, uiNews)
ENGINE_METHODS(UiDailyMenu, Show, Hide)
