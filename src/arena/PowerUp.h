#pragma once
#include "engine/core/Component.h"
#include "engine/core/FieldTypes.h"
#include "engine/core/Ref.h"

namespace arena {

class Torqa_Rondix;

/// A power-up waiting in the arena: what it changes on the top that drives into it, by how much.
/// Its template sets all three values and a trigger collider tagged "PowerUp".
class PowerUp : public engine::Component {
public:
    enum class POWER_UP_TYPE { NONE = 0, SIZE = 1, SPEED = 2, BOUNCE = 3 };

    POWER_UP_TYPE type = POWER_UP_TYPE::NONE;
    float value = 0.0f;
    /// Only has to be positive: a change lasts for the rest of the match.
    float time = 0.0f;

    /// Applies the power-up to `top` and removes it, with its pick-up effect. A power-up whose
    /// value or time is not positive stays where it is.
    void SetPowerUp(engine::Ref<Torqa_Rondix> top);
};
ENGINE_ENUM(PowerUp::POWER_UP_TYPE, NONE, SIZE, SPEED, BOUNCE)
ENGINE_FIELDS(PowerUp, type, value, time)

} // namespace arena
