#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"

/// The PvE stage-selection screen. This part holds what the player state writes: the ids of the
/// won stages, one place per entry of the player state's list ("" where a stage was not won).
class UiPveStageSelection : public engine::Component {
public:
    std::optional<std::vector<std::string>> unlockedStage;

    /// Rebuilds `unlockedStage` from the player state's won stages; nothing before there are any.
    void SyncUnlockedStages();
};
