#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "data/P_StageMultiplier.h"
#include "engine/core/Action.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "foundation/Enums.h"
#include "foundation/GameEnums.h"
#include "foundation/SceneSingleton.h"

class SkillManager;
class Torqa;
class VibrateController;
struct N_BattleInformation;
struct N_BattleStages;
struct N_Item;
struct P_Torqa;

/// The battle manager: one battle of the main game from the server's acceptance of the entry to
/// the result popup. It loads both tops and everything around them in a chain of deferred steps,
/// plays the start sequence, asks the server to begin, drives the tops each frame of play, turns
/// what happens on the device into the three battle callbacks, applies the values the game
/// controller hands back, runs the battle timer and the waves of a gauntlet, and tears the battle
/// down on a win, a loss or a quit. Kept across scene loads; one instance serves every battle.
///
/// Every battle message names a top by its battle index: -1 the player's top, an enemy its
/// 1-based wave number (1 in arcade and shadow battles); no top has index 0.
class GameplayManager : public SceneSingleton<GameplayManager> {
public:
    static constexpr const char* TORQA_PATH = "Vexmar/Prefabs/Torqa/";
    static constexpr const char* FX_CLASH_NORMAL = "Vexmar/Prefabs/Fx/FXClashNormal";
    static constexpr const char* FX_CLASH_LOOP = "Vexmar/Prefabs/Fx/FXClashLoop";
    static constexpr const char* PLAYER_TRAIL = "FXTrailHero";
    static constexpr const char* ENEMY_TRAIL = "FXTrailEnemy";
    static constexpr float FULL_CHARGE = 120.0f;
    static constexpr float TARGET_DISTANCE = 2.5f;
    static constexpr float START_WAIT_SECONDS = 4.0f;
    static constexpr float CLASH_FX_SECONDS = 0.3f;
    /// Game time the end sequence shows the destroyed top at half speed (2.6 s of real time).
    static constexpr float END_WAIT_SECONDS = 1.3f;
    static constexpr float END_GAME_SPEED = 0.5f;
    static constexpr float HIGHLIGHT_SECONDS = 0.6f;
    static constexpr glm::vec3 HIGHLIGHT_OFFSET{0.0f, 6.0f, -7.2f};
    static constexpr float SHADOW_HEALTH_FACTOR = 1.2f;
    /// The camera intro: where it starts (local to the camera's parent) and how long it glides.
    static constexpr glm::vec3 INTRO_POSITION{0.0f, -998.5f, -8.0f};
    static constexpr glm::vec3 INTRO_ROTATION{11.0f, 0.0f, 0.0f};
    static constexpr float INTRO_MOVE_SECONDS = 5.0f;
    static constexpr float INTRO_TURN_SECONDS = 2.5f;

    // ---- the battle
    /// Slot 0 the player's top, slot 1 the current enemy.
    std::array<engine::OptRef<Torqa>, 2> torqas;
    /// Set by the screens before the entry request.
    Enums::BATTLE_TYPE battleType = Enums::BATTLE_TYPE::NONE;
    /// In play: from `BeginGameplay` to `DoWaveEnd`, `Win`, `Lose` or `ResetGame`.
    bool isGameplay = false;
    /// The battle's pause popup is open.
    bool isPaused = false;
    /// Set and read by the battle screens (a quick battle).
    bool isQuickPlay = false;
    /// The stage's enemies in wave order (entry i is wave i + 1); an empty id leaves its entry
    /// null.
    std::vector<std::shared_ptr<P_Torqa>> loadedEnemies;
    /// The current enemy's 1-based wave number, its top's battle index.
    int currEnemyIndex = 0;
    /// Whole seconds left, shown on the HUD.
    int timerGameplay = 0;
    /// The stage's stat multipliers, handed to each enemy top.
    std::vector<P_StageMultiplier> statMultiplier;
    /// The player's health when the last wave ended.
    float tempHp = 0.0f;
    /// The charge fractions shown on the HUD.
    float spPlayer = FULL_CHARGE;
    float spEnemy = FULL_CHARGE;
    /// Whether the movement joystick is being dragged, copied every frame of play.
    bool isLeftJoystickTouch = false;
    std::string playerTrailName = PLAYER_TRAIL;
    std::string enemyTrailName = ENEMY_TRAIL;
    glm::vec3 playerStartArea{0.0f, 0.0f, -4.0f};
    glm::vec3 enemyStartArea{0.0f, 0.0f, 4.0f};
    /// The camera looks at `highlightTorqa` every frame while the battle is not in play.
    bool isHighLightTorqa = false;
    engine::OptRef<engine::Transform> highlightTorqa;
    /// Monotonic unscaled clock (100-ns ticks) when the app was left and came back during play;
    /// -1 for none.
    std::int64_t leftApp = -1;
    std::int64_t resumeApp = -1;

    // ---- set in the scene, or made by the battle
    /// Applies the server's skill results.
    engine::OptRef<SkillManager> skillManager;
    /// The tops vibrate the device on collisions through it.
    engine::OptRef<VibrateController> vibrateController;
    /// The 3D view's target point in front of the player's top.
    engine::OptRef<engine::GameObject> targetTorqaPosition;
    /// The looping clash effect, made by the first battle load and kept, hidden.
    engine::OptRef<engine::GameObject> playerFxClashLoop;

    // ---- the three battle callbacks, installed by the game controller
    /// Raised once per entry when the battle has loaded.
    engine::Action<> onGameLoaded;
    /// Raised while in play: COLLIDING_TORQA with the enemy's index when the player's top struck
    /// it, COLLIDING_OBSTACLE with the index of a top that touched the arena wall.
    engine::Action<Enums::BATTLE_COMMAND, int> onGameplayAction;
    /// Raised for every skill cast: the acting top's index, the skill id, CAST_AND_CALCULATE.
    engine::Action<int, const std::string&, Enums::SKILL_COMMAND> onGameplaySkill;

    void Awake() override;

    // ---- the battle flow
    /// Starts a battle the server accepted: `duration` seconds, the enemies' Torqa ids in wave
    /// order; the rewards are the result popup's. The load chain runs on the battle object.
    void EnterStage(std::string stageId, int duration, const std::vector<N_Item>& rewards,
                    const std::vector<std::string>& enemyIds, engine::Action<> onGameLoaded,
                    engine::Action<Enums::BATTLE_COMMAND, int> onGameplayAction);
    void SetOnGameplaySkill(engine::Action<int, const std::string&, Enums::SKILL_COMMAND> callback) {
        onGameplaySkill = callback;
    }
    void SetStageMultiplier(std::vector<P_StageMultiplier> multipliers) { statMultiplier = std::move(multipliers); }
    /// ArcadeMode gives NORMAL_MODE, GauntletMode GAUNTLET_MODE; other kinds leave the type.
    void SetGameplayType(StageType mode);
    void SetEnemyTrailId(std::string id) { enemyTrailName = std::move(id); }
    /// The start sequence as deferred steps (`force` is not read): the camera intro, the sign,
    /// the 4-s wait (not for later gauntlet waves), then BEGIN asked of the server, or play at
    /// once for a later gauntlet wave.
    static engine::Routine HideStartLabelAndBegin(engine::Ref<GameplayManager> self, bool force);
    /// Puts the battle in play: a new battle timer, the companions, the player's stats asked of
    /// the server, the enemy's steering on.
    void BeginGameplay();
    /// The server's result. Each ends the battle with the end sequence; a battle has at most one
    /// end sequence, so a later call only takes the battle out of play.
    void Win();
    void Lose();
    /// Leaves the battle: the end sequence with these flags (once per battle, as above), out of
    /// play, the timer at 0.
    void ResetGame(bool win, bool useFx);
    void SetFinalData(const N_BattleInformation& information, bool isWin);
    /// A null list does nothing.
    void UpdateRewardWinPopUp(const std::vector<N_Item>* items);
    /// Turns the camera towards the top with that index and keeps looking at it while out of
    /// play; nothing when no top has it.
    void HighLightTorqa(int index);
    /// The camera intro hosted by the game controller's object (the tutorial's).
    void SetCameraBattle();
    /// The camera intro as deferred steps.
    static engine::Routine SetCamera(engine::Ref<GameplayManager> self);
    /// When the intro's glide ends: the field of view again and the camera behaviour on.
    void reloadDistanceCamera();

    bool IsGameplay() const { return isGameplay; }
    bool IsPaused() const { return isPaused; }
    int GetCurrEnemyIndex() const { return currEnemyIndex; }
    engine::Ref<SkillManager> GetSkillManager() const { return skillManager; }
    const std::array<engine::OptRef<Torqa>, 2>& GetTorqaInBattle() const { return torqas; }
    const std::array<engine::OptRef<Torqa>, 2>& GetAllTorqaInBattle() const { return torqas; }
    /// The first live top in a slot that carries the battle index; null when none does.
    engine::Ref<Torqa> GetTorqaById(int index) const;
    /// The first live top in a slot on that side; null when none is.
    engine::Ref<Torqa> GetTorqaByType(TorqaType type) const;

    // ---- the frame of play and the server's values
    /// In play: every top runs its frame, the HUD's charge bars and joystick arrow follow, and a
    /// held skill joystick casts (at most one a frame, in slot order). Out of play the camera
    /// looks at the highlighted top.
    void Update() override;
    /// Casts a skill of the top with battle index `index`: nothing unless in play and not paused,
    /// the top is there and active, and it has the skill ready and no live disable on skills.
    void UseSkill(int index, std::string skillId);
    /// The player's top struck the current enemy (only while in play).
    void OnPlayerToEnemyCollide();
    /// The top with battle index `index` touched the arena wall (only while in play).
    void OnCollideWithWall(int index);
    void HideClashLoop();
    void ShowClashLoop();
    /// Mode 0 sets, 1 heals (capped), 2 takes the absolute value off (not below 0). The damage
    /// floats over the target; a target index of 2 or more that no top carries means the top in
    /// slot 1. The bars refresh in every case.
    void UpdateHealthFromServer(int indexActor, int indexTarget, int health, int textType, bool useFloatingText,
                                int mode, int damage);
    /// Only in play: the actor's charge and its HUD bar.
    void UpdateChargePowerFromServer(int indexActor, int indexTarget, int chargePower);
    /// Each step of a battle answer: the actor's charge, then its health with the damage floating
    /// over the target. Nothing without a record.
    void SetTorqaDataFromCollideTorqa(const N_BattleStages* record);
    void SetStatFromGetStat(int index, int statModifier, int value);
    /// Health, full health and HP number of that top; the bars refresh.
    void SetHpById(int index, int hp);
    /// Every skill `skillId` of that top's record ready again, its companion's too, and the
    /// player's HUD button.
    void SkillReady(std::string skillId, int index);
    /// The player's HUD button counts `duration` tenths of a second down; for the basic attack
    /// the top hears that its attack was used. Nothing for any other index.
    void AnimateSkillCooldown(std::string skillId, int duration, int indexActor);
    /// A speed change of that top; with `duration` above 0, it is undone that many seconds of
    /// play later.
    void UpdateMovementSpeed(int indexActor, int value, float duration, int mode, bool showText);
    /// After `duration` seconds of physics steps and one step more: `ModSpeed`(value) (or the
    /// speed set again) on that top, its body frozen in height and rotation.
    static engine::Routine ReverseMovementSpeed(float duration, int indexActor, int value, bool isModSpeed);
    /// Both health bars, one physics step later.
    static engine::Routine RefreshUI(bool isForce);
    /// Starts `RefreshUI` on the battle object.
    void DoRefreshUI(bool isForce);

    // ---- the timer, pause and waves
    /// The battle timer as deferred steps: one decrement of whole physics steps a step, the time
    /// away from the app taken off once, the looks at 35, 20 and 5 seconds. `BeginGameplay`
    /// starts it in place of any running one.
    static engine::Routine countDownTimerGameplay(engine::Ref<GameplayManager> self);
    /// Pausing switches off the agents of the tops whose agent is on; resuming switches on those
    /// the pause switched off, and only those.
    void PauseOrResumeGame(bool pause);
    /// The server beat wave `index`: the next enemy comes on. 0 or less changes nothing.
    void DoWaveEnd(int index);
    static engine::Routine ChangeWave(engine::Ref<GameplayManager> self);
    static engine::Routine DoWaveBegin(engine::Ref<GameplayManager> self);
    /// Every top but the player's to `enemyStartArea`; unless `justEnemy`, the player's to
    /// `playerStartArea`.
    void ResetTorqaPosition(bool justEnemy);
    /// During play, leaving the app records the time and opens the HUD's pause; coming back
    /// records the time, and the timer takes the time away off once.
    void OnApplicationPause(bool paused) override;

private:
    struct LoadState;

    static engine::Routine LoadGameplay(engine::Ref<GameplayManager> self);
    static engine::Routine LoadGameplayPlayer(engine::Ref<GameplayManager> self, std::shared_ptr<LoadState> load);
    static engine::Routine LoadGameplayEnemy(engine::Ref<GameplayManager> self, std::shared_ptr<LoadState> load);
    static engine::Routine LoadGameplaySetUI(engine::Ref<GameplayManager> self, std::shared_ptr<LoadState> load);
    static engine::Routine LoadGameplaySetVfx(engine::Ref<GameplayManager> self, std::shared_ptr<LoadState> load);
    static engine::Routine LoadGameplayTrail(engine::Ref<GameplayManager> self);
    static engine::Routine LoadGameplayTorqaTarget(engine::Ref<GameplayManager> self);
    static engine::Routine LoadGameplayGameLoaded(engine::Ref<GameplayManager> self);
    static engine::Routine LoadGameplaySetBattleType(engine::Ref<GameplayManager> self);
    static engine::Routine LoadGameplayFacedTorqa(engine::Ref<GameplayManager> self);
    static engine::Routine LoadGameplayStartLabel(engine::Ref<GameplayManager> self);
    static engine::Routine AugmentedUsed(engine::Ref<GameplayManager> self);
    static engine::Routine InstantiateTorqa(engine::Ref<GameplayManager> self, std::string torqaId,
                                            engine::Ref<Torqa> existing, TorqaType type, glm::vec3 start,
                                            engine::Action<engine::Ref<Torqa>> callback);
    static engine::Routine DestroyFx(engine::Ref<GameplayManager> self, bool win, bool useFx);
    static engine::Routine ClashEffect(engine::Ref<Torqa> at, bool checkGhost);
    static engine::Routine DoWaveBeginHealPlayer(engine::Ref<GameplayManager> self);
    static engine::Routine DoWaveBeginCheckIsGauntler(engine::Ref<GameplayManager> self);
    static engine::Routine DoWaveBeginSetTorqaPlayer(engine::Ref<GameplayManager> self);
    static engine::Routine DoWaveTorqaBeginEnemy(engine::Ref<GameplayManager> self);
    static engine::Routine DoWaveBeginSetTorqaFaced(engine::Ref<GameplayManager> self);
    static engine::Routine DoWaveBeginSetUI(engine::Ref<GameplayManager> self);
    static engine::Routine DoWaveBeginSetSkill(engine::Ref<GameplayManager> self);

    void PutPlayerInSlot(engine::Ref<Torqa> top) { torqas[0] = top; }
    void PutEnemyInSlot(engine::Ref<Torqa> top) { torqas[1] = top; }
    /// Starts the end sequence unless this battle already has one.
    void EndBattle(bool win, bool useFx);
    /// Back to the home view with the loading screen hidden: the load cannot go on.
    void GoHome();
    void EnableVovozuvOnGameplay();
    /// The frame's part of the camera: looking at the highlighted top while out of play.
    void FollowHighlight();
    void DriveSkillJoysticks(Torqa& player);
    static bool InTutorial();

    engine::RoutineHandle timerHandle;
    /// The end sequence of this battle has started (reset by `EnterStage`).
    bool endSequenceStarted = false;
    /// The tops whose agents the pause switched off.
    std::vector<engine::Ref<Torqa>> pausedAgents;
    /// The new wave's heal number, shown once the wave is in play; empty when none waits.
    std::string pendingWaveHeal;
};
ENGINE_FIELDS(GameplayManager, isGameplay, isPaused, currEnemyIndex, isQuickPlay, playerStartArea, enemyStartArea,
              skillManager, vibrateController, playerFxClashLoop)
