#pragma once
// The chat popup's stored conversations: one message (`Chat`) and one conversation of the last
// 50 messages (`ChatPoolData`), kept for the app run only.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "foundation/Enums.h"
#include "foundation/GameEnums.h"

struct N_Chat;

/// One stored message of a conversation; an empty `name` marks a free slot.
struct Chat {
    std::string name;
    std::string message;
    std::string avatarId;
    /// The send time in seconds since 1970, UTC (shown in local time); none for a line the
    /// server sent without one.
    std::optional<std::int64_t> dateChat;
    ChatType type = ChatType::None;
    bool isActive = false;

    void Activate(const N_Chat& chat, ChatType kind);
};

/// One conversation: the public chat (`PUBLIC`, no friend) or a friend's (`PRIVATE`), its
/// messages oldest first.
struct ChatPoolData {
    static constexpr int MAX_CHAT_LIST = 50;

    Enums::CHAT_COMMAND type = Enums::CHAT_COMMAND::PUBLIC;
    std::string friendName;
    std::array<Chat, MAX_CHAT_LIST> chats;

    /// Stores the message in the first free slot; when all are used the oldest is dropped and the
    /// rest move one slot toward the start.
    void Add(const N_Chat& chat, ChatType kind);
    int Count() const;
};
