#pragma once
#include <vector>

#include "data/N_ShadowBattle.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "ui/framework/ScreenVisibility.h"

namespace engine {
class RectTransform;
class Text;
} // namespace engine
class UiLeaderBoard;

/// The hall-of-fame pop-up over the leaderboard: the best players of the season in gold, silver
/// and bronze blocks, one place a label pair.
class UIHallOfFame : public engine::Component {
public:
    engine::OptRef<UiLeaderBoard> leaderBoard;
    std::vector<N_ShadowBattleInformation> topTen;
    /// One label each a place: the nickname and the rating.
    std::vector<engine::OptRef<engine::Text>> namePlayer;
    std::vector<engine::OptRef<engine::Text>> rankPlayer;
    engine::OptRef<engine::RectTransform> close;
    engine::OptRef<engine::RectTransform> header;
    engine::OptRef<engine::RectTransform> gold;
    engine::OptRef<engine::RectTransform> silver;
    engine::OptRef<engine::RectTransform> bronze;
    engine::OptRef<engine::RectTransform> bottom;

    /// Fills the places that exist; entries past them, and entries without a nickname, change
    /// nothing.
    void SetData(const std::vector<N_ShadowBattleInformation>& list);
    void Show();
    void Hide();
    bool IsShown() const { return IsScreenShown(*this); }
    /// Closes the pop-up and opens the season rewards.
    void ShowReward();
};
ENGINE_FIELDS(UIHallOfFame, leaderBoard, namePlayer, rankPlayer, close, header, gold, silver, bronze, bottom)
ENGINE_METHODS(UIHallOfFame, Show, Hide, ShowReward)
