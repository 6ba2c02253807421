/*
 * Opens chats and player profiles for the social screens, looking up the managers afresh on each
 * call and skipping a step whose target is null. A private chat takes two stages, the popup at
 * once and the conversation from a delayed routine. A profile is only requested here, with the
 * loading display covering the wait for the answer.
 */
#include "ui/meta/SocialActions.h"

#include "control/GameManager.h"
#include "engine/core/Routine.h"
#include "foundation/Enums.h"
#include "net/X_Client.h"
#include "net/X_CommandManager.h"
#include "services/AudioManager.h"
#include "ui/framework/ScreenActions.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UiHeader.h"
#include "ui/meta/UiNotification.h"
#include "ui/meta/UiPlayerInfo.h"
#include "ui/meta/UiSocialChatPopUp.h"

namespace socialactions {

namespace {

engine::Routine ActivatePrivateChatLater(engine::Ref<UIManager> ui, int userId) {
    co_await engine::WaitForSeconds(0.1);
    // The manager is tested after the wait and the chat popup is looked up only now, so the
    // routine does not rely on what existed before the delay.
    if (!ui) co_return;
    if (const engine::Ref<UiSocialChatPopUp> chat = ui->GetSocialChatPopUp()) chat->ActivatePrivateChat(userId);
}

} // namespace

void OpenPrivateChat(int userId) {
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (!ui) return;
    ui->ShowPopup(UIManager::Popup::SocialChat);
    ui->StartRoutine(ActivatePrivateChatLater(ui, userId), "privateChat");
}

int AvatarNumber(const std::string& text) {
    int value = 0;
    for (const char c : text) {
        // Testing the value before each further digit keeps the int from overflowing: "1000009"
        // still passes, while "1000010" has reached 100001 before its last digit and gives 0. A
        // sign or a space gives 0 too.
        if (c < '0' || c > '9' || value > 100000) return 0;
        value = value * 10 + (c - '0');
    }
    return value;
}

void InspectPlayer(const std::string& nickname, bool darkDimmer) {
    if (nickname.empty() || nickname == "SYSTEM") return;
    PlayScreenSound(SFX::menu_button);
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (const engine::Ref<GameManager> game = GameManager::Instance()) game->isPlayerInfo = true;
    // The dimmer is chosen before the request goes out, so it is already set when the answer opens
    // the popup.
    if (const engine::Ref<UiPlayerInfo> profile = ui ? ui->GetUIPlayerInfo() : engine::Ref<UiPlayerInfo>()) profile->UseDimmer(darkDimmer);
    if (const engine::Ref<X_CommandManager> commands = X_Client::CommandManager())
        commands->DoSocial(Enums::SOCIAL_COMMAND::INSPECT, -1, -1, nickname);
    if (ui) ui->ActivateLoadingProcess(true, false);
}

bool IsProfileOpen() {
    const engine::Ref<UIManager> ui = UIManager::Instance();
    const engine::Ref<UiPlayerInfo> profile = ui ? ui->GetUIPlayerInfo() : engine::Ref<UiPlayerInfo>();
    return profile && profile->IsShowing();
}

engine::Ref<UiNotification> NotificationBar() {
    const engine::Ref<UIManager> ui = UIManager::Instance();
    const engine::Ref<UiHeader> header = ui ? ui->GetHeaderUI() : engine::Ref<UiHeader>();
    return header ? engine::Ref<UiNotification>(header->GetUiNotificationBar()) : engine::Ref<UiNotification>();
}

} // namespace socialactions
