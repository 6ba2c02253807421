/*
 * Passes a length in milliseconds to the device's vibrator after asking the game manager for the
 * profile's switch; a missing manager, engine or service turns the request into a silent no-op.
 */
#include "arena/VibrateController_Rondix.h"

#include "arena/GameManager_Rondix.h"
#include "engine/core/Engine.h"
#include "engine/device/OutsideServices.h"
#include "engine/device/Vibration.h"

namespace arena {

void VibrateController_Rondix::DoVibrate(std::int64_t milliseconds) {
    const engine::Ref<GameManager_Rondix> game = GameManager_Rondix::Instance();
    if (!game || !game->IsVibrateOn()) return;
    engine::Engine* engine = engine::Engine::Current();
    auto* services = engine ? engine->GetSystem<engine::OutsideServices>() : nullptr;
    if (services) services->Vibrator().Vibrate(milliseconds);
}

} // namespace arena
