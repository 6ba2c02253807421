#include "ui/framework/UiHome.h"

#include "data/UserDataManager.h"

void UiHome::CheckCanDoQuickBattle() {
    const engine::Ref<UserDataManager> user = UserDataManager::Instance();
    const bool tutorialRuns = !user || user->TutorialPhase() < QUICK_BATTLE_FROM_STEP;
    if (quickBattlePanel) quickBattlePanel->SetActive(!tutorialRuns);
    if (tutorialRuns) return;
    quickBattleMode = quickBattleType == QuickBattle::PvP ? QuickBattle::PvP : QuickBattle::PvE;
}
