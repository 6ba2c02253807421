#pragma once
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "ui/framework/ScreenVisibility.h"

/// The achievement screen. This part holds what the screen manager calls: opening, closing, the
/// rebuild of its rows (counted), the logout and the open reward description; the rows join it
/// with the achievement screen's own work.
class UiAchievement : public engine::Component {
public:
    engine::OptRef<engine::GameObject> openDescription;
    int listBuilds = 0;
    int claimChecks = 0;
    /// Marks the achievements that may now be claimed.
    void CheckClaimedAchievement() { ++claimChecks; }

    void Show() { SetScreenShown(*this, true); }
    void Hide() { SetScreenShown(*this, false); }
    bool IsShown() const { return IsScreenShown(*this); }
    void LoadAchievement() { ++listBuilds; }
    void ClearList() { listBuilds = 0; }
    void LogOut() { CloseAllRewardDesc(); }
    void SetActiveDescriptionRewardBox(engine::Ref<engine::GameObject> box) { openDescription = box; }
    void CloseAllRewardDesc() {
        if (openDescription) openDescription->SetActive(false);
    }
};
ENGINE_METHODS(UiAchievement, Show, Hide)
