#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

/// Vibrates the device; a top's collision asks for 100 ms while vibration is on.
class VibrateController : public engine::Component {
public:
    void Vib(int milliseconds) { DoVibrate(milliseconds); }
    void DoVibrate(std::int64_t milliseconds);
};
ENGINE_METHODS(VibrateController, Vib)
