/*
 * Drives the in-battle HUD: names, icons, health and charge bars, buffs, skill slots, potions,
 * signs, sticks and the log. A battle is set up by SetData, which resets what the last one left
 * behind; later calls update single parts, choosing the side by comparing a server index with that
 * of the player's top. Button handlers check that play is running before they pass an action to
 * the gameplay manager, game control or the server. Delayed texts and cooldowns are routines that
 * hold a reference to the HUD or label and test it again after waiting. The potion vectors run in
 * parallel, one entry per equipped slot, and must keep the same size.
 */
#include "ui/battle/UiGameplay.h"

#include <cstdio>

#include <glm/gtc/quaternion.hpp>

#include "battle/GameplayManager.h"
#include "battle/MainCamera.h"
#include "battle/Torqa.h"
#include "control/GameManager.h"
#include "data/DataViewManager.h"
#include "data/N_Item.h"
#include "data/P_Item.h"
#include "data/P_Skill.h"
#include "data/P_Torqa.h"
#include "data/UserDataManager.h"
#include "engine/core/Engine.h"
#include "engine/core/TextHelper.h"
#include "engine/core/Time.h"
#include "engine/device/DeviceInfo.h"
#include "engine/io/Resources.h"
#include "engine/template/Template.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "net/X_Client.h"
#include "net/X_CommandManager.h"
#include "ui/battle/BattleScreenHelpers.h"
#include "ui/battle/BuffList.h"
#include "ui/battle/SkillButton.h"
#include "ui/battle/TorqaStatUI.h"
#include "ui/battle/UiWinLosePopUp.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UiHeader.h"
#include "ui/torqa/UISelectVovozuv.h"

namespace {

/// Texts the HUD writes a tenth of a second after it was asked to (names, counts, the log).
constexpr float TEXT_DELAY = 0.1f;
// Display times before the item notice, a codex effect and the last gauntlet sign are hidden
// again.
constexpr float ITEM_USED_SECONDS = 3.0f;
constexpr float CODEX_SECONDS = 1.5f;
constexpr float FINAL_WAVE_SECONDS = 1.2f;

/// The player's top of the running battle; null when there is none.
engine::Ref<Torqa> PlayerTop() {
    const engine::Ref<GameplayManager> gameplay = GameplayManager::Instance();
    return gameplay ? gameplay->GetTorqaByType(TorqaType::Player) : engine::Ref<Torqa>();
}

// True implies that a gameplay manager exists. UseBasicAttack and UsePotion depend on this when
// they use the instance without a null test of their own.
bool InPlay() {
    const engine::Ref<GameplayManager> gameplay = GameplayManager::Instance();
    return gameplay && gameplay->IsGameplay();
}

// Without game control the answer is false, so the HUD then behaves as in an ordinary battle.
bool InTutorial() {
    const engine::Ref<GameManager> game = GameManager::Instance();
    return game && game->isTutorial;
}

// Activates the sign's object before playing the state, so the animator is asked to play while its
// object is switched on. A hidden sign gets no state, even when one is passed.
void ShowSign(const engine::OptRef<engine::Animator>& sign, bool show, const char* state = nullptr) {
    if (!sign) return;
    sign->GetGameObject().SetActive(show);
    if (show && state) sign->Play(state);
}

template <typename T>
void SetObjectShown(const engine::Ref<T>& part, bool shown) {
    if (part) part->GetGameObject().SetActive(shown);
}

void SetAnchored(const engine::OptRef<engine::RectTransform>& rect, glm::vec2 position) {
    if (rect) rect->anchoredPosition = position;
}

// Label and text are taken by value because the caller's variables may be gone when the wait ends.
// The label is tested after the wait, as it can disappear in the meantime.
engine::Routine SetTextLater(engine::Ref<engine::Text> label, std::string text) {
    co_await engine::WaitForSeconds(TEXT_DELAY);
    if (label) label->SetText(std::move(text));
}

/// Deferred steps that belong to game control (they outlive the HUD); the screen manager runs
/// them when there is no game control.
void StartOnGameControl(engine::Routine routine) {
    if (const engine::Ref<GameManager> game = GameManager::Instance()) game->StartRoutine(std::move(routine));
    else if (const engine::Ref<UIManager> screens = UIManager::Instance()) screens->StartRoutine(std::move(routine));
}

// Bounds-checked access to a template list. A negative slot, one past the end and an empty
// reference all give null, so a template with fewer slots than the code addresses is simply served
// in part. The pointer is for immediate use and should not be kept across a wait.
template <typename T>
T* At(std::vector<engine::Ref<T>>& list, int slot) {
    if (slot < 0 || static_cast<std::size_t>(slot) >= list.size() || !list[static_cast<std::size_t>(slot)]) return nullptr;
    return list[static_cast<std::size_t>(slot)].Get();
}

} // namespace

void UiGameplay::Start() { PlaceControls(); }

void UiGameplay::StartOnHud(engine::Routine routine) {
    // The battle fills the HUD while its view is still being switched to: until the HUD shows,
    // its steps run on the screen manager.
    if (GetGameObject().ActiveInHierarchy()) StartRoutine(std::move(routine));
    else if (const engine::Ref<UIManager> screens = UIManager::Instance()) screens->StartRoutine(std::move(routine));
}

// Positions the action buttons for one of two layouts. Without a companion the three skill buttons
// spread over the space its button would take; the companion and basic attack buttons have one
// position for both layouts, and the former is then shown or hidden.
void UiGameplay::PlaceControls() {
    const bool noCompanion = controllerType == ControllerType::DontHaveVovozuv;
    SetAnchored(buttonFirstSkill, noCompanion ? glm::vec2(-283.0f, 18.0f) : glm::vec2(-279.7f, 5.0f));
    SetAnchored(buttonSecondSkill, noCompanion ? glm::vec2(-257.0f, 120.0f) : glm::vec2(-264.9f, 93.8f));
    SetAnchored(buttonThirdSkill, noCompanion ? glm::vec2(-171.2f, 179.0f) : glm::vec2(-203.5f, 160.2f));
    SetAnchored(buttonVovozuvSkil, {-115.0f, 186.0f});
    SetAnchored(buttonBasicAttack, {-263.98f, 0.0f});
    SetObjectShown(engine::Ref<engine::RectTransform>(buttonVovozuvSkil), !noCompanion);
}

void UiGameplay::Show() {
    SetScreenShown(*this, true);
    if (ItemUsedAnimation) ItemUsedAnimation->SetActive(false);
    for (const engine::OptRef<engine::GameObject>& group : {headerUI, basicAttackUI, ItemUI, skillUI, frontMenu})
        if (group) group->SetActive(true);
    if (engine::Engine* engine = engine::Engine::Current(); engine && batteryFill) {
        const float level = engine->GetDeviceInfo().BatteryLevel();
        // An unknown level is a marker and not a charge, so the fill and colour stay as they were
        // instead of showing a false reading.
        if (level != engine::DeviceInfo::BATTERY_UNKNOWN) {
            batteryFill->fillAmount = level;
            batteryFill->color = UiHeader::GetBatteryColor(level);
        }
    }
    // While the HUD is shown the device's back button acts as the pause button, and so follows the
    // same conditions as Pause.
    if (const engine::Ref<UIManager> screens = UIManager::Instance())
        screens->SetBackButtonDevice(engine::Action<>(*this, &UiGameplay::Pause));
}

// Prepares the HUD for a new battle. Without both tops nothing is touched. The order matters in
// several places: parts are first hidden, locked or cleared, and then the ones this battle uses
// are opened again.
void UiGameplay::SetData(std::shared_ptr<const P_Torqa> player, std::shared_ptr<const P_Torqa> enemy) {
    if (!player || !enemy) return;
    const engine::Ref<UIManager> screens = UIManager::Instance();
    const engine::Ref<UserDataManager> user = UserDataManager::Instance();
    // With no screen manager or header the latency passed is 0, which SetSignal treats as no
    // connection.
    SetSignal(screens && screens->header ? screens->header->latencyPing : 0);
    SetDyngFx(false);

    const std::shared_ptr<P_Torqa> equipped = user ? user->TorqaEquipped() : nullptr;
    // The player's name comes from the top equipped in the user data, while the icon below comes
    // from the argument. Without an equipped top the label keeps its text.
    if (lblPlayerName && equipped) StartOnGameControl(SetTextLater(lblPlayerName, engine::text::ToUpper(equipped->Name())));
    if (lblEnemyName) StartOnGameControl(SetTextLater(lblEnemyName, engine::text::ToUpper(enemy->Name())));
    battlescreens::SetSprite(playerIcon, player->id);
    battlescreens::SetSprite(enemyIcon, enemy->id);

    // Hides the whole potion row first; the loop further down shows again just the slots that hold
    // a usable potion.
    SetPotionButtonsShown(false);
    if (basicAttackIcon) basicAttackIcon->color = engine::Color::White();
    if (basicAttackButton) basicAttackButton->interactable = true;
    // Emptying this label also ends a basic attack cooldown still running from the previous
    // battle, since CollDownBasicAttack takes an empty text as its signal to stop.
    if (basicAttackCollDownLabel) basicAttackCollDownLabel->SetText("");
    potionUsed = 0;
    if (pauseButton) {
        pauseButton->interactable = true;
        pauseButton->GetGameObject().SetActive(true);
    }

    for (const engine::OptRef<TorqaStatUI>& stat : {playerStat, enemyStat})
        if (stat) stat->RefreshFillAmount();
    // Icons of the previous battle must go before new ones arrive, because SetBuff ignores a buff
    // whose sprite is already listed in the row.
    ClearBuffs();
    for (const engine::Ref<SkillButton>& button : skillButtons)
        if (button) button->ResetCooldown();

    // The top's rank opens one, two or three skill slots; other rank ids leave the slots alone.
    const int rank = player->rank ? player->rank->id : 0;
    // Rank 2, for example, unlocks slots 0 and 1 and locks slot 2.
    if (rank >= 1 && rank <= 3)
        for (int i = 0; i < 3; ++i)
            if (SkillButton* button = At(skillButtons, i)) button->SetUnlock(i < rank);
    if (SkillButton* companion = At(skillButtons, 3)) {
        // The companion slot, index 3, starts locked and opens again only when a companion is
        // equipped and its skill has an id. A skill that is merely present still fills the locked
        // button with its data.
        companion->SetUnlock(false);
        const engine::Ref<UISelectVovozuv> vovozuv = screens ? screens->selectVovozuv : engine::Ref<UISelectVovozuv>();
        const std::shared_ptr<P_Skill> skill = vovozuv ? vovozuv->GetPSkill() : nullptr;
        if (skill) companion->SetData(skill->id);
        if (vovozuv && !vovozuv->equippedVovozuvId.empty() && skill && !skill->id.empty()) {
            companion->SetUnlock(true);
            companion->SetData(skill->id);
        }
    }
    if (rank >= 1 && rank <= 3) {
        const std::vector<std::shared_ptr<P_Skill>>& skills = player->GetPSkills();
        // Fills the slots opened above. A top with fewer skills than its rank allows leaves the
        // remaining buttons without new data.
        for (int i = 0; i < rank; ++i) {
            const std::size_t slot = static_cast<std::size_t>(i);
            if (SkillButton* button = At(skillButtons, i); button && slot < skills.size() && skills[slot])
                button->SetData(skills[slot]->id);
        }
    }
    SetMuteSkill(false);

    if (!InTutorial() && user && !user->PotionEquipped().empty()) {
        potionEquipped = user->PotionEquipped();
        // Both vectors are rebuilt at the size of the equipped list, so one slot index is valid in
        // all three. Slots skipped below stay not ready with a count of 0, which makes UsePotion
        // refuse them.
        isPotionReady.assign(potionEquipped.size(), false);
        potionValue.assign(potionEquipped.size(), 0);
        for (std::size_t i = 0; i < potionEquipped.size(); ++i) {
            const std::shared_ptr<N_Item>& item = potionEquipped[i];
            // A slot needs a positive quantity in the equipped entry and also in the owned stock.
            // The number shown and counted down is the owned one: with 3 equipped and 12 owned,
            // the label reads 12.
            if (!item || item->id.empty() || item->q <= 0) continue;
            const std::shared_ptr<P_Item> owned = user->GetPotionById(item->id);
            if (!owned || owned->quantity <= 0) continue;
            const int slot = static_cast<int>(i);
            if (engine::Image* icon = At(equippedPotionIcon, slot)) {
                battlescreens::SetSprite(engine::Ref<engine::Image>(icon), item->id);
                icon->color = engine::Color::White();
            }
            if (engine::Button* button = At(potionButton, slot)) {
                button->GetGameObject().SetActive(true);
                button->interactable = true;
            }
            isPotionReady[i] = true;
            potionValue[i] = owned->quantity;
            StartOnHud(SetLabelValue(engine::Ref<UiGameplay>(this), slot, owned->quantity));
        }
    }

    // Codex effects stay hidden until TriggerCodexUI shows one.
    SetObjectShown(engine::Ref<engine::Animator>(codexAnimatorPlayer), false);
    SetObjectShown(engine::Ref<engine::Animator>(codexAnimatorEnemy), false);
    // The log starts with the two line breaks of an empty first line.
    log.clear();
    StartOnGameControl(SetBattleLog(""));
}

// Replaces the opponent's name and icon at once, without the text delay and without resetting
// bars, buffs or cooldowns, so it can be used during a battle.
void UiGameplay::SetEnemyData(std::shared_ptr<const P_Torqa> enemy) {
    if (!enemy) return;
    if (lblEnemyName) lblEnemyName->SetText(engine::text::ToUpper(enemy->Name()));
    battlescreens::SetSprite(enemyIcon, enemy->id);
}

void UiGameplay::SetCodexIcon(bool isPlayer, std::string codexId) {
    battlescreens::SetSprite(isPlayer ? codexIconPlayer : codexIconEnemy, codexId);
}

// Plays the codex effect of the side the server index belongs to; an index other than the player's
// counts as the opponent's. Without a player's top the side cannot be told, and nothing is shown.
void UiGameplay::TriggerCodexUI(int index) {
    const engine::Ref<Torqa> player = PlayerTop();
    if (!player) return;
    const engine::Ref<engine::Animator> codex = index == player->TorqaIndexInServer() ? codexAnimatorPlayer : codexAnimatorEnemy;
    if (!codex) return;
    codex->GetGameObject().SetActive(true);
    codex->Play(CODEX_TRIGGER_STATE);
    // Game control does the hiding after 1.5 seconds, so the effect needs no routine on the HUD.
    if (const engine::Ref<GameManager> game = GameManager::Instance())
        game->DisableObject(engine::Ref<engine::GameObject>(codex->GetGameObject()), CODEX_SECONDS);
}

// A latency of 0 means no signal rather than a perfect connection. It shows the no-signal mark,
// and the signal image takes the colour for NO_SIGNAL_LATENCY instead of the one for 0.
void UiGameplay::SetSignal(int latency) {
    const engine::Ref<UIManager> screens = UIManager::Instance();
    if (noSignal) noSignal->SetActive(latency == 0);
    if (signal && screens) signal->color = screens->GetSignalColor(latency == 0 ? NO_SIGNAL_LATENCY : latency);
    if (!isActive || !screens) return;
    const engine::Color color = screens->GetSignalColor(latency);
    if (lblLatency) {
        StartRoutine(SetLatency(engine::Ref<UiGameplay>(this), latency));
        lblLatency->color = color;
    }
    if (signalFx) signalFx->startColor = color;
}

engine::Routine UiGameplay::SetLatency(engine::Ref<UiGameplay> hud, int latency) {
    co_await engine::WaitForSeconds(TEXT_DELAY);
    if (hud && hud->lblLatency) hud->lblLatency->SetText(std::to_string(latency));
}

// Adds a buff icon to the row of the target's side. Rows hold one icon per sprite name: a second
// buff that resolves to the same sprite returns early, and the icon already there keeps its own
// duration.
void UiGameplay::SetBuff(int value, std::string buffIconName, float duration, int target) {
    const engine::Ref<Torqa> player = PlayerTop();
    if (!player) return;
    const std::string sprite = DataViewManager::GetBuffIcon(value, buffIconName, duration);
    const bool playerRow = target == player->TorqaIndexInServer();
    std::vector<engine::Ref<BuffList>>& row = playerRow ? buffListPlayer : buffListEnemy;
    for (const engine::Ref<BuffList>& shown : row)
        if (shown && shown->GetBuffIconName() == sprite) return;
    const engine::OptRef<engine::RectTransform>& container = playerRow ? playerBuffContainer : enemyBuffContainer;
    if (buffListTemplate.empty() || !container) return;
    const std::shared_ptr<const engine::Template> tpl = engine::Resources::Load(buffListTemplate.Str());
    // The container becomes the parent of the new object, which is what lets ClearBuffs find and
    // destroy it later through the container's children.
    const engine::Ref<engine::GameObject> made =
        tpl ? engine::Instantiate(tpl, engine::Ref<engine::Transform>(container->GetTransform())) : engine::Ref<engine::GameObject>();
    const engine::Ref<BuffList> icon = made ? made->GetComponent<BuffList>() : engine::Ref<BuffList>();
    // An instance without a BuffList component is not listed, so the row holds just icons that can
    // report their name.
    if (!icon) return;
    icon->SetData(sprite, duration, target);
    row.push_back(icon);
}

// Takes the icon off its row's list, after which the same sprite can be added again. The icon's
// object is not destroyed here. The target must be the one the icon was created for, or the wrong
// row is searched.
void UiGameplay::DestroyBuff(engine::Ref<BuffList> buff, int target) {
    const engine::Ref<Torqa> player = PlayerTop();
    if (!player || !buff) return;
    std::vector<engine::Ref<BuffList>>& row = target == player->TorqaIndexInServer() ? buffListPlayer : buffListEnemy;
    std::erase(row, buff);
}

// Leaves out icons whose object is already destroyed but which are still listed, so the result can
// be shorter than the list.
std::vector<std::string> UiGameplay::ShownBuffs(bool playerRow) const {
    std::vector<std::string> out;
    for (const engine::Ref<BuffList>& icon : playerRow ? buffListPlayer : buffListEnemy)
        if (icon && !icon->IsDestroyed()) out.push_back(icon->GetBuffIconName());
    return out;
}

void UiGameplay::ClearBuffs() {
    buffListPlayer.clear();
    buffListEnemy.clear();
    for (const engine::OptRef<engine::RectTransform>& row : {playerBuffContainer, enemyBuffContainer}) {
        if (!row) continue;
        // Counts down so that a child removed during the loop cannot shift the positions of those
        // still to be visited.
        for (int i = row->ChildCount() - 1; i >= 0; --i)
            if (const engine::Ref<engine::Transform> child = row->GetChild(i)) engine::Destroy(child->GetGameObject());
    }
}

void UiGameplay::UpdateHealthUI(float playerRatio, float enemyRatio) {
    if (playerStat) playerStat->UpdateHealth(playerRatio);
    if (enemyStat) enemyStat->UpdateHealth(enemyRatio);
}

void UiGameplay::ForceUpdateHealthUI(float playerRatio, float enemyRatio) {
    if (playerStat) playerStat->ForceUpdateHealth(playerRatio);
    if (enemyStat) enemyStat->ForceUpdateHealth(enemyRatio);
}

// The index is the server's number for a top. It is compared with the player's to choose the bar,
// so it must not be used as a position in a list.
void UiGameplay::UpdateHealthText(int index, int currentHp) {
    const engine::Ref<Torqa> player = PlayerTop();
    if (!player) return;
    if (const engine::Ref<TorqaStatUI> stat = GetStatsUI(index == player->TorqaIndexInServer())) stat->UpdateHealthText(currentHp);
}

void UiGameplay::SetHpBarLose(int index) {
    const engine::Ref<Torqa> player = PlayerTop();
    if (!player) return;
    if (const engine::Ref<TorqaStatUI> stat = GetStatsUI(index == player->TorqaIndexInServer())) stat->SetLose();
}

void UiGameplay::UpdateChargeUI(int index, float charge) {
    // Exactly -1 stands for no charge value, and the bar stays as it is. The value is exactly
    // representable as a float, so the direct comparison is reliable when the caller passes that
    // literal.
    if (charge == -1.0f) return;
    const engine::Ref<Torqa> player = PlayerTop();
    if (!player) return;
    if (const engine::Ref<TorqaStatUI> stat = GetStatsUI(index == player->TorqaIndexInServer())) stat->UpdateCharge(charge);
}

void UiGameplay::RefreshSpinValue() {
    for (const engine::OptRef<TorqaStatUI>& stat : {playerStat, enemyStat})
        if (stat) stat->RefreshFillAmountAndText();
}

// Returns the first match in slot order. A button without data could match an empty id, so callers
// should pass a real one and expect an empty reference when none fits.
engine::Ref<SkillButton> UiGameplay::GetSkillButtonById(const std::string& skillId) const {
    for (const engine::Ref<SkillButton>& button : skillButtons)
        if (button && button->GetSkillId() == skillId) return button;
    return {};
}

// Keeps the flag and the marks in step; change the mute state through this method so that both
// agree.
void UiGameplay::SetMuteSkill(bool shown) {
    isSkillMuted = shown;
    for (const engine::Ref<engine::GameObject>& mark : muteSkill)
        if (mark) mark->SetActive(shown);
}

void UiGameplay::SetDyngFx(bool show) {
    if (DyngFx) DyngFx->SetActive(show);
    for (const engine::Ref<engine::GameObject>& indicator : usePotionIndicator)
        if (indicator) indicator->SetActive(show);
}

void UiGameplay::ShowSignBatlleStart() {
    ShowSign(signBattleMode, true, SIGN_BATTLE_START);
    for (const engine::OptRef<engine::Animator>& sign :
         {signGauntletModePhase1, signGauntletModePhase2, signGauntletModePhase3, signGauntletModePhaseWarning})
        ShowSign(sign, false);
}

// Waves 1 to 3 show their own phase sign and hide the other two: wave 2 shows the second and plays
// "SignGauntletPhase2". Wave 4 shows the warning sign in their place. Other numbers hide the
// battle sign and leave the gauntlet signs unchanged.
void UiGameplay::ShowSignGauntlet(int wave) {
    ShowSign(signBattleMode, false);
    const engine::OptRef<engine::Animator> phases[] = {signGauntletModePhase1, signGauntletModePhase2,
                                                       signGauntletModePhase3};
    if (wave >= 1 && wave <= 3) {
        for (int i = 0; i < 3; ++i) {
            // The name is kept in a local variable because ShowSign receives a plain pointer into
            // it, which must stay valid during the call.
            const std::string state = "SignGauntletPhase" + std::to_string(i + 1);
            ShowSign(phases[i], wave == i + 1, state.c_str());
        }
        ShowSign(signGauntletModePhaseWarning, false);
    } else if (wave == 4) {
        for (const engine::OptRef<engine::Animator>& phase : phases) ShowSign(phase, false);
        ShowSign(signGauntletModePhaseWarning, true, SIGN_GAUNTLET_FINAL);
        // The warning sign is hidden again after 1.2 seconds, whereas a phase sign stays until a
        // later call changes it.
        const engine::Ref<GameManager> game = GameManager::Instance();
        if (game && signGauntletModePhaseWarning)
            game->DisableObject(engine::Ref<engine::GameObject>(signGauntletModePhaseWarning->GetGameObject()),
                                FINAL_WAVE_SECONDS);
    }
}

void UiGameplay::SetTimerDisplay(bool timeOut) {
    // The battle timer calls this on every physics step of the second concerned: the look
    // changes, and its animation starts, once.
    const bool wasTimeOut = timoutUI && timoutUI->ActiveSelf();
    if (normalTimerUI) normalTimerUI->SetActive(!timeOut);
    if (timoutUI) timoutUI->SetActive(timeOut);
    // Compares with the state read before the two switches above; reading it afterwards would make
    // the first time-out call look like a repeat, and the animation would not start.
    if (timeOut && !wasTimeOut && anim) anim->Play(TIME_OUT_STATE);
}

// The steps run on the screen manager, so they do not depend on the HUD's own object being active.
void UiGameplay::SetEnableJoystick(bool on) {
    if (const engine::Ref<UIManager> screens = UIManager::Instance())
        screens->StartRoutine(EnableJoystickSteps(engine::Ref<UiGameplay>(this), on));
}

// Switches the stick off even when it is to be turned on, then on again one physics step later.
// Turning it on thus passes through a full off state, and in both cases the stick is reset one
// further step later.
engine::Routine UiGameplay::EnableJoystickSteps(engine::Ref<UiGameplay> hud, bool on) {
    if (!hud) co_return;
    // The carrying object when the template names it, else the stick alone.
    const auto setOn = [](const engine::Ref<UiGameplay>& h, bool value) {
        if (h->leftJoystick) h->leftJoystick->SetActive(value);
        else if (h->joystick) h->joystick->SetEnabled(value);
    };
    setOn(hud, false);
    if (on) {
        co_await engine::WaitForFixedUpdate();
        // The HUD can disappear during the wait, and the lambda uses the reference without a test
        // of its own.
        if (!hud) co_return;
        setOn(hud, true);
    }
    co_await engine::WaitForFixedUpdate();
    // The reset comes last, after the stick has had a physics step in its new state.
    if (hud && hud->joystick) hud->joystick->ResetStick();
}

// Appends the message to the running log and writes the whole log after the delay. Messages added
// during the wait are included, so calls close together end up showing the same complete text.
engine::Routine UiGameplay::SetBattleLog(std::string msg) {
    const engine::Ref<UiGameplay> self(this);
    self->log += "\n\n" + msg;
    co_await engine::WaitForSeconds(TEXT_DELAY);
    if (self && self->battleLog) self->battleLog->SetText(self->log);
}

void UiGameplay::EnableBasicAttack() {
    if (basicAttackButton) basicAttackButton->interactable = true;
}

// Counts the basic attack's cooldown down in physics steps and then gives the button back. With a
// step of 0.02 seconds, a cooldown of 2 starts at "2.0" and takes about 100 steps. A cooldown of 0
// or less skips the loop and frees the button at once.
engine::Routine UiGameplay::CollDownBasicAttack(engine::Ref<UiGameplay> hud, int cooldown) {
    float left = static_cast<float>(cooldown);
    while (left > 0.0f) {
        if (!hud || hud->IsDestroyed() || !hud->basicAttackCollDownLabel) co_return;
        char text[32];
        std::snprintf(text, sizeof text, "%.1f", static_cast<double>(left));
        // The text written here is not empty, and that is what allows an empty label after the
        // wait to mean that something else cleared it.
        hud->basicAttackCollDownLabel->SetText(text);
        co_await engine::WaitForFixedUpdate();
        if (!hud || hud->IsDestroyed() || !hud->basicAttackCollDownLabel) co_return;
        // Emptied by the next battle's set-up: that battle owns the button now.
        if (hud->basicAttackCollDownLabel->text.empty()) co_return;
        left -= engine::Time::FixedDeltaTime();
    }
    // Reached when the time has run out; the early exits above leave icon and button to whoever
    // took them over.
    if (!hud || hud->IsDestroyed()) co_return;
    if (hud->basicAttackCollDownLabel) hud->basicAttackCollDownLabel->SetText("");
    if (hud->basicAttackIcon) hud->basicAttackIcon->color = engine::Color::White();
    if (hud->basicAttackButton) hud->basicAttackButton->interactable = true;
}

void UiGameplay::SetPotionButtonsShown(bool shown) {
    for (const engine::Ref<engine::Button>& button : potionButton) SetObjectShown(button, shown);
    for (const engine::Ref<engine::Text>& text : potionCooldwn) SetObjectShown(text, shown);
}

void UiGameplay::SetToTutorial() { SetPotionButtonsShown(false); }

// Sets the stick's handle range to 1 for those of the top's skills whose action is 1 or 2. Other
// slots keep the range they had, and the companion's stick at index 3 gets it without a look at
// its skill.
void UiGameplay::SetAimButton(std::shared_ptr<const P_Torqa> player) {
    if (!player) return;
    const int rank = player->rank ? player->rank->id : 0;
    const std::vector<std::shared_ptr<P_Skill>>& skills = player->GetPSkills();
    for (int i = 0; i < rank; ++i) {
        const std::size_t slot = static_cast<std::size_t>(i);
        if (slot >= skills.size() || !skills[slot] || (skills[slot]->action != 1 && skills[slot]->action != 2)) continue;
        if (engine::Joystick* control = At(skillJoystick, i)) control->handleRange = 1.0f;
    }
    if (engine::Joystick* companion = At(skillJoystick, 3)) companion->handleRange = 1.0f;
}

void UiGameplay::UseBasicAttack() {
    if (!InPlay()) return;
    const engine::Ref<Torqa> player = PlayerTop();
    // A top whose skills are disabled cannot use its basic attack either.
    if (!player || player->isSkillDisabled) return;
    GameplayManager::Instance()->UseSkill(player->TorqaIndexInServer(), BASIC_ATTACK_ID);
}

// Uses the potion in a slot if it is ready, then asks the server for the top's health. The local
// part marks the slot as used, starts its cooldown and lowers the count; a slot that is still
// cooling down skips all that and goes straight to the request.
void UiGameplay::UsePotion(int slot) {
    const engine::Ref<Torqa> player = PlayerTop();
    if (!InPlay() || !player || slot < 0 || static_cast<std::size_t>(slot) >= potionEquipped.size()) return;
    const engine::Ref<GameplayManager> gameplay = GameplayManager::Instance();
    const std::size_t i = static_cast<std::size_t>(slot);
    const std::shared_ptr<N_Item> item = potionEquipped[i];
    if (item && i < isPotionReady.size() && isPotionReady[i]) {
        ++potionUsed;
        // Reaching the limit in this mode hides the buttons of the whole row, including slots with
        // potions left. The count is set back by the next SetData.
        if (gameplay->battleType == Enums::BATTLE_TYPE::NORMAL_MODE && potionUsed >= STAGE_POTION_LIMIT)
            SetPotionButtonsShown(false);
        StartOnHud(ShowItemUsed(engine::Ref<UiGameplay>(this)));
        if (const engine::Ref<GameManager> game = GameManager::Instance()) game->UsePotion(item->id);
        // Blocks further presses until CoolDownPotion sets the flag again. The button is disabled
        // as well, but this flag is what the check above reads.
        isPotionReady[i] = false;
        if (engine::Image* icon = At(equippedPotionIcon, slot)) icon->color = engine::Color::FromBytes(20, 20, 20, 255);
        if (engine::Button* button = At(potionButton, slot)) button->interactable = false;
        if (engine::Text* cooldown = At(potionCooldwn, slot)) {
            cooldown->GetGameObject().SetActive(true);
            cooldown->SetText(std::to_string(POTION_COOLDOWN));
        }
        const engine::Ref<DataViewManager> views = DataViewManager::Instance();
        if (const std::shared_ptr<const P_Item> record = views ? views->GetItemByID(item->id) : nullptr; record && potionName)
            potionName->SetText(record->name);
        StartOnHud(CoolDownPotion(engine::Ref<UiGameplay>(this), slot, POTION_COOLDOWN));
        // With one potion left the count falls to 0, the label is set to "0" after the delay, and
        // the button is hidden. The cooldown already started still runs to its end.
        if (i < potionValue.size() && potionValue[i] > 0) {
            --potionValue[i];
            StartOnHud(SetLabelValue(engine::Ref<UiGameplay>(this), slot, potionValue[i]));
            if (potionValue[i] == 0) SetObjectShown(engine::Ref<engine::Button>(At(potionButton, slot)), false);
        }
    }
    // Whether or not a potion was drunk, the server tells the top's health.
    const engine::Ref<X_CommandManager> commands = X_Client::CommandManager();
    if (!commands) return;
    // Stage and gauntlet battles share one command and the shadow battle has another; a battle of
    // a different type sends no request.
    if (gameplay->battleType == Enums::BATTLE_TYPE::NORMAL_MODE || gameplay->battleType == Enums::BATTLE_TYPE::GAUNTLET_MODE)
        commands->DoBattleStage(Enums::BATTLE_COMMAND::GET_STAT, "", player->TorqaIndexInServer(), "",
                                Enums::SKILL_COMMAND::NONE, Enums::STAT_MODIFIER::HP, "");
    else if (gameplay->battleType == Enums::BATTLE_TYPE::SHADOW_BATTLE)
        commands->DoShadowBattle(Enums::BATTLE_COMMAND::GET_STAT, player->TorqaIndexInServer(), "",
                                 Enums::SKILL_COMMAND::NONE, Enums::STAT_MODIFIER::HP, "");
}

engine::Routine UiGameplay::CoolDownPotion(engine::Ref<UiGameplay> hud, int slot, int seconds) {
    // "30" down to "1", one a second; the slot is ready again 30 s after the press. Each second
    // counts from the press, so the waits' frame rounding does not add up.
    const double start = engine::Time::TimeSinceStart();
    for (int left = seconds; left > 0; --left) {
        if (!hud) co_return;
        if (engine::Text* cooldown = At(hud->potionCooldwn, slot)) cooldown->SetText(std::to_string(left));
        // The first wait ends at start + 1 and the thirtieth at start + 30. If a wait ends late,
        // at 1.03 seconds, the next lasts 0.97 and the count is back on time.
        co_await engine::WaitForSeconds(start + (seconds - left + 1) - engine::Time::TimeSinceStart());
    }
    if (!hud) co_return;
    const std::size_t i = static_cast<std::size_t>(slot);
    // The list may have been rebuilt for another battle during the countdown, so the slot is
    // checked against its present size.
    if (i < hud->isPotionReady.size()) hud->isPotionReady[i] = true;
    if (engine::Image* icon = At(hud->equippedPotionIcon, slot)) icon->color = engine::Color::White();
    if (engine::Button* button = At(hud->potionButton, slot)) button->interactable = true;
    if (engine::Text* cooldown = At(hud->potionCooldwn, slot)) cooldown->GetGameObject().SetActive(false);
}

// The value is fixed when the routine is created, so a later change of the count needs a call of
// its own.
engine::Routine UiGameplay::SetLabelValue(engine::Ref<UiGameplay> hud, int slot, int value) {
    co_await engine::WaitForSeconds(TEXT_DELAY);
    if (!hud) co_return;
    if (engine::Text* count = At(hud->labelpotionValue, slot)) count->SetText(std::to_string(value));
}

engine::Routine UiGameplay::ShowItemUsed(engine::Ref<UiGameplay> hud) {
    if (!hud->ItemUsedAnimation) co_return;
    hud->ItemUsedAnimation->SetActive(true);
    co_await engine::WaitForSeconds(ITEM_USED_SECONDS);
    // The notice may already be hidden by Show at this point; switching it off twice changes
    // nothing.
    if (hud && hud->ItemUsedAnimation) hud->ItemUsedAnimation->SetActive(false);
}

// Does nothing outside running play or in the tutorial. Show also registers this as the back
// button's action, so these conditions cover both ways of pausing.
void UiGameplay::Pause() {
    const engine::Ref<GameplayManager> gameplay = GameplayManager::Instance();
    if (!gameplay || !gameplay->IsGameplay() || InTutorial()) return;
    if (const engine::Ref<UIManager> screens = UIManager::Instance()) screens->ShowPopup(UIManager::Popup::Pause);
    gameplay->PauseOrResumeGame(true);
}

// Works during play only; a missing screen manager or camera leaves the view as it is.
void UiGameplay::ChangeCamera() {
    if (!InPlay()) return;
    const engine::Ref<UIManager> screens = UIManager::Instance();
    if (const engine::Ref<MainCamera> camera = screens ? screens->GetMainCamera() : engine::Ref<MainCamera>())
        camera->ChangeCameraPos();
}

#if VEXMAR_DEV_TOOLS
// Opens the result popup directly, without ending the battle or changing its state here.
void UiGameplay::DebugWin() {
    if (const engine::Ref<UIManager> screens = UIManager::Instance()) screens->ShowPopup(UIManager::Popup::Win);
}

void UiGameplay::DebugLose() {
    if (const engine::Ref<UIManager> screens = UIManager::Instance()) screens->ShowPopup(UIManager::Popup::Lose);
}
#endif

// A stick counts as active when it exists, is enabled in an active hierarchy and is pressed. A
// slot past the end of the list gives false, so callers may ask about slots the template does not
// have.
bool UiGameplay::IsSkillJoystickActive(std::size_t slot) const {
    if (slot >= skillJoystick.size()) return false;
    const engine::Ref<engine::Joystick>& control = skillJoystick[slot];
    return control && control->IsActiveAndEnabled() && control->IsPressed();
}

bool UiGameplay::IsJoystickDragging() const { return joystick && joystick->IsPressed(); }
