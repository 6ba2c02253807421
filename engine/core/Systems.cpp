#include "engine/core/Systems.h"

#include "engine/anim/TweenSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RegisterAudio.h"
#include "engine/core/Engine.h"
#include "engine/device/OutsideServices.h"
#include "engine/io/Template.h"
#include "engine/io/TemplateRequest.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/nav/RegisterNav.h"
#include "engine/net/DnsClient.h"
#include "engine/net/HttpClient.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RegisterPhysics.h"
#include "engine/realtime/RealtimeSystem.h"
#include "engine/render/RegisterRender3D.h"
#include "engine/render/Render3DSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/ScreenTypes.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void InstallStandardSystems(Engine& engine) {
    // One line per system, in the order they take part in each frame phase.
    engine.AddSystem(std::make_unique<RenderSystem>(engine));   // window events at delivery, drawing last
    engine.AddSystem(std::make_unique<HttpClient>(engine.GetConfiguration()));
    engine.AddSystem(std::make_unique<DnsClient>());
    engine.AddSystem(std::make_unique<OutsideServices>(engine));
    engine.AddSystem(std::make_unique<realtime::RealtimeSystem>());   // the tests' settle barrier only
    RegisterPhysicsTypes(engine.GetTypes());
    engine.AddSystem(std::make_unique<PhysicsWorld>());
    RegisterNavTypes(engine.GetTypes());
    engine.AddSystem(std::make_unique<NavigationSystem>());
    RegisterAudioTypes(engine.GetTypes());
    engine.AddSystem(std::make_unique<AudioSystem>(engine.IsHeadless()));
    RegisterRender3DTypes(engine.GetTypes());
    engine.AddSystem(std::make_unique<Render3DSystem>());
    RegisterScreenTypes(engine.GetTypes());
    engine.AddSystem(std::make_unique<TweenSystem>(engine));    // tweens before screen clocks and triggers
    engine.AddSystem(std::make_unique<UiSystem>(engine));       // input routing, animators, triggers
    engine.AddSystem(std::make_unique<TemplateLibrary>(engine));   // parsed templates by path
    engine.AddSystem(std::make_unique<TemplateLoader>(engine));    // asynchronous template loads
}

} // namespace engine
