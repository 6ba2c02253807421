/*
 * Connects the app's scene names and indices to the code that builds them, and its component types
 * to the registry that templates draw on. Register hands the scene manager one builder for each
 * scene. The hub comes from a single template, the main game is assembled in BuildMainVexmar, and
 * the other game is built by the arena code. RegisterTypes passes one registry through the
 * folders' own registration functions.
 */
#include "control/AppScenes.h"

#include "arena/ArenaTypes.h"
#include "arena/MainRondixScene.h"
#include "battle/BattleTypes.h"
#include "control/ControlTypes.h"
#include "control/GameSelection.h"
#include "control/Initializer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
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
    // Each scene builds its objects from its own start-up code.
    scenes.Register(GAME_SELECTION, GAME_SELECTION_INDEX, [] { engine::Instantiate(engine::Resources::Load(GameSelection::TEMPLATE)); });
    // The lambda defers the work: registering a scene creates none of its objects.
    scenes.Register(MAIN_VEXMAR, MAIN_VEXMAR_INDEX, [] { BuildMainVexmar(); });
    scenes.Register(MAIN_RONDIX, MAIN_RONDIX_INDEX, [] { arena::BuildMainRondix(); });
}

void AppScenes::BuildMainVexmar() {
    // The screen manager with its canvas, then the start-up with its camera, whose chain begins
    // once both are in place.
    engine::Instantiate(engine::Resources::Load(UI_MANAGER_TEMPLATE));
    const engine::Ref<engine::GameObject> start = engine::GameObject::Create(START_UP_OBJECT);
    // Parented to the start-up object, so the camera moves with it and belongs to its hierarchy.
    const engine::Ref<engine::GameObject> camera = engine::GameObject::Create(START_UP_CAMERA, engine::Ref<engine::Transform>(start->GetTransform()));
    camera->AddComponent<engine::Camera>();
    const engine::Ref<Initializer> initializer = start->AddComponent<Initializer>();
    // Camera and sky colour are assigned before Begin, so the chain it starts finds both set.
    initializer->camera = camera;
    initializer->matFXSkyBox.color = SKY_COLOR;
    initializer->Begin();
}

// One call a folder, lowest floor first; each folder's <Folder>Types.cpp names its own types.
void AppScenes::RegisterTypes(engine::TypeRegistry& types) {
    // A new folder with component types needs its own call in this list, or templates cannot name
    // those types.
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
