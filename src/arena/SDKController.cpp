#include "arena/SDKController.h"

#include "arena/CPVideo_Rondix.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/device/Analytics.h"
#include "engine/device/OutsideServices.h"
#include "engine/device/SocialSdk.h"
#include "foundation/SceneSingleton.h"

namespace arena {

engine::Ref<SDKController> SDKController::Instance() {
    if (const engine::Ref<SDKController> found = FindSingleton<SDKController>()) return found;
    if (!engine::Engine::Current()) return {};
    // Made for the scene that asks, so it goes with that scene; the next look-up finds and caches it.
    return engine::GameObject::Create(OBJECT_NAME)->AddComponent<SDKController>();
}

void SDKController::SendFacebookAnalytic(const std::string& eventName, const std::string& parameterName,
                                         const engine::ServiceValue& parameterValue) {
    engine::Engine* engine = engine::Engine::Current();
    auto* services = engine ? engine->GetSystem<engine::OutsideServices>() : nullptr;
    if (!services) return;
    const std::string name = "rondix_" + eventName;
    services->Social().LogAppEvent(name, std::nullopt, {{parameterName, parameterValue}});
    services->GetAnalytics().LogEvent(name, parameterName, engine::ServiceValueText(parameterValue));
}

void SDKController::HideCPVideo() {
    if (cpVideo) cpVideo->Stop();
}

} // namespace arena
