#pragma once
#include "engine/core/Fields.h"
#include "foundation/SceneSingleton.h"

/// The main game's controller: login, requests of every screen and the handling of every
/// answer. This part holds the state other parts write: whether energy is ticking back.
class GameManager : public SceneSingleton<GameManager> {
public:
    /// Energy is below the maximum and comes back over time.
    bool energyTicking = false;
};
ENGINE_FIELDS(GameManager, energyTicking)
