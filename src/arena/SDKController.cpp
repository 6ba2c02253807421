#include "arena/SDKController.h"

#include "arena/CPVideo_Rondix.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/device/Analytics.h"
#include "engine/device/OutsideServices.h"
#include "engine/device/SocialSdk.h"

namespace arena {

engine::Ref<SDKController> SDKController::Instance() {
    engine::Engine* engine = engine::Engine::Current();
    if (!engine) return {};
    engine::RefId& slot = engine->SingletonSlot(typeid(SDKController));
    engine::Ref<SDKController> held = engine::Ref<SDKController>::FromId(slot);
    if (held && !held->IsDestroyed()) return held;
    held = engine::FindObjectOfType<SDKController>();
    if (!held) held = engine::GameObject::Create(OBJECT_NAME)->AddComponent<SDKController>();
    slot = held.Id();
    return held;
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
