/*
 * Keeps the last six chats in a fixed array and redraws the box's lines from it on arrival.
 * Received chat comes through GotChat and privately sent chat through the UI manager's event; both
 * end in ProcessChat, which shifts the array, colours and cuts the text, and opens the container
 * once two lines are drawn.
 */
#include "ui/meta/PublicChatBox.h"

#include <algorithm>

#include "control/GameManager.h"
#include "data/N_Social.h"
#include "data/UserDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/TextHelper.h"
#include "engine/ui/Text.h"
#include "ui/framework/UIManager.h"

void PublicChatBox::OnEnable() {
    // The box can be enabled many times, and a second subscription would process a chat twice.
    if (subscribed) return;
    subscribed = true;
    // Tags typed by players then show as plain characters.
    for (const engine::Ref<engine::Text>& line : chatsView)
        if (line) line->supportRichText = false;
    if (const engine::Ref<GameManager> game = GameManager::Instance()) game->onChatReceived.Add(*this, &PublicChatBox::GotChat);
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) ui->onSendPrivateChat.Add(*this, &PublicChatBox::ProcessChat);
}

void PublicChatBox::GotChat(const N_Chat& chat, int) { ProcessChat(chat); }

std::optional<std::string> PublicChatBox::BuildChat(const N_Chat& chat) {
    if (chat.Sender().empty() || chat.Message().empty()) return std::nullopt;
    return "[" + chat.Sender() + "]: " + chat.Message();
}

engine::Color PublicChatBox::GetChatColor(const N_Chat& chat, std::string_view ownNickname) const {
    // The order decides: an empty receiver is public even when the player wrote the line, and a
    // private line from the player to themselves takes the player's colour.
    if (chat.Receiver().empty()) return otherPlayerPublicChatColor;
    if (chat.Sender() == ownNickname) return playerChatColor;
    if (chat.Receiver() == ownNickname) return otherPlayerWispherChatColor;
    return engine::Color::White();
}

std::string PublicChatBox::ShownText(std::string_view line) {
    const std::size_t length = engine::text::Utf16Length(line);
    // A line with colour tags is measured against the longer cut only.
    const std::size_t cut = line.find("/color") != std::string_view::npos ? CUT_COLORED : CUT_PLAIN;
    if (length >= cut) return engine::text::Utf16Left(line, cut) + "...";
    return std::string(line);
}

void PublicChatBox::ProcessChat(const N_Chat& chat) {
    const engine::Ref<UserDataManager> users = UserDataManager::Instance();
    const std::string own = users ? users->Nickname() : std::string();
    // The oldest entry moves to the back, where the new line overwrites it.
    std::rotate(latestChats.begin(), latestChats.begin() + 1, latestChats.end());
    latestChats.back() = ChatItem{BuildChat(chat).value_or(""), GetChatColor(chat, own)};
    if (chatsView.size() < 2) return;
    int drawn = 0;
    const int last = std::min<int>(static_cast<int>(chatsView.size()), MAX_CHAT) - 1;
    for (int i = last; i >= 1; --i) {
        const ChatItem& item = latestChats[static_cast<std::size_t>(i)];
        // Slots fill from the back, so the first empty one ends the drawing: with six lines and
        // two chats so far, 5 and 4 are drawn and 3 stops it.
        if (item.msg.empty()) break;
        const engine::Ref<engine::Text>& line = chatsView[static_cast<std::size_t>(i)];
        if (!line) continue;
        line->color = item.color;
        line->SetText(ShownText(item.msg));
        line->GetGameObject().SetActive(true);
        ++drawn;
    }
    if (drawn >= 2 && fullChatContainer) fullChatContainer->SetActive(true);
}
