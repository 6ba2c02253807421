#pragma once
#include <vector>

#include "engine/core/AssetName.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Animator;
class Image;
class Text;
} // namespace engine

namespace arena {

/// The matchmaking screen: the season label, the rank badge, the ready-set-go countdown and the
/// participants joining, while the arena loads, the camera moves and the tops are spawned.
class UIMatchmaking : public engine::Component {
public:
    engine::OptRef<engine::Text> labelRound;
    /// The joined count over the total, and the last participant who joined; the match writes them.
    engine::OptRef<engine::Text> labelParticipantTotal;
    engine::OptRef<engine::Text> labelParticipantJoined;
    engine::OptRef<engine::Text> labelCountDown;
    engine::OptRef<engine::Image> iconRank;
    /// The seven rank badges, from below level 5 to level 50 and above.
    std::vector<engine::SpriteName> rankIcons;
    engine::OptRef<engine::Animator> animator;

    void Show();
    void Hide();
    void DoMatchMaking();
    void SetRankIcon();
    /// The badge of a level: 50 and above 6, 40 5, 30 4, 20 3, 15 2, 5 1, below 5 0.
    static int RankIconIndex(int level);

private:
    engine::Routine ShowSteps();
    engine::Routine HideSteps();
    engine::Routine CountDown();
    engine::Routine SpawnHandOver();
};
ENGINE_FIELDS(UIMatchmaking, labelRound, labelParticipantTotal, labelParticipantJoined, labelCountDown, iconRank, rankIcons,
              animator)
ENGINE_METHODS(UIMatchmaking, Show, Hide)

} // namespace arena
