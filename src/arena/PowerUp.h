#pragma once
#include "engine/core/Component.h"
#include "engine/core/FieldTypes.h"

namespace arena {

/// A power-up waiting in the arena: what it changes on the top that drives into it, by how much.
/// This part holds what its template sets; picking it up comes with the match.
class PowerUp : public engine::Component {
public:
    enum class POWER_UP_TYPE { NONE = 0, SIZE = 1, SPEED = 2, BOUNCE = 3 };

    POWER_UP_TYPE type = POWER_UP_TYPE::NONE;
    float value = 0.0f;
    float time = 0.0f;
};
ENGINE_ENUM(PowerUp::POWER_UP_TYPE, NONE, SIZE, SPEED, BOUNCE)
ENGINE_FIELDS(PowerUp, type, value, time)

} // namespace arena
