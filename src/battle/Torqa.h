#pragma once
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "foundation/GameEnums.h"

/// One spinning battle top. This part holds what other parts read of it: its side and its
/// battle index (-1 for the player's top, the 1-based wave number for an enemy).
class Torqa : public engine::Component {
public:
    TorqaType torqaType = TorqaType::None;
    int torqaIndexInServer = 0;

    TorqaType Type() const { return torqaType; }
    int TorqaIndexInServer() const { return torqaIndexInServer; }
};
ENGINE_FIELDS(Torqa, torqaType, torqaIndexInServer)
