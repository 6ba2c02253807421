#pragma once
#include <deque>
#include <optional>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "data/N_Skill.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Material.h"

class Torqa;

/// Plays the server's skill results on the two battle tops: stat changes (queued, one started a
/// frame, each after its skill step's delay), effects (started at once), the skill effect object
/// each result places on the acting top, and the basic-attack flash. The scene gives the battle
/// its one skill manager; every chain it starts is hosted by the game controller's object.
class SkillManager : public engine::Component {
public:
    static constexpr const char* PARTICLE_SKILL = "ParticleSkill";
    static constexpr const char* FX_PATH = "Vexmar/Prefabs/Fx/";
    static constexpr const char* FX_BASIC_ATTACK = "Vexmar/Prefabs/Fx/FXBasicATK";
    static constexpr const char* FX_MATERIALS_PATH = "Materials/";
    static constexpr const char* INVISIBLE_MATERIAL = "Materials/Mat_FX_Torqa_Invisible";
    static constexpr float BASIC_ATTACK_FX_SECONDS = 1.0f;
    /// A swap's movement steps with a duration of 0 or less take this long.
    static constexpr float DEFAULT_SWAP_SECONDS = 0.3f;
    /// A teleport's duration of exactly -1 means this long.
    static constexpr float DEFAULT_TELEPORT_SECONDS = 0.7f;
    /// Agent speed and acceleration of a pull and of a teleport at once.
    static constexpr float PULL_SPEED = 50.0f;
    static constexpr float TELEPORT_SPEED = 100.0f;

    /// Stat chains waiting to be started, one a frame.
    std::deque<engine::Routine> stepQueue;
    /// The player's look before its ghost, for the early ghost end.
    std::optional<engine::Material> savedMaterialPlayer;
    /// Kept; nothing uses it (each ghost end carries the look it saved).
    std::optional<engine::Material> savedMaterialEnemy;
    /// The battle's target point; nothing here reads it.
    engine::OptRef<engine::GameObject> targetTorqaPosition;
    /// Kept; nothing fills it.
    std::vector<engine::Ref<engine::GameObject>> skillVfxs;

    /// Queues the stat chain of one entry.
    void CastSkillStatsModifier(const N_Stat* stat);
    /// Starts the effect chain of one entry at once.
    void CastSkillEffectModifier(const N_Effect* effect);
    /// Keeps the target point; the tops are looked up by index when a result arrives.
    void SetTorqa(engine::Ref<Torqa> player, engine::Ref<Torqa> enemy, engine::Ref<engine::GameObject> targetPoint);
    /// In play with both tops there: the turn that faces the other top from the top with battle
    /// index `index` (flat); otherwise the all-zero quaternion.
    glm::quat GetRotationSkill(int index) const;
    /// The basic-attack flash on the top with battle index `index`, removed after 1 s.
    void CastFxBasicAttack(int index);
    /// Waits `seconds`, then destroys `fx` when it is still there.
    static engine::Routine DestroyFx(engine::Ref<engine::GameObject> fx, float seconds);
    /// Ends the player's ghost early (GHOST with the player's index, for a ghost that ends on its
    /// duration and on a collision): its look back, not a ghost, its contact volume restored.
    void CheckSkillActive(int effectModifier, int index);

    /// Starts at most one queued stat chain.
    void Update() override;

private:
    static engine::Routine StatChain(engine::Ref<SkillManager> self, N_Stat stat);
    static engine::Routine EffectChain(engine::Ref<SkillManager> self, N_Effect effect);
    void ApplyStat(const N_Stat& stat, Torqa& target);
    void ApplyEffect(const N_Effect& effect, engine::Ref<Torqa> actor, engine::Ref<Torqa> target);
    /// The skill effect object of one entry on its acting top; `modifier` is the stat or effect
    /// kind.
    void PlaceSkillEffect(const N_Effect& entry, int modifier);
    void EnableGhost(const N_Effect& effect, engine::Ref<Torqa> target);
    void SetTorqaDisable(const N_Effect& effect, engine::Ref<Torqa> target);
};
ENGINE_FIELDS(SkillManager, targetTorqaPosition)
