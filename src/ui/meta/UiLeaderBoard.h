#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "data/N_ShadowBattle.h"
#include "engine/core/AssetName.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "ui/framework/ScreenVisibility.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
} // namespace engine
class ListLeaderboard;
class UIHallOfFame;
class UIRankSystem;
class UIShadowFightReward;

/// The shadow-battle leaderboard: the ladder the server sends, the player's own rating and tier,
/// the countdown to the season reset and the buttons of the hall of fame, the rank system and
/// the season rewards. Game control opens it with the top-ten answer and feeds the rest.
class UiLeaderBoard : public engine::Component {
public:
    /// Height and vertical position of the list while the banner advert shows under it.
    static constexpr float LIST_HEIGHT_WITH_BANNER = 309;
    static constexpr float LIST_Y_WITH_BANNER = -178;

    engine::OptRef<UIShadowFightReward> uIShadowFightRewards;
    engine::OptRef<UIRankSystem> uIRankSystem;
    engine::OptRef<UIHallOfFame> uIHallOfFame;
    /// The season reward tiers last received; none before the first answer.
    std::optional<std::vector<N_ShadowBattleReward>> reward;
    engine::OptRef<engine::RectTransform> gradientWhite;
    /// The column headings, faded in on opening.
    std::vector<engine::OptRef<engine::RectTransform>> labelRectTransform;
    engine::TemplateName listLeaderboardPrefab = "Vexmar/Prefabs/UI/ListLeaderboard";
    std::vector<engine::OptRef<ListLeaderboard>> listLeaderboards;
    engine::OptRef<engine::RectTransform> containerListLeaderboard;
    engine::OptRef<engine::Text> labelValueRankPlayer;
    engine::OptRef<engine::Image> iconRankPlayer;
    /// The ladder shown.
    std::vector<N_ShadowBattleInformation> listPlayer;
    engine::OptRef<engine::Text> labelTimer;
    engine::OptRef<engine::RectTransform> ScrollViewLeaderboard;
    /// The season reset time was asked since login.
    bool isOpened = false;
    /// The hall of fame and season rewards were asked for the ladder shown.
    bool isInited = false;
    /// The player's own rating as last shown; -1 before.
    int rankPlayerRating = -1;
    /// Seconds to the season reset as last shown; -1 before.
    std::int64_t secondsToReset = -1;

    void Show() { SetScreenShown(*this, true); }
    /// The back sound, then the screen is deactivated.
    void Hide();
    bool IsShown() const { return IsScreenShown(*this); }
    /// Header back and device back while the screen is open.
    void Back();
    /// Keeps the season reward tiers for the reward pop-up.
    void SetReward(const N_ShadowBattleRewards& rewards) { reward = rewards.Collections(); }
    /// The kept reward tiers; null before the season rewards arrived.
    const std::vector<N_ShadowBattleReward>* GetRewards() const { return reward ? &*reward : nullptr; }
    /// The player's own rating and tier icon, as stored (`UserDataManager::GetRating`).
    void SetRankPlayer();
    /// The top-ten answer: the first-opening requests and the banner, then (with a list) a new
    /// ladder; without a record or a list the rows stay as they were.
    void SetData(const N_ShadowBattleInformations* info);
    engine::Ref<UIHallOfFame> GetHallOfFame() const { return uIHallOfFame; }
    /// The season countdown, called once a second by game control.
    void SetTimer(std::int64_t seconds);
    void ClearLeaderboard();
    void RefreshLeaderboard() { ClearLeaderboard(); }
    void OpenHallOfFame();
    void OpenRankSystem();
    void OpenShadowFightRewards();
};
ENGINE_FIELDS(UiLeaderBoard, uIShadowFightRewards, uIRankSystem, uIHallOfFame, gradientWhite, labelRectTransform,
              listLeaderboardPrefab, containerListLeaderboard, labelValueRankPlayer, iconRankPlayer, labelTimer,
              ScrollViewLeaderboard)
ENGINE_METHODS(UiLeaderBoard, Show, Hide, Back, OpenHallOfFame, OpenRankSystem, OpenShadowFightRewards)
