/*
 * Looks the asset system up through the running engine, giving null without one.
 */
#include "engine/graphics/GraphicsAssets.h"

#include "engine/core/Engine.h"

namespace engine {

GraphicsAssets* GraphicsAssets::Current() {
    Engine* e = Engine::Current();
    return e ? e->GetSystem<GraphicsAssets>() : nullptr;
}

} // namespace engine
