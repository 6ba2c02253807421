/*
 * Drives the home screen: it fills it from the stored profile, animates it in and out, counts up
 * the experience bar and answers its buttons. `Show`, `Hide`, `Play` and `RefreshXpBar` hand their
 * timed steps to `StartOnController`, while closing the popup runs on the screen itself. `showing`
 * guards the short wait before the screen appears, and `playPending` the wait between a tap on
 * play and the matchmaking. Level, badges and bar are written to the result screen as well, so the
 * two agree. Widgets and managers are tested before use, and a missing one skips its part.
 */
#include "arena/UIHomeMenu.h"

#include <charconv>

#include "arena/AdsManager_Rondix.h"
#include "arena/ArenaScreen.h"
#include "arena/DatabaseManager_Rondix.h"
#include "arena/GameManager_Rondix.h"
#include "arena/LabelNumber.h"
#include "arena/MainCamera_Rondix.h"
#include "arena/SDKController.h"
#include "arena/UIManager_Rondix.h"
#include "arena/UIResult.h"
#include "arena/UIReward.h"
#include "engine/core/Color.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/device/Analytics.h"
#include "engine/device/OutsideServices.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "foundation/SceneSingleton.h"
#include "platform/PlatformScript.h"

namespace arena {

namespace {

// Looked up at each use instead of being stored; the result can be empty, so callers test it.
engine::Ref<GameManager_Rondix> Game() { return FindSingleton<GameManager_Rondix>(); }
engine::Ref<UIManager_Rondix> Screens() { return FindSingleton<UIManager_Rondix>(); }

/// The shortest decimal text of a value (57, 57.5).
std::string Shortest(float value) {
    char digits[32];
    // `to_chars` writes no terminating zero, so the string is cut at the end pointer it returns.
    // The shortest form of a float fits well within 32 characters.
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    return std::string(digits, result.ptr);
}

/// The experience need of `level`; 0 without a row.
float NeedOf(int level) {
    // A missing database gives 0 too. Callers take 0 as nothing to reach: `Share` then returns 0
    // and `XpBarSteps` does not raise a level.
    const engine::Ref<DatabaseManager_Rondix> database = FindSingleton<DatabaseManager_Rondix>();
    const std::shared_ptr<B_Stage_Rondix> stage = database ? database->stages.GetStage(level) : nullptr;
    return stage ? static_cast<float>(stage->ExperieceNeed()) : 0.0f;
}

/// A share of the need; 0 when there is no need to reach.
float Share(float xp, float need) { return need > 0.0f ? xp / need : 0.0f; }

/// Writes the bars and labels of the home and of the result together.
void WriteBars(UIHomeMenu& home, float percentage, float xp, float need) {
    // With 30 points of 120 the fill is 0.25 and the text "30/120". The result screen is optional;
    // the home is written without it.
    const engine::Ref<UIManager_Rondix> ui = Screens();
    const engine::Ref<UIResult> result = ui ? engine::Ref<UIResult>(ui->uiResult) : nullptr;
    const std::string text = Shortest(xp) + "/" + Shortest(need);
    if (home.fillPlayerLevel) home.fillPlayerLevel->fillAmount = percentage;
    SetText(home.labelXpProgess, text);
    if (result) {
        if (result->fillPlayerLevel) result->fillPlayerLevel->fillAmount = percentage;
        SetText(result->labelXpProgess, text);
    }
}

// Callers read the setting back after the flip, so the event carries the new state.
void SwitchEvent(const char* name, bool isOn) {
    SDKController::SendFacebookAnalytic(name, "isOn", std::string(isOn ? "True" : "False"));
}

} // namespace

// Level 4 gives 2 (the boss is one level ahead), level 5 gives 1, level 6 gives 0. No level meets
// both tests, so their order does not matter.
int UIHomeMenu::BossBadge(int level) {
    if (level % 5 == 0) return 1;
    if ((level + 1) % 5 == 0) return 2;
    return 0;
}

void UIHomeMenu::Awake() {
    const auto bind = [this](const engine::OptRef<engine::Button>& button, void (UIHomeMenu::*method)()) {
        if (button) button->onClick.Add(*this, method);
    };
    bind(buttonPlay, &UIHomeMenu::Play);
    bind(buttonRewardMenu, &UIHomeMenu::GoToRewardMenu);
    bind(buttonTorqaMenu, &UIHomeMenu::GoToTorqaMenu);
    bind(buttonBgm, &UIHomeMenu::SwitchBgm);
    bind(buttonSfx, &UIHomeMenu::SwitchSfx);
    bind(buttonVibrate, &UIHomeMenu::SwitchVibrate);
    bind(buttonGoToSelectGame, &UIHomeMenu::GoToSelectGamePopup);
    bind(buttonCloseGoToSelectGame, &UIHomeMenu::CloseSelectGamePopup);
    bind(buttonBackToSelectGame, &UIHomeMenu::BackToSelectGame);
    // The event hands over the edited text, but `NameEdited` drops it and the name is read from
    // the field.
    if (labelPlayerName) labelPlayerName->onEndEdit.Add(*this, &UIHomeMenu::NameEdited);
}

void UIHomeMenu::Show() {
    // The screen appears only after the next physics step; a second call meanwhile must not start
    // a second sequence (it would roll the cross-promotion video twice).
    if (GetGameObject().ActiveSelf() || engine::IsRoutineRunning(showing)) return;
    showing = StartOnController(*this, ShowSteps(), "home");
}

engine::Routine UIHomeMenu::ShowSteps() {
    const engine::Ref<UIHomeMenu> self(this);
    co_await engine::WaitForFixedUpdate();
    if (self->backToSelectGamePopup) self->backToSelectGamePopup->GetGameObject().SetActive(false);
    self->GetGameObject().SetActive(true);
    self->showing = {};   // shown: from here on the screen's own state guards a second show
    // Clears a tap left pending, so the play button answers whenever the screen has just appeared.
    self->playPending = false;
    if (self->animator && self->animator->HasState("homeShow")) self->animator->Play("homeShow");
    const engine::Ref<GameManager_Rondix> game = Game();
    if (!game) co_return;
    if (game->mainCamera) game->mainCamera->SetCameraPosition(MainCamera_Rondix::CAMERA_POSITION::START);
    self->SetPlayerName(game->PlayerName());
    self->RefreshXpBar(true);
    // Read after the refresh is started, because the refresh can itself raise the level of a
    // stored profile.
    const int level = game->LevelPlayer();
    self->SetCurrentPlayerLevel(level);
    self->SetNextPlayerLevel(level + 1);
    if (const engine::Ref<UIManager_Rondix> ui = Screens(); ui && ui->uiResult) {
        ui->uiResult->SetCurrentPlayerLevel(level);
        ui->uiResult->SetNextPlayerLevel(level + 1);
    }
    self->SetBit(game->Bit());
    self->SetCrystal(game->Crystal());
    game->ChangeDisplayTorqa(game->TorqaIdEquipped());
    co_await engine::WaitForSeconds(1.0);
    if (const engine::Ref<SDKController> sdk = FindSingleton<SDKController>()) sdk->ShowCPVideo();
}

void UIHomeMenu::Hide() {
    if (!GetGameObject().ActiveSelf()) return;
    StartOnController(*this, HideSteps(), "home");
}

engine::Routine UIHomeMenu::HideSteps() {
    const engine::Ref<UIHomeMenu> self(this);
    if (self->animator && self->animator->HasState("homeHide")) self->animator->Play("homeHide");
    // Leaves the hide animation a second to play; switching the object off at once would cut it.
    co_await engine::WaitForSeconds(1.0);
    self->GetGameObject().SetActive(false);
}

void UIHomeMenu::SetPlayerName(const std::string& name) {
    // Written without notifying, so a name coming from the profile is not taken for an edit by the
    // player.
    if (labelPlayerName) labelPlayerName->SetTextWithoutNotify(name);
}

void UIHomeMenu::NameEdited(std::string) { SetPlayerNameOnInputField(); }

void UIHomeMenu::SetPlayerNameOnInputField() {
    const engine::Ref<GameManager_Rondix> game = Game();
    if (game && labelPlayerName) game->SetPlayerName(labelPlayerName->text);
}

void UIHomeMenu::SetCurrentPlayerLevel(int level) { WriteNumber(currentPlayerLevel, level); }
void UIHomeMenu::SetNextPlayerLevel(int level) { WriteNumber(nextPlayerLevel, level); }
void UIHomeMenu::SetBit(int bit) { WriteNumber(labelBit, bit); }
void UIHomeMenu::SetCrystal(int crystal) { WriteNumber(labelCrystal, crystal); }

void UIHomeMenu::RefreshXpBar(bool isFromHome) { StartOnController(*this, XpBarSteps(isFromHome), "xpbar"); }

// Counts from the old points to a target, then writes the real state. Without a level-up, going
// from 30 to 45 of 120 takes 15 steps. If an award raised level 3, whose need is 100, to 4, a bar
// at 90 counts to 100/100 and then jumps to the current points over the need of level 4. From the
// home, start and target are equal, so nothing is counted.
engine::Routine UIHomeMenu::XpBarSteps(bool isFromHome) {
    const engine::Ref<UIHomeMenu> self(this);
    const engine::Ref<GameManager_Rondix> game = Game();
    if (!game) co_return;
    const engine::Ref<UIManager_Rondix> ui = Screens();
    const engine::Ref<UIResult> result = ui ? engine::Ref<UIResult>(ui->uiResult) : nullptr;
    const int level = game->LevelPlayer();
    const int badge = BossBadge(level);
    // Both icons are set on each refresh, so a badge from an earlier level goes out.
    SetShown(self->bossIcon, badge == 1);
    SetShown(self->bossIconNext, badge == 2);
    if (result) {
        SetShown(result->bossIcon, badge == 1);
        SetShown(result->bossIconNext, badge == 2);
    }
    float current = static_cast<float>(game->CurrentXpPoint());
    float nextXp = NeedOf(level);
    float tempXp = isFromHome ? current : static_cast<float>(game->xpTemp);
    // The match's award raises the level itself; the bar then counts up to the old level's need
    // before it shows the new level's.
    const bool roseInAward = !isFromHome && game->isLevelUp;
    // The level is already the new one here, so the need just reached belongs to `level - 1`.
    const float target = roseInAward ? NeedOf(level - 1) : current;
    // The count is measured against that same old need, so the bar ends full. With needs of 100
    // and 150, the new one would stop it at two thirds.
    const float countNeed = roseInAward ? target : nextXp;
    // The count still runs without a need: the label goes up while the bar stays empty.
    if (countNeed <= 0.0f) engine::LogWarning("arena home: no experience need for level " + std::to_string(level));
    float percentage = Share(tempXp, countNeed);
    // The point is added before the write, so the first value shown is one above the start. Forty
    // points take at least 0.4 s.
    while (tempXp < target) {
        tempXp += 1.0f;
        percentage = Share(tempXp, countNeed);
        WriteBars(*self, percentage, tempXp, countNeed);
        co_await engine::WaitForSeconds(XP_STEP_SECONDS);
    }
    // After an award that raised the level the share also ends at 1, so that case is excluded;
    // otherwise the level would go up twice. The test for a need above 0 keeps a level without a
    // row from rising.
    if (!roseInAward && nextXp > 0.0f && percentage >= 1.0f) {
        // A stored profile already at its need.
        game->SetCurrentXpPoint(0);
        game->SetLevelPlayer(game->LevelPlayer() + 1);
        game->isLevelUp = true;
        // Points and level have just changed, so both values are read again for the last write.
        current = static_cast<float>(game->CurrentXpPoint());
        nextXp = NeedOf(game->LevelPlayer());
    }
    // Also the one write when the loop did not run, and the step that replaces the old level's
    // full bar after a level-up.
    WriteBars(*self, Share(current, nextXp), current, nextXp);
}

void UIHomeMenu::ShopNotif(bool isNotif) { SetShown(shopNotif, isNotif); }

void UIHomeMenu::Play() {
    if (playPending) return;
    playPending = true;
    ButtonFeedback(AudioManager_Rondix::SFX_CLIP::BUTTON_YES);
    Hide();
    StartOnController(*this, PlaySteps(), "play");
}

engine::Routine UIHomeMenu::PlaySteps() {
    const engine::Ref<UIHomeMenu> self(this);
    // Half the hide sequence's second, so the matchmaking opens while the home is still animating
    // out.
    co_await engine::WaitForSeconds(0.5);
    self->playPending = false;
    const engine::Ref<UIManager_Rondix> ui = Screens();
    if (ui) ui->ChangeMenu(UIManager_Rondix::MENU_STATE::MATCHMAKING);
    const engine::Ref<GameManager_Rondix> game = Game();
    // Without a controller the events report level 1.
    const int level = game ? game->LevelPlayer() : 1;
    if (auto* services = engine::OutsideServices::Current())
        services->GetAnalytics().ProgressionEvent(engine::ProgressionStatus::START, std::to_string(level));
    SDKController::SendFacebookAnalytic("Start Battle", "Level PLayer", std::int64_t{level});
}

void UIHomeMenu::GoToTorqaMenu() {
    ButtonFeedback(AudioManager_Rondix::SFX_CLIP::BUTTON_YES);
    if (const engine::Ref<UIManager_Rondix> ui = Screens()) ui->ChangeMenu(UIManager_Rondix::MENU_STATE::TORQAMENU);
}

void UIHomeMenu::GoToRewardMenu() {
    ButtonFeedback(AudioManager_Rondix::SFX_CLIP::BUTTON_YES);
    const engine::Ref<UIManager_Rondix> ui = Screens();
    if (!ui) return;
    // The tab is chosen before the menu changes, so the rewards open on the daily quests.
    if (ui->uiRewards) ui->uiRewards->ChangeTabDailyQuest();
    ui->ChangeMenu(UIManager_Rondix::MENU_STATE::REWARD);
}

void UIHomeMenu::GoToSettingsMenu() {
    ButtonFeedback(AudioManager_Rondix::SFX_CLIP::BUTTON_YES);
    if (const engine::Ref<UIManager_Rondix> ui = Screens()) ui->ChangeMenu(UIManager_Rondix::MENU_STATE::SETTINGS);
}

void UIHomeMenu::SwitchBgm() {
    ButtonFeedback(AudioManager_Rondix::SFX_CLIP::BUTTON_YES);
    const engine::Ref<GameManager_Rondix> game = Game();
    if (!game) return;
    game->SetIsBgmOn(!game->IsBgmOn());
    SwitchEvent("Switch BGM", game->IsBgmOn());
}

void UIHomeMenu::SwitchSfx() {
    // Asked for before the flip, so the click falls under the old setting, as the pulse does in
    // `SwitchVibrate`.
    ButtonFeedback(AudioManager_Rondix::SFX_CLIP::BUTTON_YES);
    const engine::Ref<GameManager_Rondix> game = Game();
    if (!game) return;
    game->SetIsSfxOn(!game->IsSfxOn());
    SwitchEvent("Switch SFX", game->IsSfxOn());
}

void UIHomeMenu::SwitchVibrate() {
    // The pulse comes before the flip: switching off gives one last pulse, switching on none.
    ButtonFeedback(AudioManager_Rondix::SFX_CLIP::BUTTON_YES);
    const engine::Ref<GameManager_Rondix> game = Game();
    if (!game) return;
    game->SetIsVibrateOn(!game->IsVibrateOn());
    SwitchEvent("Switch Vibrate", game->IsVibrateOn());
}

void UIHomeMenu::GoToSelectGamePopup() {
    // Tested before the feedback, so without a popup the button makes no sound.
    if (!backToSelectGamePopup) return;
    ButtonFeedback(AudioManager_Rondix::SFX_CLIP::BUTTON_YES);
    backToSelectGamePopup->GetGameObject().SetActive(true);
    if (backToSelectGamePopup->HasState("leavemenuShow")) backToSelectGamePopup->Play("leavemenuShow");
}

void UIHomeMenu::CloseSelectGamePopup() {
    ButtonFeedback(AudioManager_Rondix::SFX_CLIP::BUTTON_NO);
    // A second tap ends the earlier close, so two timers do not run on the same popup.
    engine::StopRoutine(ICloseSelectGamePopup);
    ICloseSelectGamePopup = StartRoutine(ClosePopupSteps(), "popup");
}

engine::Routine UIHomeMenu::ClosePopupSteps() {
    const engine::Ref<UIHomeMenu> self(this);
    if (!self->backToSelectGamePopup) co_return;
    if (self->backToSelectGamePopup->HasState("leavemenuHide")) self->backToSelectGamePopup->Play("leavemenuHide");
    // Gives the hide animation a quarter of a second before the popup is switched off; until then
    // `IsSelectGamePopupOpen` still returns true.
    co_await engine::WaitForSeconds(0.25);
    self->backToSelectGamePopup->GetGameObject().SetActive(false);
}

bool UIHomeMenu::IsSelectGamePopupOpen() const {
    return backToSelectGamePopup && backToSelectGamePopup->GetGameObject().ActiveSelf();
}

void UIHomeMenu::BackToSelectGame() {
    // The clean-up comes before the scene load: the banner is hidden while its manager can still
    // be reached through this scene's lookup, then the platform object is destroyed explicitly.
    if (const engine::Ref<SDKController> sdk = FindSingleton<SDKController>(); sdk && sdk->adsManager)
        sdk->adsManager->HideBanner();
    if (const engine::Ref<PlatformScript> platform = FindSingleton<PlatformScript>())
        engine::Destroy(platform->GetGameObject());
    engine::SceneManager::LoadScene(0);
}

void UIHomeMenu::TintSwitch(engine::OptRef<engine::Button> button, bool on) {
    if (!button) return;
    const engine::Ref<engine::Image> image = button->GetGameObject().GetComponent<engine::Image>();
    // Replaces the image's colour outright, so a tint set in the template is lost; a button
    // without an image is left alone.
    if (image) image->color = on ? engine::Color::White() : engine::Color::FromBytes(128, 128, 128);
}

} // namespace arena
