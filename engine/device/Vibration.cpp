/*
 * Records and logs each pulse of positive length; zero or less returns before it reaches the call
 * log.
 */
#include "engine/device/Vibration.h"

#include <string>

#include "engine/core/Log.h"

namespace engine {

void DesktopVibration::Vibrate(std::int64_t milliseconds) {
    if (milliseconds <= 0) return;
    calls.Add("Vibration", "Vibrate", {std::to_string(milliseconds)});
    LogDebug("vibration: " + std::to_string(milliseconds) + " ms");
}

} // namespace engine
