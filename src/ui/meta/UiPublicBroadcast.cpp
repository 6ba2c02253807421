/*
 * Shows and hides the broadcast popup and passes its typed text to game control.
 */
#include "ui/meta/UiPublicBroadcast.h"

#include "control/GameManager.h"
#include "engine/ui/InputField.h"
#include "ui/framework/ScreenVisibility.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UiHome.h"

void UiPublicBroadcast::Show() { SetScreenShown(*this, true); }

void UiPublicBroadcast::Hide() {
    SetScreenShown(*this, false);
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (!ui) return;
    ui->RemoveDimmerForPopup();
    const engine::Ref<UiHome> home = ui->GetHomeUI();
    // The back action depends on what lies beneath: home has its own back check, and any other
    // screen reuses the header's current action, so both back controls do the same.
    if (home && home->IsShown()) ui->SetBackButtonDevice(engine::Action<>(*ui, &UIManager::CheckBackOnHome));
    else ui->SetBackButtonDevice(ui->GetHeaderBackButtonAction());
}

bool UiPublicBroadcast::IsShown() const { return IsScreenShown(*this); }

void UiPublicBroadcast::SendBroadcast() {
    if (const engine::Ref<GameManager> game = GameManager::Instance()) game->SendPublicBroadcast(inputField->text);
}
