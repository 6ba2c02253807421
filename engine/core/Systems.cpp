#include "engine/core/Systems.h"

#include "engine/anim/TweenSystem.h"
#include "engine/core/Engine.h"
#include "engine/io/Template.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/ScreenTypes.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void InstallStandardSystems(Engine& engine) {
    RegisterScreenTypes(engine.GetTypes());
    // One line per system, in the order they take part in each frame phase.
    engine.AddSystem(std::make_unique<RenderSystem>(engine));   // window events at delivery, drawing last
    engine.AddSystem(std::make_unique<TweenSystem>(engine));    // tweens before screen clocks and triggers
    engine.AddSystem(std::make_unique<UiSystem>(engine));       // input routing, animators, triggers
    engine.AddSystem(std::make_unique<TemplateLibrary>(engine));   // parsed templates by path
}

} // namespace engine
