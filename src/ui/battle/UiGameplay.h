#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "ui/framework/ScreenVisibility.h"

namespace engine {
class Animator;
class Button;
class Image;
class Joystick;
class RectTransform;
class Text;
}
struct P_Torqa;
class SkillButton;
class TorqaStatUI;

/// The battle HUD. This part holds its opening and closing, the buffs the screen manager
/// forwards, and what the battle reads and writes: both bars, the timer with its two looks, the
/// start and wave signs, the movement joystick with its arrow, the skill buttons with their drag
/// controls, the low-health effect with the potion-use indicators, and the basic-attack button
/// with its countdown. Names, icons, buff rows, potions and the layout join it with the HUD's own
/// work.
class UiGameplay : public engine::Component {
public:
    /// The latency in ms for the battle's signal icon; kept until the icon comes with the HUD.
    void SetSignal(int latency) { signalLatency = latency; }
    /// The basic-attack button takes taps again.
    void EnableBasicAttack();
    /// One line of the server's battle log; run as the HUD's deferred steps. Kept in
    /// `battleLogs` until the log frame comes with the HUD.
    engine::Routine SetBattleLog(std::string msg);
    /// The codex sign for the top with that battle index; kept in `codexTriggers` until the sign
    /// comes with the HUD.
    void TriggerCodexUI(int index) { codexTriggers.push_back(index); }
    /// The codex icon of the player's side or the enemy's; the HUD's icons join it with the HUD's
    /// own work.
    void SetCodexIcon(bool isPlayer, std::string codexId) { (isPlayer ? playerCodexIcon : enemyCodexIcon) = std::move(codexId); }
    std::string playerCodexIcon;
    std::string enemyCodexIcon;
    std::vector<std::string> battleLogs;
    std::vector<int> codexTriggers;
    int signalLatency = -1;
    /// One timed buff icon on a bar: its sprite, its time, the battle index it was shown for, its
    /// row and when it runs out (seconds of game time).
    struct Buff {
        std::string sprite;
        float duration = 0;
        int target = 0;
        bool playerRow = false;
        double until = 0.0;
    };
    static constexpr const char* TIME_OUT_STATE = "TimeOutCountdown";
    static constexpr const char* SIGN_BATTLE_START = "SignBattleStart";

    /// The player's and the enemy's bar.
    engine::OptRef<TorqaStatUI> playerStat;
    engine::OptRef<TorqaStatUI> enemyStat;
    engine::OptRef<engine::Text> lblPlayerName;
    engine::OptRef<engine::Text> lblEnemyName;
    /// Whole seconds left; "0" on a loss, empty in the tutorial.
    engine::OptRef<engine::Text> lblTimerGameplay;
    /// The normal and the time-out look of the timer, and the animator of the time-out look.
    engine::OptRef<engine::GameObject> normalTimerUI;
    engine::OptRef<engine::GameObject> timoutUI;
    engine::OptRef<engine::Animator> anim;
    /// The battle-start sign and the wave signs (waves 1 to 3, then the final-wave warning).
    engine::OptRef<engine::Animator> signBattleMode;
    engine::OptRef<engine::Animator> signGauntletModePhase1;
    engine::OptRef<engine::Animator> signGauntletModePhase2;
    engine::OptRef<engine::Animator> signGauntletModePhase3;
    engine::OptRef<engine::Animator> signGauntletModePhaseWarning;
    engine::OptRef<engine::GameObject> battleLogFrame;
    /// The movement joystick and the arrow beside it that turns towards the stick's direction.
    engine::OptRef<engine::Joystick> joystick;
    engine::OptRef<engine::RectTransform> arrowJoystick;
    /// Four slots: the top's three skills, then the companion robot's.
    std::vector<engine::Ref<SkillButton>> skillButtons;
    /// The drag controls of the four slots, same order; a pressed one casts its skill.
    std::vector<engine::Ref<engine::Joystick>> skillJoystick;
    /// The low-health effect, shown with the potion-use indicators.
    engine::OptRef<engine::GameObject> dyngFx;
    std::vector<engine::Ref<engine::GameObject>> potionIndicators;
    engine::OptRef<engine::Button> basicAttackButton;
    engine::OptRef<engine::Image> basicAttackIcon;
    /// The button's front image, which turns after a basic attack.
    engine::OptRef<engine::RectTransform> frontBasicAttack;
    /// Where the basic attack's countdown shows.
    engine::OptRef<engine::Text> basicAttackCooldownText;
    /// True while the HUD is enabled and active; the battle timer reads it.
    bool isActive = false;
    /// The marks over the skill buttons that show them muted.
    std::vector<engine::Ref<engine::GameObject>> muteSkill;
    /// The buff icons shown, oldest first; the rows that draw them come with the HUD's own work.
    std::vector<Buff> buffs;
    bool isSkillMuted = false;

    void OnEnable() override { isActive = true; }
    void OnDisable() override { isActive = false; }

    /// Bars full, basic attack on, cool-downs reset, and the player's skill ids on the first
    /// three slots; nothing when either record is missing.
    void SetData(std::shared_ptr<const P_Torqa> player, std::shared_ptr<const P_Torqa> enemy);
    /// The enemy's name for a new gauntlet wave.
    void SetEnemyData(std::shared_ptr<const P_Torqa> enemy);
    void Show() { SetScreenShown(*this, true); }
    void Hide() { SetScreenShown(*this, false); }
    bool IsShown() const { return IsScreenShown(*this); }
    /// Only in play and outside the tutorial: opens the pause popup and pauses the battle.
    void Pause();
    /// Whether the drag control of slot `slot` is held (enabled and pressed).
    bool IsSkillJoystickActive(std::size_t slot) const;
    /// Whether the movement joystick is being dragged.
    bool IsJoystickDragging() const;
    /// Both bars full, the charge reading 100 %.
    void RefreshSpinValue();
    /// The charge bar of the player's side when `index` is the player's top's battle index, else
    /// the enemy's; -1 is ignored, and nothing happens while the player's top is missing.
    void UpdateChargeUI(int index, float charge);
    void UpdateHealthUI(float playerRatio, float enemyRatio);
    void ForceUpdateHealthUI(float playerRatio, float enemyRatio);
    /// Writes `currentHp` as the HP number of the player's bar when `index` is the player's top's
    /// battle index, else of the enemy's; nothing while the player's top is missing.
    void UpdateHealthText(int index, int currentHp);
    engine::Ref<TorqaStatUI> GetStatsUI(bool isPlayer) const { return isPlayer ? playerStat : enemyStat; }
    /// The first slot showing that skill; null when none does.
    engine::Ref<SkillButton> GetSkillButtonById(const std::string& skillId) const;
    const std::vector<engine::Ref<SkillButton>>& GetSkillButtons() const { return skillButtons; }
    /// true: the time-out look plays "TimeOutCountdown"; false: the normal look only.
    void SetTimerDisplay(bool timeOut);
    void ShowSignBatlleStart();
    /// Waves 1 to 3 play their own sign, 4 shows the final-wave warning; other values nothing.
    void ShowSignGauntlet(int wave);
    /// Switches the movement joystick on (after one physics step with it off) or off, and
    /// centres it one physics step later; runs on the screen manager's object.
    void SetEnableJoystick(bool on);
    /// Adds a buff icon (`DataViewManager::GetBuffIcon`) for `duration` seconds to the player's row
    /// when `target` is the player's top's battle index, else to the enemy's, unless that row
    /// shows that sprite already; nothing while the player's top is missing or without a sprite.
    void SetBuff(int value, std::string buffIconName, float duration, int target);
    /// The sprites shown now in the player's or the enemy's row (run-out icons are dropped).
    std::vector<std::string> ShownBuffs(bool playerRow);
    /// Shows or hides the skill-muted marks.
    void SetMuteSkill(bool shown);
    /// Shows or hides the low-health effect together with the potion-use indicators.
    void SetDyngFx(bool show);
    /// The basic attack's countdown of `cooldown` seconds, one physics step at a time, shown as
    /// "0.0"; at 0 the label clears, the icon turns white and the button works again. Run it on
    /// the screen manager's object; it ends early when the HUD is gone.
    static engine::Routine CollDownBasicAttack(engine::Ref<UiGameplay> hud, int cooldown);

private:
    static engine::Routine EnableJoystickSteps(engine::Ref<UiGameplay> hud, bool on);
};
ENGINE_FIELDS(UiGameplay, playerStat, enemyStat, lblPlayerName, lblEnemyName, lblTimerGameplay, normalTimerUI,
              timoutUI, anim, signBattleMode, signGauntletModePhase1, signGauntletModePhase2, signGauntletModePhase3,
              signGauntletModePhaseWarning, battleLogFrame, joystick, arrowJoystick, skillButtons, skillJoystick,
              dyngFx, potionIndicators, basicAttackButton, basicAttackIcon, frontBasicAttack,
              basicAttackCooldownText, muteSkill)
ENGINE_METHODS(UiGameplay, Show, Hide)
