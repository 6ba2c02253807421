/*
 * Runs the rewards screen: tab clicks swap the visible panel, badge updates pass through to the
 * home menu, and two timed routines open and close the screen. Show starts ShowSteps through the
 * controller, which activates the object and plays its animation. BackToMenu starts BackSteps,
 * which plays the closing animation, hides the object and then asks the UI manager for the HOME
 * state. The manager is looked up at each use, and without one the screen still opens and closes
 * by itself.
 */
#include "arena/UIReward.h"

#include "arena/AchievementUI.h"
#include "arena/ArenaScreen.h"
#include "arena/DailyLoginUI.h"
#include "arena/DailyQuestUI.h"
#include "arena/UIHomeMenu.h"
#include "arena/UIManager_Rondix.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "foundation/SceneSingleton.h"

namespace arena {

namespace {

template <class Panel>
void ShowPanel(const engine::OptRef<Panel>& panel, bool shown) {
    if (panel) SetShown(engine::OptRef<engine::GameObject>(panel->GetGameObject()), shown);
}

} // namespace

void UIReward::Awake() {
    if (tabAchievementButton) tabAchievementButton->onClick.Add(*this, &UIReward::ChangeTabAchievement);
    if (tabDailyQuestButton) tabDailyQuestButton->onClick.Add(*this, &UIReward::ChangeTabDailyQuest);
    if (tabDailyLoginButton) tabDailyLoginButton->onClick.Add(*this, &UIReward::ChangeTabDailyLogin);
    if (backButton) backButton->onClick.Add(*this, &UIReward::BackToMenu);
}

void UIReward::ChangeTabAchievement() {
    ButtonFeedback(AudioManager_Rondix::SFX_CLIP::BUTTON_YES);
    ChangeTab(RewardsMenuTab::ACHIEVEMENT);
}

void UIReward::ChangeTabDailyQuest() {
    ButtonFeedback(AudioManager_Rondix::SFX_CLIP::BUTTON_YES);
    ChangeTab(RewardsMenuTab::DAILY_QUEST);
}

void UIReward::ChangeTabDailyLogin() {
    ButtonFeedback(AudioManager_Rondix::SFX_CLIP::BUTTON_YES);
    ChangeTab(RewardsMenuTab::DAILY_LOGIN);
}

// Panels and selected marks come from the same comparison, so they cannot disagree. It makes no
// sound, which leaves the click feedback to the three button handlers.
void UIReward::ChangeTab(RewardsMenuTab tab) {
    ShowPanel(achievementUI, tab == RewardsMenuTab::ACHIEVEMENT);
    ShowPanel(dailyQuestUI, tab == RewardsMenuTab::DAILY_QUEST);
    ShowPanel(dailyLoginUI, tab == RewardsMenuTab::DAILY_LOGIN);
    SetShown(tabAchievementButtonSelected, tab == RewardsMenuTab::ACHIEVEMENT);
    SetShown(tabDailyQuestButtonSelected, tab == RewardsMenuTab::DAILY_QUEST);
    SetShown(tabDailyLoginButtonSelected, tab == RewardsMenuTab::DAILY_LOGIN);
}

void UIReward::ShowNotif(RewardsMenuTab tab, bool isActive) {
    switch (tab) {
        case RewardsMenuTab::ACHIEVEMENT: SetShown(notifAchievementButtonSelected, isActive); break;
        case RewardsMenuTab::DAILY_QUEST: SetShown(notifDailyQuestButtonSelected, isActive); break;
        case RewardsMenuTab::DAILY_LOGIN: SetShown(notifDailyLoginButtonSelected, isActive); break;
    }
    // Read after the switch, so the badge just changed counts with its new state. Clearing the
    // daily-quest badge while the achievement badge is on keeps the home badge lit. The
    // daily-login badge has no part in it.
    const bool lit = (notifAchievementButtonSelected && notifAchievementButtonSelected->ActiveSelf()) ||
                     (notifDailyQuestButtonSelected && notifDailyQuestButtonSelected->ActiveSelf());
    const engine::Ref<UIManager_Rondix> ui = FindSingleton<UIManager_Rondix>();
    if (ui && ui->uiHome) SetShown(ui->uiHome->rewardNotif, lit);
}

void UIReward::PlayConfetti() {
    // All effects are stopped before the first one plays, so a claim made during earlier confetti
    // starts the whole set again.
    for (const engine::Ref<engine::ParticleSystem>& effect : confetti) effect->Stop();
    for (const engine::Ref<engine::ParticleSystem>& effect : confetti) effect->Play();
}

void UIReward::Show() {
    if (GetGameObject().ActiveSelf()) return;
    StartOnController(*this, ShowSteps(), "rewards");
}

engine::Routine UIReward::ShowSteps() {
    const engine::Ref<UIReward> self(this);
    co_await engine::WaitForFixedUpdate();
    // Two Show calls before the next fixed update both pass the check in Show; the later sequence
    // ends here instead of replaying the animation.
    if (self->GetGameObject().ActiveSelf()) co_return;
    self->GetTransform().SetAsLastSibling();
    self->GetGameObject().SetActive(true);
    PlayState(self->anim, "rewardsShow");
}

void UIReward::Hide() {
    if (GetGameObject().ActiveSelf()) GetGameObject().SetActive(false);
}

void UIReward::BackToMenu() {
    if (!GetGameObject().ActiveSelf()) return;
    ButtonFeedback(AudioManager_Rondix::SFX_CLIP::BUTTON_NO);
    const engine::Ref<UIManager_Rondix> ui = FindSingleton<UIManager_Rondix>();
    // The manager is preferred as the routine's owner because BackSteps deactivates this screen
    // and still has the menu change to do afterwards.
    if (ui) ui->StartRoutine(BackSteps(), "rewards");
    else StartRoutine(BackSteps(), "rewards");
}

engine::Routine UIReward::BackSteps() {
    const engine::Ref<UIReward> self(this);
    const engine::Ref<UIManager_Rondix> ui = FindSingleton<UIManager_Rondix>();
    if (ui && ui->uiHome) {
        // The home's bottom and left parts return before the closing animation, so they are
        // already there during its 0.25 seconds.
        SetShown(ui->uiHome->bottom, true);
        SetShown(ui->uiHome->left, true);
    }
    PlayState(self->anim, "rewardsHide");
    co_await engine::WaitForSeconds(0.25);
    self->Hide();
    if (ui) ui->ChangeMenu(UIManager_Rondix::MENU_STATE::HOME);
}

} // namespace arena
