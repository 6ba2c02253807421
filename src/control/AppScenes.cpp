#include "control/AppScenes.h"

#include "arena/ArenaTypes.h"
#include "arena/MainRondixScene.h"
#include "battle/BattleTypes.h"
#include "control/ControlTypes.h"
#include "data/DataTypes.h"
#include "devtools/DevToolTypes.h"
#include "engine/core/Scene.h"
#include "engine/io/Resources.h"
#include "engine/template/Template.h"
#include "foundation/FoundationTypes.h"
#include "net/NetTypes.h"
#include "platform/PlatformTypes.h"
#include "services/ServiceTypes.h"
#include "tutorial/TutorialTypes.h"
#include "ui/battle/BattleUiTypes.h"
#include "ui/framework/FrameworkUiTypes.h"
#include "ui/meta/MetaUiTypes.h"
#include "ui/torqa/TorqaUiTypes.h"

void AppScenes::Register(engine::SceneManager& scenes) {
    // Each game builds its scene objects from its own start-up code; until the hub's and the main
    // game's land, the hub loads empty and the main game with its screen manager and canvas only.
    scenes.Register(GAME_SELECTION, GAME_SELECTION_INDEX, [] {});
    scenes.Register(MAIN_VEXMAR, MAIN_VEXMAR_INDEX, [] { engine::Instantiate(engine::Resources::Load(UI_MANAGER_TEMPLATE)); });
    scenes.Register(MAIN_RONDIX, MAIN_RONDIX_INDEX, [] { arena::BuildMainRondix(); });
}

// One call a folder, lowest floor first; each folder's <Folder>Types.cpp names its own types.
void AppScenes::RegisterTypes(engine::TypeRegistry& types) {
    RegisterFoundationTypes(types);
    RegisterDataTypes(types);
    RegisterServiceTypes(types);
    RegisterNetTypes(types);
    RegisterPlatformTypes(types);
    RegisterControlTypes(types);
    RegisterBattleTypes(types);
    arena::RegisterArenaTypes(types);
    RegisterFrameworkUiTypes(types);
    RegisterBattleUiTypes(types);
    RegisterTorqaUiTypes(types);
    RegisterMetaUiTypes(types);
    RegisterTutorialTypes(types);
    RegisterDevToolTypes(types);
}
