// The controller's side of a shadow battle: the ladder's and the lobby's requests.
#include "control/GameManager.h"
#include "net/X_Client.h"
#include "net/X_CommandManager.h"

using SHADOW = Enums::SHADOW_BATTLE_COMMAND;

namespace {

// All requests below go through here. Without a command manager the request is dropped quietly,
// and no callback is registered for the answer.
void SendShadow(SHADOW command) {
    if (const engine::Ref<X_CommandManager> commands = X_Client::CommandManager()) commands->DoShadowBattle(command);
}

} // namespace

// ---- requests

void GameManager::ShadowBattleGetInfoReward() { SendShadow(SHADOW::GET_REWARDS); }
void GameManager::ShadowBattleGetHallOfFame() { SendShadow(SHADOW::GET_HALL_OF_FAME); }
void GameManager::ShadowBattlegetInfoPlayer() { SendShadow(SHADOW::GET_INFO_PLAYER); }
void GameManager::ShadowBattlegetInfoEnemy() { SendShadow(SHADOW::GET_ENEMY); }
void GameManager::ShadowBattleGetTopTen() { SendShadow(SHADOW::GET_TOP_10); }
// Separate from the GET_ENEMY request above: this sends its own command and carries no argument,
// as do the others here.
void GameManager::ShadowBattleRefreshEnemy() { SendShadow(SHADOW::REFRESH_ENEMY); }
