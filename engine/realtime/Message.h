#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "engine/realtime/ParamObject.h"

namespace engine::realtime {

/// The kinds of game-server messages; the numbers are part of the protocol (docs/wire-protocol.md).
enum class MessageKind : std::uint8_t {
    HANDSHAKE = 1,            // client: protocol version and zone
    HANDSHAKE_OK = 2,         // server: session key
    LOGIN = 3,                // client: user name, password, zone, parameters
    LOGIN_OK = 4,             // server: user id and name, parameters, resume token
    LOGIN_ERROR = 5,          // server: error code and message
    EXTENSION_REQUEST = 6,    // client: command and parameters
    EXTENSION_RESPONSE = 7,   // server: command and parameters (answers and pushes)
    MODERATOR_MESSAGE = 8,    // server: sender, text and parameters
    PING = 9,                 // client: lag monitor probe
    PONG = 10,                // server: its answer
    DISCONNECT = 11,          // either side: the reason the connection ends
    RESUME = 12,              // client: resume token and the last sequence number it saw
    RESUME_OK = 13,           // server: a new token and the last request it took
    ACK = 14,                 // client: the last sequence number it saw
};

inline constexpr std::uint8_t MESSAGE_KIND_FIRST = 1;
inline constexpr std::uint8_t MESSAGE_KIND_LAST = 14;

const char* MessageKindName(MessageKind kind);

/// The single-use 128-bit token that lets a client take its session back after a drop.
using ResumeToken = std::array<std::uint8_t, 16>;

/// One decoded message. Which fields a kind uses is listed in docs/wire-protocol.md; the others
/// keep their defaults.
struct Message {
    MessageKind kind = MessageKind::PING;
    std::uint64_t seq = 0;             // 0 outside a logged-in session
    std::uint64_t ack = 0;             // EXTENSION_REQUEST, PING, ACK
    std::uint32_t protocolVersion = 0; // HANDSHAKE
    std::string zone;                  // HANDSHAKE, LOGIN
    std::string sessionKey;            // HANDSHAKE_OK
    std::string userName;              // LOGIN, LOGIN_OK
    std::string password;              // LOGIN
    std::int32_t userId = 0;           // LOGIN_OK
    std::int32_t errorCode = 0;        // LOGIN_ERROR
    std::string errorMessage;          // LOGIN_ERROR
    std::string cmd;                   // EXTENSION_REQUEST, EXTENSION_RESPONSE
    std::string sender;                // MODERATOR_MESSAGE
    std::string message;               // MODERATOR_MESSAGE
    std::string reason;                // DISCONNECT
    std::string detail;                // DISCONNECT
    ParamObject params;                // LOGIN, LOGIN_OK, EXTENSION_*, MODERATOR_MESSAGE
    ResumeToken token{};               // LOGIN_OK, RESUME, RESUME_OK
    std::uint64_t lastSeq = 0;         // RESUME (server side seen), RESUME_OK (client side taken)
    std::uint32_t pingId = 0;          // PING, PONG
};

} // namespace engine::realtime
