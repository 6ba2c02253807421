#include "engine/core/Systems.h"

#include "engine/core/Engine.h"
#include "engine/realtime/RealtimeSystem.h"

namespace engine {

void InstallStandardSystems(Engine& engine) {
    // One line per system, in the order they take part in each frame phase.
    engine.AddSystem(std::make_unique<realtime::RealtimeSystem>());
}

} // namespace engine
