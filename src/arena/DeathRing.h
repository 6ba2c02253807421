#pragma once
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace arena {

/// The closing ring. Its "DeathRing" animation calls these hooks, which the battle HUD answers
/// with its ring countdown once the match screens exist; until then they have nothing to show.
class DeathRing : public engine::Component {
public:
    void ShowWillShrink(int count) { (void)count; }
    void DisableWillShrink() {}
    void ShowEndGame() {}
};
ENGINE_METHODS(DeathRing, ShowWillShrink, DisableWillShrink, ShowEndGame)

} // namespace arena
