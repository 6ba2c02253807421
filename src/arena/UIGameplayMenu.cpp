/*
 * Fills the battle HUD from values pushed into it and shows the kill notices. Most setters keep
 * the pushed value in a field and write it to a widget that the template may lack. A top knocked
 * out by the player goes into `queueKilledUI`, which `Update` empties by one name per frame into
 * the `Notice` routine; the notice of the player's own knock-out skips that queue. `SetData` must
 * run at the start of a match, since it clears the notices and names left from the one before.
 */
#include "arena/UIGameplayMenu.h"

#include "arena/ArenaScreen.h"
#include "arena/GameManager_Rondix.h"
#include "arena/ResourceManager_Rondix.h"
#include "arena/UIManager_Rondix.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/SceneSingleton.h"

namespace arena {

namespace {

// Black at alpha 125 of 255, about half see-through: the frame of ordinary rows and the text of
// the player's row.
const engine::Color ROW_SHADE = engine::Color::FromBytes(0, 0, 0, 125);

} // namespace

void ShowLeaderboardRow(const std::vector<engine::Ref<engine::Text>>& names,
                        const std::vector<engine::Ref<engine::Image>>& frames, int rank, const std::string& name,
                        bool isPlayer, engine::Color color) {
    // Ranks count from 0 and must fit both lists: with 5 frames and 3 names, ranks 0 to 2 are
    // written and the rest ignored. Testing for a negative rank first keeps the casts below from
    // wrapping.
    if (rank < 0 || rank >= static_cast<int>(frames.size()) || rank >= static_cast<int>(names.size())) return;
    const engine::Ref<engine::Image>& frame = frames[static_cast<std::size_t>(rank)];
    const engine::Ref<engine::Text>& label = names[static_cast<std::size_t>(rank)];
    if (name.empty()) {
        frame->GetGameObject().SetActive(false);
        return;
    }
    frame->GetGameObject().SetActive(true);
    label->text = name;
    frame->color = isPlayer ? color : ROW_SHADE;
    label->color = isPlayer ? ROW_SHADE : color;
}

void UIGameplayMenu::Awake() {
    if (pauseButton) pauseButton->onClick.Add(*this, &UIGameplayMenu::Pause);
}

void UIGameplayMenu::Update() {
    // Three names queued in one frame start their notices over three frames; the queue does not
    // wait for a notice to end.
    if (queueKilledUI.empty()) return;
    std::string name = std::move(queueKilledUI.front());
    queueKilledUI.pop_front();
    StartRoutine(Notice(std::move(name)), "notice");
}

void UIGameplayMenu::Show() {
    if (!GetGameObject().ActiveSelf()) GetGameObject().SetActive(true);
}

void UIGameplayMenu::Hide() {
    if (!GetGameObject().ActiveSelf()) return;
    GetGameObject().SetActive(false);
    if (labelKilled) labelKilled->GetGameObject().SetActive(false);
}

void UIGameplayMenu::SetData() {
    if (torqaIcon) {
        const engine::Ref<GameManager_Rondix> game = FindSingleton<GameManager_Rondix>();
        const engine::Ref<ResourceManager_Rondix> resources = FindSingleton<ResourceManager_Rondix>();
        if (game && resources) {
            if (const auto sprite = resources->GetSprite(game->TorqaIdEquipped())) torqaIcon->sprite = *sprite;
        }
    }
    // A new match: notices of the last one are dropped.
    queueKilledUI.clear();
    // Clearing the queue does not touch a notice already running. A stopped one does not reach its
    // own hiding step, so the label is hidden here.
    StopRoutines("notice");
    if (labelKilled) labelKilled->GetGameObject().SetActive(false);
    lastKillName.clear();
    killedByName.clear();
    SetSpinPower(1.0f);
}

void UIGameplayMenu::SetSpinPower(float value) {
    spinPower = value;
    if (fillSpinPower) fillSpinPower->fillAmount = value;
}

void UIGameplayMenu::SetLeftCount(int left) {
    leftCount = left;
    SetText(labelLeftCount, ArenaLabel("lbl_left") + ": " + std::to_string(left));
}

void UIGameplayMenu::SetKillCount(int kill) {
    killCount = kill;
    SetText(labelKillCount, ArenaLabel("lbl_kill") + ": " + std::to_string(kill));
}

void UIGameplayMenu::ShowKillName(std::string name) {
    // Copied before the move; the other way round would store a moved-from string.
    lastKillName = name;
    queueKilledUI.push_back(std::move(name));
}

void UIGameplayMenu::ShowKilledByName(std::string name) {
    killedByName = name;
    StartOnController(*this, Notice(std::move(name)), "notice");
}

engine::Routine UIGameplayMenu::Notice(std::string name) {
    const engine::Ref<UIGameplayMenu> self(this);
    if (self->labelKilled) {
        self->labelKilled->text = ArenaLabel("lbl_killed") + "\n" + name;
        self->labelKilled->GetGameObject().SetActive(true);
    }
    if (self->animator && self->animator->HasState("Killed")) self->animator->Play("Killed");
    co_await engine::WaitForSeconds(NOTICE_SECONDS);
    if (self->labelKilled) self->labelKilled->GetGameObject().SetActive(false);
}

void UIGameplayMenu::SetLeaderboardName(int rank, std::string name, bool isPlayer, engine::Color color) {
    ShowLeaderboardRow(leaderboardNames, leaderboardFrame, rank, name, isPlayer, color);
    // Drawn first, because this call moves `name` away.
    WriteLeaderboardRow(leaderboard, rank, std::move(name), isPlayer, color);
}

void UIGameplayMenu::ShowShrinkCount(int time) {
    SetShown(labelWillShrinkParent, true);
    SetText(labelWillShrink, std::to_string(time));
    if (willShrinkAnimator) willShrinkAnimator->Play("DeathRingShrink");
}

void UIGameplayMenu::DisableWillShrink() { SetShown(labelWillShrinkParent, false); }

// Reads the parent's own flag, so it can be true while the whole HUD is hidden.
bool UIGameplayMenu::IsShrinkCountShown() const { return labelWillShrinkParent && labelWillShrinkParent->ActiveSelf(); }

void UIGameplayMenu::Pause() {
    ButtonFeedback(AudioManager_Rondix::SFX_CLIP::BUTTON_YES);
    if (const engine::Ref<UIManager_Rondix> ui = FindSingleton<UIManager_Rondix>())
        ui->ChangeMenu(UIManager_Rondix::MENU_STATE::PAUSE);
}

} // namespace arena
