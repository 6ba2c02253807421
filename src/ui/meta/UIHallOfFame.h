#pragma once
#include <vector>

#include "data/N_ShadowBattle.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "ui/framework/ScreenVisibility.h"

/// The hall-of-fame pop-up over the leaderboard: the best players of the ladder. This part keeps
/// the list game control hands it; the gold, silver and bronze blocks join it with the pop-up's
/// own work.
class UIHallOfFame : public engine::Component {
public:
    std::vector<N_ShadowBattleInformation> topTen;

    void Show() { SetScreenShown(*this, true); }
    void Hide() { SetScreenShown(*this, false); }
    void SetData(const std::vector<N_ShadowBattleInformation>& list) { topTen = list; }
};
ENGINE_METHODS(UIHallOfFame, Show, Hide)
