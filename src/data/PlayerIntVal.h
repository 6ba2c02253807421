#pragma once
#include <string>

#include "engine/core/Fields.h"

/// An analytics payload: one number of the player's (the tutorial step) with the player's
/// nickname ("" before a login delivered one).
struct PlayerIntVal {
    int val = 0;
    std::string nickname;

    /// The text form analytics receives: the record as JSON, {"val":3,"nickname":"Ann"}.
    std::string ToText() const;
};
ENGINE_FIELDS(PlayerIntVal, val, nickname)
