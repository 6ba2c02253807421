#include "ui/battle/BattleUiTypes.h"

#include "engine/core/TypeRegistry.h"
#include "ui/battle/UiPveStageSelection.h"

void RegisterBattleUiTypes(engine::TypeRegistry& types) {
    types.Register<UiPveStageSelection>("UiPveStageSelection");
}
