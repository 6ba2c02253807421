#pragma once
#include "engine/core/Fields.h"
#include "foundation/SceneSingleton.h"

/// The battle manager. This part holds what other parts read: whether a battle is running.
class GameplayManager : public SceneSingleton<GameplayManager> {
public:
    /// A battle runs between its entry and its result.
    bool isGameplay = false;
    bool IsGameplay() const { return isGameplay; }
};
ENGINE_FIELDS(GameplayManager, isGameplay)
