/*
 * Fills a reusable message row for either side of the chat. `Init` picks the side from the chat
 * type, fills that side's labels and avatar, then moves the row to the end and activates it. The
 * sender's name is kept apart from the labels, because a tap on either side's button inspects the
 * player by that name.
 */
#include "ui/meta/ItemListChat.h"

#include "control/GameManager.h"
#include "data/UserDataManager.h"
#include "engine/core/DateTimeFormat.h"
#include "engine/core/GameObject.h"
#include "engine/core/TextHelper.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "net/X_Client.h"
#include "net/X_CommandManager.h"
#include "services/ResourceManager.h"
#include "ui/framework/ScreenActions.h"
#include "ui/framework/UIManager.h"
#include "ui/meta/MetaTexts.h"
#include "ui/meta/SocialActions.h"
#include "ui/meta/UiPlayerInfo.h"

namespace {

void SetLabel(const engine::OptRef<engine::Text>& label, std::string value) {
    if (label) label->SetText(std::move(value));
}

// Other players' names and lines show as typed: their markup is never applied.
void ShowAsTyped(const engine::OptRef<engine::Text>& label) {
    if (label) label->supportRichText = false;
}

engine::SpriteName AvatarSprite(const std::string& name) {
    const engine::Ref<ResourceManager> resources = ResourceManager::Instance();
    // Falls back to the given name when no avatar is found for it.
    return engine::SpriteName(resources ? resources->GetAvatar(name).value_or(name) : name);
}

} // namespace

std::string ItemListChat::TimeText(std::int64_t seconds, std::string_view language) {
    // The formatter takes milliseconds, hence the factor 1000. In English, five past three in the
    // afternoon gives "03:05 PM", lowered to "03:05 pm".
    return engine::text::ToLower(engine::text::FormatLocalDateTime(seconds * 1000, TIME_PATTERN, language), language);
}

void ItemListChat::Awake() {
    for (const engine::OptRef<engine::Text>* label : {&nameSelfLabel, &msgSelfLabel, &nameOtherLabel, &msgOtherLabel})
        ShowAsTyped(*label);
    if (selfBtn) selfBtn->onClick.Add(*this, &ItemListChat::ClickInspectPlayer);
    if (otherBtn) otherBtn->onClick.Add(*this, &ItemListChat::ClickInspectPlayer);
}

void ItemListChat::OnEnable() {
    // The player may have changed avatar while the row was hidden, so an own line looks it up
    // again; other players' lines keep the avatar from `Init`.
    if (type == ChatType::Self) RefreshSelfAvatar();
}

void ItemListChat::RefreshSelfAvatar() {
    const engine::Ref<UserDataManager> users = UserDataManager::Instance();
    if (selfAvatar) selfAvatar->sprite = AvatarSprite(UIManager::GetAvatarIconName(users ? users->AvatarId() : 0));
}

void ItemListChat::Init(std::string senderName, std::string message, std::string avatarId, ChatType chatType,
                        std::int64_t timestamp) {
    dateChat = timestamp != 0 ? std::optional<std::int64_t>(timestamp) : std::nullopt;
    type = chatType;
    // Copied before `senderName` is moved into a label below.
    name = senderName;
    const std::string time = dateChat ? TimeText(*dateChat, DeviceLanguage()) : std::string();
    const bool self = type == ChatType::Self;
    if (selfContainer) selfContainer->SetActive(self);
    if (otherContainer) otherContainer->SetActive(!self);
    if (self) {
        SetLabel(nameSelfLabel, std::move(senderName));
        SetLabel(msgSelfLabel, std::move(message));
        RefreshSelfAvatar();
        SetLabel(dateLabelPlayer, time);
        // A reused row may still hold a time on the other side, so that label is emptied.
        SetLabel(dateLabelOther, "");
    } else {
        SetLabel(nameOtherLabel, std::move(senderName));
        SetLabel(msgOtherLabel, std::move(message));
        // Other players' avatar ids come without the prefix: an id of "3" looks up "a3".
        if (otherAvatar) otherAvatar->sprite = AvatarSprite("a" + avatarId);
        SetLabel(dateLabelOther, time);
        SetLabel(dateLabelPlayer, "");
    }
    GetTransform().SetAsLastSibling();
    // Activation comes last, so an `OnEnable` it causes already sees the new `type`.
    GetGameObject().SetActive(true);
}

void ItemListChat::ClickInspectPlayer() {
    // The chat's profile opens over a dark dimmer.
    socialactions::InspectPlayer(name, true);
}
