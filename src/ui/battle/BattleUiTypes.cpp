/*
 * Binds the battle screens, popups and their smaller parts to the name strings by which the type
 * registry knows them. Each call pairs one class with a string spelled exactly like it, odd
 * spellings included. The compiler checks the class but not the string, so a mistyped string still
 * builds, and renaming a class does not rename its string.
 */
#include "ui/battle/BattleUiTypes.h"

#include "engine/core/TypeRegistry.h"
#include "ui/battle/BuffList.h"
#include "ui/battle/SkillButton.h"
#include "ui/battle/StageList.h"
#include "ui/battle/StageRewardList.h"
#include "ui/battle/UIShadowFightReward.h"
#include "ui/battle/UiShadowFightRewardList.h"
#include "ui/battle/TorqaStatUI.h"
#include "ui/battle/UIShadowBattle.h"
#include "ui/battle/UiGameplay.h"
#include "ui/battle/UiNotEnoughtEnergyPopUp.h"
#include "ui/battle/UiPause.h"
#include "ui/battle/UiPveStageSelection.h"
#include "ui/battle/UiQuit.h"
#include "ui/battle/UiSelectMode.h"
#include "ui/battle/UiSelectPveMode.h"
#include "ui/battle/UiSelectPvpMode.h"
#include "ui/battle/UiWinLosePopUp.h"

void RegisterBattleUiTypes(engine::TypeRegistry& types) {
    types.Register<UiSelectMode>("UiSelectMode");
    types.Register<UiSelectPveMode>("UiSelectPveMode");
    types.Register<UiSelectPvpMode>("UiSelectPvpMode");
    types.Register<UiPveStageSelection>("UiPveStageSelection");
    // Both prefixes, UI and Ui, occur among these classes, and each string copies the letter case
    // of its own class.
    types.Register<UIShadowBattle>("UIShadowBattle");
    types.Register<UiNotEnoughtEnergyPopUp>("UiNotEnoughtEnergyPopUp");
    types.Register<UiGameplay>("UiGameplay");
    types.Register<UiPause>("UiPause");
    types.Register<UiWinLosePopUp>("UiWinLosePopUp");
    types.Register<UiQuit>("UiQuit");
    types.Register<StageList>("StageList");
    types.Register<StageRewardList>("StageRewardList");
    types.Register<UIShadowFightReward>("UIShadowFightReward");
    types.Register<UiShadowFightRewardList>("UiShadowFightRewardList");
    types.Register<TorqaStatUI>("TorqaStatUI");
    types.Register<SkillButton>("SkillButton");
    types.Register<BuffList>("BuffList");
}
