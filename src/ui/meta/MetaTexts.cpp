/*
 * Asks the current engine for the system language on each call, without caching it.
 */
#include "ui/meta/MetaTexts.h"

#include "engine/core/Engine.h"
#include "engine/device/DeviceInfo.h"

std::string DeviceLanguage() {
    engine::Engine* engine = engine::Engine::Current();
    return engine ? engine->GetDeviceInfo().SystemLanguage() : std::string("en");
}
