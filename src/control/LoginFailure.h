#pragma once
#include <string>

#include "foundation/Enums.h"

/// A refused login as the game server words it: a name ("INVALID_TOKEN") or a name, a bar and an
/// argument ("UPDATE_CLIENT|72", "SERVER_MAINTENANCE|10:00"). `error` is NONE for a name that is
/// not one of `Enums::LOGIN_ERROR`'s; `argument` is "" when the text carries none.
struct LoginFailure {
    Enums::LOGIN_ERROR error = Enums::LOGIN_ERROR::NONE;
    std::string name;
    std::string argument;

    /// Only a text that splits into exactly two parts at '|' has an argument; any other text is
    /// all name.
    static LoginFailure Parse(const std::string& text);
};
