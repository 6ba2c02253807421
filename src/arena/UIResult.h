#pragma once
#include <string>

#include "arena/ArenaMatchRules.h"
#include "arena/ScreenToggle.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace arena {

/// The result screen of a match. This part holds its showing and hiding, the level and balance
/// labels the controller writes, and keeps what the match pushes into it (kills, who knocked the
/// player out, the final top list); the placement, rewards and adverts come with the screens.
class UIResult : public engine::Component {
public:
    engine::OptRef<engine::Text> labelCurrentLevel;
    engine::OptRef<engine::Text> labelNextLevel;
    engine::OptRef<engine::Text> labelBit;
    engine::OptRef<engine::Text> labelCrystal;

    // What the match pushed last.
    int killCount = 0;
    std::string killedBy;
    Leaderboard leaderboard;
    /// How the screen was last shown: the match had ended, and the player had won.
    bool shownAsEndGame = false;
    bool shownAsWin = false;

    void Show(bool isEndGame, bool isWin) {
        shownAsEndGame = isEndGame;
        shownAsWin = isWin;
        ShowScreen(*this);
    }
    void Hide(bool isPlayAgain) {
        (void)isPlayAgain;
        HideScreen(*this);
    }
    void SetCurrentPlayerLevel(int level);
    void SetNextPlayerLevel(int level);
    void SetBit(int bit);
    void SetCrystal(int crystal);
    void SetKillCount(int kill) { killCount = kill; }
    /// An empty name clears the line.
    void SetKillBy(std::string name) { killedBy = std::move(name); }
    void SetLeaderboardName(int rank, std::string name, bool isPlayer, engine::Color color) {
        WriteLeaderboardRow(leaderboard, rank, std::move(name), isPlayer, color);
    }
};
ENGINE_FIELDS(UIResult, labelCurrentLevel, labelNextLevel, labelBit, labelCrystal)

} // namespace arena
