#pragma once
#include <string>

#include "engine/core/Fields.h"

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

/// The value of the event "tutorial_step" (parameter "TutorialStep"), `val` the new step; the
/// nickname is filled from the player state when made.
struct PlayerIntVal {
    int val = 0;
    std::string nickname;
    static PlayerIntVal FromPlayer(int value);
    std::string Text() const;
};
ENGINE_FIELDS(PlayerIntVal, val, nickname)
