#pragma once
#include <string>

#include "arena/ArenaMatchRules.h"
#include "arena/ScreenToggle.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace arena {

/// The battle HUD: spin power, tops left, kills, kill notices, the live top list and the ring
/// countdown. This part holds its showing and hiding and keeps what the match pushes into it;
/// its labels, notices and countdown animation come with the screens.
class UIGameplayMenu : public engine::Component {
public:
    // What the match pushed last.
    float spinPower = 0.0f;
    int leftCount = 0;
    int killCount = 0;
    /// The last top the player knocked out, and the top that knocked the player out.
    std::string lastKillName;
    std::string killedByName;
    Leaderboard leaderboard;
    /// The ring countdown shows, with its number.
    bool shrinkCountShown = false;
    int shrinkCount = 0;

    void Show() { ShowScreen(*this); }
    void Hide() { HideScreen(*this); }
    /// The player's top has spawned: a full spin-power bar and no notice.
    void SetData() {
        spinPower = 1.0f;
        lastKillName.clear();
        killedByName.clear();
    }
    void SetSpinPower(float value) { spinPower = value; }
    void SetLeftCount(int left) { leftCount = left; }
    void SetKillCount(int kill) { killCount = kill; }
    void ShowKillName(std::string name) { lastKillName = std::move(name); }
    void ShowKilledByName(std::string name) { killedByName = std::move(name); }
    void SetLeaderboardName(int rank, std::string name, bool isPlayer, engine::Color color) {
        WriteLeaderboardRow(leaderboard, rank, std::move(name), isPlayer, color);
    }
    void ShowShrinkCount(int time) {
        shrinkCountShown = true;
        shrinkCount = time;
    }
    void DisableWillShrink() { shrinkCountShown = false; }
    void ShowEndGame() { shrinkCountShown = false; }
};
ENGINE_METHODS(UIGameplayMenu, Show, Hide)

} // namespace arena
