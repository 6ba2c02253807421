/*
 * Answers the quit question of a running battle by moving control between the pause popup, the
 * battle and the home view. Both answers close the question first through Hide, which gives device
 * back to the pause popup. No then opens that popup again, while Yes goes on to reset the battle
 * and switch the view.
 */
#include "ui/battle/UiQuit.h"

#include "battle/GameplayManager.h"
#include "control/GameManager.h"
#include "engine/ui/RectTransform.h"
#include "services/AudioManager.h"
#include "ui/battle/BattleScreenHelpers.h"
#include "ui/battle/UiGameplay.h"
#include "ui/battle/UiPause.h"
#include "ui/framework/PopTween.h"
#include "ui/framework/ScreenActions.h"
#include "ui/framework/UIManager.h"
#include "ui/meta/UiRateUsPopup.h"

void UiQuit::Show() {
    poptween::PopIn(frameQuit, {});
    SetScreenShown(*this, true);
    if (const engine::Ref<UIManager> screens = UIManager::Instance())
        screens->SetBackButtonDevice(engine::Action<>(*this, &UiQuit::No));
}

void UiQuit::Hide() {
    PlayScreenSound(SFX::button);
    poptween::PopOut(frameQuit, {.fade = 0.1f});
    SetScreenShown(*this, false);
    const engine::Ref<UIManager> screens = UIManager::Instance();
    // Without a pause popup the device back action is left as it was. A pause reference can only
    // come from `screens`, so the body uses `screens` without testing it again.
    if (const engine::Ref<UiPause> pause = screens ? screens->GetUIPause() : engine::Ref<UiPause>())
        screens->SetBackButtonDevice(engine::Action<>(*pause, &UiPause::Hide));
}

void UiQuit::Yes() {
    const engine::Ref<GameManager> game = GameManager::Instance();
    if (game) {
        game->EndBattle();
        game->SyncEnergy();
    }
    Hide();
    if (const engine::Ref<GameplayManager> gameplay = GameplayManager::Instance()) gameplay->ResetGame(false, false);
    const engine::Ref<UIManager> screens = UIManager::Instance();
    if (!screens) return;
    // Each screen is tested on its own: a missing one skips its own step and the switch to the
    // home view still happens.
    if (screens->pausePopup) screens->pausePopup->HideGameplayUI(true, false);
    if (screens->rateUsPopup) screens->rateUsPopup->TriggerRateUs();
    if (screens->gameplay) screens->gameplay->EnableBasicAttack();
    screens->SetState(UIManager::ViewState::Home, true);
    if (const engine::Ref<AudioManager> audio = AudioManager::Instance()) audio->ChangeBGMClip(BGM::menu);
    if (game) game->SetAfterBattle(true);
}

void UiQuit::No() {
    Hide();
    if (const engine::Ref<UIManager> screens = UIManager::Instance()) screens->ShowPopup(UIManager::Popup::Pause);
}
