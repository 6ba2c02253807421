#include "ui/battle/BattleUiTypes.h"

#include "engine/core/TypeRegistry.h"
#include "ui/battle/StageList.h"
#include "ui/battle/UiGameplay.h"
#include "ui/battle/UiPveStageSelection.h"

void RegisterBattleUiTypes(engine::TypeRegistry& types) {
    types.Register<UiPveStageSelection>("UiPveStageSelection");
    types.Register<UiGameplay>("UiGameplay");
    types.Register<StageList>("StageList");
}
