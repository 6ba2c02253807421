#include "control/AppScenes.h"

#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"

void AppScenes::Register(engine::SceneManager& scenes) {
    // Each game builds its scene objects from its own start-up code; until those land the
    // scenes load empty.
    scenes.Register(GAME_SELECTION, GAME_SELECTION_INDEX, [] {});
    scenes.Register(MAIN_VEXMAR, MAIN_VEXMAR_INDEX, [] {});
    scenes.Register(MAIN_RONDIX, MAIN_RONDIX_INDEX, [] {});
}

void AppScenes::RegisterTypes(engine::TypeRegistry& types) { (void)types; }
