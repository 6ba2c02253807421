/*
 * Forwards the duration unchanged to the vibrator of the running engine's OutsideServices; without
 * an engine or services the call does nothing.
 */
#include "platform/VibrateController.h"

#include "engine/core/Engine.h"
#include "engine/device/OutsideServices.h"
#include "engine/device/Vibration.h"

void VibrateController::DoVibrate(std::int64_t milliseconds) {
    engine::Engine* engine = engine::Engine::Current();
    auto* services = engine ? engine->GetSystem<engine::OutsideServices>() : nullptr;
    if (services) services->Vibrator().Vibrate(milliseconds);
}
