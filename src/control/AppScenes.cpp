#include "control/AppScenes.h"

#include "arena/ArenaTypes.h"
#include "arena/MainRondixScene.h"
#include "battle/BattleTypes.h"
#include "control/GameManager.h"
#include "control/Initializer.h"
#include "data/DataTypes.h"
#include "engine/core/Scene.h"
#include "foundation/FoundationTypes.h"
#include "foundation/devtools/DevTools.h"
#include "engine/core/TypeRegistry.h"
#include "net/NetTypes.h"
#include "net/X_Client.h"
#include "net/X_CommandManager.h"
#include "platform/PlatformTypes.h"
#include "services/ServiceTypes.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UiHeader.h"
#include "ui/battle/StageList.h"
#include "ui/battle/UiGameplay.h"
#include "ui/battle/UiPveStageSelection.h"
#include "ui/framework/UiHome.h"
#include "ui/framework/UiSettingsPopup.h"
#include "ui/framework/UiTitleScreen.h"
#include "ui/meta/UiPlayerInfo.h"
#include "ui/meta/UiSocialMenu.h"
#include "ui/torqa/Torqa3DView.h"

void AppScenes::Register(engine::SceneManager& scenes) {
    // Each game builds its scene objects from its own start-up code; until the hub's and the
    // main game's land those scenes load empty.
    scenes.Register(GAME_SELECTION, GAME_SELECTION_INDEX, [] {});
    scenes.Register(MAIN_VEXMAR, MAIN_VEXMAR_INDEX, [] {});
    scenes.Register(MAIN_RONDIX, MAIN_RONDIX_INDEX, [] { arena::BuildMainRondix(); });
}

void AppScenes::RegisterTypes(engine::TypeRegistry& types) {
    RegisterDataTypes(types);
    RegisterServiceTypes(types);
    RegisterFoundationTypes(types);
    RegisterBattleTypes(types);
    RegisterDevToolTypes(types);
    arena::RegisterArenaTypes(types);
    RegisterNetTypes(types);
    types.Register<X_Client>("X_Client");
    types.Register<X_CommandManager>("X_CommandManager");
    types.Register<Initializer>("Initializer");
    types.Register<GameManager>("GameManager");
    types.Register<UIManager>("UIManager");
    RegisterPlatformTypes(types);
    types.Register<UiHeader>("UiHeader");
    types.Register<Torqa3DView>("Torqa3DView");
    types.Register<UiHome>("UiHome");
    types.Register<UiTitleScreen>("UiTitleScreen");
    types.Register<UiPveStageSelection>("UiPveStageSelection");
    types.Register<UiGameplay>("UiGameplay");
    types.Register<StageList>("StageList");
    types.Register<UiSettingsPopup>("UiSettingsPopup");
    types.Register<UiPlayerInfo>("UiPlayerInfo");
    types.Register<UiSocialMenu>("UiSocialMenu");
}
