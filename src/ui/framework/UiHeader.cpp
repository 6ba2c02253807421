#include "ui/framework/UiHeader.h"

#include "data/UserDataManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/framework/ScreenVisibility.h"
#include "ui/framework/UIManager.h"
#include "ui/meta/UiNotification.h"

void UiHeader::Show() { SetScreenShown(*this, true); }

void UiHeader::Hide() {
    SetScreenShown(*this, false);
    if (uiNotification) uiNotification->DisableFrame();
}

bool UiHeader::IsShown() const { return IsScreenShown(*this); }

void UiHeader::SetData() {
    const engine::Ref<UserDataManager> user = UserDataManager::Instance();
    if (!user) return;
    const std::string nickname = user->Nickname();
    if (lblPlayerName && !nickname.empty()) lblPlayerName->SetText(nickname);
    if (lblAmountBit) lblAmountBit->SetText(std::to_string(user->Bit()));
    if (lblAmountCrystal) lblAmountCrystal->SetText(std::to_string(user->Crystal()));
    SetEnergy();
}

void UiHeader::SetEnergy() {
    if (!lblAmountEnergy) return;
    const engine::Ref<UserDataManager> user = UserDataManager::Instance();
    const int energy = user ? user->Energy() : 0;
    const std::string amount = std::to_string(energy);
    lblAmountEnergy->SetText((energy > 100 ? "<color=#00FF56FF>" + amount + "</color>" : amount) + "/100");
}

void UiHeader::SetAvatar(engine::SpriteName sprite) {
    if (iconAvatar) iconAvatar->sprite = std::move(sprite);
}

void UiHeader::ShowEquippedTorqaFrame() {
    if (equippedTorqaFrame && !equippedTorqaFrame->ActiveSelf()) equippedTorqaFrame->SetActive(true);
}

void UiHeader::HideEquippedTorqaFrame() {
    if (equippedTorqaFrame && equippedTorqaFrame->ActiveSelf()) equippedTorqaFrame->SetActive(false);
}

void UiHeader::ClickBackButton() {
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (!ui || !ui->canClickBackButtonDevice) return;
    if (OnBtnBackClicked) OnBtnBackClicked();
    else ui->SetState(UIManager::ViewState::Home, true);
    ui->EnableBackButtonDevice();
}

void UiHeader::SetAmountEnergyText(std::string text) {
    amountEnergyText = std::move(text);
    if (lblAmountEnergy) lblAmountEnergy->SetText(amountEnergyText);
}

void UiHeader::SetServerName(std::string name) {
    serverName = std::move(name);
    if (!serverName.empty() && lblServerName) lblServerName->SetText(serverName);
}
