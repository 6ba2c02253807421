#pragma once
#include <array>

#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "foundation/Enums.h"
#include "foundation/GameEnums.h"
#include "foundation/SceneSingleton.h"

class Torqa;

/// The battle manager. This part holds what other parts read and set: whether a battle is running,
/// the two tops in it (slot 0 the player's, slot 1 the current enemy), the kind of the coming
/// battle and whether the home screen's quick battle started it.
class GameplayManager : public SceneSingleton<GameplayManager> {
public:
    /// A battle runs between its entry and its result.
    bool isGameplay = false;
    std::array<engine::OptRef<Torqa>, 2> torqas;
    /// The current enemy's 1-based wave number, its top's battle index.
    int currEnemyIndex = 0;
    Enums::BATTLE_TYPE battleType = Enums::BATTLE_TYPE::NONE;
    bool isQuickPlay = false;

    bool IsGameplay() const { return isGameplay; }
    int GetCurrEnemyIndex() const { return currEnemyIndex; }
    /// The first live top in a slot that carries the battle index; null when none does.
    engine::Ref<Torqa> GetTorqaById(int index) const;
    /// The first live top in a slot on that side; null when none is.
    engine::Ref<Torqa> GetTorqaByType(TorqaType type) const;
    /// Arcade stages make a normal battle, gauntlets a gauntlet; other kinds leave the type.
    void SetGameplayType(StageType pveMode);
};
ENGINE_FIELDS(GameplayManager, isGameplay, currEnemyIndex, isQuickPlay)
