/*
 * Shows and hides the settings popup, reads the stored vibration choice and passes logout on to
 * UIManager.
 */
#include "ui/framework/UiSettingsPopup.h"

#include "engine/core/Engine.h"
#include "engine/io/PlayerPrefs.h"
#include "ui/framework/ScreenVisibility.h"
#include "ui/framework/UIManager.h"

void UiSettingsPopup::Show() { SetScreenShown(*this, true); }

void UiSettingsPopup::Hide() {
    SetScreenShown(*this, false);
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) ui->RemoveDimmerForPopup();
}

bool UiSettingsPopup::IsShown() const { return IsScreenShown(*this); }

void UiSettingsPopup::ExitGame() {
    ++exitAsked;
}

int UiSettingsPopup::GetVibrateSettings() {
    // Static, so it works without a popup instance; with no running engine it gives the same
    // default, 1, as a missing preference.
    engine::Engine* engine = engine::Engine::Current();
    return engine ? engine->GetPrefs().GetInt(VIBRATION_KEY, 1) : 1;
}

void UiSettingsPopup::Logout() {
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) ui->StartRoutine(ui->Logout(true), "logout");
}
