// The controller's side of a stage battle: entering a stage and the still-in-battle check.
#include "battle/GameplayManager.h"
#include "control/GameManager.h"
#include "net/X_Client.h"
#include "net/X_CommandManager.h"
#include "ui/framework/UIManager.h"

void GameManager::GoToBattle(std::string stageId, int stageCost) {
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) ui->ShowLoading();
    currentStageCost = stageCost;
    const engine::Ref<GameplayManager> gameplay = GameplayManager::Instance();
    if (!gameplay) return;
    const engine::Ref<X_CommandManager> commands = X_Client::CommandManager();
    switch (gameplay->battleType) {
    case Enums::BATTLE_TYPE::NORMAL_MODE:
    case Enums::BATTLE_TYPE::GAUNTLET_MODE:
        if (commands) commands->DoBattleStage(Enums::BATTLE_COMMAND::ENTER_BATTLE, stageId);
        break;
    case Enums::BATTLE_TYPE::SHADOW_BATTLE:
        if (commands) commands->DoShadowBattle(Enums::BATTLE_COMMAND::ENTER_BATTLE);
        break;
    default: return;
    }
    SendAnalyticEvent("ENTER_BATTLE", "Stage", stageId);
}

void GameManager::CheckStillBattle() { StartRoutine(CheckStillBattleSteps(), "checkStillBattle"); }

engine::Routine GameManager::CheckStillBattleSteps() {
    co_await engine::WaitForSeconds(1.0f);
    co_await engine::WaitForFixedUpdate();
    CheckIsOnBattle();
}

void GameManager::CheckIsOnBattle() {
    if (const engine::Ref<X_CommandManager> commands = X_Client::CommandManager())
        commands->DoActivity(Enums::ACTIVITY_COMMAND::IS_ON_BATTLE, false, "", nullptr, 0);
}
