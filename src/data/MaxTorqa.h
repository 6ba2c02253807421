#pragma once
#include "engine/core/Fields.h"

/// The highest stats over all Torqa, for the stat bars.
struct MaxTorqa {
    int armor = 0;
    int attack = 0;
    int chargeRate = 0;
    int movementSpeed = 0;
    int weight = 0;
    int hp = 0;
};
ENGINE_FIELDS(MaxTorqa, armor, attack, chargeRate, movementSpeed, weight, hp)
