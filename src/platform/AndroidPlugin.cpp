/*
 * Forwards set-up and mail calls to the library object found by the constructor; without an engine
 * or its OutsideServices system, both calls do nothing.
 */
#include "platform/AndroidPlugin.h"

#include "engine/core/Configuration.h"
#include "engine/core/Engine.h"
#include "engine/device/OutsideServices.h"
#include "engine/device/kv/Main.h"
#include "engine/io/JsonRecord.h"

namespace Kv::Android {

// The lookup happens only here, so an instance built before the services exist keeps a null ajc.
AndroidPlugin::AndroidPlugin() {
    engine::Engine* engine = engine::Engine::Current();
    auto* services = engine ? engine->GetSystem<engine::OutsideServices>() : nullptr;
    if (services) ajc = &services->MakerLibrary();
}

void AndroidPlugin::Init() {
    if (!ajc) return;
    ConfigId config;
    config.fb_app_id = engine::Engine::Current()->GetConfiguration().GetString("social.appId");
    ajc->Init(engine::ToJson(config));
}

void AndroidPlugin::SendEmail() {
    if (ajc) ajc->SendEmail();
}

} // namespace Kv::Android
