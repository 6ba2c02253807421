#pragma once
// What the pop-ups over the leaderboard (hall of fame, rank system, season rewards) share:
// opening over the canvas in front of the leaderboard, and closing back under it.
#include "engine/core/Action.h"
#include "engine/core/Ref.h"
#include "ui/framework/PopTween.h"

namespace engine {
class Component;
class GameObject;
} // namespace engine
class UiLeaderBoard;

namespace leaderboardpopup {

/// The rank-system and season-reward frames: see-through while shown, shrinking at once on close.
inline constexpr poptween::PopTiming FRAME_IN{.grow = 0.2f, .settle = 0.2f, .fade = 0.3f, .alpha = 0.7f};
inline constexpr poptween::PopTiming FRAME_OUT{.grow = 0.2f, .settle = 0.2f, .fade = 0.3f, .end = 0.3f, .alpha = 0.7f,
                                               .settleDelay = 0.0f};

/// The opening steps: the banner advert hidden, the dimmer on, a pending close stopped, the
/// pop-up moved in front of everything and its close button shown; device back then runs `back`.
void Open(engine::Component& popup, const engine::Ref<engine::GameObject>& close, engine::Action<> back);
/// The closing steps: the back sound, the banner advert shown again, the close button hidden,
/// device back returned to the leaderboard, the dimmer off; 0.3 s later the pop-up goes back
/// under `owner` (the screen manager's leaderboard when null), or is hidden without one.
void Close(engine::Component& popup, const engine::Ref<engine::GameObject>& close,
           engine::Ref<UiLeaderBoard> owner = {});

} // namespace leaderboardpopup
