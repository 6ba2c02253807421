/*
 * Keeps an unowned pointer to the SDK object held by OutsideServices and calls its Init before any
 * share; while the pointer is null, ShareMe does nothing.
 */
#include "platform/SocialMedia.h"

#include "engine/core/Engine.h"
#include "engine/device/OutsideServices.h"
#include "engine/device/Orvex_SDK.h"

SocialMedia::SocialMedia() {
    engine::Engine* engine = engine::Engine::Current();
    auto* services = engine ? engine->GetSystem<engine::OutsideServices>() : nullptr;
    if (!services) return;
    pluginClass = &services->Orvex();
    pluginClass->Init();
}

void SocialMedia::ShareMe(const std::string& base64Jpeg) {
    if (pluginClass) pluginClass->ShareMe(base64Jpeg, "");
}
