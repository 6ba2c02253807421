#include "ui/meta/UiPlayerInfo.h"

#include <algorithm>

#include "ui/framework/UIManager.h"
#include "ui/meta/UiSocialMenu.h"

void UiPlayerInfo::NotFriend(const std::vector<N_Social>& players) {
    if (btnAddFriend) btnAddFriend->SetActive(false);
    if (btnMessage) btnMessage->SetActive(false);
    if (requestSentMark) requestSentMark->SetActive(true);
    const engine::Ref<UIManager> screens = UIManager::Instance();
    const engine::Ref<UiSocialMenu> social = screens ? screens->GetSocialMenu() : engine::Ref<UiSocialMenu>();
    for (const N_Social& player : players) {
        const bool asked = social && std::any_of(social->playersRequested.begin(), social->playersRequested.end(),
                                                 [&](const N_Social& p) { return p.UserID() == player.UserID(); });
        if (asked || player.Nickname() != playerName) continue;
        otherPlayer = player;
        if (btnAddFriend) btnAddFriend->SetActive(true);
        if (requestSentMark) requestSentMark->SetActive(false);
    }
}

void UiPlayerInfo::Show(const PlayerInfoData& pd) {
    data = pd;
    playerName = pd.playerName;
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) {
        savedBack = ui->GetBackButtonAction();
        savedHeaderBack = ui->GetHeaderBackButtonAction();
        ui->SetBackButtonDevice(engine::Action<>(*this, &UiPlayerInfo::Hide));
    }
    GetGameObject().SetActive(true);
}

void UiPlayerInfo::SetAvatar(engine::SpriteName sprite) {
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) ui->SetAvatarIcon(std::move(sprite));
}

void UiPlayerInfo::CloseChooseAvatar() {
    if (chooseAvatar) chooseAvatar->SetActive(false);
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) ui->SetBackButtonDevice(engine::Action<>(*this, &UiPlayerInfo::Hide));
}

void UiPlayerInfo::Hide() {
    GetGameObject().SetActive(false);
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (!ui) return;
    ui->RemoveDimmerForPopup();
    ui->SetBackButtonDevice(savedBack);
    ui->SetBtnBackCallback(savedHeaderBack);
}
