#include "engine/core/Systems.h"

#include "engine/audio/AudioSystem.h"
#include "engine/audio/RegisterAudio.h"
#include "engine/core/Engine.h"
#include "engine/device/OutsideServices.h"
#include "engine/net/DnsClient.h"
#include "engine/net/HttpClient.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/nav/RegisterNav.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RegisterPhysics.h"
#include "engine/render/RegisterRender3D.h"
#include "engine/render/Render3DSystem.h"

namespace engine {

void InstallStandardSystems(Engine& engine) {
    // One line per system, in the order they take part in each frame phase.
    engine.AddSystem(std::make_unique<HttpClient>(engine.GetConfiguration()));
    engine.AddSystem(std::make_unique<DnsClient>());
    engine.AddSystem(std::make_unique<OutsideServices>(engine));
    RegisterPhysicsTypes(engine.GetTypes());
    engine.AddSystem(std::make_unique<PhysicsWorld>());
    RegisterNavTypes(engine.GetTypes());
    engine.AddSystem(std::make_unique<NavigationSystem>());
    RegisterAudioTypes(engine.GetTypes());
    engine.AddSystem(std::make_unique<AudioSystem>(engine.IsHeadless()));
    RegisterRender3DTypes(engine.GetTypes());
    engine.AddSystem(std::make_unique<Render3DSystem>());
}

} // namespace engine
