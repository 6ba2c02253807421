/*
 * Shows the current and latest version with a button that opens the update address, and pairs the
 * shared dimmer with the popup's visibility.
 */
#include "ui/framework/UiUpdatePopup.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/Util.h"
#include "platform/CrossPromotion.h"
#include "ui/framework/ScreenVisibility.h"
#include "ui/framework/UIManager.h"

// The button must be bound before Awake runs, as it is used without a test.
void UiUpdatePopup::Awake() { btnUpdate->onClick.Add(*this, &UiUpdatePopup::OpenStorePage); }

void UiUpdatePopup::OpenStorePage() { CrossPromotion::OpenAddress(server::Util::GetURLUpdate()); }

void UiUpdatePopup::Show() {
    // Every Show adds a dimmer that the matching Hide removes, so calls should stay balanced.
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) ui->makeDimmerForPopup();
    SetScreenShown(*this, true);
}

void UiUpdatePopup::Hide() {
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) ui->RemoveDimmerForPopup();
    SetScreenShown(*this, false);
}

bool UiUpdatePopup::IsShown() const { return IsScreenShown(*this); }

void UiUpdatePopup::SetVersionText(std::string currentVersion, std::string latestVersion) {
    currVersionText->SetText("VER " + currentVersion);
    latestVersionText->SetText("VER " + latestVersion);
}
