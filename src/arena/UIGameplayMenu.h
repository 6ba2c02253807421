#pragma once
#include <deque>
#include <string>
#include <vector>

#include "arena/ArenaMatchRules.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Animator;
class Button;
class GameObject;
class Image;
class Text;
} // namespace engine

namespace arena {

/// The battle HUD: spin power, the player's top, tops left, kills, kill notices, the live top
/// list and the ring countdown, all pushed in by the match, the tops and the ring; its one button
/// pauses the match.
class UIGameplayMenu : public engine::Component {
public:
    static constexpr double NOTICE_SECONDS = 1.5;

    engine::OptRef<engine::Text> labelKillCount;
    engine::OptRef<engine::Text> labelLeftCount;
    engine::OptRef<engine::Text> labelKilled;
    engine::OptRef<engine::Image> fillSpinPower;
    engine::OptRef<engine::Image> torqaIcon;
    engine::OptRef<engine::Button> pauseButton;
    engine::OptRef<engine::Animator> animator;
    std::vector<engine::Ref<engine::Text>> leaderboardNames;
    std::vector<engine::Ref<engine::Text>> leaderboardRank;
    std::vector<engine::Ref<engine::Image>> leaderboardFrame;
    engine::OptRef<engine::GameObject> labelWillShrinkParent;
    engine::OptRef<engine::Text> labelWillShrink;
    engine::OptRef<engine::Animator> willShrinkAnimator;
    /// Kill notices waiting; one starts per frame.
    std::deque<std::string> queueKilledUI;

    // What the match pushed last.
    float spinPower = 0.0f;
    int leftCount = 0;
    int killCount = 0;
    /// The last top the player knocked out, and the top that knocked the player out.
    std::string lastKillName;
    std::string killedByName;
    Leaderboard leaderboard;

    void Awake() override;
    void Update() override;

    void Show();
    void Hide();
    /// The player's top has spawned: its icon, a full spin-power bar, no notice waiting or shown.
    void SetData();
    void SetSpinPower(float value);
    void SetLeftCount(int left);
    void SetKillCount(int kill);
    /// Queues a notice of a top the player knocked out.
    void ShowKillName(std::string name);
    /// A notice of the top that knocked the player out, at once.
    void ShowKilledByName(std::string name);
    /// Row `rank` of the live list; an empty name hides the row.
    void SetLeaderboardName(int rank, std::string name, bool isPlayer, engine::Color color);
    void ShowShrinkCount(int time);
    /// Behaves as `ShowShrinkCount`; nothing calls it.
    void ShowBattleEndCount(int time) { ShowShrinkCount(time); }
    void DisableWillShrink();
    void ShowEndGame() { DisableWillShrink(); }
    void Pause();
    bool IsShrinkCountShown() const;

private:
    engine::Routine Notice(std::string name);
};
ENGINE_FIELDS(UIGameplayMenu, labelKillCount, labelLeftCount, labelKilled, fillSpinPower, torqaIcon, pauseButton, animator,
              leaderboardNames, leaderboardRank, leaderboardFrame, labelWillShrinkParent, labelWillShrink, willShrinkAnimator)
ENGINE_METHODS(UIGameplayMenu, Show, Hide, Pause)

/// Writes one row of a live top list, as the HUD and the result both show it: the player's row
/// takes the colour in its frame, any other in its name.
void ShowLeaderboardRow(const std::vector<engine::Ref<engine::Text>>& names,
                        const std::vector<engine::Ref<engine::Image>>& frames, int rank, const std::string& name,
                        bool isPlayer, engine::Color color);

} // namespace arena
