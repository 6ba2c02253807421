#pragma once
#include <string>

#include "data/PlayerIntVal.h"
#include "engine/core/Fields.h"

/// The payloads of the analytics events (the tutorial step's, `PlayerIntVal`, lives with the
/// player state).

/// The value of the event "player_info_tapped" (parameter "PlayerInfoTap"), filled from the
/// player state when made.
struct PlayerInfoTap {
    std::string nickname;
    int avatar_icon = 0;
    static PlayerInfoTap FromPlayer();
    /// The record as JSON text, the form the analytics services receive.
    std::string Text() const;
};
ENGINE_FIELDS(PlayerInfoTap, nickname, avatar_icon)
