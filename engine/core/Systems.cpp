#include "engine/core/Systems.h"

#include "engine/core/Engine.h"
#include "engine/device/OutsideServices.h"
#include "engine/net/DnsClient.h"
#include "engine/net/HttpClient.h"
#include "engine/realtime/RealtimeSystem.h"

namespace engine {

void InstallStandardSystems(Engine& engine) {
    // One line per system, in the order they take part in each frame phase.
    engine.AddSystem(std::make_unique<HttpClient>(engine.GetConfiguration()));
    engine.AddSystem(std::make_unique<DnsClient>());
    engine.AddSystem(std::make_unique<OutsideServices>(engine));
    engine.AddSystem(std::make_unique<realtime::RealtimeSystem>());
}

} // namespace engine
