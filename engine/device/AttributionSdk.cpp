/*
 * Records each attribution call and tracks readiness: Init needs both values non-empty, and Start
 * copies that state, so calling Start before a successful Init leaves it not started.
 */
#include "engine/device/AttributionSdk.h"

#include "engine/core/Log.h"

namespace engine {

void DesktopAttributionSdk::Init(const std::string& appId, const std::string& devKey) {
    calls.Add("AttributionSdk", "Init", {appId, devKey});
    initialized = !appId.empty() && !devKey.empty();
    if (initialized) LogInfo("attribution: initialised for " + appId);
    else LogWarning("attribution: app id or developer key missing; not initialised");
}

void DesktopAttributionSdk::Start() {
    calls.Add("AttributionSdk", "Start");
    started = initialized;
}

} // namespace engine
