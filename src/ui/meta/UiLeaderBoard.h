#pragma once
#include <optional>
#include <vector>

#include "data/N_ShadowBattle.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "ui/framework/ScreenVisibility.h"

class UIHallOfFame;
class UIShadowFightReward;

/// The leaderboard and hall of fame. This part holds what game control hands it and what the
/// screen manager's logout clears: the ladder, the player's own rating, the season reward tiers,
/// the countdown to the reset and whether it was opened; the rows and pop-ups join it with the
/// leaderboard's own work.
class UiLeaderBoard : public engine::Component {
public:
    /// The season-reward and hall-of-fame pop-ups; absent until the screen's template carries them.
    engine::OptRef<UIShadowFightReward> uIShadowFightRewards;
    engine::OptRef<UIHallOfFame> uIHallOfFame;
    /// The season reward tiers last received; none before the first answer.
    std::optional<std::vector<N_ShadowBattleReward>> reward;
    /// The ladder last handed over.
    std::vector<N_ShadowBattleInformation> listPlayer;
    /// The player's own rating as last shown; -1 before.
    int rankPlayerRating = -1;
    bool isOpened = false;
    /// Seconds until the leaderboard resets, as last shown; -1 before.
    long long secondsToReset = -1;

    void Show() { SetScreenShown(*this, true); }
    void Hide() { SetScreenShown(*this, false); }
    bool IsShown() const { return IsScreenShown(*this); }
    /// Keeps the season reward tiers for the reward pop-up.
    void SetReward(const N_ShadowBattleRewards& rewards) { reward = rewards.Collections(); }
    /// The kept reward tiers; null before the season rewards arrived.
    const std::vector<N_ShadowBattleReward>* GetRewards() const { return reward ? &*reward : nullptr; }
    /// The player's own rating, as stored (`UserDataManager::GetRating`).
    void SetRankPlayer();
    /// The top-ten answer; without a record or a list the ladder stays as it was.
    void SetData(const N_ShadowBattleInformations* info);
    engine::Ref<UIHallOfFame> GetHallOfFame() const { return uIHallOfFame; }
    void SetTimer(long long seconds) { secondsToReset = seconds; }
    void ClearLeaderboard() { listPlayer.clear(); }
};
ENGINE_FIELDS(UiLeaderBoard, uIShadowFightRewards, uIHallOfFame)
ENGINE_METHODS(UiLeaderBoard, Show, Hide)
