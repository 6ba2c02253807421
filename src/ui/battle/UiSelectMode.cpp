/*
 * Opens the battle mode choice and passes each click on to the screen manager, which switches the
 * view.
 */
#include "ui/battle/UiSelectMode.h"

#include "engine/ui/RectTransform.h"
#include "ui/battle/BattleScreenHelpers.h"
#include "ui/framework/ScreenActions.h"
#include "ui/framework/UIManager.h"

void UiSelectMode::Show() {
    SetScreenShown(*this, true);
    battlescreens::SetBackActions(engine::Action<>(*this, &UiSelectMode::BackToHome));
    // The buttons cross on their way in: entry 0 travels from x 369 to -293, entry 1 from -369 to
    // 293. The size tests let a template with fewer buttons open as well.
    if (button.size() > 0) battlescreens::SlideIn(button[0], {369, 33}, {-293, 33});
    if (button.size() > 1) battlescreens::SlideIn(button[1], {-369, -158}, {293, -158});
}

void UiSelectMode::ShowSelectPveMode() {
    PlayScreenSound(SFX::menu_button);
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) ui->ShowSelectPVEMode();
}

void UiSelectMode::ShowSelectPvpMode() {
    PlayScreenSound(SFX::menu_button);
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) ui->ShowSelectPVPMode();
}

void UiSelectMode::BackToHome() {
    PlayScreenSound(SFX::back_button);
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) ui->SetState(UIManager::ViewState::Home, true);
}
