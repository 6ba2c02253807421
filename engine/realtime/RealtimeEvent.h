#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/realtime/ParamObject.h"
#include "engine/realtime/RealtimeUser.h"

namespace engine::realtime {

/// What the game-server client reports. Every event is queued and delivered inside
/// `RealtimeClient::ProcessEvents`, on the thread that calls it.
enum class EventType : std::uint8_t {
    CONNECTION,          // success; errorMessage when it failed
    CONNECTION_LOST,     // reason: "idle", "kick", "manual", "dual_login", "ban", "shutdown",
                         // "protocol_error", "unknown", or another the server gave
    CONNECTION_RETRY,    // an unexpected loss while logged in: the reconnection window opened
    CONNECTION_RESUME,   // the session was taken back inside the window
    LOGIN,               // user, data (the login answer's parameters)
    LOGIN_ERROR,         // errorMessage, errorCode
    EXTENSION_RESPONSE,  // cmd, params
    MODERATOR_MESSAGE,   // sender, message, data
    SOCKET_ERROR,        // errorMessage: the server sent something that broke the protocol
    PING_PONG,           // lagValue
    UDP_INIT,            // never raised: this library speaks TCP only
    ROOM_JOIN,           // never raised: the protocol has no rooms
    ROOM_JOIN_ERROR,     // never raised
};

inline constexpr int EVENT_TYPE_COUNT = 13;

const char* EventTypeName(EventType type);

/// One event; fields that its type does not use keep their defaults.
struct RealtimeEvent {
    EventType type = EventType::CONNECTION;
    bool success = false;
    std::string reason;
    std::string errorMessage;
    std::int32_t errorCode = 0;
    std::string cmd;
    ParamObject params;
    ParamObject data;
    std::string sender;
    std::string message;
    /// Average round trip of the last pings, in whole milliseconds of engine time.
    int lagValue = 0;
    std::optional<RealtimeUser> user;
};

} // namespace engine::realtime
