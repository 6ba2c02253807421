#include "engine/core/Systems.h"

#include "engine/core/Engine.h"

namespace engine {

void InstallStandardSystems(Engine& engine) {
    // One line per system, in the order they take part in each frame phase.
    (void)engine;
}

} // namespace engine
