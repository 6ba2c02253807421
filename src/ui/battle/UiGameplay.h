#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/AssetName.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "foundation/DevBuild.h"
#include "ui/framework/ScreenVisibility.h"

namespace engine {
class Animator;
class Button;
class Image;
class Joystick;
class ParticleSystem;
class RectTransform;
class Text;
}
struct N_Item;
struct P_Torqa;
class BuffList;
class SkillButton;
class TorqaStatUI;

/// The battle HUD laid over the arena in every battle of the main game: both tops' names, icons,
/// bars and buffs, the time, the connection and the battery, and the player's controls (movement
/// joystick, three skill slots and the companion's, basic attack, two potions, pause, camera). The
/// battle fills and reads it; the one request it sends itself is the health query after a potion.
class UiGameplay : public engine::Component {
public:
    enum class ControllerType : int { HaveVovozuv = 0, DontHaveVovozuv = 1 };

    static constexpr const char* TIME_OUT_STATE = "TimeOutCountdown";
    static constexpr const char* SIGN_BATTLE_START = "SignBattleStart";
    static constexpr const char* SIGN_GAUNTLET_FINAL = "SignGauntletPhaseFinal";
    static constexpr const char* CODEX_TRIGGER_STATE = "codexTriggerGameplayUI";
    static constexpr const char* BASIC_ATTACK_ID = "SH043";
    /// Seconds a used potion slot cools down.
    static constexpr int POTION_COOLDOWN = 30;
    /// Potion uses a stage battle allows.
    static constexpr int STAGE_POTION_LIMIT = 3;
    /// The latency whose signal colour stands for no connection.
    static constexpr int NO_SIGNAL_LATENCY = 500;

    // Layout: the control rectangles placed by `controllerType` when the screen first starts.
    ControllerType controllerType = ControllerType::HaveVovozuv;
    engine::OptRef<engine::RectTransform> buttonFirstSkill;
    engine::OptRef<engine::RectTransform> buttonSecondSkill;
    engine::OptRef<engine::RectTransform> buttonThirdSkill;
    engine::OptRef<engine::RectTransform> buttonVovozuvSkil;
    engine::OptRef<engine::RectTransform> buttonBasicAttack;

    // Groups shown and hidden as one; the pause popup lifts `headerUI` above its dimmer.
    engine::OptRef<engine::GameObject> headerUI;
    engine::OptRef<engine::GameObject> basicAttackUI;
    engine::OptRef<engine::GameObject> skillUI;
    engine::OptRef<engine::GameObject> ItemUI;
    engine::OptRef<engine::GameObject> frontMenu;
    engine::OptRef<engine::GameObject> popUpLabel;

    engine::OptRef<engine::Text> lblPlayerName;
    engine::OptRef<engine::Text> lblEnemyName;
    engine::OptRef<engine::Image> playerIcon;
    engine::OptRef<engine::Image> enemyIcon;

    /// The movement joystick, the object that carries it, and the arrow the battle turns towards
    /// the stick's direction.
    engine::OptRef<engine::Joystick> joystick;
    engine::OptRef<engine::GameObject> leftJoystick;
    engine::OptRef<engine::RectTransform> arrowJoystick;

    /// Four slots: the top's three skills, then the companion robot's.
    std::vector<engine::Ref<SkillButton>> skillButtons;
    /// The drag controls of the four slots, same order; an active one casts its skill.
    std::vector<engine::Ref<engine::Joystick>> skillJoystick;
    /// The marks shown while the player's skills are disabled.
    std::vector<engine::Ref<engine::GameObject>> muteSkill;

    engine::OptRef<engine::Button> basicAttackButton;
    engine::OptRef<engine::Image> basicAttackIcon;
    engine::OptRef<engine::Text> basicAttackCollDownLabel;
    /// The ring that turns once a basic attack.
    engine::OptRef<engine::RectTransform> frontBasicAttack;

    // Two potion slots, index 0 and 1.
    std::vector<engine::Ref<engine::Button>> potionButton;
    std::vector<engine::Ref<engine::Image>> equippedPotionIcon;
    std::vector<engine::Ref<engine::Text>> potionCooldwn;
    std::vector<engine::Ref<engine::Text>> labelpotionValue;
    std::vector<engine::Ref<engine::GameObject>> usePotionIndicator;
    /// Names the potion last used.
    engine::OptRef<engine::Text> potionName;
    /// The label that tells that an item was used.
    engine::OptRef<engine::GameObject> ItemUsedAnimation;
    /// The equipped potion slots of this battle (null entries for empty slots), the owned count
    /// and readiness per slot, and the potion uses so far.
    std::vector<std::shared_ptr<N_Item>> potionEquipped;
    std::vector<int> potionValue;
    std::vector<bool> isPotionReady;
    int potionUsed = 0;

    engine::OptRef<TorqaStatUI> playerStat;
    engine::OptRef<TorqaStatUI> enemyStat;

    /// The buff rows, the template of one icon, and the icons shown now in each row.
    engine::OptRef<engine::RectTransform> playerBuffContainer;
    engine::OptRef<engine::RectTransform> enemyBuffContainer;
    engine::TemplateName buffListTemplate;
    std::vector<engine::Ref<BuffList>> buffListPlayer;
    std::vector<engine::Ref<BuffList>> buffListEnemy;

    /// The battle-start sign and the wave signs (waves 1 to 3, then the final-wave warning).
    engine::OptRef<engine::Animator> signBattleMode;
    engine::OptRef<engine::Animator> signGauntletModePhase1;
    engine::OptRef<engine::Animator> signGauntletModePhase2;
    engine::OptRef<engine::Animator> signGauntletModePhase3;
    engine::OptRef<engine::Animator> signGauntletModePhaseWarning;
    /// Whole seconds left, written by the battle.
    engine::OptRef<engine::Text> lblTimerGameplay;
    /// The normal and the time-out look of the timer, and the animator of the time-out look.
    engine::OptRef<engine::GameObject> normalTimerUI;
    engine::OptRef<engine::GameObject> timoutUI;
    engine::OptRef<engine::Animator> anim;

    engine::OptRef<engine::Image> signal;
    engine::OptRef<engine::GameObject> noSignal;
    engine::OptRef<engine::Text> lblLatency;
    engine::OptRef<engine::ParticleSystem> signalFx;
    engine::OptRef<engine::Image> batteryFill;

    engine::OptRef<engine::Animator> codexAnimatorPlayer;
    engine::OptRef<engine::Animator> codexAnimatorEnemy;
    engine::OptRef<engine::Image> codexIconPlayer;
    engine::OptRef<engine::Image> codexIconEnemy;

    engine::OptRef<engine::GameObject> battleLogFrame;
    engine::OptRef<engine::Text> battleLog;
    /// The battle log so far; it grows for the whole battle.
    std::string log;

    /// The low-health effect, shown with the potion-use hints.
    engine::OptRef<engine::GameObject> DyngFx;
    engine::OptRef<engine::Button> pauseButton;
    /// True exactly while the HUD is enabled; the battle timer reads it.
    bool isActive = false;
    bool isSkillMuted = false;

    void Start() override;
    void OnEnable() override { isActive = true; }
    void OnDisable() override { isActive = false; }

    /// Shows the control groups, reads the battery and makes device back pause the battle.
    void Show();
    void Hide() { SetScreenShown(*this, false); }
    bool IsShown() const { return IsScreenShown(*this); }

    /// Prepares the HUD for a battle: names, icons, bars, buffs, skill slots by the top's rank,
    /// the companion's slot, potions and the log; nothing when either record is missing.
    void SetData(std::shared_ptr<const P_Torqa> player, std::shared_ptr<const P_Torqa> enemy);
    /// The enemy's name and icon for a new gauntlet wave.
    void SetEnemyData(std::shared_ptr<const P_Torqa> enemy);
    /// The player's or the enemy's codex image becomes the sprite named by `codexId`.
    void SetCodexIcon(bool isPlayer, std::string codexId);
    /// Plays the codex animation on the side of top `index`; game control hides it 1.5 s later.
    void TriggerCodexUI(int index);
    /// The connection indicator for a latency in ms; 0 means no signal.
    void SetSignal(int latency);

    /// Adds a buff icon for `duration` seconds to the row of top `target`, unless that row shows
    /// the same sprite already; nothing while the battle has no player's top.
    void SetBuff(int value, std::string buffIconName, float duration, int target);
    /// Takes `buff` out of the row of top `target` (the icon destroys its own object).
    void DestroyBuff(engine::Ref<BuffList> buff, int target);
    /// The sprites of the icons in the player's or the enemy's row, oldest first.
    std::vector<std::string> ShownBuffs(bool playerRow) const;
    /// Empties both rows, destroying their icons.
    void ClearBuffs();

    void UpdateHealthUI(float playerRatio, float enemyRatio);
    void ForceUpdateHealthUI(float playerRatio, float enemyRatio);
    /// The HP number on the bar of top `index`; nothing while the battle has no player's top.
    void UpdateHealthText(int index, int currentHp);
    /// The bar of top `index` shows a lost top.
    void SetHpBarLose(int index);
    /// The charge bar of top `index` (a fraction of the full bar); -1 is ignored.
    void UpdateChargeUI(int index, float charge);
    /// Both bars full, the charge reading "100%".
    void RefreshSpinValue();
    engine::Ref<TorqaStatUI> GetStatsUI(bool isPlayer) const { return isPlayer ? playerStat : enemyStat; }
    /// The first slot showing that skill; null when none does.
    engine::Ref<SkillButton> GetSkillButtonById(const std::string& skillId) const;
    const std::vector<engine::Ref<SkillButton>>& GetSkillButtons() const { return skillButtons; }
    void SetMuteSkill(bool shown);
    /// Shows or hides the low-health effect together with the potion-use hints.
    void SetDyngFx(bool show);
    void ShowSignBatlleStart();
    /// Waves 1 to 3 play their own sign, 4 shows the final-wave warning for 1.2 s; others nothing.
    void ShowSignGauntlet(int wave);
    /// true: the time-out look plays "TimeOutCountdown"; false: the normal look only.
    void SetTimerDisplay(bool timeOut);
    /// Switches the movement joystick on (after one physics step off) or off, and centres it one
    /// physics step later; runs on the screen manager's object.
    void SetEnableJoystick(bool on);
    /// Appends a line to the log at once and writes the whole log 0.1 s later.
    engine::Routine SetBattleLog(std::string msg);
    /// The basic-attack button takes taps again.
    void EnableBasicAttack();
    /// The basic attack's countdown of `cooldown` seconds, one physics step at a time ("0.0"); at 0
    /// the icon turns white and the button works again. It stops without touching the button when
    /// its text was emptied (the next battle's set-up). Run it on the screen manager's object.
    static engine::Routine CollDownBasicAttack(engine::Ref<UiGameplay> hud, int cooldown);
    /// Hides both potion buttons and both cool-down texts.
    void SetToTutorial();
    /// The drag controls of the aimed skills (action 1 or 2) among the top's first rank-many, and
    /// the companion's, get a movement range of 1.
    void SetAimButton(std::shared_ptr<const P_Torqa> player);

    // Player controls bound by the template.
    void UseBasicAttack();
    /// Drinks the potion of `slot` when it is ready, then asks the server for the player's health.
    void UsePotion(int slot);
    /// Only in play and outside the tutorial: opens the pause popup and pauses the battle.
    void Pause();
    void ChangeCamera();
#if VEXMAR_DEV_TOOLS
    void DebugWin();
    void DebugLose();
#endif

    engine::Ref<engine::GameObject> GetHeaderUI() const { return headerUI; }
    engine::Ref<engine::GameObject> GetBasicAttack() const { return basicAttackUI; }
    engine::Ref<engine::GameObject> GetSkillUI() const { return skillUI; }
    engine::Ref<engine::GameObject> GetItemUI() const { return ItemUI; }
    engine::Ref<engine::GameObject> GetPopUpLabel() const { return popUpLabel; }
    engine::Ref<engine::GameObject> GetFrontmenu() const { return frontMenu; }
    engine::Ref<engine::Button> GetPauseButton() const { return pauseButton; }

    /// Whether the drag control of slot `slot` is active (enabled and pressed past its dead zone).
    bool IsSkillJoystickActive(std::size_t slot) const;
    /// Whether the movement joystick is being dragged.
    bool IsJoystickDragging() const;

private:
    void SetPotionButtonsShown(bool shown);
    void StartOnHud(engine::Routine routine);
    void PlaceControls();
    static engine::Routine EnableJoystickSteps(engine::Ref<UiGameplay> hud, bool on);
    static engine::Routine CoolDownPotion(engine::Ref<UiGameplay> hud, int slot, int seconds);
    static engine::Routine SetLabelValue(engine::Ref<UiGameplay> hud, int slot, int value);
    static engine::Routine ShowItemUsed(engine::Ref<UiGameplay> hud);
    static engine::Routine SetLatency(engine::Ref<UiGameplay> hud, int latency);
};
ENGINE_FIELDS(UiGameplay, controllerType, buttonFirstSkill, buttonSecondSkill, buttonThirdSkill, buttonVovozuvSkil,
              buttonBasicAttack, headerUI, basicAttackUI, skillUI, ItemUI, frontMenu, popUpLabel, lblPlayerName,
              lblEnemyName, playerIcon, enemyIcon, joystick, leftJoystick, arrowJoystick, skillButtons, skillJoystick,
              muteSkill, basicAttackButton, basicAttackIcon, basicAttackCollDownLabel, frontBasicAttack, potionButton,
              equippedPotionIcon, potionCooldwn, labelpotionValue, usePotionIndicator, potionName, ItemUsedAnimation,
              playerStat, enemyStat, playerBuffContainer, enemyBuffContainer, buffListTemplate, signBattleMode,
              signGauntletModePhase1, signGauntletModePhase2, signGauntletModePhase3, signGauntletModePhaseWarning,
              lblTimerGameplay, normalTimerUI, timoutUI, anim, signal, noSignal, lblLatency, signalFx, batteryFill,
              codexAnimatorPlayer, codexAnimatorEnemy, codexIconPlayer, codexIconEnemy, battleLogFrame, battleLog,
              DyngFx, pauseButton)
#if VEXMAR_DEV_TOOLS
ENGINE_METHODS(UiGameplay, Show, Hide, UseBasicAttack, UsePotion, Pause, ChangeCamera, DebugWin, DebugLose)
#else
ENGINE_METHODS(UiGameplay, Show, Hide, UseBasicAttack, UsePotion, Pause, ChangeCamera)
#endif
