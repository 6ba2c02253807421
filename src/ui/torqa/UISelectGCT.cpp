/*
 * Opens and closes the selection hub and turns each of its three buttons into a view change
 * through one helper, which plays the button sound and asks the UIManager for the new state. The
 * open methods do not hide the hub themselves, whereas BackToHome changes the view and then calls
 * Hide.
 */
#include "ui/torqa/UISelectGCT.h"

#include "ui/battle/BattleScreenHelpers.h"
#include "ui/framework/ScreenActions.h"
#include "ui/framework/UIManager.h"

namespace {

void Enter(UIManager::ViewState view) {
    PlayScreenSound(SFX::button);
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) ui->SetState(view, true);
}

} // namespace

void UISelectGCT::Show() {
    SetScreenShown(*this, true);
    battlescreens::SetBackActions(engine::Action<>(*this, &UISelectGCT::BackToHome));
}

void UISelectGCT::Hide() {
    PlayScreenSound(SFX::back_button);
    SetScreenShown(*this, false);
}

void UISelectGCT::BackToHome() {
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) ui->SetState(UIManager::ViewState::Home, true);
    Hide();
}

void UISelectGCT::OpenVovozuvMenu() { Enter(UIManager::ViewState::SelectVovozuv); }
void UISelectGCT::OpenCodexMenu() { Enter(UIManager::ViewState::SelectCodex); }
void UISelectGCT::OpenTrailMenu() { Enter(UIManager::ViewState::SelectTrail); }
