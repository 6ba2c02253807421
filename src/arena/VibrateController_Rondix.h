#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace arena {

/// Vibrates the device while the arena profile's vibration switch is on.
class VibrateController_Rondix : public engine::Component {
public:
    void Vib(int milliseconds) { DoVibrate(milliseconds); }
    void DoVibrate(std::int64_t milliseconds);
};
ENGINE_METHODS(VibrateController_Rondix, Vib)

} // namespace arena
