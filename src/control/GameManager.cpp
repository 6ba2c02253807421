#include "control/GameManager.h"

#include <optional>
#include <variant>

#include "engine/core/Engine.h"
#include "engine/device/Analytics.h"
#include "engine/device/OutsideServices.h"
#include "engine/device/SocialSdk.h"

void GameManager::SendAnalyticEvent(const std::string& eventName, const std::string& parameterName,
                                    const engine::ServiceValue& value) {
    engine::Engine* engine = engine::Engine::Current();
    if (!engine) return;
    auto* services = engine->GetSystem<engine::OutsideServices>();
    if (!services) return;
    services->Social().LogAppEvent(eventName, std::nullopt, {{parameterName, value}});
    services->GetAnalytics().LogEvent(eventName, parameterName, engine::ServiceValueText(value));
    const double* number = std::get_if<double>(&value);
    services->GetAnalytics().DesignEvent(eventName, number ? *number : 0.0);
}
