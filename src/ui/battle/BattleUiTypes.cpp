#include "ui/battle/BattleUiTypes.h"

#include "engine/core/TypeRegistry.h"
#include "ui/battle/SkillButton.h"
#include "ui/battle/StageList.h"
#include "ui/battle/TorqaStatUI.h"
#include "ui/battle/UIShadowBattle.h"
#include "ui/battle/UiGameplay.h"
#include "ui/battle/UiPause.h"
#include "ui/battle/UiPveStageSelection.h"
#include "ui/battle/UiWinLosePopUp.h"

void RegisterBattleUiTypes(engine::TypeRegistry& types) {
    types.Register<UiPveStageSelection>("UiPveStageSelection");
    types.Register<UiGameplay>("UiGameplay");
    types.Register<StageList>("StageList");
    types.Register<TorqaStatUI>("TorqaStatUI");
    types.Register<SkillButton>("SkillButton");
    types.Register<UiPause>("UiPause");
    types.Register<UiWinLosePopUp>("UiWinLosePopUp");
    types.Register<UIShadowBattle>("UIShadowBattle");
}
