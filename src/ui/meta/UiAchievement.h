#pragma once
#include <vector>

#include "engine/core/AssetName.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "ui/framework/ScreenVisibility.h"

namespace engine {
class RectTransform;
class ScrollRect;
} // namespace engine
class AchievementList;

/// The achievement screen of the main game: one row per achievement of the table, with its
/// progress and claim, and the home badges while a row can be claimed.
class UiAchievement : public engine::Component {
public:
    /// The rows in table order; empty before the first build.
    std::vector<engine::OptRef<AchievementList>> achievementList;
    engine::TemplateName achievementListPrefab = "Vexmar/Prefabs/UI/AchievementList";
    engine::OptRef<engine::RectTransform> containerAchievement;
    engine::OptRef<engine::ScrollRect> scrollView;
    /// The reward description box that is open, if any.
    engine::OptRef<engine::GameObject> activeDescriptionRewardBox;

    void Show();
    void Hide();
    bool IsShown() const { return IsScreenShown(*this); }
    void BackToHome();
    /// Rebuilds the rows from the achievement data, on the screen manager (so it runs while the
    /// screen is hidden): old rows go one a physics step, new rows come one a physics step.
    void LoadAchievement();
    /// Puts the home badges while some row can be claimed.
    void CheckClaimedAchievement();
    void SetActiveDescriptionRewardBox(engine::Ref<engine::GameObject> box) { activeDescriptionRewardBox = box; }
    void CloseAllRewardDesc();
    void ClearList();
    void LogOut() { CloseAllRewardDesc(); }
    /// Type 2 opens the battle menu; other types lead nowhere.
    void ClickGo(int type);

private:
    static engine::Routine LoadSteps(engine::Ref<UiAchievement> screen);
};
ENGINE_FIELDS(UiAchievement, achievementListPrefab, containerAchievement, scrollView)
ENGINE_METHODS(UiAchievement, Show, Hide, BackToHome, ClickGo)
