#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "data/N_Skill.h"
#include "engine/core/Action.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "foundation/Enums.h"
#include "foundation/GameEnums.h"

namespace engine {
class CapsuleCollider;
class Collider;
class MeshRenderer;
class NavMeshAgent;
class NavMeshObstacle;
class Rigidbody;
}
struct P_Skill;
struct P_StageMultiplier;
struct P_Torqa;
struct TorqaState;
class Trail;
class TorqaMachine;
class TorqaModel;
class Vovozuv;

/// One spinning battle top: the player's, driven by physical force from the joystick axes, or an
/// enemy, carried by its navigation agent. It keeps the top's stats (from its record and from the
/// server), counts its charge up to 120, spins its model with the charge, shows cracks as its
/// health runs low, reports its contacts with the other top and with the arena wall to the battle,
/// pushes the tops apart on a clash and carries the state that skill results change. The same
/// component is the still model behind the menus (`SetAsDisplay`).
///
/// The top's trigger volume hears its contacts; only contacts with the other side's solid
/// colliders count (another top's capsule, a wall), so one clash is one contact per top.
class Torqa : public engine::Component {
public:
    static constexpr float maxChargePowerServer = 120.0f;
    static constexpr const char* TORQA_TAG = "torqa";
    static constexpr const char* WALL_TAG = "w";
    static constexpr const char* HORIZONTAL_AXIS = "HorizontalTorqaKey";
    static constexpr const char* VERTICAL_AXIS = "VerticalTorqaKey";
    static constexpr const char* CRACK_FIRST = "Vexmar/Prefabs/Fx/FXClashLow";
    static constexpr const char* CRACK_SECOND = "Vexmar/Prefabs/Fx/VX998";
    /// The smallest mass a top's body gets from its record's weight, in kg.
    static constexpr float MIN_MASS = 1.0f;
    /// The knock-back of an enemy lasts this long before its agent carries it again, in seconds.
    static constexpr float KNOCK_BACK_SECONDS = 0.1f;
    static constexpr int VIBRATE_MILLISECONDS = 100;
    /// The solid contact volume that skills shrink and give back.
    static constexpr float CAPSULE_RADIUS = 0.35f;
    static constexpr float CAPSULE_HEIGHT = 0.5f;
    static constexpr glm::vec3 CAPSULE_CENTER{0.0f, 0.25f, 0.0f};

    TorqaType torqaType = TorqaType::None;
    /// The record: a private copy taken by `Activate`.
    std::shared_ptr<P_Torqa> ptorqa;
    /// The player's unlock state of this top; null when the player's list has none.
    std::shared_ptr<const TorqaState> torqaState;
    int torqaIndexInServer = 0;
    float health = 0.0f;
    /// The full health of the bars, the cracks and the heal cap.
    float baseHealth = 0.0f;
    float baseDamage = 0.0f;
    float armor = 0.0f;
    /// `speedMultiplier` x the speed last set (never below 0), or 0 while movement is disabled.
    float movementSpeed = 0.0f;
    /// The speed changes are made against; always a whole number.
    float baseMovementSpeed = 0.0f;
    float speedMultiplier = 1.0f;
    /// Factor on every speed and acceleration given to the agent.
    float ARSpeedMultiplier = 1.0f;
    /// Factor on the player's driving force.
    float playerARSpeedMultiplier = 1.0f;
    float chargePowerServer = maxChargePowerServer;
    float moveHorizontal = 0.0f;
    float moveVertical = 0.0f;
    /// 0 means none, -1 inverts that input axis.
    int modifierMoveHorizontal = 0;
    int modifierMoveVertical = 0;
    float colliderTimerWall = 0.0f;
    float colliderTimerTorqa = 0.0f;
    /// Seconds between two reports of one lasting contact.
    float collideTimerMax = 0.5f;
    bool isAlive = false;
    bool isAi = false;
    /// Kept for the movement skills; nothing reads it.
    bool isCanSetDestination = true;
    bool isSkillDisabled = false;
    bool isDisableAttack = false;
    bool isInvincible = false;
    bool isGhost = false;
    Enums::ENDED_BY endedBy = Enums::ENDED_BY::NONE;
    /// Skill effects on this top, each stamped (`executedOn`) when it was applied.
    std::vector<N_Effect> effects;
    /// Skills whose effect object is on this top now.
    std::vector<std::string> loadedSkill;
    int skillCountDown = 0;
    float bouncePower = 30.0f;
    /// Stored only.
    float basicAttackCoolDown = 0.0f;
    /// Stored only.
    float endBasicAttack = 0.0f;
    /// What the top faces every frame.
    engine::OptRef<engine::GameObject> target;
    engine::OptRef<Vovozuv> vovozuv;
    engine::OptRef<Trail> trail;
    /// Effects that skill objects put on this top.
    std::vector<engine::Ref<engine::GameObject>> onSelfFXs;
    engine::OptRef<engine::GameObject> vfxCrack1;
    engine::OptRef<engine::GameObject> vfxCrack2;
    engine::OptRef<TorqaMachine> torqaMachine;
    engine::OptRef<engine::NavMeshObstacle> obs;
    engine::Action<> OnCollide;
    engine::Action<int> OnCollideWithWall;

    // Set by the top's template.
    engine::OptRef<TorqaModel> model;
    engine::OptRef<engine::NavMeshAgent> agent;
    engine::OptRef<engine::Rigidbody> rigidBody;
    /// The solid contact volume; skills shrink and restore it.
    engine::OptRef<engine::CapsuleCollider> colliderTorqa;
    engine::OptRef<engine::MeshRenderer> torqaMaterial;
    engine::OptRef<engine::GameObject> battleFx;

    // Set-up and display.
    /// Prepares the top for a battle: record, stats, side and index (the player's -1, an enemy's
    /// `index` + 1), speed, body, agent or obstacle, enemy behaviour and the two cracks.
    void Activate(std::string torqaId, const TorqaState* state, TorqaType type, int index,
                  engine::Ref<engine::GameObject> enemyTarget);
    /// Base speed, speed and mass from the record; full charge.
    void Init();
    /// Enemy tops: the agent starts again at the top's place on the floor.
    void ActivateTorqaAI();
    /// The last MSPD, B_MSPD or NONE entry wins; 1 without one.
    void SetSpeedMultiplier(const std::vector<P_StageMultiplier>* multipliers);
    void SetVovozuv(engine::Ref<Vovozuv> value);
    void SetTrail(engine::Ref<Trail> value);
    void SetPlayerToEnemyOnCollideCallback(engine::Action<> callback) { OnCollide = callback; }
    void SetOnCollideWithWallCallback(engine::Action<int> callback) { OnCollideWithWall = callback; }
    void SetAlive(bool value) { isAlive = value; }
    void SetFullChargePower();
    /// A still model behind the menus: no agent, no body, no contacts, no aura, a slow spin.
    void SetAsDisplay();
    /// End of a battle: agent and behaviour off, the body frozen in every axis.
    void StopTorqa();
    void DestroyInList();

    // Values and stats.
    float Health() const { return health; }
    float Charge() const { return chargePowerServer; }
    TorqaType Type() const { return torqaType; }
    const std::shared_ptr<P_Torqa>& PTorqa() const { return ptorqa; }
    int TorqaIndexInServer() const { return torqaIndexInServer; }
    /// `health` / `baseHealth`; 0 while the full health is not above 0.
    float HealthPercentage() const;
    float ChargePercentage() const { return chargePowerServer / maxChargePowerServer; }
    bool IsPlayer() const { return torqaIndexInServer == -1; }
    /// Mode 0 sets, 1 heals (capped at the full health, never lowering health), 2 takes the
    /// absolute value off (not below 0); other modes change nothing. The HUD's HP number follows.
    void SetHealth(int index, int value, int mode);
    void SetBaseHP(float value) { baseHealth = value; }
    /// HP 5 and B_HP 6 (with a record) set health or full health and refresh the bars;
    /// CHARGE_RATE 9 sets the record's charge rate.
    void SetStat(int statModifier, int value);
    /// A floating text over the top, only in play and for a non-zero index.
    void ShowFloating(std::string label, int textType);
    std::shared_ptr<P_Skill> GetSkillByID(const std::string& id) const;

    // Speed.
    float Speed() const { return movementSpeed; }
    /// The speed setter: a positive `value` becomes the base (truncated); the speed is
    /// `speedMultiplier` x `value` (0 for a value below 0, and 0 while a stun is in force); the
    /// agent follows; the body keeps its height and rotation frozen.
    void SetSpeed(float value);
    /// Changes the base by `value`, never below 0; returns the change made, which undoes it when
    /// given back negated. 0 when the top's object is gone.
    int ModSpeed(int value);
    void RefreshSpeed();
    void ResetSpeed();
    /// Mode 1 speeds up and 2 slows down by `value` (returning the change made to the base), mode
    /// 0 refreshes (a stun shows for `value` 0); with `useFloatingText` the change's word floats.
    int SetMovementSpeed(int value, int mode, bool useFloatingText);
    /// The body keeps its height and every rotation axis frozen.
    void FreezeHeightAndRotation();
    /// The contact volume back at its own size (radius 0.35, height 0.5, centre (0, 0.25, 0)).
    void RestoreContactVolume();
    void SetModifierMoveHorizontal(int value) { modifierMoveHorizontal = value; }
    void SetModifierMoveVertical(int value) { modifierMoveVertical = value; }
    float GetMoveHorizontal() const { return moveHorizontal; }
    float GetMoveVertical() const { return moveVertical; }
    /// The force the last frame's input asks for; it acts at each fixed step of the next frame.
    glm::vec3 DriveForce() const { return driveForce; }

    // Effects.
    /// Appends a copy stamped with the engine's monotonic unscaled clock in 100-ns ticks; ignored
    /// for null and for an effect already stamped.
    void AddEffect(const N_Effect* effect);
    /// Whether a live effect of that kind with that value is on the top; drops effects that ran
    /// out (measured on the unscaled clock, so the time scale does not stretch them).
    bool CheckEffect(int effectModifier, int value);
    void SetIgnoreCollisio(Enums::ENDED_BY value) { endedBy = value; }
    void SetEndBasicAttack(float value) { endBasicAttack = value; }
    /// The engine's monotonic unscaled clock in 100-ns ticks.
    static std::int64_t NowTicks();

    // Skills and contacts.
    void BasicAttack();
    void UseSkill(std::string skillId);
    /// After the server confirmed a basic attack: the HUD's countdown (player only), the effect,
    /// the skill ready again.
    void BasicAttackUsed();
    /// The end of a skill movement of `top`: after `seconds`, while in play, the player's agent
    /// goes off and its speed is set again. Run it on the game controller's object. Until then
    /// the movement holds the agent (`InSkillMovement`).
    static engine::Routine EndBasicAttack(engine::Ref<Torqa> top, float seconds);
    /// A skill movement switched the agent on for `seconds` of game time: the enemy behaviour
    /// leaves the agent on meanwhile.
    void HoldAgentForSkillMovement(float seconds);
    bool InSkillMovement() const;
    /// Starts the knock-back away from `other` on the game controller's object.
    void KnockBack(engine::Collider& other);
    /// The frame of play (the battle calls it for every active top).
    void UpdateGame();

    // Navigation agent helpers; each does nothing without an agent.
    bool IsAgentActive() const;
    /// On switches the obstacle off and puts the agent at the top's place. While the player's
    /// agent is on, the agent carries the top and its body is kinematic.
    void SetAgentEnabled(bool on);
    void SetAgentIsStopped(bool value);
    void SetAgentSpeed(float value);
    void SetAgentAcceleration(float value);
    void SetLerpToPositionNavmesh(float value);
    void SetAgentDestination(glm::vec3 position);
    float GetAgentRemainingDistance() const;
    void SetAgentAngularSpeed(float value);
    float GetAgentAngularSpeed() const;
    engine::Ref<engine::Rigidbody> GetRigibody() const { return rigidBody; }

    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    static engine::Routine KnockBackSteps(engine::Ref<Torqa> top, engine::Ref<engine::Collider> other);
    /// The drive force of the last frame, added at each fixed step of the next one.
    glm::vec3 driveForce{0.0f};
    std::uint64_t driveFrame = 0;
    /// Game time (seconds since start) until which a skill movement holds the agent; below 0 none.
    double skillMovementEnd = -1.0;

    void ReportClash();
    /// The camera's shake, and 100 ms of vibration while the setting allows it.
    void ShakeAndVibrate();
    void MakeCracks();
    void ShowCracks();
};
ENGINE_FIELDS(Torqa, torqaType, torqaIndexInServer, collideTimerMax, bouncePower, model, agent, rigidBody,
              colliderTorqa, torqaMaterial, battleFx)
