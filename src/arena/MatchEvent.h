#pragma once
#include <string>

namespace arena {

/// Something that happened in an arena match, as `GameManager_Rondix::onMatchEvent` reports it to
/// whoever follows the match (the headless match runner writes its log from these).
struct MatchEvent {
    enum class KIND {
        JOIN = 0,       // `top` joined the matchmaking
        PLAY = 1,       // play started with `count` tops
        CLASH = 2,      // `top` clashed with `other` (each side reports its own)
        POWER_UP = 3,   // `top` took the power-up `other`
        DEATH = 4,      // `top` was knocked out, by `other` ("" for none), leaving `count` in play
        END = 5,        // the match ended; `top` is the winner ("" for none), `count` the player's placement
    };

    KIND kind = KIND::JOIN;
    /// Ticks of play since the match started.
    int tick = 0;
    std::string top;
    std::string other;
    int count = 0;
};

} // namespace arena
