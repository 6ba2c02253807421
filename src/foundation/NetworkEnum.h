/*
 * Names the outcomes of connecting, of logging in and of losing the connection. Each enum numbers
 * its values separately, so a bare number needs its type: 1 is FAILED for a login but IDLE for a
 * disconnect.
 */
#pragma once
#include <cstdint>

/// Results that the game-server client reports to the game controller.
class NetworkEnum {
public:
    enum class CONNECTION_RESULT : std::int32_t {
        SUCCESS = 0,
        FAILED = 1,
        RESUME = 2,
        RETRY = 3,
    };

    enum class LOGIN_RESULT : std::int32_t {
        SUCCESS = 0,
        FAILED = 1,
    };

    enum class DISCONNECTED_REASON : std::int32_t {
        RTO = 0,
        IDLE = 1,
        KICKED = 2,
        DUAL_LOGIN = 3,
        MANUAL = 4,
        BANNED = 5,
        SHUTDOWN = 6,
        UNKNOWN = 7,
    };
};
