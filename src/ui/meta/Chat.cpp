/*
 * Copies incoming messages into a fixed array, where an empty name alone decides whether a slot is
 * free, for both adding and counting. `Add` fills from the front, so array order stays arrival
 * order.
 */
#include "ui/meta/Chat.h"

#include <algorithm>

#include "data/N_Social.h"

void Chat::Activate(const N_Chat& chat, ChatType kind) {
    name = chat.Sender();
    message = chat.Message();
    avatarId = chat.AvatarIconName();
    dateChat = chat.Timestamp() != 0 ? std::optional<std::int64_t>(chat.Timestamp()) : std::nullopt;
    type = kind;
    isActive = true;
}

void ChatPoolData::Add(const N_Chat& chat, ChatType kind) {
    const auto free = std::find_if(chats.begin(), chats.end(), [](const Chat& c) { return c.name.empty(); });
    if (free != chats.end()) {
        free->Activate(chat, kind);
        return;
    }
    // With all 50 slots used, the rotation brings slot 0 to slot 49 and slots 1 to 49 down by one;
    // the newest message then overwrites the oldest.
    std::rotate(chats.begin(), chats.begin() + 1, chats.end());
    chats.back() = Chat{};
    chats.back().Activate(chat, kind);
}

int ChatPoolData::Count() const {
    return static_cast<int>(std::count_if(chats.begin(), chats.end(), [](const Chat& c) { return !c.name.empty(); }));
}
