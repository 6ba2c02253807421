/*
 * Shows one friend and reports taps through `onClick`, passing itself along. The row switches on
 * its own highlight but knows nothing of other rows; the receiver of the callback has to clear the
 * previous one. `SetData` can run again for another friend: it replaces id, name and status but
 * leaves highlight and unread count as they were.
 */
#include "ui/meta/FriendListChatItem.h"

#include "control/ControlMessages.h"
#include "data/N_Social.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/ResourceManager.h"
#include "ui/framework/ScreenActions.h"
#include "ui/framework/UIManager.h"
#include "ui/meta/SocialActions.h"

void FriendListChatItem::Awake() {
    // Nicknames come from other players, so markup in them must show as plain text.
    if (playerName) playerName->supportRichText = false;
    if (button) button->onClick.Add(*this, &FriendListChatItem::ClickBtn);
}

void FriendListChatItem::SetData(const N_Social& social, engine::Action<engine::Ref<FriendListChatItem>> onClicked) {
    // A refresh without a callback keeps the earlier one; an empty action can't be used to remove
    // it.
    if (onClicked) onClick = onClicked;
    if (rankLbl.empty()) rankLbl = ControlLabel("lbl_rank");
    id = social.UserID();
    nickname = social.Nickname();
    if (avatar) {
        const std::string sprite = UIManager::GetAvatarIconName(socialactions::AvatarNumber(social.AvatarIconName()));
        const engine::Ref<ResourceManager> resources = ResourceManager::Instance();
        // Without a resource manager, or when it finds no avatar, the icon name itself serves as
        // the sprite name.
        avatar->sprite = engine::SpriteName(resources ? resources->GetAvatar(sprite).value_or(sprite) : sprite);
    }
    if (playerName) playerName->SetText(nickname);
    if (rank) rank->SetText(rankLbl + " 0");
    SetStatus(social.IsOnline());
}

void FriendListChatItem::SetStatus(bool online) {
    // The flag is stored even when the row has no status label.
    isOnline = online;
    if (!status) return;
    status->SetText(ControlLabel(online ? "lbl_online" : "lbl_offline"));
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) status->color = online ? ui->OnlineColor() : ui->OfflineColor();
}

// Also called from code to choose a row, so the button sound plays then too.
void FriendListChatItem::ClickBtn() {
    PlayScreenSound(SFX::button);
    SetSelected(true);
    if (onClick) onClick(engine::Ref<FriendListChatItem>(*this));
}

void FriendListChatItem::SetSelected(bool selected) {
    if (activeIndicator) activeIndicator->SetActive(selected);
}

// Reads the indicator itself, so a row without one never counts as selected.
bool FriendListChatItem::IsSelected() const { return activeIndicator && activeIndicator->ActiveSelf(); }

void FriendListChatItem::AddUnread() {
    ++unreadMsgCount;
    if (unreadMsg) unreadMsg->SetText(std::to_string(unreadMsgCount));
    if (unreadContainer) unreadContainer->SetActive(true);
}

void FriendListChatItem::ClearUnread() {
    unreadMsgCount = 0;
    if (unreadMsg) unreadMsg->SetText("0");
    if (unreadContainer) unreadContainer->SetActive(false);
}
