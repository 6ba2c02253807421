#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "ui/framework/ScreenVisibility.h"

namespace engine {
class GameObject;
class RectTransform;
class ScrollRect;
class Text;
} // namespace engine
class UiLeaderBoard;
class UiShadowFightRewardList;

/// The season rewards of the shadow battle, tier by tier, over the leaderboard, with the player's
/// current rating. Rows 1 to 4 show tiers 1 to 4 and row 5 the eleventh tier of the leaderboard's
/// reward table; a tier the table lacks leaves its row as it was.
class UIShadowFightReward : public engine::Component {
public:
    /// Table entries the five rows show.
    static constexpr int ROW_TIERS[] = {0, 1, 2, 3, 10};

    /// The owning leaderboard; the screen manager's when the template gives none.
    engine::OptRef<UiLeaderBoard> leaderboard;
    std::vector<engine::Ref<UiShadowFightRewardList>> rewardsUI;
    engine::Ref<engine::RectTransform> frame;
    engine::Ref<engine::Text> labelRank;
    engine::Ref<engine::GameObject> close;
    engine::OptRef<engine::ScrollRect> scrollRect;

    void Show();
    void SetData();
    void Hide();
    bool IsShown() const { return IsScreenShown(*this); }

private:
    engine::Ref<UiLeaderBoard> Owner() const;
};
ENGINE_FIELDS(UIShadowFightReward, leaderboard, rewardsUI, frame, labelRank, close, scrollRect)
ENGINE_METHODS(UIShadowFightReward, Show, Hide)
