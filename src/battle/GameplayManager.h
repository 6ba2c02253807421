#pragma once
#include <array>
#include <string>

#include "engine/core/Action.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "foundation/Enums.h"
#include "foundation/GameEnums.h"
#include "foundation/SceneSingleton.h"

class SkillManager;
class Torqa;
class VibrateController;

/// The battle manager. This part holds what the tops and the other parts read, set and call:
/// whether a battle is in play or paused, the two tops (slot 0 the player's, slot 1 the current
/// enemy), their lookups, the kind of the coming battle and whether the home screen's quick battle
/// started it, the frame that drives the tops, and the reports the tops make (contacts, skill
/// casts) turned into the battle callbacks.
class GameplayManager : public SceneSingleton<GameplayManager> {
public:
    /// A battle runs between its entry and its result.
    bool isGameplay = false;
    /// The battle's pause popup is open.
    bool isPaused = false;
    std::array<engine::OptRef<Torqa>, 2> torqas;
    /// The current enemy's 1-based wave number, its top's battle index.
    int currEnemyIndex = 0;
    Enums::BATTLE_TYPE battleType = Enums::BATTLE_TYPE::NONE;
    bool isQuickPlay = false;
    /// Set in the scene: applies the server's skill results.
    engine::OptRef<SkillManager> skillManager;
    /// Set in the scene: the tops vibrate the device on collisions through it.
    engine::OptRef<VibrateController> vibrateController;
    /// The looping clash effect; hidden when a contact of a top ends.
    engine::OptRef<engine::GameObject> playerFxClashLoop;

    /// Raised while in play: COLLIDING_TORQA with the enemy's index when the player's top struck
    /// it, COLLIDING_OBSTACLE with the index of a top that touched the arena wall.
    engine::Action<Enums::BATTLE_COMMAND, int> onGameplayAction;
    /// Raised for every skill cast: the acting top's index, the skill id, CAST_AND_CALCULATE.
    engine::Action<int, const std::string&, Enums::SKILL_COMMAND> onGameplaySkill;

    bool IsGameplay() const { return isGameplay; }
    bool IsPaused() const { return isPaused; }
    int GetCurrEnemyIndex() const { return currEnemyIndex; }
    engine::Ref<SkillManager> GetSkillManager() const { return skillManager; }
    /// The first live top in a slot that carries the battle index; null when none does.
    engine::Ref<Torqa> GetTorqaById(int index) const;
    /// The first live top in a slot on that side; null when none is.
    engine::Ref<Torqa> GetTorqaByType(TorqaType type) const;
    /// Arcade stages make a normal battle, gauntlets a gauntlet; other kinds leave the type.
    void SetGameplayType(StageType pveMode);

    /// In play: every existing, active top runs its frame (`Torqa::UpdateGame`).
    void Update() override;

    /// Casts a skill of the top with battle index `index`: nothing unless in play and not paused,
    /// the top is there and active, and it has the skill ready and no live disable on skills.
    void UseSkill(int index, std::string skillId);
    /// Marks every skill `skillId` of that top's record ready again.
    void SkillReady(std::string skillId, int index);
    /// The player's top struck the current enemy (only while in play).
    void OnPlayerToEnemyCollide();
    /// The top with battle index `index` touched the arena wall (only while in play).
    void OnCollideWithWall(int index);
    /// Hides the clash-loop effect when there is one.
    void HideClashLoop();
    /// Refreshes both health bars; the bars come with the battle screens, so there is nothing to
    /// refresh before they exist.
    void DoRefreshUI(bool isForce) { (void)isForce; }
};
ENGINE_FIELDS(GameplayManager, isGameplay, isPaused, currEnemyIndex, isQuickPlay, skillManager, vibrateController,
              playerFxClashLoop)
